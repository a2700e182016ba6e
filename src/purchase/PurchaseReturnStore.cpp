// Purchase returns and the hand-over of a card's lines to a sales invoice.

#include "data/Balances.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/HandedOverLines.h"
#include "data/Money.h"
#include "data/StockRecount.h"
#include "data/Transaction.h"
#include "purchase/PurchasePostings.h"
#include "purchase/PurchaseText.h"

#include <QHash>
#include <QPair>
#include <QSet>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace vz::purchase {

namespace {

const QString kReturnDetail = returnCreditDetail();

double cellNumber(const CardLine& line, int column)
{
    return num(line[static_cast<size_t>(column)]);
}

QString cellText(const CardLine& line, int column)
{
    return line[static_cast<size_t>(column)];
}

// A line's quantity, bonus or company code: one beyond 32 bits (which the window refuses)
// stops the return rather than storing an undefined number.
Value wholeOrRefused(double v)
{
    const std::optional<qint32> number = whole32(v);
    if (!number)
        throw std::range_error("A quantity, bonus or company code of the return is larger than "
                               "2147483647 and can not be stored");
    return Value(*number);
}

void insertReturnLine(Database& db, const PurchaseCard& card, qint32 returnNo, const QDate& date,
                      int index, const CardLine& line)
{
    const double units = cellNumber(line, Col::Qty) + cellNumber(line, Col::Bonus);
    const double unitCost =
        units == 0 ? 0.0 : cellNumber(line, Col::Total) / units - cellNumber(line, Col::Tax);
    // The batch-expiry style has no sale price: its column 8 holds the expiry.
    const bool expiryStyle = card.variant == Variant::BatchExpiry;
    const QDate expiry = expiryStyle ? readExpiry(cellText(line, Col::Price)) : QDate();
    db.exec(
        QStringLiteral("INSERT INTO StockReturn (SNO, nbr, dat, ItemCode, ItemName, retail, "
                       "Batch, TP, cdisc, Per, Stock, Bonus, STP, Disc, Party, Total, Cmp, "
                       "Stax, Exp_Date, Name) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?)"),
        {Value(index + 1),
         Value(returnNo),
         Value(date),
         Value(cellText(line, Col::Code)),
         Value(ToProperCase(cellText(line, Col::Name), OtherLetters::StartWords)),
         Value(cellNumber(line, Col::Retail)),
         Value(cellText(line, Col::Batch)),
         Value(cellNumber(line, Col::TP)),
         Value(cellNumber(line, Col::CoDisc)),
         Value(unitCost),
         wholeOrRefused(cellNumber(line, Col::Qty)),
         wholeOrRefused(cellNumber(line, Col::Bonus)),
         expiryStyle ? Value::null() : Value(cellNumber(line, Col::Price)),
         Value(cellNumber(line, Col::Disc)),
         Value(card.supplierNo),
         Value(cellNumber(line, Col::Total)),
         wholeOrRefused(cellNumber(line, Col::Cmp)),
         Value(cellNumber(line, Col::Tax)),
         expiry.isValid() ? Value(expiry) : Value::null(),
         Value(card.supplierCaption)});
}

// The units a line sends back: paid and bonus.
qint64 returnedUnits(const CardLine& line)
{
    return qint64(std::llround(cellNumber(line, Col::Qty) + cellNumber(line, Col::Bonus)));
}

// An opened return's stored lines give back to their batches what they took, so that the
// batches count each saved return once.
void giveStoredUnitsBack(Database& db, BatchRegisterChanges& batches, qint32 returnNo)
{
    std::vector<std::tuple<QString, QString, qint64>> stored;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT ItemCode, Batch, COALESCE(Stock, 0) + "
                                             "COALESCE(Bonus, 0) FROM StockReturn WHERE nbr = ?"),
                              {Value(returnNo)});
        while (q.next())
            stored.emplace_back(db.read(q, 0).textOr(QString()), db.read(q, 1).textOr(QString()),
                                db.read(q, 2).toLong());
    }
    for (const auto& [code, batch, units] : stored)
        addBatchUnits(batches, code, batch, units);
}

