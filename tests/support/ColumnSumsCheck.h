#pragma once

#include <QStringList>

namespace vz {
struct RenderedReport;
}

namespace vz::test {

// Each total of a rendered report against the rows it adds up as they are shown: every sum
// function the report names (RenderedReport::columnSums) must show the sum of its column's
// texts as placed, in its group for a group footer's and over the whole report otherwise,
// written in the function's own format. One line per total that does not, naming the report,
// the function and both figures.
QStringList totalsApartFromTheirRows(const RenderedReport& report);

} // namespace vz::test
