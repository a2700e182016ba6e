#include "sales/SaleInvoiceStore.h"

#include "data/Balances.h"
#include "data/CashBook.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "data/InvoiceLedger.h"
#include "data/Money.h"
#include "data/StockRecount.h"
#include "data/TextNumber.h"
#include "data/Transaction.h"
#include "data/WorkstationCopy.h"
#include "report/Formatter.h"

#include <QSet>

namespace vz::sales {

namespace {

// Accounts 1 to 3 are counter sales: they keep no ledger rows.
constexpr int kLastCounterAccount = 3;

Value expiryDate(const QString& text)
{
    const QDate date = QDate::fromString(text.trimmed(), Qt::ISODate);
    return date.isValid() ? Value(date) : Value::null();
}

// The area and city stamped on the header: those of the customer row, none without one.
struct CustomerPlace {
    Value terr = Value::null();
    Value city = Value::null();
};

CustomerPlace customerPlace(Database& db, int accNo)
{
    CustomerPlace place;
    QSqlQuery q = db.exec(QStringLiteral("SELECT Terr, City FROM customer WHERE AccNo = ? LIMIT 1"),
                          {Value(accNo)});
    if (q.next()) {
        place.terr = db.read(q, 0);
        place.city = db.read(q, 1);
    }
    return place;
}

bool customerExists(Database& db, int accNo)
{
    return !db.scalar(QStringLiteral("SELECT 1 FROM customer WHERE AccNo = ? LIMIT 1"),
                      {Value(accNo)})
                .isEmpty();
}

// The balance of the account an edited invoice or a posting left. An account that no longer
// exists (or was never chosen) has nothing to recompute.
void recalcLeftAccount(Database& db, int accNo, int oldAccNo)
{
    if (oldAccNo != accNo && customerExists(db, oldAccNo))
        RecalcCustomerBalance(db, oldAccNo);
}

// The row identity of the invoice's first ledger row; Empty when it has none.
Value ledgerRowOf(Database& db, qint32 invNo)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM AccDet WHERE Invno = ? LIMIT 1")
                         .arg(db.dialect().rowIdentity()),
                     {Value(invNo)});
}

// An invoice reopened for editing may have a cash-book row from an older version: its one row
// takes the received amount, and the book is recomputed.
void updateCashRow(Database& db, qint32 invNo, double received)
{
    const QString id = db.dialect().rowIdentity();
    QList<Value> rows;
    {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT %1 FROM CashinHand WHERE LOC = 1 AND Inv_Card = ?").arg(id),
            {Value(invNo)});
        while (q.next() && rows.size() < 2)
            rows << db.read(q, 0);
    }
    if (rows.size() == 1)
        db.exec(QStringLiteral("UPDATE CashinHand SET Inc = ? WHERE %1 = ?").arg(id),
                {Value(received), rows.first()});
    RecalcCashBook(db);
}

void insertHeader(Database& db, qint32 invNo, const SaleInvoice& inv, const CustomerPlace& place,
                  double rec)
{
    db.exec(QStringLiteral("INSERT INTO InvPar (InvNo, dat, srl, SID, Name, Terr, AccNo, Address, "
                           "BALANCE, Rec, City, InvTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?)"),
            {Value(invNo), Value(inv.invDate),
             Value(Formatter::formatDate(inv.invDate, QStringLiteral("dd - mmmm - yyyy"))),
             Value(inv.salesmanId), Value(inv.name.trimmed()), place.terr, Value(inv.accNo),
             Value(inv.address), amountValue(inv.previousBalance), Value(rec), place.city,
             Value(inv.time)});
}

// An edited invoice keeps its number, date and date text.
void updateHeader(Database& db, qint32 invNo, const SaleInvoice& inv, const CustomerPlace& place,
                  double rec)
{
    QSqlQuery q =
        db.exec(QStringLiteral("UPDATE InvPar SET SID = ?, Name = ?, Terr = ?, AccNo = ?, "
                               "Address = ?, BALANCE = ?, Rec = ?, City = ?, InvTime = ? "
                               "WHERE InvNo = ?"),
                {Value(inv.salesmanId), Value(inv.name.trimmed()), place.terr, Value(inv.accNo),
                 Value(inv.address), amountValue(inv.previousBalance), Value(rec), place.city,
                 Value(inv.time), Value(invNo)});
    if (q.numRowsAffected() == 0)
        throw DbError(QStringLiteral("Invoice %1 is not found.").arg(invNo));
}

