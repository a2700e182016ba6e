// The supplier side of a purchase card: the ledger row of the card, the supplier's balance and
// day row, and the payment that rewrites them with the amount really paid.

#include "purchase/PurchasePostings.h"

#include "data/Balances.h"
#include "data/CashBook.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Money.h"
#include "data/Transaction.h"

#include <cmath>

namespace vz::purchase {

namespace {

double roundHalfEven(double amount)
{
    return std::nearbyint(amount);
}

// The supplier's `Topay.AMT` when the supplier has exactly one row.
std::optional<double> singleBalance(Database& db, qint32 accNo)
{
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT AMT FROM Topay WHERE AccNo = ? LIMIT 2"), {Value(accNo)});
    if (!q.next())
        return std::nullopt;
    const double amt = db.read(q, 0).numberOr(0);
    if (q.next())
        return std::nullopt;
    return amt;
}

void setBalance(Database& db, qint32 accNo, double amt)
{
    db.exec(QStringLiteral("UPDATE Topay SET AMT = ? WHERE AccNo = ?"),
            {amountValue(amt), Value(accNo)});
}

// The supplier keeps one day row, today's: it takes `amount` (a new one carries the opening
// amount of the latest older row), and the rows of other days go. Two or more rows of today are
// left as they are.
void writeDayRow(Database& db, qint32 accNo, const QDate& today, double amount)
{
    const qint64 todays =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM PartyNet WHERE AccNo = ? AND Dat = ?"),
                  {Value(accNo), Value(today)})
            .toLong();
    if (todays == 1) {
        db.exec(QStringLiteral("UPDATE PartyNet SET Amount = ? WHERE AccNo = ? AND Dat = ?"),
                {Value(amount), Value(accNo), Value(today)});
    } else if (todays == 0) {
        const Value op = db.scalar(QStringLiteral("SELECT Op FROM PartyNet WHERE AccNo = ? AND "
                                                  "(Dat <> ? OR Dat IS NULL) ORDER BY Dat DESC "
                                                  "LIMIT 1"),
                                   {Value(accNo), Value(today)});
        db.exec(QStringLiteral("INSERT INTO PartyNet (Dat, AccNo, Amount, Op) VALUES (?, ?, ?, ?)"),
                {Value(today), Value(accNo), Value(amount), Value(op.numberOr(0))});
    }
    db.exec(QStringLiteral("DELETE FROM PartyNet WHERE AccNo = ? AND (Dat <> ? OR Dat IS NULL)"),
            {Value(accNo), Value(today)});
}

// The ledger row of a card: the one with its number that a card posted (`Loc` 1). A return's
// credit row may carry the same number, but never `Loc` 1.
struct CardRow {
    Value id;
    qint32 accNo = 0;
};

std::optional<CardRow> cardLedgerRow(Database& db, qint32 cardNo)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1, AccNo FROM PartyDet WHERE Nbr = ? AND Loc = 1 "
                                         "ORDER BY SNO LIMIT 1")
                              .arg(db.dialect().rowIdentity()),
                          {Value(cardNo)});
    if (!q.next())
        return std::nullopt;
    return CardRow{db.read(q, 0), qint32(db.read(q, 1).numberOr(0))};
}

Value addCardLedgerRow(Database& db, qint32 accNo)
{
    const qint32 entry = NextNumber(db, QStringLiteral("PartyDet"), QStringLiteral("Entry"));
    db.exec(QStringLiteral("INSERT INTO PartyDet (SNO, AccNo, Entry, Loc) VALUES (?, ?, ?, 1)"),
            {Value(NextPartyDetSerial(db, accNo)), Value(accNo), Value(entry)});
    return db.scalar(QStringLiteral("SELECT %1 FROM PartyDet WHERE Entry = ? AND Loc = 1 LIMIT 1")
                         .arg(db.dialect().rowIdentity()),
                     {Value(entry)});
}

// The card's ledger row for supplier `accNo`: the row found, or a new one at the end of the
// supplier's ledger. A row found under another supplier moves to the end of this one's ledger
// with this supplier's next serial, as a new row would (its old serial belongs to the old
// ledger's order), and the running balances of the ledger it left are walked again.
Value ledgerRowFor(Database& db, const std::optional<CardRow>& found, qint32 accNo)
{
    if (!found)
        return addCardLedgerRow(db, accNo);
    if (found->accNo != accNo) {
        db.exec(QStringLiteral("UPDATE PartyDet SET AccNo = ?, SNO = ? WHERE %1 = ?")
                    .arg(db.dialect().rowIdentity()),
                {Value(accNo), Value(NextPartyDetSerial(db, accNo)), found->id});
        if (singleBalance(db, found->accNo))
            RecalcSupplierBalance(db, found->accNo);
    }
    return found->id;
}

void rewriteLedgerRow(Database& db, const Value& id, const QDate& today, qint32 accNo,
                      qint32 cardNo, const QString& detail, double charged, double paid)
{
    db.exec(QStringLiteral("UPDATE PartyDet SET Dat = ?, AccNo = ?, CurrAmt = ?, Nbr = ?, Detail = "
                           "?, Debit = ?, Credit = ? WHERE %1 = ?")
                .arg(db.dialect().rowIdentity()),
            {Value(today), Value(accNo), amountValue(charged), Value(cardNo), Value(detail),
             amountValue(charged - paid), amountValue(paid), id});
}

} // namespace