// The credit rows an opened return posted before; they go, and their suppliers are recomputed.
QSet<qint32> removeEarlierCredit(Database& db, qint32 returnNo)
{
    QSet<qint32> accounts;
    const QString where = QStringLiteral("Nbr = ? AND Detail = ? AND (Loc IS NULL OR Loc <> 1)");
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT AccNo FROM PartyDet WHERE ") + where,
                              {Value(returnNo), Value(kReturnDetail)});
        while (q.next())
            accounts.insert(qint32(db.read(q, 0).numberOr(0)));
    }
    db.exec(QStringLiteral("DELETE FROM PartyDet WHERE ") + where,
            {Value(returnNo), Value(kReturnDetail)});
    return accounts;
}

// The units an opened return's stored lines of the item (and batch) give back before it is
// stored again: paid and bonus. None for a new return.
std::pair<qint64, qint64> storedReturnUnits(Database& db, qint32 returnNo, const QString& code,
                                            const std::optional<QString>& batch = {})
{
    if (returnNo == 0)
        return {0, 0};
    QString sql = QStringLiteral("SELECT COALESCE(SUM(Stock), 0), COALESCE(SUM(Bonus), 0) FROM "
                                 "StockReturn WHERE nbr = ? AND ItemCode = ?");
    QList<Value> params{Value(returnNo), Value(code)};
    if (batch) {
        sql += QStringLiteral(" AND Batch = ?");
        params << Value(*batch);
    }
    QSqlQuery q = db.exec(sql, params);
    if (!q.next())
        return {0, 0};
    return {db.read(q, 0).toLong(), db.read(q, 1).toLong()};
}

// What an item holds for a return: its stock and bonus, with an opened return's stored units
// given back; empty for an item missing from the master.
std::optional<std::pair<double, double>> itemUnitsHeld(Database& db, qint32 returnNo,
                                                       const QString& code)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT COALESCE(Stock, 0), COALESCE(Bonus, 0) FROM "
                                         "stock WHERE ItemCode = ?"),
                          {Value(code)});
    if (!q.next())
        return std::nullopt;
    const double stock = db.read(q, 0).numberOr(0);
    const double bonus = db.read(q, 1).numberOr(0);
    q.finish();
    const auto [storedStock, storedBonus] = storedReturnUnits(db, returnNo, code);
    return std::pair{stock + double(storedStock), bonus + double(storedBonus)};
}

} // namespace

std::vector<ReturnShortfall> returnShortfalls(Database& db, const PurchaseCard& card)
{
    const qint32 returnNo = card.loadedCardNo;
    QHash<QString, std::optional<std::pair<double, double>>> items;
    QHash<QPair<QString, QString>, std::optional<qint64>> batches;
    std::vector<ReturnShortfall> found;
    for (int k = 0; k < int(card.lines.size()); ++k) {
        const CardLine& line = card.lines[size_t(k)];
        const QString code = cellText(line, Col::Code);
        const QString batch = cellText(line, Col::Batch);
        const qint64 qty = std::llround(cellNumber(line, Col::Qty));
        const qint64 bonus = std::llround(cellNumber(line, Col::Bonus));
        ReturnShortfall shortfall;
        shortfall.line = k;

        const QPair<QString, QString> key{code, batch};
        if (!batches.contains(key)) {
            std::optional<qint64> held = batchUnitsHeld(db, code, batch);
            if (held) {
                const auto [stock, bonusUnits] = storedReturnUnits(db, returnNo, code, batch);
                *held += stock + bonusUnits;
            }
            batches.insert(key, held);
        }
        if (std::optional<qint64>& held = batches[key]) {
            shortfall.batchLeft = *held;
            shortfall.beyondBatch = qty + bonus > 0 && qty + bonus > *held;
            *held -= qty + bonus;
        }

        if (!items.contains(code))
            items.insert(code, itemUnitsHeld(db, returnNo, code));
        if (std::optional<std::pair<double, double>>& held = items[code]) {
            shortfall.stockLeft = held->first;
            shortfall.bonusLeft = held->second;
            // Paid and bonus units count together, as a sale's do.
            shortfall.beyondStock =
                qty + bonus > 0 && double(qty + bonus) > held->first + held->second;
            held->first -= double(qty);
            held->second -= double(bonus);
        }
        if (shortfall.beyondBatch || shortfall.beyondStock)
            found.push_back(shortfall);
    }
    return found;
}