// The stored lines of an edited invoice give what they still hold to their batches (what was
// returned from them went back when it was returned), then go: the edited lines take their
// quantities afresh.
// The sum of the profits an invoice's lines keep.
double storedLineProfits(Database& db, qint32 invNo)
{
    return roundToCents(
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(profit), 0) FROM Invoice WHERE InvNo = ?"),
                  {Value(invNo)})
            .numberOr(0));
}

void removeOldLines(Database& db, BatchRegisterChanges& batches, qint32 invNo)
{
    struct OldLine {
        QString code;
        QString batch;
        qint64 open;
    };
    std::vector<OldLine> lines;
    {
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT ItemCode, Batch, COALESCE(Qty, 0) + COALESCE(Bonus, 0) "
                                   "- COALESCE(Ret, 0) - COALESCE(BonRet, 0) FROM Invoice "
                                   "WHERE InvNo = ? ORDER BY nbr"),
                    {Value(invNo)});
        while (q.next())
            lines.push_back({db.read(q, 0).textOr(QString()), db.read(q, 1).textOr(QString()),
                             db.read(q, 2).toLong()});
    }
    for (const OldLine& line : lines) {
        if (line.open != 0)
            BatchSale(batches, line.code, line.batch, -line.open);
    }
    db.exec(QStringLiteral("DELETE FROM Invoice WHERE InvNo = ?"), {Value(invNo)});
}

// "?, ?, ..." for a list of values.
QString marks(qsizetype count)
{
    QStringList list;
    list.fill(QStringLiteral("?"), count);
    return list.join(QStringLiteral(", "));
}

// The item codes of the lines, each once, and as values to bind.
struct ItemCodes {
    QStringList codes;
    QList<Value> values;
    QString inList; // "(?, ?, ...)"
};

ItemCodes itemCodesOf(const std::vector<SaleLine>& lines)
{
    ItemCodes result;
    for (const SaleLine& line : lines) {
        if (!result.codes.contains(line.code))
            result.codes << line.code;
    }
    for (const QString& code : result.codes)
        result.values << Value(code);
    result.inList = QLatin1Char('(') + marks(result.codes.size()) + QLatin1Char(')');
    return result;
}

// The cost at sale and the company of every item, as the items are now (the first row of a
// code). An item that has left the item list fails the save.
QHash<QString, std::pair<Value, Value>> itemCosts(Database& db, const ItemCodes& items)
{
    QHash<QString, std::pair<Value, Value>> costs;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT ItemCode, perpr, Cmp FROM stock WHERE ItemCode IN %1")
                    .arg(items.inList),
                items.values);
    while (q.next()) {
        const QString code = db.read(q, 0).textOr(QString());
        if (!costs.contains(code))
            costs.insert(code, {db.read(q, 1), db.read(q, 2)});
    }
    for (const QString& code : items.codes) {
        if (!costs.contains(code))
            throw DbError(QStringLiteral("The item %1 is not in the item list.").arg(code));
    }
    return costs;
}

// The lines, a hundred to a statement; the sum of their profits as stored.
double insertLines(Database& db, qint32 invNo, const std::vector<SaleLine>& lines,
                   const QHash<QString, std::pair<Value, Value>>& costs)
{
    double profits = 0;
    constexpr size_t kRowsPerStatement = 100;
    const QString row = QStringLiteral("(?, ?, ?, ?, ?, ?, 0, 0, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (size_t first = 0; first < lines.size(); first += kRowsPerStatement) {
        const size_t last = std::min(lines.size(), first + kRowsPerStatement);
        QStringList rows;
        QList<Value> values;
        for (size_t i = first; i < last; ++i) {
            const SaleLine& line = lines[i];
            const auto& [cost, company] = costs.value(line.code);
            const QString batch = line.batch.trimmed().isEmpty() ? QStringLiteral(" ") : line.batch;
            rows << row;
            values << Value(invNo) << Value(qint64(i + 1)) << Value(line.code) << Value(line.name)
                   << Value(line.qty) << Value(line.bonus) << Value(line.price) << Value(line.disc)
                   << Value(line.stax) << amountValue(line.net);
            const double profit =
                storedLineProfit(line.net, line.stax, line.qty, line.bonus, cost.numberOr(0));
            profits = roundToCents(profits + profit);
            values << Value(profit) << cost << company << Value(line.retail) << Value(batch)
                   << expiryDate(line.expiry);
        }
        db.exec(QStringLiteral("INSERT INTO Invoice (InvNo, nbr, ItemCode, ItemName, Qty, Bonus, "
                               "Ret, BonRet, Tradeprice, Disc, Disc1, Stax, Net, profit, Per, "
                               "Cmp, retail, Batch, Expiry) VALUES ") +
                    rows.join(QStringLiteral(", ")),
                values);
    }
    return profits;
}

