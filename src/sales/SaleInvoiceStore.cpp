// A stand-in for the sale invoice store, enough for the invoice window's tests; the store's own
// implementation replaces this file.

#include "sales/SaleInvoiceStore.h"

#include "data/Balances.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/StockRecount.h"
#include "data/Transaction.h"
#include "report/Formatter.h"

namespace vz::sales {

namespace {

// The balance of an account that may have no customer row (a counter account).
void recalcIfCustomer(Database& db, qint32 accountNo)
{
    if (CountRecords(db, QStringLiteral("customer"), QStringLiteral("AccNo = ?"),
                     {Value(accountNo)})
            .numberOr(0) > 0)
        RecalcCustomerBalance(db, accountNo);
}

} // namespace

SavedSaleInvoice saveSaleInvoice(Database& db, const SaleInvoice& invoice,
                                 const std::function<void()>& beforeCommit)
{
    Transaction tx(db);
    const bool editing = invoice.editingInvNo != 0;
    const qint32 invNo = editing
                             ? invoice.editingInvNo
                             : NextNumber(db, QStringLiteral("InvPar"), QStringLiteral("InvNo"));
    const double rounded = roundHalfAway(invoice.total);
    const Value terr = GetFieldValue(db, QStringLiteral("customer"), QStringLiteral("Terr"),
                                     QStringLiteral("AccNo = ?"), {Value(invoice.accNo)});
    const Value city = GetFieldValue(db, QStringLiteral("customer"), QStringLiteral("City"),
                                     QStringLiteral("AccNo = ?"), {Value(invoice.accNo)});
    const auto orNull = [](const Value& v) {
        return v.isEmpty() ? Value::null() : v;
    };
    const Value rec = invoice.received ? Value(*invoice.received) : Value(invoice.total);
    if (editing) {
        db.exec(QStringLiteral("UPDATE InvPar SET SID = ?, Name = ?, Terr = ?, AccNo = ?, "
                               "Address = ?, BALANCE = ?, Rec = ?, City = ?, InvTime = ? "
                               "WHERE InvNo = ?"),
                {Value(invoice.salesmanId), Value(invoice.name), orNull(terr), Value(invoice.accNo),
                 Value(invoice.address), Value(invoice.previousBalance), rec, orNull(city),
                 Value(invoice.time), Value(invNo)});
        db.exec(QStringLiteral("DELETE FROM Invoice WHERE InvNo = ?"), {Value(invNo)});
    } else {
        db.exec(QStringLiteral("INSERT INTO InvPar (InvNo, dat, srl, SID, Name, Terr, AccNo, "
                               "Address, BALANCE, Rec, City, InvTime) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {Value(invNo), Value(invoice.invDate),
                 Value(Formatter::formatDate(invoice.invDate, QStringLiteral("dd - mmmm - yyyy"))),
                 Value(invoice.salesmanId), Value(invoice.name), orNull(terr), Value(invoice.accNo),
                 Value(invoice.address), Value(invoice.previousBalance), rec, orNull(city),
                 Value(invoice.time)});
    }

    const QString day = invoice.invDate.toString(QStringLiteral("dd-MMM-yy"));
    int nbr = 0;
    for (const SaleLine& line : invoice.lines) {
        QSqlQuery item = db.exec(QStringLiteral("SELECT perpr, Cmp FROM stock WHERE ItemCode = ?"),
                                 {Value(line.code)});
        if (!item.next())
            throw DbError(QStringLiteral("The item ") + line.code +
                          QStringLiteral(" is not in stock."));
        const Value per = db.read(item, 0);
        const Value cmp = db.read(item, 1);
        item.finish();
        db.exec(QStringLiteral("UPDATE stock SET Track = -1 WHERE ItemCode = ?"),
                {Value(line.code)});
        const QString batch = line.batch.trimmed().isEmpty() ? QStringLiteral(" ") : line.batch;
        const QDate expiry = QDate::fromString(line.expiry, Qt::ISODate);
        db.exec(QStringLiteral("INSERT INTO Invoice (InvNo, nbr, ItemCode, ItemName, Qty, Bonus, "
                               "Ret, BonRet, Tradeprice, Disc, Disc1, Stax, Net, profit, Per, "
                               "Cmp, retail, Batch, Expiry) "
                               "VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {Value(invNo), Value(++nbr), Value(line.code), Value(line.name), Value(line.qty),
                 Value(line.bonus), Value(double(line.price)), Value(double(line.disc)),
                 Value(double(line.stax)), Value(line.net), Value(line.profit.toDouble()), per, cmp,
                 Value(double(line.retail)), Value(batch),
                 expiry.isValid() ? Value(expiry) : Value::null()});
        BatchSale(db, line.code, line.batch, line.qty + line.bonus);
        const Value tracks = CountRecords(db, QStringLiteral("SaleTrack"),
                                          QStringLiteral("AccNo = ? AND ItemCode = ?"),
                                          {Value(invoice.accNo), Value(line.code)});
        if (tracks.numberOr(0) == 1) {
            db.exec(QStringLiteral("UPDATE SaleTrack SET TP = ?, Disc = ?, dat = ? "
                                   "WHERE AccNo = ? AND ItemCode = ?"),
                    {Value(double(line.price)), Value(double(line.disc)), Value(day),
                     Value(invoice.accNo), Value(line.code)});
        } else if (tracks.numberOr(0) == 0) {
            db.exec(QStringLiteral("INSERT INTO SaleTrack (AccNo, ItemCode, TP, Disc, dat) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {Value(invoice.accNo), Value(line.code), Value(double(line.price)),
                     Value(double(line.disc)), Value(day)});
        }
    }

    const double dayProfit = GetFieldValue(db, QStringLiteral("info"), QStringLiteral("Vallu0"),
                                           QStringLiteral("nbr = 3"))
                                 .numberOr(0);
    db.exec(QStringLiteral("UPDATE info SET Vallu0 = ? WHERE nbr = 3"),
            {Value(QString::number(qint64(dayProfit) + invoice.dayProfitDelta))});

    if (editing && invoice.accNo != invoice.oldAccNo)
        db.exec(QStringLiteral("DELETE FROM AccDet WHERE Invno = ?"), {Value(invNo)});
    if (invoice.accNo > 3) {
        const double debit = invoice.received.value_or(rounded);
        const Value row =
            CountRecords(db, QStringLiteral("AccDet"), QStringLiteral("Invno = ?"), {Value(invNo)});
        if (row.numberOr(0) == 0) {
            db.exec(
                QStringLiteral("INSERT INTO AccDet (NBR, Entry, Accno, Invno) VALUES (?, ?, ?, ?)"),
                {Value(NextAccDetNumber(db, invoice.accNo)),
                 Value(NextNumber(db, QStringLiteral("AccDet"), QStringLiteral("Entry"))),
                 Value(invoice.accNo), Value(invNo)});
        }
        db.exec(QStringLiteral("UPDATE AccDet SET Accno = ?, Dat = ?, Detail = ?, CurrAmt = ?, "
                               "Debit = ?, Credit = ?, Loc = 1 WHERE Invno = ?"),
                {Value(invoice.accNo), Value(invoice.postingDate),
                 Value(QStringLiteral("Invoice No : ") + QString::number(invNo)), Value(rounded),
                 Value(debit), Value(rounded - debit), Value(invNo)});
        RecalcCustomerBalance(db, invoice.accNo);
    }
    if (invoice.accNo != invoice.oldAccNo)
        recalcIfCustomer(db, invoice.oldAccNo);
    db.exec(QStringLiteral("DELETE FROM AccDet WHERE Accno <= 3"));
    db.exec(QStringLiteral("DELETE FROM LastInv WHERE CompN = ?"), {Value(invoice.workstationKey)});
    if (beforeCommit)
        beforeCommit();
    tx.commit();

    RecountStock(db, StockFilter::invoice(invNo));
    if (editing)
        RecountStock(db, StockFilter::itemList(invoice.oldItemCodes));
    return {invNo, rounded};
}

void postReceivedAmount(Database& db, qint32 invNo, int accNo, int oldAccNo, double total,
                        double received)
{
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE InvPar SET Rec = ? WHERE InvNo = ?"),
            {Value(received), Value(invNo)});
    db.exec(QStringLiteral("UPDATE AccDet SET CurrAmt = ?, Debit = ?, Credit = ?, Loc = 1 "
                           "WHERE Invno = ?"),
            {Value(total), Value(received), Value(total - received), Value(invNo)});
    RecalcCustomerBalance(db, accNo);
    if (oldAccNo != accNo)
        recalcIfCustomer(db, oldAccNo);
    tx.commit();
}

void BatchSale(Database& db, const QString& itemCode, const QString& batch, qint32 qty)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT BSno FROM Expiry WHERE Itemcode = ? AND Batch = ? "
                                         "ORDER BY BSno"),
                          {Value(itemCode), Value(batch)});
    if (!q.next())
        return;
    const Value first = db.read(q, 0);
    q.finish();
    db.exec(QStringLiteral("UPDATE Expiry SET Qty = Qty - ? WHERE Itemcode = ? AND Batch = ? "
                           "AND BSno = ?"),
            {Value(qty), Value(itemCode), Value(batch), first});
}

} // namespace vz::sales
