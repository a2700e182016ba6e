#include "stock/YearProfitChart.h"

#include "data/Database.h"
#include "data/IgnoringErrors.h"
#include "data/Value.h"

#include <QLocale>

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

} // namespace vz::stock