void correctOpenedCardBalances(Database& db, const PurchaseCard& card)
{
    if (singleBalance(db, card.supplierNo))
        setBalance(db, card.supplierNo, roundHalfEven(card.previousBalance));
    const qint32 old = card.cardSupplierNo;
    if (card.supplierNo == old)
        return;
    const std::optional<double> amt = singleBalance(db, old);
    double dayAmount = 0;
    if (amt) {
        dayAmount = roundHalfEven(*amt - card.loadedCardDue);
        setBalance(db, old, dayAmount);
    }
    const qint64 todays =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM PartyNet WHERE AccNo = ? AND Dat = ?"),
                  {Value(old), Value(card.today)})
            .toLong();
    // A supplier without a row of today gets one holding what the card no longer owes it.
    writeDayRow(db, old, card.today, todays == 0 ? roundHalfEven(-card.loadedCardDue) : dayAmount);
}

void postCardToSupplier(Database& db, const PurchaseCard& card, qint32 cardNo, double paid)
{
    const Value id = ledgerRowFor(db, cardLedgerRow(db, cardNo), card.supplierNo);
    rewriteLedgerRow(db, id, card.today, card.supplierNo, cardNo,
                     QStringLiteral("Card # : ") + QString::number(cardNo), card.total, paid);
    RecalcSupplierBalance(db, card.supplierNo);
    // The day row holds the balance the card leaves, in whole units: the previous one plus what
    // is still due.
    writeDayRow(db, card.supplierNo, card.today,
                roundHalfEven(card.previousBalance + card.total - paid));
}

std::optional<PaymentFigures> postCardPayment(Database& db, const CardPayment& payment,
                                              const std::function<void()>& beforeCommit)
{
    requireAmountWithinLimit(payment.paid, QStringLiteral("The amount paid"));
    Transaction transaction(db);
    const qint32 accNo = payment.supplierNo;
    std::optional<PaymentFigures> figures;
    if (const std::optional<double> amt = singleBalance(db, accNo)) {
        const double balance = payment.previousBalance + payment.cardTotal - payment.paid;
        setBalance(db, accNo, balance);
        const Value op = db.scalar(QStringLiteral("SELECT Op FROM PartyNet WHERE AccNo = ? AND "
                                                  "Dat <= ? ORDER BY Dat DESC LIMIT 1"),
                                   {Value(accNo), Value(payment.today)});
        figures = PaymentFigures{roundHalfEven(balance), roundHalfEven(balance + op.numberOr(0))};
    }
    writeDayRow(db, accNo, payment.today, figures ? figures->balance : payment.previousBalance);

    if (payment.cardLoaded) {
        db.exec(QStringLiteral("UPDATE CashinHand SET Out = ? WHERE LOC = 3 AND Inv_Card = ? AND "
                               "(SELECT COUNT(*) FROM CashinHand WHERE LOC = 3 AND Inv_Card = ?) "
                               "= 1"),
                {Value(payment.paid), Value(payment.cardNo), Value(payment.cardNo)});
        RecalcCashBook(db);
    }

    const std::optional<CardRow> found = cardLedgerRow(db, payment.cardNo);
    const double charged = payment.shownTotal;
    const bool keepsDetail = found && payment.variant == Variant::BatchExpiry &&
                             payment.supplierNo == payment.cardSupplierNo;
    if (keepsDetail) {
        // The batch-expiry style changes only the amounts of the row its save wrote.
        db.exec(
            QStringLiteral("UPDATE PartyDet SET CurrAmt = ?, Debit = ?, Credit = ? WHERE %1 = ?")
                .arg(db.dialect().rowIdentity()),
            {amountValue(charged), amountValue(charged - payment.paid), amountValue(payment.paid),
             found->id});
    } else {
        const Value id = ledgerRowFor(db, found, accNo);
        rewriteLedgerRow(db, id, payment.today, accNo, payment.cardNo,
                         QStringLiteral("Card  No : ") + QString::number(payment.cardNo), charged,
                         payment.paid);
    }
    RecalcSupplierBalance(db, accNo);
    // The window shows the balance the ledger now holds, paisa included.
    if (figures) {
        const double stored = singleBalance(db, accNo).value_or(figures->balance);
        figures->netBalance = roundToCents(stored + figures->netBalance - figures->balance);
        figures->balance = stored;
    }

    QSqlQuery set = db.exec(QStringLiteral("UPDATE CashPaid SET Dat = ?, AccNo = ?, Name = ?, "
                                           "Amount = ? WHERE cardno = ?"),
                            {Value(payment.today), Value(accNo), Value(payment.supplierCaption),
                             Value(payment.paid), Value(payment.cardNo)});
    if (set.numRowsAffected() != 1)
        db.exec(QStringLiteral("INSERT INTO CashPaid (Dat, AccNo, Name, cardno, Amount) VALUES "
                               "(?, ?, ?, ?, ?)"),
                {Value(payment.today), Value(accNo), Value(payment.supplierCaption),
                 Value(payment.cardNo), Value(payment.paid)});

    if (beforeCommit)
        beforeCommit();
    transaction.commit();
    return figures;
}

} // namespace vz::purchase