// Each line takes its quantity and bonus from its batch. Only the item and batch pairs that have
// a batch row are written to.
void takeFromBatches(Database& db, BatchRegisterChanges& batches,
                     const std::vector<SaleLine>& lines, const ItemCodes& items)
{
    QSet<std::pair<QString, QString>> held;
    {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT DISTINCT Itemcode, Batch FROM Expiry WHERE Itemcode IN %1")
                .arg(items.inList),
            items.values);
        while (q.next())
            held.insert({db.read(q, 0).textOr(QString()), db.read(q, 1).textOr(QString())});
    }
    for (const SaleLine& line : lines) {
        if (held.contains({line.code, line.batch}))
            BatchSale(batches, line.code, line.batch, qint64(line.qty) + line.bonus);
    }
}

// The customer's last price of each item: an item with one row gets it updated, one without a
// row gets one, and one with two or more rows is left as it is. A later line of the same item
// comes after an earlier one, so the last line of an item is the price kept.
void trackSales(Database& db, int accNo, const std::vector<SaleLine>& lines, const ItemCodes& items,
                const QString& day)
{
    QHash<QString, qint64> stored;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT ItemCode, COUNT(*) FROM SaleTrack WHERE "
                                             "AccNo = ? AND ItemCode IN %1 GROUP BY ItemCode")
                                  .arg(items.inList),
                              QList<Value>{Value(accNo)} + items.values);
        while (q.next())
            stored.insert(db.read(q, 0).textOr(QString()), db.read(q, 1).toLong());
    }
    QHash<QString, const SaleLine*> lastLine;
    for (const SaleLine& line : lines)
        lastLine.insert(line.code, &line);

    QStringList newRows;
    QList<Value> newValues;
    for (const QString& code : items.codes) {
        const SaleLine& line = *lastLine.value(code);
        const qint64 rows = stored.value(code);
        if (rows == 1) {
            db.exec(QStringLiteral("UPDATE SaleTrack SET TP = ?, Disc = ?, dat = ? WHERE AccNo = ? "
                                   "AND ItemCode = ?"),
                    {Value(line.price), Value(line.disc), Value(day), Value(accNo), Value(code)});
        } else if (rows == 0) {
            newRows << QStringLiteral("(?, ?, ?, ?, ?)");
            newValues << Value(accNo) << Value(code) << Value(line.price) << Value(line.disc)
                      << Value(day);
        }
    }
    if (!newRows.isEmpty())
        db.exec(QStringLiteral("INSERT INTO SaleTrack (AccNo, ItemCode, TP, Disc, dat) VALUES ") +
                    newRows.join(QStringLiteral(", ")),
                newValues);
}

// The lines of the invoice and what they change: the items' tracking mark, the batches and the
// customer's last prices. Statements cover all lines at once where the outcome is the same as
// line by line, so that a long invoice costs few round trips to a database server.
// The lines and what they take from stock; the sum of their profits as stored.
double storeLines(Database& db, BatchRegisterChanges& batches, qint32 invNo, const SaleInvoice& inv)
{
    if (inv.lines.empty())
        return 0;
    const ItemCodes items = itemCodesOf(inv.lines);
    const auto costs = itemCosts(db, items);
    db.exec(QStringLiteral("UPDATE stock SET Track = ? WHERE ItemCode IN %1").arg(items.inList),
            QList<Value>{Value::yesNo(true)} + items.values);
    const double profits = insertLines(db, invNo, inv.lines, costs);
    takeFromBatches(db, batches, inv.lines, items);
    trackSales(db, inv.accNo, inv.lines, items,
               Formatter::formatDate(inv.saveDate, QStringLiteral("dd-MMM-yy")));
    return profits;
}

