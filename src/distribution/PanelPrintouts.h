#pragma once

#include <QString>

namespace vz {
class Database;
class TextWriter;
struct BusinessLines;
} // namespace vz

namespace vz::distribution {

// The text printouts of the recovery and debtor buttons share their frame: the business header,
// a title in double width, rules of 135 dashes and the line feeds after the last line.
namespace PanelPrintout {

inline constexpr int kRuleWidth = 135;

// The business name (condensed, double width), an empty line, the address, the phone line and
// two empty lines.
void writeHeader(TextWriter& w, const BusinessLines& business);
// The title in double width between condensed print codes.
void writeTitle(TextWriter& w, const QString& title);
void writeRule(TextWriter& w);
// `feedLines` lines of one line feed each, after the last line of a printout.
void writeEnd(TextWriter& w, int feedLines);

} // namespace PanelPrintout

} // namespace vz::distribution
