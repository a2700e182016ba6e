// The save of a purchase card: its lines, the item master, the batch registers and the
// paid-amount row, in one transaction with the supplier postings of PurchasePostings.cpp.

#include "purchase/PurchaseStore.h"

#include "data/BatchRegisters.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Money.h"
#include "data/QuantityLimit.h"
#include "data/StockRecount.h"
#include "data/Transaction.h"
#include "purchase/PurchasePostings.h"
#include "purchase/PurchaseText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vz::purchase {

namespace {

double c(const CardLine& line, int column)
{
    return num(line[static_cast<size_t>(column)]);
}

QString text(const CardLine& line, int column)
{
    return line[static_cast<size_t>(column)];
}

// What the three styles store differently, as data.
struct StoreRules {
    int tradePriceColumn; // `stcard.TP` and the master's `Tradeprice`
    int salePriceColumn;  // `STP` of the card line and the master
    bool retailFromSalePrice;
    bool fixedCompanyDiscount;
    bool batchRegisters; // expiry in column 8, `Expiry` and `Batch` rows
    bool writesItemName; // the master takes the line's name in proper case
    bool keepsCompanyOfOpenedCard;
    bool defaultsPack;
};

StoreRules rulesFor(Variant variant)
{
    switch (variant) {
    case Variant::BatchExpiry:
        return {Col::TP, Col::TP, false, false, true, true, false, false};
    case Variant::Short:
        return {Col::Price, Col::Price, true, true, false, true, false, true};
    case Variant::Detailed:
        break;
    }
    return {Col::TP, Col::Price, false, false, false, false, true, true};
}

double retailOf(const StoreRules& rules, const CardLine& line)
{
    // The short style has no retail cell: the sale price is taken as 85 % of the retail price.
    return rules.retailFromSalePrice ? num(money(c(line, Col::Price) * 100 / 85))
                                     : c(line, Col::Retail);
}

double companyDiscountOf(const StoreRules& rules, const CardLine& line)
{
    return rules.fixedCompanyDiscount ? 15.0 : c(line, Col::CoDisc);
}

// The line's units: paid and bonus.
double unitsOf(const CardLine& line)
{
    return c(line, Col::Qty) + c(line, Col::Bonus);
}

// The unit cost net of tax; a line without units has none and stores 0.
double unitCostOf(const CardLine& line)
{
    const double units = unitsOf(line);
    return units == 0 ? 0.0 : c(line, Col::Total) / units - c(line, Col::Tax);
}

// A line's quantity, bonus or company code for its whole-number column. The window refuses
// one beyond 32 bits; a line that reaches the store with one anyway stops the save rather than
// storing 0 or an undefined number.
qint32 wholeNumber(double v)
{
    const std::optional<qint32> whole = whole32(v);
    if (!whole)
        throw std::range_error("A quantity, bonus or company code of the card is larger than "
                               "2147483647 and can not be stored");
    return *whole;
}

Value wholeValue(double v)
{
    return Value(wholeNumber(v));
}

// The units of the item before the purchase, as the master holds them (paid and bonus units,
// each a 32-bit count, so their sum may pass 32 bits).
Value unitsValue(double units)
{
    const double whole = std::nearbyint(units);
    return std::fabs(whole) <= 9007199254740992.0 ? Value(qint64(whole)) : Value::null();
}

Value dateOrNull(const QDate& date)
{
    return date.isValid() ? Value(date) : Value::null();
}

QString properCase(const QString& name)
{
    return ToProperCase(name, OtherLetters::StartWords);
}

// ---- the item master -------------------------------------------------------------------------

// Creates the item a line names when the master has no row for it: cost, trade price and
// `GCost` from the line's trade price, no units.
void createMissingItem(Database& db, const StoreRules& rules, const CardLine& line)
{
    const QString code = text(line, Col::Code);
    if (RecordExists(db, QStringLiteral("stock"), QStringLiteral("ItemCode"),
                     QStringLiteral("ItemCode = ?"), {Value(code)}))
        return;
    const double tp = c(line, Col::TP);
    db.exec(QStringLiteral("INSERT INTO stock (ItemCode, ItemName, Cmp, Retail, Perpr, GCost, STP, "
                           "Tradeprice, Stock, Bonus, OpStock, OpBonus) VALUES (?, ?, ?, ?, ?, ?, "
                           "?, ?, 0, 0, 0, 0)"),
            {Value(code), Value(text(line, Col::Name)), wholeValue(c(line, Col::Cmp)),
             Value(retailOf(rules, line)), Value(tp), Value(tp), Value(c(line, Col::Price)),
             Value(tp)});
}

// The cost and units of the item before this purchase: as the opened card stored them, else
// the master's at this moment (the line's own figures where it holds none).
std::pair<double, double> costAndUnitsBefore(Database& db, const PurchaseCard& card,
                                             const CardLine& line)
{
    if (card.loadedCardNo != 0)
        return {c(line, Col::PriorCost), c(line, Col::PriorUnits)};
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT Perpr, Stock + Bonus FROM stock WHERE ItemCode = ? "
                               "LIMIT 1"),
                {Value(text(line, Col::Code))});
    double cost = unitCostOf(line);
    double units = unitsOf(line);
    if (q.next()) {
        cost = db.read(q, 0).numberOr(cost);
        units = db.read(q, 1).numberOr(units);
    }
    return {cost, units};
}

