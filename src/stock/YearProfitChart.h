#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace vz {
class Database;
}

namespace vz::stock {

// A year of the month summary as the profit chart shows it: per month (index 0 = January) the
// profit, the expenses and the net profit.
struct YearFigures {
    int year = 0;
    std::array<double, 12> profit{};
    std::array<double, 12> expenses{};

    double net(int month) const { return profit[size_t(month)] - expenses[size_t(month)]; }
};

// The year a text names: its whole number, 0 when it is no number.
int yearOfText(const QString& text);

// Reads a year's months from the month summary: a month's profit is its profit and the profit a
// closing moved out of it, its expenses the month's expenses. A later row of a month replaces an
// earlier one; a row without a figure leaves the month as it was. Errors are passed over: what
// could not be read stays 0.
YearFigures readYearFigures(Database& db, int year);

// The years of the month summary, oldest first. Errors give none.
QStringList summaryYears(Database& db);

// The chart's month labels, Jan to Dec.
QStringList chartMonthLabels();

// The scale of the chart's axis of amounts: from `from` to `to` in `ticks` marks that fall on
// whole figures, each a different one, 0 among them.
struct AxisSteps {
    double from = 0;
    double to = 1;
    int ticks = 2;
};
// The scale that holds every figure from `low` to `high` (low <= 0 <= high) in steps of 1, 2 or 5
// times a power of ten, at most six marks.
AxisSteps wholeAxisSteps(double low, double high);

} // namespace vz::stock
