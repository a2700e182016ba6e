#include "data/CashBook.h"

#include "data/BalanceSheet.h"
#include "data/Balances.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/Money.h"
#include "data/Transaction.h"

#include <cmath>
#include <vector>

namespace vz {

void RecalcCashBook(Database& db)
{
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE CashinHand SET Inc = 0 WHERE Inc IS NULL"));
    db.exec(QStringLiteral("UPDATE CashinHand SET Out = 0 WHERE Out IS NULL"));
    db.exec(QStringLiteral("UPDATE CashinHand SET Bal = 0 WHERE Bal IS NULL"));
    // The unrounded balance is carried from row to row (the window's running sum); each row
    // stores it to the cent. Only the balances that change are written.
    const QString id = db.dialect().rowIdentity();
    db.exec(QStringLiteral("UPDATE CashinHand SET Bal = r.run FROM (SELECT %1 AS rid, %2 AS run "
                           "FROM CashinHand) r WHERE CashinHand.%1 = r.rid AND CashinHand.Bal <> "
                           "r.run")
                .arg(id, db.dialect().roundToCents(
                             QStringLiteral("SUM(Inc - Out) OVER (ORDER BY SNO, %1 ROWS "
                                            "UNBOUNDED PRECEDING)")
                                 .arg(id))));
    tx.commit();
}

void RemoveEmptyCashRows(Database& db)
{
    db.exec(QStringLiteral("DELETE FROM CashinHand WHERE Inc = 0 AND Out = 0"));
}

void RepostBankStatements(Database& db)
{
    const QString id = db.dialect().rowIdentity();
    db.exec(
        QStringLiteral(
            "UPDATE BStat SET Bal = r.run FROM (SELECT %1 AS rid, %2 AS run FROM BStat) r "
            "WHERE BStat.%1 = r.rid AND (BStat.Bal IS NULL OR BStat.Bal <> r.run)")
            .arg(id, db.dialect().roundToCents(
                         QStringLiteral("SUM(CASE WHEN w_D = 'Deposite' THEN COALESCE(Amount, 0) "
                                        "ELSE -COALESCE(Amount, 0) END) OVER (PARTITION BY BSNo "
                                        "ORDER BY nbr, %1 ROWS UNBOUNDED PRECEDING)")
                             .arg(id))));
}

void PostCashLine(Database& db, int source, qint32 number, const QString& detail, double moneyIn,
                  double moneyOut, const QDate& date, qint32 reference, qint32 accountNo)
{
    Transaction tx(db);
    const qint32 serial = NextCashSerial(db);
    const QString id = db.dialect().rowIdentity();
    Value existing;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM CashinHand WHERE LOC <> 0 AND LOC = ? "
                                             "AND Inv_Card = ? AND RefNo = ? AND AccNo = ? "
                                             "ORDER BY SNO")
                                  .arg(id),
                              {Value(source), Value(number), Value(reference), Value(accountNo)});
        if (q.next())
            existing = db.read(q, 0);
    }
    const Value in(moneyIn);
    const Value out(moneyOut);
    if (existing.isEmpty()) {
        db.exec(QStringLiteral("INSERT INTO CashinHand (SNO, LOC, Dat, Inv_Card, Detail, Inc, Out, "
                               "RefNo, AccNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {Value(serial), Value(source), Value(date), Value(number), Value(detail), in, out,
                 Value(reference), Value(accountNo)});
    } else {
        db.exec(QStringLiteral("UPDATE CashinHand SET LOC = ?, Detail = ?, Inc = ?, Out = ? "
                               "WHERE %1 = ?")
                    .arg(id),
                {Value(source), Value(detail), in, out, existing});
    }
    RecalcCashBook(db);
    tx.commit();
}

double assetsFigure(Database& db)
{
    double sum = 0.0;
    ignoringErrors(db, [&] {
        for (const BalanceSheetRow& row : balanceSheetRows(db))
            if (row.asset)
                sum += row.amount;
    });
    // The sum is read as "0.00" text would give it.
    return roundToCents(sum);
}

QString MonthInvoiceSumsSql()
{
    // The month's header numbers are read first, from the date index, and only their lines are
    // read: as a plain join SQLite walked every line of the history and looked up each one's
    // header. The groups are named in the order the join yields them (number, then date), so
    // that each invoice is added up as its lines pass and only the month's invoices are sorted
    // into date order; grouped by date first, SQLite sorted every line of the month first. The
    // groups, and the order of the lines within each, are the same.
    return QStringLiteral("SELECT p.InvNo, SUM(i.profit), SUM(i.Net) FROM InvPar p INNER JOIN "
                          "Invoice i ON p.InvNo = i.InvNo WHERE p.InvNo IN (SELECT h.InvNo FROM "
                          "InvPar h WHERE h.dat >= ? AND h.dat < ?) AND p.dat >= ? AND p.dat < ? "
                          "GROUP BY p.InvNo, p.dat ORDER BY p.dat, p.InvNo");
}