void insertCardLine(Database& db, const StoreRules& rules, const PurchaseCard& card, qint32 cardNo,
                    int index, const CardLine& line)
{
    const auto [costBefore, unitsBefore] = costAndUnitsBefore(db, card, line);
    const QDate expiry = rules.batchRegisters ? readExpiry(text(line, Col::Price)) : QDate();
    db.exec(QStringLiteral("INSERT INTO stcard (SNO, nbr, dat, ItemCode, ItemName, retail, Batch, "
                           "TP, cdisc, Per, Stock, Bonus, STP, Disc, Party, Total, Cmp, Stax, "
                           "Exp_Date, Name, fcst, fst) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {Value(index + 1),
             Value(cardNo),
             Value(card.loadedCardNo != 0 ? card.cardDate : card.today),
             Value(text(line, Col::Code)),
             Value(properCase(text(line, Col::Name))),
             Value(retailOf(rules, line)),
             Value(text(line, Col::Batch)),
             Value(c(line, rules.tradePriceColumn)),
             Value(companyDiscountOf(rules, line)),
             amountValue(unitCostOf(line)),
             wholeValue(c(line, Col::Qty)),
             wholeValue(c(line, Col::Bonus)),
             Value(c(line, rules.salePriceColumn)),
             Value(c(line, Col::Disc)),
             Value(card.supplierNo),
             Value(c(line, Col::Total)),
             wholeValue(c(line, Col::Cmp)),
             Value(c(line, Col::Tax)),
             dateOrNull(expiry),
             Value(card.supplierCaption.left(99)),
             Value(costBefore),
             unitsValue(unitsBefore)});
}

