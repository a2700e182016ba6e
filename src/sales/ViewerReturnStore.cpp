/*
 * Stores goods returned against an invoice that already exists, changing its lines in place rather
 * than creating a return invoice. For each line storeViewerReturn first reduces the invoice line,
 * which is also the check that the pieces are still there, then gives the pieces back to the
 * stock, log, expiry and batch tables. The day's profit and the customer's account follow once the
 * lines are done. It all runs in one transaction, so an exception at any step keeps the whole
 * return from being committed.
 */
#include "sales/ViewerReturnStore.h"

#include "data/Balances.h"
#include "data/Database.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "data/Money.h"
#include "data/Transaction.h"
#include "sales/SaleInvoiceStore.h"
#include "sales/SaleReturnStore.h"

namespace vz::sales {

namespace {

// The table name is spliced into the SQL because a placeholder cannot stand for one; pass fixed
// names only, as RestoreBatchExpiry does.
qint64 countRows(Database& db, const QString& table, const QString& code, const QString& batch)
{
    return db
        .scalar(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Itemcode = ? AND Batch = ?").arg(table),
            {Value(code), Value(batch)})
        .toLong();
}

// The item master row takes the pieces back when exactly one row has the code.
void restoreStock(Database& db, const ReturnedLine& line)
{
    // Sold and bonus pieces go back to separate columns here, whereas the batch tables take their
    // sum. The code is bound twice, once for the row and once for the count.
    db.exec(QStringLiteral("UPDATE stock SET Stock = COALESCE(Stock, 0) + ?, "
                           "Bonus = COALESCE(Bonus, 0) + ? WHERE ItemCode = ? AND "
                           "(SELECT COUNT(*) FROM stock WHERE ItemCode = ?) = 1"),
            {Value(line.qty), Value(line.bonus), Value(line.code), Value(line.code)});
}

void insertReturnRow(Database& db, const ViewerReturn& ret, const ReturnedLine& line)
{
    // The batch is logged only for a return of the whole invoice; otherwise the column stays null.
    db.exec(QStringLiteral("INSERT INTO \"return\" (dat, AccNo, Name, Qty, Bonus, ItemCode, "
                           "ItemName, Amount, Batch) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {Value(ret.day), Value(ret.accNo), Value(ret.customerName), Value(line.qty),
             Value(line.bonus), Value(line.code), Value(line.name),
             Value(roundToCents(line.amount)), ret.whole ? Value(line.batch) : Value::null()});
}

// The stored line loses the returned pieces; the new Net is returned. A line that no longer
// holds them, or holds another item (an edit renumbered the lines), refuses the whole return.
double reduceLine(Database& db, const ViewerReturn& ret, const ReturnedLine& line)
{
    // Open pieces are those sold less those already returned, nulls counting as 0. Two entries for
    // the same line are checked one after the other: with 5 open and 3 returned twice, the second
    // finds 2 open and is refused.
    QSqlQuery q = db.exec(QStringLiteral("SELECT COALESCE(Qty, 0) - COALESCE(Ret, 0), "
                                         "COALESCE(Bonus, 0) - COALESCE(BonRet, 0), "
                                         "Tradeprice, Disc, Stax FROM Invoice "
                                         "WHERE InvNo = ? AND nbr = ? AND ItemCode = ?"),
                          {Value(ret.invNo), Value(line.nbr), Value(line.code)});
    if (!q.next())
        throw ReturnExceedsSale();
    const qint64 openQty = db.read(q, 0).toLong();
    const qint64 openBonus = db.read(q, 1).toLong();
    if (line.qty < 0 || line.bonus < 0 || line.qty > openQty || line.bonus > openBonus)
        throw ReturnExceedsSale();
    double net = 0;
    if (!ret.whole) {
        // Net is worked out afresh from the pieces kept. With 8 open, 3 returned, price 100,
        // discount 10 and Stax 2, it is 5 * 100 * 0.9 + 5 * 2 = 460: the discount lowers the price
        // but not the tax, which is an amount per piece.
        const double kept = double(openQty - line.qty);
        const double price = db.read(q, 2).numberOr(0);
        const double disc = db.read(q, 3).numberOr(0);
        const double stax = db.read(q, 4).numberOr(0);
        net = roundToCents(kept * price * (1 - disc / 100) + kept * stax);
    }
    const QString profit =
        ret.whole ? QStringLiteral("0") : QStringLiteral("COALESCE(profit, 0) - ?");
    // The profit placeholder exists only in a partial return and comes first in the statement, so
    // its value must be added first and only then.
    QList<Value> params;
    if (!ret.whole)
        params << Value(line.profitBack);
    params << Value(line.qty) << Value(line.bonus) << Value(net) << Value(ret.invNo)
           << Value(line.nbr);
    db.exec(QStringLiteral("UPDATE Invoice SET profit = %1, Ret = COALESCE(Ret, 0) + ?, "
                           "BonRet = COALESCE(BonRet, 0) + ?, Net = ? WHERE InvNo = ? AND nbr = ?")
                .arg(profit),
            params);
    return net;
}

} // namespace

void RestoreBatchExpiry(Database& db, const QString& code, const QString& batch, qint32 pieces)
{
    // No row means one is created, one row is added to, and with several rows the quantities stay
    // as they are, since nothing tells which of them the pieces came from. The Batch table below
    // follows the same rule.
    const qint64 expiries = countRows(db, QStringLiteral("Expiry"), code, batch);
    if (expiries == 0) {
        db.exec(QStringLiteral("INSERT INTO Expiry (Itemcode, Batch, Qty, Exp_Date, STP, Cst) "
                               "VALUES (?, ?, ?, (SELECT Expiry FROM Batch WHERE Itemcode = ? "
                               "AND Batch = ? LIMIT 1), (SELECT STP FROM stock WHERE "
                               "ItemCode = ? LIMIT 1), (SELECT Perpr FROM stock WHERE "
                               "ItemCode = ? LIMIT 1))"),
                {Value(code), Value(batch), Value(pieces), Value(code), Value(batch), Value(code),
                 Value(code)});
    } else if (expiries == 1) {
        db.exec(QStringLiteral("UPDATE Expiry SET Qty = COALESCE(Qty, 0) + ? "
                               "WHERE Itemcode = ? AND Batch = ?"),
                {Value(pieces), Value(code), Value(batch)});
    }

    const qint64 batches = countRows(db, QStringLiteral("Batch"), code, batch);
    if (batches == 0) {
        db.exec(
            QStringLiteral("INSERT INTO Batch (Itemcode, Batch, Qty, BSno) VALUES (?, ?, ?, 1)"),
            {Value(code), Value(batch), Value(pieces)});
    } else if (batches == 1) {
        db.exec(QStringLiteral("UPDATE Batch SET Qty = COALESCE(Qty, 0) + ? "
                               "WHERE Itemcode = ? AND Batch = ?"),
                {Value(pieces), Value(code), Value(batch)});
    }
    // Runs after the insert so that a newly created batch row gets its item name too.
    db.exec(QStringLiteral("UPDATE Batch SET ItemName = (SELECT ItemName FROM stock WHERE "
                           "ItemCode = ? LIMIT 1) WHERE Itemcode = ? AND Batch = ?"),
            {Value(code), Value(code), Value(batch)});
}

void ReturnToAccount(Database& db, int accNo, double amount, qint32 invNo, bool directReturn,
                     const QDate& day)
{
    // A direct return writes no ledger row and leaves the balance to the recalculation alone.
    if (!directReturn) {
        db.exec(QStringLiteral("UPDATE customer SET BALANCE = COALESCE(BALANCE, 0) - ? "
                               "WHERE AccNo = ?"),
                {amountValue(amount), Value(accNo)});
        insertReturnDebit(db, accNo, amount, invNo, day,
                          QStringLiteral("Stock Return in invnoice No : ") + QString::number(invNo),
                          Value(1));
    }
    // Comes last so that the recalculation sees the ledger row just written.
    RecalcCustomerBalance(db, accNo);
}

std::vector<double> storeViewerReturn(Database& db, const ViewerReturn& ret,
                                      const std::function<void()>& beforeCommit)
{
    Transaction transaction(db);
    std::vector<double> nets;
    for (const ReturnedLine& line : ret.lines) {
        nets.push_back(reduceLine(db, ret, line));
        restoreStock(db, line);
        insertReturnRow(db, ret, line);
        RestoreBatchExpiry(db, line.code, line.batch, line.qty + line.bonus);
    }
    // The running profit belongs to the day stored beside it, so it is lowered only when that day
    // is the day of the return.
    const Value profitDay = db.scalar(QStringLiteral("SELECT Vallu0 FROM info WHERE nbr = ?"),
                                      {Value(InfoRow::ProfitDayKey)});
    if (!profitDay.isEmpty() && !profitDay.isNull() &&
        profitDay.toText().trimmed() == dayKey(ret.day))
        addDayProfit(db, Value(-ret.profitBack));
    // The condition asks whether directReturn holds a choice, not whether the choice is true:
    // false still enters and is passed on. Accounts numbered 3 or lower are left out.
    if (ret.accNo > 3 && ret.directReturn)
        ReturnToAccount(db, ret.accNo, roundToCents(ret.accountAmount), ret.invNo,
                        *ret.directReturn, ret.day);
    // An exception thrown here leaves the function before the commit.
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
    // One new Net per entry, in the order of ret.lines.
    return nets;
}

} // namespace vz::sales
