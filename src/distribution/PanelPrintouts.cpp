/*
 * Writes the frame of a text printout straight to the TextWriter it is given and keeps nothing
 * between calls, so the order on paper is the caller's order of calls.
 */
#include "distribution/PanelPrintouts.h"

#include "data/InfoStore.h"
#include "printing/TextWriter.h"

namespace vz::distribution::PanelPrintout {

void writeHeader(TextWriter& w, const BusinessLines& business)
{
    w.control(EscP::Condensed).control(EscP::DoubleWidth).text(business.name).endLine();
    w.endLine();
    w.control(EscP::CondensedOff).text(business.address).endLine();
    w.control(EscP::Condensed).text(business.phone).endLine();
    w.endLine();
    w.endLine();
}

void writeTitle(TextWriter& w, const QString& title)
{
    w.control(EscP::Condensed)
        .control(EscP::DoubleWidth)
        .text(title)
        .control(EscP::Condensed)
        .endLine();
}

void writeRule(TextWriter& w)
{
    w.fill(kRuleWidth, '-').endLine();
}

void writeEnd(TextWriter& w, int feedLines)
{
    // A count of zero or less writes nothing.
    for (int i = 0; i < feedLines; ++i)
        w.control(EscP::LineFeed).endLine();
}

} // namespace vz::distribution::PanelPrintout