// The item takes the line's prices, company, batch and supplier; a new card also moves its
// cost: to the weighted average of the units before and the units bought (paid and bonus) when
// average cost is on and there were units, else to the line's unit cost.
void updateItem(Database& db, const StoreRules& rules, const PurchaseCard& card,
                const CardLine& line)
{
    const QString code = text(line, Col::Code);
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT Stock, Bonus, Bonp, Pack FROM stock WHERE ItemCode "
                               "= ? LIMIT 2"),
                {Value(code)});
    if (!q.next())
        return;
    const Value stock = db.read(q, 0);
    const Value bonus = db.read(q, 1);
    const Value bonp = db.read(q, 2);
    const Value pack = db.read(q, 3);
    if (q.next())
        return; // a code stored twice is left alone
    const bool loaded = card.loadedCardNo != 0;
    const double tp = c(line, Col::TP);
    const double qty = c(line, Col::Qty);
    const double bonusUnits = c(line, Col::Bonus);
    const double u = unitCostOf(line);

    QStringList sets;
    QList<Value> params;
    auto set = [&](const char* column, const Value& v) {
        sets << QStringLiteral("%1 = ?").arg(QLatin1String(column));
        params << v;
    };
    if (!loaded) {
        const bool held =
            !stock.isNull() && !bonus.isNull() && stock.numberOr(0) + bonus.numberOr(0) > 0;
        const double s0 = c(line, Col::PriorUnits);
        const double c0 = c(line, Col::PriorCost);
        const double bought = qty + bonusUnits;
        set("Perpr", card.useAverageCost && held && s0 + bought != 0
                         ? amountValue((s0 * c0 + bought * u) / (s0 + bought))
                         : amountValue(u));
    }
    if (rules.writesItemName)
        set("ItemName", Value(properCase(text(line, Col::Name))));
    set("GCost", Value(tp));
    set("Tradeprice", Value(c(line, rules.tradePriceColumn)));
    if (!bonp.isNull() && bonp.numberOr(0) == 0 && bonusUnits > 0)
        set("Bonp", Value(num(money(tp * qty / (bonusUnits + qty)))));
    set("Stax", Value(c(line, Col::Tax)));
    set("Batch", Value(text(line, Col::Batch)));
    set("STP", Value(c(line, rules.salePriceColumn)));
    if (!loaded || !rules.keepsCompanyOfOpenedCard)
        set("Cmp", wholeValue(c(line, Col::Cmp)));
    set("cdisc", Value(companyDiscountOf(rules, line)));
    set("Retail", Value(retailOf(rules, line)));
    set("Supp", Value(card.supplierNo));
    set("Track", Value::yesNo(true));
    if (rules.defaultsPack && pack.isNull())
        set("Pack", Value(10));
    // A negative discount is stored as none.
    set("Disc", Value(std::max(0.0, c(line, Col::Disc))));
    if (rules.batchRegisters)
        set("Exp_Date", dateOrNull(readExpiry(text(line, Col::Price))));
    params << Value(code);
    db.exec(QStringLiteral("UPDATE stock SET %1 WHERE ItemCode = ?").arg(sets.join(", ")), params);
}

// ---- batch registers -------------------------------------------------------------------------

qint32 nextBatchSerial(Database& db, const QString& code)
{
    return NextNumberWhere(db, QStringLiteral("Expiry"), QStringLiteral("BSno"),
                           QStringLiteral("Itemcode = ?"), {Value(code)});
}

// `SaveExpiryBatch`: the line's units go to the first `Expiry` and `Batch` row of its item and
// batch (one is added when there is none), which take the latest expiry, cost, price and card.
void SaveExpiryBatch(Database& db, BatchRegisterChanges& batches, const QString& code,
                     const QString& batch, qint32 units, const QDate& expiry, qint32 cardNo,
                     double cost, double salePrice)
{
    const Value expiryRow = firstBatchRow(db, BatchRegister::Expiry, code, batch);
    if (expiryRow.isEmpty()) {
        db.exec(QStringLiteral("INSERT INTO Expiry (Itemcode, Batch, Qty, BSno, Cst, STP, "
                               "Exp_Date, Card) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {Value(code), Value(batch), Value(units), Value(nextBatchSerial(db, code)),
                 amountValue(cost), Value(salePrice), dateOrNull(expiry), Value(cardNo)});
    } else {
        batches.addToRow(BatchRegister::Expiry, expiryRow, code, batch, units,
                         QStringLiteral("Cst = ?, STP = ?, Exp_Date = ?, Card = ?"),
                         {amountValue(cost), Value(salePrice), dateOrNull(expiry), Value(cardNo)});
    }
    const Value name = GetFieldValue(db, QStringLiteral("stock"), QStringLiteral("ItemName"),
                                     QStringLiteral("ItemCode = ?"), {Value(code)});
    const Value itemName = name.isEmpty() ? Value::null() : name;
    const Value batchRow = firstBatchRow(db, BatchRegister::Batch, code, batch);
    if (batchRow.isEmpty()) {
        db.exec(QStringLiteral("INSERT INTO Batch (Itemcode, Batch, Qty, BSno, Expiry, Cst, STP, "
                               "ItemName) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {Value(code), Value(batch), Value(units), Value(nextBatchSerial(db, code)),
                 dateOrNull(expiry), amountValue(cost), Value(salePrice), itemName});
    } else {
        batches.addToRow(
            BatchRegister::Batch, batchRow, code, batch, units,
            QStringLiteral("Cst = ?, STP = ?, BSno = ?, ItemName = ?"),
            {amountValue(cost), Value(salePrice), Value(nextBatchSerial(db, code)), itemName});
    }
}