// The invoice's row in the customer ledger and the balances it touches; counter accounts keep
// no rows.
void postToLedger(Database& db, qint32 invNo, const SaleInvoice& inv, double roundedTotal)
{
    const bool editing = inv.editingInvNo != 0;
    if (editing && inv.accNo != inv.oldAccNo)
        db.exec(QStringLiteral("DELETE FROM AccDet WHERE Invno = ?"), {Value(invNo)});

    if (inv.accNo > kLastCounterAccount) {
        const double debit = inv.received ? *inv.received : roundedTotal;
        const QList<Value> values = {
            Value(inv.accNo),
            Value(inv.postingDate),
            Value(invNo),
            Value(QStringLiteral("Invoice No : ") + QString::number(invNo)),
            Value(roundedTotal),
            Value(debit),
            Value(roundToCents(roundedTotal - debit))};
        const Value row = ledgerRowOf(db, invNo);
        if (row.isEmpty()) {
            // A new row at the end of the ledger: written with its balance and allocation, the
            // account continued from its last row where its figures allow it.
            const qint32 entry = NextNumber(db, QStringLiteral("Accdet"), QStringLiteral("Entry"));
            AddCustomerLedgerRow(
                db, {inv.accNo, roundedTotal, roundToCents(roundedTotal - debit), debit, invNo},
                {QStringLiteral("Dat"), QStringLiteral("Invno"), QStringLiteral("Detail"),
                 QStringLiteral("Loc"), QStringLiteral("Entry")},
                {values.at(1), values.at(2), values.at(3), Value(1), Value(entry)});
        } else {
            db.exec(QStringLiteral("UPDATE AccDet SET AccNo = ?, Dat = ?, Invno = ?, Detail = ?, "
                                   "CurrAmt = ?, Debit = ?, credit = ?, Loc = 1 WHERE %1 = ?")
                        .arg(db.dialect().rowIdentity()),
                    values + QList<Value>{row});
            RecalcCustomerBalance(db, inv.accNo);
        }
    }
    recalcLeftAccount(db, inv.accNo, inv.oldAccNo);
    db.exec(QStringLiteral("DELETE FROM AccDet WHERE Accno <= ?"), {Value(kLastCounterAccount)});
}

// The header keeps the balance the ledger holds before the invoice, to the paisa; a counter sale
// keeps what the window gave it.
void storeBalanceBefore(Database& db, qint32 invNo)
{
    if (const std::optional<LedgerRowFigures> ledger = invoiceLedgerFigures(db, invNo))
        db.exec(QStringLiteral("UPDATE InvPar SET BALANCE = ? WHERE InvNo = ?"),
                {Value(ledger->before), Value(invNo)});
}

} // namespace

QString emptiedInvoiceRefusal()
{
    return QStringLiteral("A saved invoice keeps at least one line. A sale is taken back by a "
                          "return: return its items in Invoice View, or on a Return Invoice "
                          "(F7).");
}

double storedLineProfit(double net, double stax, qint32 qty, qint32 bonus, double cost)
{
    // The sales tax is no part of the profit; the bonus is given away at its cost.
    return roundToCents(roundToCents(net) - stax * qty - cost * (double(qty) + bonus));
}

qint64 returnedPieces(Database& db, qint32 invNo)
{
    return db
        .scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(Ret, 0) + COALESCE(BonRet, 0)), 0) "
                               "FROM Invoice WHERE InvNo = ?"),
                {Value(invNo)})
        .toLong();
}

void addDayProfit(Database& db, const Value& delta)
{
    // A whole number is kept without a decimal part ("103", not "103.0"), as the other writers
    // of the row keep it; the sum is kept to the paisa, never with a binary tail.
    const QString sum =
        db.dialect().roundToCents(QStringLiteral("(COALESCE(%1, 0) + ?)")
                                      .arg(db.dialect().leadingNumber(QStringLiteral("Vallu0"))));
    db.exec(QStringLiteral("UPDATE info SET Vallu0 = CASE WHEN %1 = ROUND(%1) THEN "
                           "CAST(CAST(ROUND(%1) AS BIGINT) AS TEXT) ELSE CAST(%1 AS TEXT) END "
                           "WHERE nbr = ?")
                .arg(sum),
            {delta, delta, delta, delta, Value(InfoRow::DayProfit)});
}

void checkSaleAmounts(const std::vector<SaleLine>& lines, double total)
{
    double sum = 0;
    for (const SaleLine& line : lines) {
        requireAmountWithinLimit(line.price, QStringLiteral("An item's price"));
        requireAmountWithinLimit(line.net, QStringLiteral("A line's amount"));
        sum += line.net;
    }
    requireAmountWithinLimit(sum, QStringLiteral("The invoice's total"));
    requireAmountWithinLimit(total, QStringLiteral("The invoice's total"));
}

