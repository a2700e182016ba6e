#include "sales/SaleReturnStore.h"

#include "data/Balances.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "data/Money.h"
#include "data/QuantityLimit.h"
#include "data/StockRecount.h"
#include "data/TextNumber.h"
#include "data/Transaction.h"
#include "data/WorkstationCopy.h"
#include "report/Formatter.h"

#include <cmath>
#include <limits>

namespace vz::sales {

namespace {

// The customer's stored BALANCE; Empty when the account has no customer row.
Value storedBalance(Database& db, int accNo)
{
    return db.scalar(QStringLiteral("SELECT BALANCE FROM customer WHERE AccNo = ? LIMIT 1"),
                     {Value(accNo)});
}

// Returns take negative numbers: the lowest stored one less 1, -1 for the first. The caller's
// transaction holds the numbering lock, so two workstations never take the same number.
qint32 nextReturnNumber(Database& db)
{
    const Value lowest = db.scalar(QStringLiteral("SELECT MIN(InvNo) FROM InvPar WHERE InvNo < 0"));
    if (lowest.isNull() || lowest.isEmpty())
        return -1;
    const double next = lowest.toDouble() - 1.0;
    if (next < std::numeric_limits<qint32>::min())
        throw ValueError("Overflow: the next return number is beyond 32 bits");
    return static_cast<qint32>(next);
}

void insertReturnHeader(Database& db, qint32 invNo, const SaleReturn& ret, const QString& name)
{
    // The balance before the return is the one stored, not the window's whole-number label.
    const Value stored = storedBalance(db, ret.accNo);
    const double previous = stored.isEmpty() ? ret.previousBalance : stored.numberOr(0);
    Value terr = Value::null();
    Value city = Value::null();
    {
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT Terr, City FROM customer WHERE AccNo = ? LIMIT 1"),
                    {Value(ret.accNo)});
        if (q.next()) {
            terr = db.read(q, 0);
            city = db.read(q, 1);
        }
    }
    db.exec(QStringLiteral("INSERT INTO InvPar (InvNo, AccNo, Name, dat, srl, Address, City, "
                           "Terr, SID, BALANCE, Rec) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {Value(invNo), Value(ret.accNo), Value(name), Value(ret.day),
             Value(Formatter::formatDate(ret.day, QStringLiteral("dd - mmmm - yyyy"))),
             Value(ret.address), city, terr, Value(ret.salesmanId), Value(previous),
             Value(-ret.amount)});
}

// The item's cost when exactly one item row has the code, else 0.
Value costOf(Database& db, const QString& code)
{
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT perpr FROM stock WHERE ItemCode = ?"), {Value(code)});
    if (!q.next())
        return Value(0);
    const Value cost = db.read(q, 0);
    return q.next() ? Value(0) : cost;
}

// The log row, the invoice line with the returned quantities and the batch's quantity given back.
// Returns the profit stored for the line.
double storeLine(Database& db, BatchRegisterChanges& batches, qint32 invNo, const SaleReturn& ret,
                 const QString& name, const SaleLine& line, qint64 nbr)
{
    db.exec(QStringLiteral("INSERT INTO \"return\" (dat, AccNo, Name, Qty, Bonus, ItemCode, "
                           "ItemName, Amount) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {Value(ret.day), Value(ret.accNo), Value(name), Value(line.qty), Value(line.bonus),
             Value(line.code), Value(line.name), Value(line.net)});

    const Value cost = costOf(db, line.code);
    BatchSale(batches, line.code, line.batch, -(qint64(line.qty) + line.bonus));
    Value company = GetFieldValue(db, QStringLiteral("Stock"), QStringLiteral("cmp"),
                                  QStringLiteral("itemcode = ?"), {Value(line.code)});
    if (company.isEmpty())
        company = Value::null();
    const QString batch = line.batch.trimmed().isEmpty() ? QStringLiteral(" ") : line.batch;
    const double profit =
        storedLineProfit(line.net, line.stax, line.qty, line.bonus, cost.numberOr(0));
    db.exec(QStringLiteral("INSERT INTO Invoice (InvNo, nbr, ItemCode, ItemName, Qty, Bonus, Ret, "
                           "BonRet, Tradeprice, Disc, Stax, Net, profit, Per, Cmp, retail, "
                           "Batch) VALUES (?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {Value(invNo), Value(nbr), Value(line.code), Value(line.name), Value(line.qty),
             Value(line.bonus), Value(line.price), Value(line.disc), Value(line.stax),
             amountValue(line.net), Value(profit), cost, company, Value(line.retail),
             Value(batch)});
    return profit;
}

} // namespace

