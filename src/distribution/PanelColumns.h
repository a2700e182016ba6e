#pragma once

#include "printing/TextWriter.h"

#include <QDate>
#include <QString>

namespace vz {
struct BusinessLines;
}

namespace vz::distribution {

// The layout rules the text printouts of the distribution panel share, over a TextWriter:
// numbers placed by the column they end before, the two forms of the business header, the title
// line, rules and the end of a printout.
class PanelColumns {
public:
    explicit PanelColumns(TextWriter& writer) : m_w(writer) {}
    TextWriter& writer() { return m_w; }

    // A number as a printed number reads (" 12 ") that ends before `column`: it starts at
    // `column` minus the length of its digits, so the blank leads and its last digit stands at
    // `column`.
    PanelColumns& numberBefore(int column, double value);
    // A number at a column, with the blanks of a printed number around it.
    PanelColumns& numberAt(int column, double value);
    // A money text ("0.00") ending one column before `column`.
    PanelColumns& moneyBefore(int column, double value);

    // The header of the area slips and debtor lists: condensed, double width and the business
    // name; an empty line; the address after condensed off; the phone line condensed; two empty
    // lines.
    void slipHeader(const BusinessLines& business);
    // The header of the invoice-range printouts: as the slip header, but the name line starts
    // with condensed off.
    void rangeHeader(const BusinessLines& business);
    // The title line: condensed and double width, the title, then `after`.
    void title(const QString& text, char after = EscP::Condensed);
    // A line of `width` copies of `c`.
    void rule(int width = 135, char c = '-');
    // "Dated : " and the day as dd/mm/yyyy.
    void dated(const QDate& today);
    // `feedLines` lines each holding one line feed.
    void end(int feedLines);

private:
    TextWriter& m_w;
};

} // namespace vz::distribution
