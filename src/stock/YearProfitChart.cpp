#include "stock/YearProfitChart.h"

#include "data/Database.h"
#include "data/IgnoringErrors.h"
#include "data/Value.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace vz::stock {

namespace {

// Each row's month gets the row's figure, when it has one.
void readYearRepMonths(Database& db, const QString& sql, int year, std::array<double, 12>& months)
{
    ignoringErrors(db, [&] {
        QSqlQuery q = db.exec(sql, {Value(year)});
        while (q.next()) {
            const Value month = db.read(q, 0);
            const Value amount = db.read(q, 1);
            if (!month.isNumber() || !amount.isNumber())
                continue;
            const qint64 m = month.toLong();
            if (m >= 1 && m <= 12)
                months[size_t(m - 1)] = amount.toDouble();
        }
    });
}

} // namespace

int yearOfText(const QString& text)
{
    const std::optional<double> number = parseNumber(text);
    if (!number || !std::isfinite(*number) || std::fabs(*number) > 2147483647.0)
        return 0;
    return int(std::lround(*number));
}

YearFigures readYearFigures(Database& db, int year)
{
    YearFigures figures;
    figures.year = year;
    // The rows come in the order the table keeps them, so that the last one written of a month
    // is the one shown.
    const QString order = db.dialect().rowIdentity();
    readYearRepMonths(
        db,
        QStringLiteral("SELECT mont, profit + cprofit FROM YearRep WHERE Yr = ? ORDER BY %1")
            .arg(order),
        year, figures.profit);
    readYearRepMonths(
        db,
        QStringLiteral("SELECT Mont, exp AS EXN FROM YearRep WHERE Yr = ? ORDER BY %1").arg(order),
        year, figures.expenses);
    return figures;
}

QStringList summaryYears(Database& db)
{
    QStringList years;
    ignoringErrors(db, [&] {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT DISTINCT Yr FROM YearRep WHERE Yr IS NOT NULL ORDER BY Yr"));
        while (q.next())
            years << db.read(q, 0).toText();
    });
    return years;
}

QStringList chartMonthLabels()
{
    QStringList labels;
    for (int month = 1; month <= 12; ++month)
        labels << QLocale::c().monthName(month, QLocale::ShortFormat);
    return labels;
}

AxisSteps wholeAxisSteps(double low, double high)
{
    // Four steps as a rule: the step is the first of 1, 2, 5, 10, 20, ... that covers the span in
    // four, so that no two marks round to one figure, and a year without figures reads 0 and 1.
    const double span = std::max(high - low, 1.0);
    double step = 1;
    for (double power = 1; step * 4 < span; power *= 10) {
        for (const double unit : {1.0, 2.0, 5.0}) {
            step = unit * power;
            if (step * 4 >= span)
                break;
        }
    }
    AxisSteps steps;
    steps.from = std::floor(low / step) * step;
    steps.to = std::max(std::ceil(high / step) * step, steps.from + step);
    steps.ticks = int(std::lround((steps.to - steps.from) / step)) + 1;
    return steps;
}

} // namespace vz::stock