void saveLineBatch(Database& db, BatchRegisterChanges& batches, qint32 cardNo, const CardLine& line)
{
    const double qty = c(line, Col::Qty);
    const double units = unitsOf(line);
    const double tp = c(line, Col::TP);
    const double cost = units == 0 ? 0.0 : (1 - c(line, Col::Disc) / 100) * tp * qty / units;
    SaveExpiryBatch(db, batches, text(line, Col::Code), text(line, Col::Batch), wholeNumber(units),
                    readExpiry(text(line, Col::Price)), cardNo, cost, tp);
}

// An opened card's stored lines give their units back before they are written again, so that
// the batch registers count each saved card once.
void takeStoredUnitsOff(Database& db, BatchRegisterChanges& batches, qint32 cardNo)
{
    std::vector<std::tuple<QString, QString, qint64>> stored;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT ItemCode, Batch, COALESCE(Stock, 0) + "
                                             "COALESCE(Bonus, 0) FROM stcard WHERE nbr = ?"),
                              {Value(cardNo)});
        while (q.next())
            stored.emplace_back(db.read(q, 0).textOr(QString()), db.read(q, 1).textOr(QString()),
                                db.read(q, 2).toLong());
    }
    for (const auto& [code, batch, units] : stored)
        addBatchUnits(batches, code, batch, -units);
}

// What the card counts as paid. A new card is paid in full until the payment section posts
// what was really paid; an opened card keeps the amount stored as paid for it (the one its
// window shows), so that what it still owes stays due. A card without a stored amount counts as
// paid in full.
double paidForCard(Database& db, const PurchaseCard& card, qint32 cardNo)
{
    if (card.loadedCardNo == 0)
        return card.total;
    const Value stored =
        db.scalar(QStringLiteral("SELECT Amount FROM CashPaid WHERE cardno = ?"), {Value(cardNo)});
    return stored.isEmpty() || stored.isNull() ? card.total : stored.numberOr(card.total);
}

void writePaidAmount(Database& db, const PurchaseCard& card, qint32 cardNo, double paid)
{
    QSqlQuery set = db.exec(QStringLiteral("UPDATE CashPaid SET Dat = ?, AccNo = ?, Name = ?, "
                                           "Amount = ? WHERE cardno = ?"),
                            {Value(card.today), Value(card.supplierNo),
                             Value(card.supplierCaption.left(60)), Value(paid), Value(cardNo)});
    if (set.numRowsAffected() == 1)
        return;
    // None, or several from an older version: the card gets a row of its own.
    db.exec(QStringLiteral("INSERT INTO CashPaid (Dat, AccNo, Name, cardno, Amount) VALUES (?, ?, "
                           "?, ?, ?)"),
            {Value(card.today), Value(card.supplierNo), Value(card.supplierCaption.left(60)),
             Value(cardNo), Value(paid)});
}

// The units the card brings to each item within the quantity limit of its stock. The opened card's
// own units count again, which errs on the safe side.
void checkStockWithinLimit(Database& db, const std::vector<CardLine>& lines)
{
    QHash<QString, double> added;
    for (const CardLine& line : lines)
        added[text(line, Col::Code)] += unitsOf(line);
    if (const std::optional<QString> item = itemBeyondQuantityLimit(db, added))
        throw std::range_error(stockLimitRefusal(*item).toStdString());
}

} // namespace

void addBatchUnits(BatchRegisterChanges& batches, const QString& code, const QString& batch,
                   qint64 units)
{
    for (const BatchRegister reg : {BatchRegister::Expiry, BatchRegister::Batch})
        batches.add(reg, code, batch, units);
}

std::optional<qint64> batchUnitsHeld(Database& db, const QString& code, const QString& batch)
{
    std::optional<qint64> held;
    for (const BatchRegister reg : {BatchRegister::Expiry, BatchRegister::Batch}) {
        const std::optional<qint64> qty = firstBatchRowUnits(db, reg, code, batch);
        if (!qty)
            continue;
        held = held ? std::min(*held, *qty) : *qty;
    }
    return held;
}