SavedSaleInvoice saveSaleInvoice(Database& db, const SaleInvoice& invoice,
                                 const std::function<void()>& beforeCommit)
{
    if (invoice.editingInvNo != 0 && invoice.lines.empty())
        throw EmptiedSavedInvoice();
    checkSaleAmounts(invoice.lines, invoice.total);
    // The ledger keeps the total in whole currency units: the figure it stores is the one held to
    // the limit.
    requireAmountWithinLimit(wholeInvoiceTotal(invoice.total),
                             QStringLiteral("The invoice's total"));
    if (invoice.received)
        requireAmountWithinLimit(*invoice.received, QStringLiteral("The amount received"));
    // The numbering lock is held from here to the commit: a second workstation waits and then
    // takes the next number.
    Transaction transaction(db);
    const bool editing = invoice.editingInvNo != 0;
    const bool receivedNow = invoice.received && invoice.accNo > kLastCounterAccount;
    // The invoice's total is kept in whole currency units from here on: what the ledger charges,
    // and what a counter sale received.
    const double roundedTotal = wholeInvoiceTotal(invoice.total);
    const double rec = receivedNow ? *invoice.received : roundedTotal;
    const CustomerPlace place = customerPlace(db, invoice.accNo);

    SavedSaleInvoice saved;
    saved.roundedTotal = roundedTotal;
    BatchRegisterChanges batches(db);
    // Today's profit grows by the profits of the lines stored, less those of the lines an edit
    // replaces: the day's figure is always the sum of stored lines, to the paisa.
    double replacedProfits = 0;
    if (editing) {
        if (invoice.returnedAtLoad &&
            returnedPieces(db, invoice.editingInvNo) != *invoice.returnedAtLoad)
            throw ReturnedMeanwhile();
        saved.invNo = invoice.editingInvNo;
        updateHeader(db, saved.invNo, invoice, place, rec);
        replacedProfits = storedLineProfits(db, saved.invNo);
        removeOldLines(db, batches, saved.invNo);
    } else {
        saved.invNo = NextNumber(db, QStringLiteral("invpar"), QStringLiteral("Invno"));
        insertHeader(db, saved.invNo, invoice, place, rec);
    }

    const double profits = storeLines(db, batches, saved.invNo, invoice);
    // However its lines came to hold what they hold (a quantity changed after its line, another
    // workstation's sale meanwhile), the invoice takes no batch below zero.
    batches.refuseBelowZero();
    addDayProfit(db, Value(roundToCents(profits - replacedProfits)));

    // The autosaved copy goes with the save; lines a purchase card handed over stay for "&Load
    // Unsaved Inv".
    deleteInvoiceCopy(db, invoice.workstationKey);

    postToLedger(db, saved.invNo, invoice, saved.roundedTotal);
    storeBalanceBefore(db, saved.invNo);
    if (receivedNow && editing)
        updateCashRow(db, saved.invNo, rec);

    // The recount joins this transaction, so the stock is right the moment the invoice is; a
    // recount that fails abandons the save like any other failing write.
    recountStockOrThrow(db, StockFilter::invoice(saved.invNo));
    if (editing)
        recountStockOrThrow(db, StockFilter::itemList(invoice.oldItemCodes));

    if (beforeCommit)
        beforeCommit();
    transaction.commit();
    return saved;
}

void postReceivedAmount(Database& db, qint32 invNo, int accNo, int oldAccNo, double total,
                        double received, bool editing)
{
    requireAmountWithinLimit(received, QStringLiteral("The amount received"));
    Transaction transaction(db);
    db.exec(QStringLiteral("UPDATE InvPar SET Rec = ? WHERE InvNo = ?"),
            {Value(received), Value(invNo)});
    if (editing)
        updateCashRow(db, invNo, received);
    const Value row = ledgerRowOf(db, invNo);
    if (!row.isEmpty()) {
        db.exec(QStringLiteral("UPDATE AccDet SET CurrAmt = ?, Debit = ?, credit = ?, Loc = 1 "
                               "WHERE %1 = ?")
                    .arg(db.dialect().rowIdentity()),
                {Value(total), Value(received), Value(roundToCents(total - received)), row});
    }
    RecalcCustomerBalance(db, accNo);
    recalcLeftAccount(db, accNo, oldAccNo);
    transaction.commit();
}

void BatchSale(BatchRegisterChanges& batches, const QString& itemCode, const QString& batch,
               qint64 qty)
{
    batches.add(BatchRegister::Expiry, itemCode, batch, -qty);
}

} // namespace vz::sales
