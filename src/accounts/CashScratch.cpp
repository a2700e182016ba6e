#include "accounts/CashScratch.h"

#include "data/CashBook.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Money.h"
#include "data/Transaction.h"

#include <QHash>
#include <optional>
#include <cmath>

namespace vz::accounts {

namespace {

// About how many movements of the cash book one part of the copy takes.
constexpr int kMovementsPerPart = 10000;

// A date read back as the next statement binds it (SQLite hands it back as its text); none when
// there was no row or the value is Null.
std::optional<Value> boundDate(const Value& read)
{
    if (read.isNull() || read.isEmpty())
        return std::nullopt;
    const QDate date = read.toDate();
    return date.isValid() ? Value(date) : read;
}

} // namespace

void rebuildTempCash(Database& db)
{
    const Dialect& d = db.dialect();
    const QString table = d.temporaryTable("TempCash");
    db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    db.exec(QStringLiteral("CREATE TEMPORARY TABLE TempCash (LOC %1, Typ %2, Code %1, DAT %3, "
                           "RefNo %1, Details0 %2, AmtIn %4, AmtOut %4)")
                .arg(d.columnType(ColumnType::Integer), d.columnType(ColumnType::Text),
                     d.columnType(ColumnType::Date), d.columnType(ColumnType::Real)));
    // The lists of a day or a month find their rows without reading the whole copy. The index is
    // made first and grows with each part: made after, it would be one statement over them all.
    db.exec(QStringLiteral("CREATE INDEX ix_tempcash_dat ON TempCash (DAT)"));
    const QString copy = QStringLiteral("INSERT INTO %1 (LOC, Typ, Code, DAT, RefNo, Details0, "
                                        "AmtIn, AmtOut) SELECT LOC, Typ, Code, DAT, RefNo, "
                                        "Details0, AmtIn, AmtOut FROM QCashTran WHERE ")
                             .arg(table);
    // The copy goes a run of dates at a time, each run some thousands of the cash book's rows
    // found through its date index, so that no one statement grows with the books: on a server
    // the window waits for each statement whole, and the windows are served between them.
    db.exec(copy + QStringLiteral("DAT IS NULL"));
    std::optional<Value> from = boundDate(db.scalar(QStringLiteral(
        "SELECT MIN(First) FROM (SELECT MIN(Dat) AS First FROM CashinHand "
        "UNION ALL SELECT MIN(dat) FROM Expenses) firsts")));
    while (from) {
        const std::optional<Value> next = boundDate(db.scalar(
            QStringLiteral("SELECT Dat FROM CashinHand WHERE Dat > ? ORDER BY Dat LIMIT 1 OFFSET ?"),
            {*from, Value(kMovementsPerPart)}));
        if (!next) {
            db.exec(copy + QStringLiteral("DAT >= ?"), {*from});
            break;
        }
        db.exec(copy + QStringLiteral("DAT >= ? AND DAT < ?"), {*from, *next});
        from = next;
    }
}

bool postCashCorrection(Database& db, double amount, const QDate& today,
                        const std::function<void()>& beforeCommit)
{
    if (amount == 0.0)
        return false;
    requireAmountWithinLimit(amount, QStringLiteral("The correction"));
    const double size = std::abs(amount);
    const double in = amount > 0 ? size : 0.0;
    const double out = amount > 0 ? 0.0 : size;
    {
        Transaction tx(db);
        PostCashLine(db, 0, 0,
                     amount > 0 ? QStringLiteral("Adjsutment of Balance")
                                : QStringLiteral("Correction of Op Bal"),
                     in, out, today, 0, 0);
        if (beforeCommit)
            beforeCommit();
        tx.commit();
    }
    // The list shows the correction at once, under the one text it gives both kinds.
    db.exec(QStringLiteral("INSERT INTO %1 (LOC, Typ, Code, DAT, RefNo, Details0, AmtIn, AmtOut) "
                           "VALUES (0, 'Cash Adjustment', 0, ?, 0, 'Adjsutment of Balance', ?, ?)")
                .arg(db.dialect().temporaryTable("TempCash")),
            {Value(today), Value(in), Value(out)});
    return true;
}

BoundQuery cashPeriod(CashChoices::Period period, const QDate& today, const QDate& from,
                      const QDate& to)
{
    switch (period) {
    case CashChoices::Today:
        return {QStringLiteral("DAT = ?"), {Value(today)}};
    case CashChoices::ThisMonth: {
        const QDate first(today.year(), today.month(), 1);
        return {QStringLiteral("DAT >= ? AND DAT < ?"), {Value(first), Value(first.addMonths(1))}};
    }
    case CashChoices::DateWise:
        break;
    }
    return {QStringLiteral("DAT >= ? AND DAT <= ?"), {Value(from), Value(to)}};
}

BoundQuery cashListRows(const BoundQuery& period)
{
    return {QStringLiteral("SELECT DAT AS Date, Details0 AS Details, AmtIn AS Income, "
                           "AmtOut AS OutGoing FROM TempCash WHERE ") +
                period.sql + QStringLiteral(" ORDER BY DAT"),
            period.params};
}

BoundQuery cashReportCondition(CashChoices::Report report, const BoundQuery& period)
{
    static const QHash<int, QString> filters = {
        {CashChoices::CashIncome, QStringLiteral("AmtIn > 0")},
        {CashChoices::CashPayments, QStringLiteral("AmtOut > 0")},
        {CashChoices::Expences, QStringLiteral("LOC = 6")},
        {CashChoices::All, QStringLiteral("1 = 1")}};
    return {filters.value(report) + QStringLiteral(" AND ") + period.sql, period.params};
}

BoundQuery cashReportRows(const BoundQuery& where)
{
    return {QStringLiteral("SELECT DAT, Details0, AmtIn, AmtOut FROM TempCash WHERE ") + where.sql +
                QStringLiteral(" ORDER BY DAT"),
            where.params};
}

QString cashSumText(Database& db, const char* column, const BoundQuery& where)
{
    return SumColumnText(
        db,
        QStringLiteral("SELECT SUM(%1) FROM TempCash WHERE ").arg(QLatin1String(column)) +
            where.sql,
        where.params);
}

QString cashOpeningText(Database& db, const QDate& today)
{
    return SumColumnText(
        db, QStringLiteral("SELECT SUM(AmtIn) - SUM(AmtOut) FROM TempCash WHERE DAT < ?"),
        {Value(today)});
}

QString cashClosingText(Database& db)
{
    return SumColumnText(db, QStringLiteral("SELECT SUM(AmtIn) - SUM(AmtOut) FROM TempCash"));
}

} // namespace vz::accounts