void checkCardAmounts(const PurchaseCard& card)
{
    const bool expiryStyle = card.variant == Variant::BatchExpiry;
    double sum = 0;
    for (const CardLine& line : card.lines) {
        for (const auto& [column, what] :
             {std::pair{Col::TP, "A line's trade price"}, std::pair{Col::Price, "A sale price"},
              std::pair{Col::Retail, "A retail price"}, std::pair{Col::Tax, "A line's tax"},
              std::pair{Col::Disc, "A line's discount"},
              std::pair{Col::CoDisc, "A company discount"},
              std::pair{Col::Total, "A line's amount"}}) {
            // The batch-expiry style keeps the expiry month where the others keep the price.
            if (!(expiryStyle && column == Col::Price))
                requireAmountWithinLimit(c(line, column), QString::fromLatin1(what));
        }
        // A line's amount as its figures make it, whatever its total cell says.
        requireAmountWithinLimit((std::fabs(c(line, Col::TP)) + std::fabs(c(line, Col::Tax))) *
                                     unitsOf(line),
                                 QStringLiteral("A line's amount"));
        sum += c(line, Col::Total);
    }
    requireAmountWithinLimit(sum, QStringLiteral("The card's total"));
    requireAmountWithinLimit(card.total, QStringLiteral("The card's total"));
}

QString emptiedCardRefusal()
{
    return QStringLiteral("A saved purchase card keeps at least one line. A purchase is taken "
                          "back by a purchase return: tick \"Return Stock\" on a new card and "
                          "enter the items sent back.");
}

void emptyAutosaveCopy(Database& db, const QString& workstationKey)
{
    db.exec(QStringLiteral("DELETE FROM ChngStock WHERE CompN = ?"), {Value(workstationKey)});
}

qint32 savePurchaseCard(Database& db, const PurchaseCard& card,
                        const std::function<void()>& beforeCommit)
{
    if (card.loadedCardNo != 0 && card.lines.empty())
        throw std::invalid_argument(emptiedCardRefusal().toStdString());
    checkCardAmounts(card);
    // The numbering lock is held from here to the commit: a second workstation waits and then
    // takes the next number.
    Transaction transaction(db);
    checkStockWithinLimit(db, card.lines);
    const StoreRules rules = rulesFor(card.variant);
    const bool loaded = card.loadedCardNo != 0;
    const qint32 cardNo = loaded ? card.loadedCardNo
                                 : NextNumber(db, QStringLiteral("stcard"), QStringLiteral("nbr"));
    BatchRegisterChanges batches(db);
    if (loaded) {
        if (rules.batchRegisters)
            takeStoredUnitsOff(db, batches, cardNo);
        db.exec(QStringLiteral("DELETE FROM stcard WHERE nbr = ?"), {Value(cardNo)});
    }
    const int count = int(card.lines.size());
    for (int k = 0; k < count; ++k) {
        createMissingItem(db, rules, card.lines[size_t(k)]);
        insertCardLine(db, rules, card, cardNo, k, card.lines[size_t(k)]);
    }
    for (const CardLine& line : card.lines) {
        updateItem(db, rules, card, line);
        if (rules.batchRegisters)
            saveLineBatch(db, batches, cardNo, line);
    }
    // An opened card that brings fewer units than it brought gives them back to no batch that
    // sold them meanwhile.
    batches.refuseBelowZero();
    const double paid = paidForCard(db, card, cardNo);
    writePaidAmount(db, card, cardNo, paid);
    emptyAutosaveCopy(db, card.workstationKey);
    postCardToSupplier(db, card, cardNo, paid);

    // The recounts join this transaction, so the stock is right the moment the card is.
    recountStockOrThrow(db, StockFilter::card(cardNo));
    for (const QString& code : card.loadedItems)
        RecountItemStock(db, code);

    if (beforeCommit)
        beforeCommit();
    transaction.commit();
    return cardNo;
}

} // namespace vz::purchase
