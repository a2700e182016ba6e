#pragma once

#include "data/LedgerRows.h"
#include "purchase/CardState.h"
#include "purchase/VariantProfile.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vz {
class Database;
} // namespace vz

namespace vz::purchase {

// Everything a purchase card's save or return stores, read from the window before it writes.
struct PurchaseCard {
    Variant variant = Variant::Detailed;
    // The saved card (or return) open for change; 0 for a new one. It keeps its number and date.
    qint32 loadedCardNo = 0;
    QDate cardDate; // the opened card's date
    QDate today;
    qint32 supplierNo = 0;   // the supplier box's number
    QString supplierCaption; // `Label13`
    double total = 0;        // the card total as `Label6` shows it
    // Panel 7: the supplier's balance before this card (for an opened card, without what it left
    // due).
    double previousBalance = 0;
    qint32 cardSupplierNo = 0; // the supplier the opened card was saved for
    double loadedCardDue = 0;  // what the opened card still owed its supplier
    bool useAverageCost = false;
    QString workstationKey;
    std::vector<CardLine> lines;
    QStringList loadedItems; // the opened card's item codes, recounted after the save
};

// Why an opened saved card can not be left without lines, naming the way a purchase is taken
// back. The window refuses to delete such a card's last line with it; its save refuses a card
// without lines.
QString emptiedCardRefusal();

// Every amount of the card within the limit money keeps to the paisa (prices, discounts, tax,
// the lines' amounts and the total): beyond it AmountLimitError names the figure. The saves of
// cards and returns check it before anything is written; the save of a card also stops when an
// item's stock would pass the quantity limit.
void checkCardAmounts(const PurchaseCard& card);

// Stores a purchase card in one transaction: its number (taken inside it), a `stcard` row per
// line with the cost and units before the purchase, the items created and updated, in the
// batch-expiry style the batch registers, the paid-amount row, this workstation's autosave rows
// removed, the supplier's ledger row, balance and day row, and the stock of the card's items
// recounted. A new card is stored as paid in full; an opened card keeps what was paid for it, the
// rest staying due, and first has its stored lines (and their batch units) taken away; an opened
// card without lines is refused (emptiedCardRefusal) and nothing is written, as is one whose
// batches would hold less than nothing (BatchBelowZero). Returns the card number. Throws on any
// failure and leaves nothing written; `beforeCommit` runs just before the commit (tests inject
// faults there).
qint32 savePurchaseCard(Database& db, const PurchaseCard& card,
                        const std::function<void()>& beforeCommit = {});

// A line of a return that sends back more than there is. Lines of one item, and of one batch,
// count together in card order; an opened return's stored lines count as given back first, as its
// save gives them back.
struct ReturnShortfall {
    int line = 0; // the index of the line in the card
    // More units than the batch registers hold for its batch (the rows the return lowers):
    // `batchLeft` is what they hold for this line.
    bool beyondBatch = false;
    qint64 batchLeft = 0;
    // More units, paid and bonus, than the item's stock and bonus hold together, as a sale counts
    // them: `stockLeft` and `bonusLeft` are what they hold for this line.
    bool beyondStock = false;
    double stockLeft = 0;
    double bonusLeft = 0;
};

// Every line of the return that sends back more than its batch or its item holds, in card order.
// An item missing from the master, or a batch without a register row, bounds nothing.
std::vector<ReturnShortfall> returnShortfalls(Database& db, const PurchaseCard& card);

// Stores a purchase return in one transaction: its number (a sequence of its own), a
// `StockReturn` row per line, the units taken off the batches the lines name (an opened return's
// stored lines first giving theirs back), the items marked as moved and recounted, this
// workstation's autosave rows removed, and with `creditSupplier` the supplier's credit row
// (replacing the one of an opened return) and balance. A return that would take a batch below zero
// is refused (BatchBelowZero). Returns the return number. Throws and leaves nothing.
qint32 savePurchaseReturn(Database& db, const PurchaseCard& card, bool creditSupplier,
                          const std::function<void()>& beforeCommit = {});

// The amount really paid for a saved card.
struct CardPayment {
    Variant variant = Variant::Detailed;
    qint32 cardNo = 0;
    qint32 supplierNo = 0;     // the supplier box
    qint32 cardSupplierNo = 0; // the supplier the card was saved for
    QString supplierCaption;
    bool cardLoaded = false; // a reopened card: its cash-book row takes the amount
    double paid = 0;
    double cardTotal = 0; // `CardTotal`
    double shownTotal = 0;
    double previousBalance = 0; // panel 7
    QDate today;
};

// The supplier's balance after a payment; empty when the supplier has no single `Topay` row.
struct PaymentFigures {
    double balance = 0; // the new balance as the ledger holds it
};

// Posts a payment in one transaction: the supplier's balance and day row, the cash-book row of a
// reopened card, the card's ledger row and the paid-amount row. Throws and leaves nothing.
std::optional<PaymentFigures> postCardPayment(Database& db, const CardPayment& payment,
                                              const std::function<void()>& beforeCommit = {});

// The supplier's ledger row of a stored card (the row it posted, `Loc` 1) or of a stored return
// (its credit row), as the balance walk stored it: the balance before the row and after it, what
// it charged and what was paid on it. Nothing when there is none: a card of the general
// supplier, a return received in cash. Throws DbError.
std::optional<LedgerRowFigures> cardLedgerFigures(Database& db, qint32 cardNo, bool isReturn);

// Adds the lines of a saved card to this workstation's unsaved sales invoice rows, numbered on
// from the largest there and carrying that invoice's customer, each marked as handed over
// (kHandedOverLineMark). One transaction.
void handOverToInvoice(Database& db, const std::vector<CardLine>& lines,
                       const QString& workstationKey);

} // namespace vz::purchase
