#pragma once

#include <QString>

#include <array>
#include <vector>

namespace vz {
class Database;
class TextWriter;
} // namespace vz

namespace vz::stock {

// One line of the stock summary as printed: three names and quantities, empty where a column
// ends early.
struct SummaryLine {
    std::array<QString, 3> names;
    std::array<QString, 3> quantities;
};

// The workstation's summary lines in the order they were built. Throws DbError.
std::vector<SummaryLine> readSummaryLines(Database& db, const QString& workstationKey);

// What the printout takes from the settings.
struct SummaryPrintSettings {
    int reverseFeedLines = 0;
    bool boldFonts = false;
};

// The stock summary as a dot-matrix text printout: the reverse feeds on a line of their own,
// the title in double width, emphasis or line spacing, then the ruled heading and a line per
// summary line. The first page holds 52 lines (ReverseFeedLines + 49 above 3 reverse feeds),
// each further page 65 under "Continued.....", its page number and the heading again. After the
// last line a rule and an empty line for each line left on the page.
void writeSummaryPrintout(TextWriter& w, const std::vector<SummaryLine>& lines,
                          const SummaryPrintSettings& settings);

} // namespace vz::stock