QString MonthInvoiceSumsSql(const Dialect& dialect)
{
    if (dialect.isSqlite())
        return MonthInvoiceSumsSql();
    // As a sub-select of numbers PostgreSQL hashed the month's headers in each of its parallel
    // workers and looked every number up in the lines' index one by one (120 to 300 ms for
    // 7,000 invoices on a busy machine). As one array the lines' index is read once in number
    // order, each invoice added up as it passes, and only then is the header joined (45 ms).
    // The invoice number is unique among the headers, so the rows are the same.
    return QStringLiteral("SELECT p.InvNo, s.profit, s.net FROM InvPar p INNER JOIN (SELECT "
                          "i.InvNo, SUM(i.profit) AS profit, SUM(i.Net) AS net FROM Invoice i "
                          "WHERE %1 GROUP BY i.InvNo) s ON s.InvNo = p.InvNo WHERE p.dat >= ? AND "
                          "p.dat < ? ORDER BY p.dat, p.InvNo")
        .arg(dialect.amongNumbers(
            QStringLiteral("i.InvNo"),
            QStringLiteral("SELECT h.InvNo FROM InvPar h WHERE h.dat >= ? AND h.dat < ?")));
}

MonthSummaryFigures monthSummaryFigures(Database& db, const QDate& today)
{
    MonthSummaryFigures figures;
    figures.year = today.year();
    figures.month = today.month();
    figures.assets = assetsFigure(db);
    ignoringErrors(db, [&] {
        figures.liabilities =
            Value(SumColumnText(db, QStringLiteral("SELECT AMT FROM Topay WHERE AMT > 0")))
                .toDouble();
    });

    const QDate first(today.year(), today.month(), 1);
    const QDate next = first.addMonths(1);
    double sale = 0.0;
    double profit = 0.0;
    ignoringErrors(db, [&] {
        // Each invoice counts with the sign of its number: returns (negative numbers) lower the
        // month's sale and profit.
        QSqlQuery q = db.exec(MonthInvoiceSumsSql(db.dialect()),
                              {Value(first), Value(next), Value(first), Value(next)});
        while (q.next()) {
            const qint64 invNo = db.read(q, 0).toLong();
            if (invNo == 0)
                continue;
            const double sign = invNo > 0 ? 1.0 : -1.0;
            profit += sign * db.read(q, 1).numberOr(0.0);
            sale += sign * db.read(q, 2).numberOr(0.0);
        }
    });
    // The month's figures are money: kept to the cent, as the sums of cent amounts they are.
    figures.sale = roundToCents(sale);
    figures.profit = roundToCents(profit);

    // A closing writes the expenses of its month into the month's row and deletes them: the
    // month's row keeps that figure once the month is closed.
    ignoringErrors(db, [&] {
        const Value lastClosing =
            db.scalar(QStringLiteral("SELECT MAX(DatEnd) AS DatEnd FROM closing"));
        figures.expensesClosed = lastClosing.isDate() && lastClosing.toDate() >= first;
    });
    ignoringErrors(db, [&] {
        figures.expenses = roundToCents(
            db.scalar(QStringLiteral("SELECT SUM(Amount) FROM Expenses WHERE dat >= ? AND dat < ?"),
                      {Value(first), Value(next)})
                .numberOr(0.0));
    });
    return figures;
}

double UpdateMonthSummary(Database& db, const QDate& today, bool closingDataOpen)
{
    if (closingDataOpen)
        return 0.0;

    const MonthSummaryFigures f = monthSummaryFigures(db, today);
    ignoringErrors(db, [&] {
        Transaction tx(db);
        const Value year(f.year);
        const Value month(f.month);
        const qint64 rows =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM YearRep WHERE mont = ? AND Yr = ?"),
                      {month, year})
                .toLong();
        const auto money = [](double v) {
            return Value(v);
        };
        if (rows == 1 && f.expensesClosed) {
            db.exec(QStringLiteral("UPDATE YearRep SET Sale = ?, profit = ?, Liab = ?, Assets = ? "
                                   "WHERE mont = ? AND Yr = ?"),
                    {money(f.sale), money(f.profit), money(f.liabilities), money(f.assets), month,
                     year});
        } else if (rows == 1) {
            db.exec(QStringLiteral("UPDATE YearRep SET Sale = ?, profit = ?, Exp = ?, Liab = ?, "
                                   "Assets = ? WHERE mont = ? AND Yr = ?"),
                    {money(f.sale), money(f.profit), money(f.expenses), money(f.liabilities),
                     money(f.assets), month, year});
        } else if (rows == 0) {
            // The new month's row is written whole: a report that reads it at once shows every
            // figure.
            db.exec(QStringLiteral("INSERT INTO YearRep (Yr, mont, Sale, profit, csale, cprofit, "
                                   "Exp, Liab, Assets) VALUES (?, ?, ?, ?, 0, 0, ?, ?, ?)"),
                    {year, month, money(f.sale), money(f.profit), money(f.expenses),
                     money(f.liabilities), money(f.assets)});
        }
        tx.commit();
    });
    return f.profit;
}

} // namespace vz