qint32 savePurchaseReturn(Database& db, const PurchaseCard& card, bool creditSupplier,
                          const std::function<void()>& beforeCommit)
{
    checkCardAmounts(card);
    Transaction transaction(db);
    const bool loaded = card.loadedCardNo != 0;
    const qint32 returnNo =
        loaded ? card.loadedCardNo
               : NextNumber(db, QStringLiteral("StockReturn"), QStringLiteral("nbr"));
    const QDate date = loaded ? card.cardDate : card.today;
    QStringList items = card.loadedItems;
    BatchRegisterChanges batches(db);
    if (loaded) {
        giveStoredUnitsBack(db, batches, returnNo);
        db.exec(QStringLiteral("DELETE FROM StockReturn WHERE nbr = ?"), {Value(returnNo)});
    }
    for (int k = 0; k < int(card.lines.size()); ++k) {
        const CardLine& line = card.lines[size_t(k)];
        insertReturnLine(db, card, returnNo, date, k, line);
        // The units leave the batch the line names, as they leave the shelf.
        addBatchUnits(batches, cellText(line, Col::Code), cellText(line, Col::Batch),
                      -returnedUnits(line));
        db.exec(QStringLiteral("UPDATE stock SET Track = ? WHERE ItemCode = ?"),
                {Value::yesNo(true), Value(cellText(line, Col::Code))});
        items << cellText(line, Col::Code);
    }
    // No batch sends back more than it holds, whatever the window asked.
    batches.refuseBelowZero();
    // The returned items are recounted from the net stock at once.
    items.removeDuplicates();
    for (const QString& code : items)
        RecountItemStock(db, code);
    emptyAutosaveCopy(db, card.workstationKey);

    QSet<qint32> accounts = loaded ? removeEarlierCredit(db, returnNo) : QSet<qint32>{};
    if (creditSupplier && card.supplierNo != 0) {
        const qint32 entry = NextNumber(db, QStringLiteral("PartyDet"), QStringLiteral("Entry"));
        db.exec(QStringLiteral("INSERT INTO PartyDet (SNO, Dat, Nbr, AccNo, Detail, CurrAmt, "
                               "Credit, Debit, Entry) VALUES (?, ?, ?, ?, ?, 0, ?, 0, ?)"),
                {Value(NextPartyDetSerial(db, card.supplierNo)), Value(card.today), Value(returnNo),
                 Value(card.supplierNo), Value(kReturnDetail), Value(card.total), Value(entry)});
        accounts.insert(card.supplierNo);
    }
    for (const qint32 accNo : accounts)
        RecalcSupplierBalance(db, accNo);

    if (beforeCommit)
        beforeCommit();
    transaction.commit();
    return returnNo;
}

void handOverToInvoice(Database& db, const std::vector<CardLine>& lines,
                       const QString& workstationKey)
{
    Transaction transaction(db);
    const qint32 first = NextNumberWhere(db, QStringLiteral("LastInv"), QStringLiteral("SN"),
                                         QStringLiteral("CompN = ?"), {Value(workstationKey)});
    // The lines join the unsaved invoice of this workstation and take its customer.
    const Value accNo =
        db.scalar(QStringLiteral("SELECT Accno FROM LastInv WHERE CompN = ? ORDER BY SN LIMIT 1"),
                  {Value(workstationKey)});
    int sn = first;
    for (const CardLine& line : lines) {
        const double qty = cellNumber(line, Col::Qty);
        const double price = cellNumber(line, Col::Price);
        // The code and the batch are keys: they go over whole, as the name does (the columns
        // hold any length on both engines), so that the invoice sells the item that was bought.
        // The mark keeps the lines through the data check until the invoice window takes them
        // up.
        db.exec(QStringLiteral("INSERT INTO LastInv (SN, Accno, Profit, Code, CompN, Name, Stock, "
                               "Bon, STP, Net, Disc, stax, Retail, Batch, Disc1) VALUES (?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?)"),
                {Value(sn++), Value(qint64(accNo.numberOr(0))),
                 amountValue(price * qty - cellNumber(line, Col::Total)),
                 Value(cellText(line, Col::Code)), Value(workstationKey),
                 Value(cellText(line, Col::Name)), wholeOrRefused(qty),
                 wholeOrRefused(cellNumber(line, Col::Bonus)), Value(price),
                 amountValue(price * qty), Value(cellNumber(line, Col::Retail)),
                 Value(cellText(line, Col::Batch)), Value(kHandedOverLineMark)});
    }
    transaction.commit();
}

} // namespace vz::purchase
