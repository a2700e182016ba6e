#include "distribution/YearlySale.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/RowInserts.h"
#include "data/Transaction.h"
#include "distribution/DistributionPanel.h"
#include "forms/ReportRun.h"

#include <QDate>
#include <QSqlQuery>
#include <array>

namespace vz::distribution {

namespace {

struct YearSaleItem {
    QString code;
    QString name;
    std::array<qint64, 12> months{};
};

QStringList yearSaleMonthColumns()
{
    QStringList columns;
    for (char month = 'A'; month <= 'L'; ++month)
        columns << QString(QLatin1Char(month));
    return columns;
}

} // namespace

void buildYearSale(Database& db, const QString& workstationKey, const YearSaleChoice& choice,
                   const std::function<void()>& beforeCommit)
{
    const Dialect& dialect = db.dialect();
    QString sql =
        QStringLiteral(
            "SELECT i.ItemCode, %1 AS Mont, i.ItemName, "
            "SUM(COALESCE(i.Qty, 0) + COALESCE(i.Bonus, 0) - COALESCE(i.Ret, 0) - "
            "COALESCE(i.BonRet, 0)) FROM InvPar p INNER JOIN Invoice i ON p.InvNo = i.InvNo "
            "INNER JOIN stock s ON i.ItemCode = s.ItemCode "
            "INNER JOIN customer c ON p.AccNo = c.AccNo WHERE p.dat >= ? AND p.dat < ?")
            .arg(dialect.monthOf(QStringLiteral("p.dat")));
    QList<Value> params{Value(QDate(choice.year, 1, 1)), Value(QDate(choice.year + 1, 1, 1))};
    if (choice.company) {
        sql += QStringLiteral(" AND s.Cmp = ?");
        params << Value(*choice.company);
    }
    if (choice.area) {
        sql += QStringLiteral(" AND c.Terr = ?");
        params << Value(*choice.area);
    }
    sql += QStringLiteral(" GROUP BY i.ItemCode, %1, i.ItemName ORDER BY i.ItemCode, 2, 3")
               .arg(dialect.monthOf(QStringLiteral("p.dat")));

    Transaction transaction(db);
    std::vector<YearSaleItem> items;
    QSqlQuery query = db.exec(sql, params);
    while (query.next()) {
        const QString code = db.read(query, 0).textOr(QString());
        // The rows come by item code and month: an item's first row names it.
        if (items.empty() || items.back().code != code)
            items.push_back({code, db.read(query, 2).textOr(QString()), {}});
        const qint64 month = db.read(query, 1).toLong();
        if (month >= 1 && month <= 12)
            items.back().months[size_t(month - 1)] += db.read(query, 3).toLong();
    }
    const Value key(workstationKey);
    db.exec(QStringLiteral("DELETE FROM YearSale WHERE CompN = ?"), {key});
    QStringList columns{QStringLiteral("CompN"), QStringLiteral("ItemCode"),
                        QStringLiteral("ItemName")};
    columns << yearSaleMonthColumns() << QStringLiteral("TOT");
    insertRows(db, QStringLiteral("YearSale"), columns, items.size(), [&](size_t i) {
        const YearSaleItem& item = items[i];
        QList<Value> values{key, Value(item.code), Value(item.name)};
        qint64 total = 0;
        for (const qint64 quantity : item.months) {
            values << Value(quantity);
            total += quantity;
        }
        values << Value(total);
        return values;
    });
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