void insertReturnDebit(Database& db, int accNo, double amount, qint32 invNo, const QDate& day,
                       const QString& detail, const Value& loc)
{
    const qint32 entry = NextNumber(db, QStringLiteral("Accdet"), QStringLiteral("Entry"));
    const qint32 nbr = NextAccDetNumber(db, accNo);
    db.exec(QStringLiteral("INSERT INTO AccDet (AccNo, Dat, Invno, CurrAmt, Entry, Detail, NBR, "
                           "Debit, credit, Loc) VALUES (?, ?, ?, 0, ?, ?, ?, ?, 0, ?)"),
            {Value(accNo), Value(day), Value(invNo), Value(entry), Value(detail), Value(nbr),
             amountValue(amount), loc});
}

std::optional<double> SettleReturnAmount(Database& db, int accNo, double amount, qint32 invNo,
                                         bool againstBalance, const QDate& day)
{
    Transaction transaction(db);
    const Value balance = storedBalance(db, accNo);
    const bool hasCustomer = !balance.isEmpty();
    if (againstBalance) {
        if (hasCustomer) {
            const double lowered =
                Val(Formatter::formatNumber(balance.numberOr(0) - amount, QStringLiteral("0.00")));
            db.exec(QStringLiteral("UPDATE customer SET BALANCE = ? WHERE AccNo = ?"),
                    {Value(lowered), Value(accNo)});
        }
        insertReturnDebit(db, accNo, amount, invNo, day,
                          QStringLiteral("Sale Return in invnoice No : ") + QString::number(invNo),
                          Value::null());
    }
    std::optional<double> settled;
    if (hasCustomer) {
        RecalcCustomerBalance(db, accNo);
        settled = storedBalance(db, accNo).numberOr(0);
    }
    transaction.commit();
    return settled;
}

BoundQuery returnReportRows(qint32 invNo)
{
    return {QStringLiteral("SELECT ItemName, Ret, Tradeprice, Net AS Amount FROM Invoice "
                           "WHERE InvNo = ? ORDER BY nbr"),
            {Value(invNo)}};
}

SavedSaleReturn saveSaleReturn(Database& db, const SaleReturn& ret,
                               const std::function<void()>& beforeCommit)
{
    checkSaleAmounts(ret.lines, ret.amount);
    // The numbering lock is held from here to the commit.
    Transaction transaction(db);
    // The units come back to stock, which stays within the quantity limit.
    QHash<QString, double> returned;
    for (const SaleLine& line : ret.lines)
        returned[line.code] += std::fabs(double(line.qty)) + std::fabs(double(line.bonus));
    if (const std::optional<QString> item = itemBeyondQuantityLimit(db, returned))
        throw ValueError(stockLimitRefusal(*item).toStdString());
    SavedSaleReturn saved;
    saved.invNo = nextReturnNumber(db);
    const QString name = ret.name.trimmed().toUpper();
    insertReturnHeader(db, saved.invNo, ret, name);

    qint64 nbr = 0;
    double profit = 0;
    BatchRegisterChanges batches(db);
    for (const SaleLine& line : ret.lines)
        profit += storeLine(db, batches, saved.invNo, ret, name, line, ++nbr);
    batches.refuseBelowZero();

    // The recount joins this transaction: the returned goods are in stock the moment the
    // return is stored, and a recount that fails abandons the return.
    recountStockOrThrow(db, StockFilter::invoice(saved.invNo));
    // Today's profit loses what the stored lines say the return took back.
    addDayProfit(db, Value(-roundToCents(profit)));
    saved.newBalance =
        SettleReturnAmount(db, ret.accNo, ret.amount, saved.invNo, ret.againstBalance, ret.day);
    // The autosaved copy holds the lines just stored; recovered, they would come back as a sale.
    // Lines a purchase card handed over stay for "&Load Unsaved Inv".
    deleteInvoiceCopy(db, ret.workstationKey);

    if (beforeCommit)
        beforeCommit();
    transaction.commit();
    return saved;
}

} // namespace vz::sales
