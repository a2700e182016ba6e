#include "distribution/YearlySale.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/RowInserts.h"
#include "data/Transaction.h"
#include "distribution/DistributionPanel.h"
#include "forms/ReportRun.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <array>

namespace vz::distribution {

namespace {

QStringList yearSaleMonthColumns()
{
    QStringList columns;
    for (char month = 'A'; month <= 'L'; ++month)
        columns << QString(QLatin1Char(month));
    return columns;
}

} // namespace

namespace {

// The year's invoice lines with their month and net quantity, grouped by item code and month
// (with the least of the item's names in the month) or one row per line.
BoundQuery yearLines(const Dialect& dialect, const YearSaleChoice& choice, bool grouped)
{
    // The year's invoices are read by date and each one's lines by its number: the cross join
    // keeps that order on SQLite, which would otherwise walk every line of every year in item
    // order. The customer is checked once per invoice (the unary plus keeps SQLite from reading
    // the invoices customer by customer), and the item against the company's items on the line
    // when a company is chosen; without one, the item rows are checked against the item list
    // once they are summed (see buildYearSale).
    const QString month = dialect.monthOf(QStringLiteral("p.dat"));
    QString sql =
        QStringLiteral("SELECT i.ItemCode, %1 AS Mont, %2 AS ItemName, %3 AS QSale "
                       "FROM InvPar p CROSS JOIN Invoice i "
                       "WHERE i.InvNo = p.InvNo AND p.dat >= ? AND p.dat < ? AND +p.AccNo IN "
                       "(SELECT c.AccNo FROM customer c%4)")
            .arg(month, grouped ? QStringLiteral("MIN(i.ItemName)") : QStringLiteral("i.ItemName"),
                 QStringLiteral("%1(COALESCE(i.Qty, 0) + COALESCE(i.Bonus, 0) - "
                                "COALESCE(i.Ret, 0) - COALESCE(i.BonRet, 0))")
                     .arg(grouped ? QStringLiteral("SUM") : QString()),
                 choice.area ? QStringLiteral(" WHERE c.Terr = ?") : QString());
    QList<Value> params{Value(QDate(choice.year, 1, 1)), Value(QDate(choice.year + 1, 1, 1))};
    if (choice.area)
        params << Value(*choice.area);
    if (choice.company) {
        sql +=
            QStringLiteral(" AND i.ItemCode IN (SELECT s.ItemCode FROM stock s WHERE s.Cmp = ?)");
        params << Value(*choice.company);
    }
    if (grouped)
        sql += QStringLiteral(" GROUP BY i.ItemCode, %1").arg(month);
    return {sql, params};
}

// One item's row of the year.
struct ItemYear {
    QString name;
    int nameMonth = 13;
    std::array<double, 12> months{};
};
using ItemYears = QHash<QString, ItemYear>;

// SQLite groups only by sorting, and the sort of a year's lines costs more than their reading:
// the lines are summed here, by item code in a hash.
ItemYears sumYearLines(Database& db, const YearSaleChoice& choice)
{
    ItemYears items;
    const BoundQuery lines = yearSaleEachLine(db.dialect(), choice);
    QSqlQuery rows = db.exec(lines.sql, lines.params);
    while (rows.next()) {
        const int month = rows.value(1).toInt();
        if (month < 1 || month > 12)
            continue;
        ItemYear& item = items[rows.value(0).toString()];
        const QString name = rows.value(2).toString();
        if (month < item.nameMonth || (month == item.nameMonth && name < item.name)) {
            item.nameMonth = month;
            item.name = name;
        }
        item.months[size_t(month - 1)] += rows.value(3).toDouble();
    }
    if (!choice.company) {
        QSet<QString> listed;
        QSqlQuery stock = db.exec(QStringLiteral("SELECT ItemCode FROM stock"));
        while (stock.next())
            listed.insert(stock.value(0).toString());
        items.removeIf([&](const auto& entry) { return !listed.contains(entry.key()); });
    }
    return items;
}

// PostgreSQL groups by hashing, across several processes for a query but never for an
// INSERT ... SELECT: the item rows are read grouped and written from here, all in one statement
// (insertRowsAtOnce). Each row is named after the item's earliest month (the month number, two
// digits from 11, leads the names compared).
ItemYears readGroupedYear(Database& db, const YearSaleChoice& choice)
{
    const BoundQuery lines = yearSaleLines(db.dialect(), choice);
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months << QStringLiteral("SUM(CASE WHEN x.Mont = %1 THEN x.QSale ELSE 0 END)").arg(month);
    QSqlQuery rows = db.exec(
        QStringLiteral("SELECT x.ItemCode, SUBSTR(MIN(CAST(x.Mont + 10 AS VARCHAR(2)) || "
                       "x.ItemName), 3), %1 FROM (%2) x%3 GROUP BY x.ItemCode")
            .arg(months.join(QStringLiteral(", ")), lines.sql,
                 choice.company
                     ? QString()
                     : QStringLiteral(" WHERE x.ItemCode IN (SELECT s.ItemCode FROM stock s)")),
        lines.params);
    ItemYears items;
    while (rows.next()) {
        ItemYear& item = items[rows.value(0).toString()];
        item.name = rows.value(1).toString();
        for (int month = 0; month < 12; ++month)
            item.months[size_t(month)] = rows.value(2 + month).toDouble();
    }
    return items;
}

void writeItemYears(Database& db, const Value& key, const ItemYears& items)
{
    const QList<QString> codes = items.keys();
    insertRowsAtOnce(db, QStringLiteral("YearSale"),
                     QStringList{QStringLiteral("CompN"), QStringLiteral("ItemCode"),
                                 QStringLiteral("ItemName")} +
                         yearSaleMonthColumns() + QStringList{QStringLiteral("TOT")},
                     size_t(codes.size()), [&](size_t i) {
                         const ItemYear& item = items[codes[qsizetype(i)]];
                         QList<Value> values{key, Value(codes[qsizetype(i)]), Value(item.name)};
                         double total = 0;
                         for (const double quantity : item.months) {
                             values << Value(quantity);
                             total += quantity;
                         }
                         values << Value(total);
                         return values;
                     });
}

} // namespace

BoundQuery yearSaleLines(const Dialect& dialect, const YearSaleChoice& choice)
{
    return yearLines(dialect, choice, true);
}

BoundQuery yearSaleEachLine(const Dialect& dialect, const YearSaleChoice& choice)
{
    return yearLines(dialect, choice, false);
}

void buildYearSale(Database& db, const QString& workstationKey, const YearSaleChoice& choice,
                   const std::function<void()>& beforeCommit)
{
    const Value key(workstationKey);
    Transaction transaction(db);
    transaction.planForTheValues();
    db.exec(QStringLiteral("DELETE FROM YearSale WHERE CompN = ?"), {key});
    writeItemYears(
        db, key, db.dialect().isSqlite() ? sumYearLines(db, choice) : readGroupedYear(db, choice));
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
}

BoundQuery yearSaleRows(const QString& workstationKey)
{
    return {QStringLiteral("SELECT ItemCode, ItemName, %1, TOT FROM YearSale WHERE CompN = ? "
                           "ORDER BY ItemCode")
                .arg(yearSaleMonthColumns().join(QStringLiteral(", "))),
            {Value(workstationKey)}};
}

namespace {

// The report's line of what was chosen, with the company's and the area's names.
QString yearSaleSelection(Database& db, const QString& year, const YearSaleChoice& choice)
{
    QString selection = QStringLiteral("Sale for the Year : ") + year;
    if (choice.company) {
        selection += QStringLiteral(",       Company Name : ") +
                     GetFieldValue(db, QStringLiteral("company"), QStringLiteral("Name"),
                                   QStringLiteral("SNO = ?"), {Value(*choice.company)})
                         .textOr(QString());
    }
    if (choice.area) {
        selection += QStringLiteral(",       Area Name : ") +
                     GetFieldValue(db, QStringLiteral("Terr"), QStringLiteral("Area"),
                                   QStringLiteral("SNO = ?"), {Value(*choice.area)})
                         .textOr(QString());
    }
    return selection;
}

} // namespace

void showYearSale(DistributionPanel& panel)
{
    AppSession& session = panel.session();
    const forms::ScreenState& screen = panel.screen();
    YearSaleChoice choice;
    const QString year = screen.trimmed(QStringLiteral("Combo4"));
    choice.year = DistributionPanel::leadingNumber(year).value_or(0);
    choice.company = panel.codeOf(QLatin1String(DistControls::Company));
    if (!screen.isEmpty(QStringLiteral("Text14")))
        choice.area =
            DistributionPanel::leadingNumber(screen.text(QStringLiteral("Text14"))).value_or(0);
    const QString key = session.globals.workstationKey;
    forms::ReportRequest request(QStringLiteral("rptYearSale"), yearSaleRows(key));
    // The year's lines are read and the table written beside the window.
    request.preparing = QStringLiteral("Yearly Sale Report");
    request.prepare = [key, year, choice, beforeCommit = panel.hooks().beforeCommit](
                          Database& db, forms::ReportRequest& asked) {
        buildYearSale(db, key, choice, beforeCommit);
        asked.captions.append({QStringLiteral("Label23"), yearSaleSelection(db, year, choice)});
    };
    if (forms::runReport(session, panel.hooks().reports, request) && panel.hooks().close)
        panel.hooks().close();
}

} // namespace vz::distribution
