#include "distribution/YearlySale.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/Transaction.h"
#include "distribution/DistributionPanel.h"
#include "forms/ReportRun.h"

#include <QDate>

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

BoundQuery yearSaleLines(const Dialect& dialect, const YearSaleChoice& choice)
{
    // The year's lines are found through its invoice numbers (the date index), never by a walk
    // of every line in item order.
    const QString yearInvoices =
        QStringLiteral("SELECT h.InvNo FROM InvPar h WHERE h.dat >= ? AND h.dat < ?");
    QString sql =
        QStringLiteral(
            "SELECT i.ItemCode, %1 AS Mont, i.ItemName, "
            "SUM(COALESCE(i.Qty, 0) + COALESCE(i.Bonus, 0) - COALESCE(i.Ret, 0) - "
            "COALESCE(i.BonRet, 0)) AS QSale FROM InvPar p INNER JOIN Invoice i ON p.InvNo = "
            "i.InvNo "
            "INNER JOIN stock s ON i.ItemCode = s.ItemCode "
            "INNER JOIN customer c ON p.AccNo = c.AccNo WHERE %2 AND p.dat >= ? AND p.dat < ?")
            .arg(dialect.monthOf(QStringLiteral("p.dat")),
                 dialect.amongNumbers(QStringLiteral("i.InvNo"), yearInvoices));
    const Value first(QDate(choice.year, 1, 1));
    const Value next(QDate(choice.year + 1, 1, 1));
    QList<Value> params{first, next, first, next};
    if (choice.company) {
        sql += QStringLiteral(" AND s.Cmp = ?");
        params << Value(*choice.company);
    }
    if (choice.area) {
        sql += QStringLiteral(" AND c.Terr = ?");
        params << Value(*choice.area);
    }
    sql += QStringLiteral(" GROUP BY i.ItemCode, %1, i.ItemName")
               .arg(dialect.monthOf(QStringLiteral("p.dat")));
    return {sql, params};
}

void buildYearSale(Database& db, const QString& workstationKey, const YearSaleChoice& choice,
                   const std::function<void()>& beforeCommit)
{
    const BoundQuery lines = yearSaleLines(db.dialect(), choice);
    // One row per item code: each month's quantity in its column, and the name the item had in
    // its earliest month (the month number, two digits from 11, leads the names compared).
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months << QStringLiteral("SUM(CASE WHEN x.Mont = %1 THEN x.QSale ELSE 0 END)").arg(month);
    const QString insert =
        QStringLiteral("INSERT INTO YearSale (CompN, ItemCode, ItemName, %1, TOT) "
                       "SELECT ?, x.ItemCode, SUBSTR(MIN(CAST(x.Mont + 10 AS VARCHAR(2)) || "
                       "x.ItemName), 3), %2, SUM(x.QSale) FROM (%3) x GROUP BY x.ItemCode")
            .arg(yearSaleMonthColumns().join(QStringLiteral(", ")),
                 months.join(QStringLiteral(", ")), lines.sql);
    const Value key(workstationKey);
    Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM YearSale WHERE CompN = ?"), {key});
    db.exec(insert, QList<Value>{key} + lines.params);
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
    const bool shown = forms::runReport(
        session, panel.hooks().reports, [&]() -> std::optional<forms::ReportRequest> {
            Database& db = panel.db();
            buildYearSale(db, key, choice, panel.hooks().beforeCommit);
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
            return forms::ReportRequest(QStringLiteral("rptYearSale"), yearSaleRows(key),
                                        {{QStringLiteral("Label23"), selection}});
        });
    if (shown && panel.hooks().close)
        panel.hooks().close();
}

} // namespace vz::distribution
