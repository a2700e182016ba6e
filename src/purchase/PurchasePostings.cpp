// The supplier side of a purchase card: the ledger row of the card, the supplier's balance and
// day row, and the payment that rewrites them with the amount really paid.

#include "purchase/PurchasePostings.h"

#include "data/Balances.h"
#include "data/CashBook.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/LedgerRows.h"
#include "data/Money.h"
#include "data/Transaction.h"

#include <cmath>

namespace vz::purchase {

namespace {

// The general supplier "General": the cards of cash purchases, posted to no ledger.
constexpr qint32 kGeneralSupplier = 0;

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
// ledger's order); the caller walks the ledger it left again.
Value ledgerRowFor(Database& db, const std::optional<CardRow>& found, qint32 accNo)
{
    if (!found)
        return addCardLedgerRow(db, accNo);
    if (found->accNo != accNo) {
        db.exec(QStringLiteral("UPDATE PartyDet SET AccNo = ?, SNO = ? WHERE %1 = ?")
                    .arg(db.dialect().rowIdentity()),
                {Value(accNo), Value(NextPartyDetSerial(db, accNo)), found->id});
    }
    return found->id;
}

// Walks the ledger of `accNo` and of every supplier in `left` (ledgers a card's row left) into
// their balances, to the paisa. A supplier left is walked only when it has its single `Topay`
// row: the walk would add a row for a supplier without one.
void walkSupplierLedgers(Database& db, qint32 accNo, const QList<qint32>& left)
{
    QList<qint32> walked{accNo};
    for (qint32 other : left) {
        if (other != accNo && singleBalance(db, other))
            walked << other;
    }
    RecalcSupplierBalances(db, walked);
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

QString returnCreditDetail()
{
    return QStringLiteral("Amount Recvd in Stock return ");
}

std::optional<LedgerRowFigures> cardLedgerFigures(Database& db, qint32 cardNo, bool isReturn)
{
    if (isReturn)
        return ledgerRowFigures(db, supplierLedgerColumns(),
                                {QStringLiteral("Nbr = ? AND Detail = ? AND (Loc IS NULL OR Loc "
                                                "<> 1) ORDER BY SNO"),
                                 {Value(cardNo), Value(returnCreditDetail())}});
    return ledgerRowFigures(db, supplierLedgerColumns(),
                            {QStringLiteral("Nbr = ? AND Loc = 1 ORDER BY SNO"), {Value(cardNo)}});
}

void postCardToSupplier(Database& db, const PurchaseCard& card, qint32 cardNo, double paid)
{
    const qint32 supplier = card.supplierNo;
    const std::optional<CardRow> found = cardLedgerRow(db, cardNo);
    // The suppliers whose ledgers the card's row leaves; they are walked again below.
    QList<qint32> left;
    if (supplier == kGeneralSupplier) {
        // The general supplier keeps no ledger row of a card: a card that comes to it takes its
        // row, and with it what it still owed, out of the ledger it leaves.
        if (found) {
            db.exec(
                QStringLiteral("DELETE FROM PartyDet WHERE %1 = ?").arg(db.dialect().rowIdentity()),
                {found->id});
        }
    } else {
        const Value id = ledgerRowFor(db, found, supplier);
        rewriteLedgerRow(db, id, card.today, supplier, cardNo,
                         QStringLiteral("Card # : ") + QString::number(cardNo), card.total, paid);
    }
    const qint32 old = card.cardSupplierNo;
    const bool moved = card.loadedCardNo != 0 && old != supplier;
    if (found && found->accNo != supplier)
        left << found->accNo;
    if (moved && !left.contains(old))
        left << old;
    // Every balance the card touches is its ledger's walk, the general supplier's as any
    // other's: none is set from the figures the window shows.
    walkSupplierLedgers(db, supplier, left);

    // The day rows hold balances in whole units; the general supplier keeps none.
    if (supplier != kGeneralSupplier) {
        // The balance the card leaves, as the walk stored it; a supplier without its single
        // row keeps the previous balance plus what is still due.
        writeDayRow(
            db, supplier, card.today,
            roundHalfEven(
                singleBalance(db, supplier).value_or(card.previousBalance + card.total - paid)));
    }
    if (moved && old != kGeneralSupplier) {
        // The supplier the card left: its balance without the card, or, without a row of
        // today, a new one holding what the card no longer owes it.
        const qint64 todays =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM PartyNet WHERE AccNo = ? AND Dat = ?"),
                      {Value(old), Value(card.today)})
                .toLong();
        writeDayRow(db, old, card.today,
                    todays == 0 ? roundHalfEven(-card.loadedCardDue)
                                : roundHalfEven(singleBalance(db, old).value_or(0)));
    }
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
        figures = PaymentFigures{roundHalfEven(balance)};
    } else {
        writeDayRow(db, accNo, payment.today, payment.previousBalance);
    }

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
    walkSupplierLedgers(
        db, accNo, found && found->accNo != accNo ? QList<qint32>{found->accNo} : QList<qint32>{});
    // The window shows the balance the ledger now holds, paisa included, and the day row
    // keeps it in whole units.
    if (figures) {
        figures->balance = singleBalance(db, accNo).value_or(figures->balance);
        writeDayRow(db, accNo, payment.today, roundHalfEven(figures->balance));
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
