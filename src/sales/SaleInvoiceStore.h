#pragma once

#include "data/BatchRegisters.h"
#include "data/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vz {
class Database;
} // namespace vz

namespace vz::sales {

// One line of a sale invoice as the window committed it.
struct SaleLine {
    QString code;
    QString name;
    qint32 qty = 0;
    qint32 bonus = 0;
    double price = 0; // Tradeprice
    double net = 0;
    double disc = 0; // percent
    QString profit;  // the line commit's "0.00" text; the store keeps storedLineProfit
    double stax = 0; // per unit
    double retail = 0;
    QString batch;  // stored as one blank when empty
    QString expiry; // ISO date text; empty or unreadable: no date
};

// Everything the save stores for one sale invoice.
struct SaleInvoice {
    qint32 editingInvNo = 0;  // the saved invoice being edited; 0 for a new invoice
    int oldAccNo = 0;         // the account of the edited invoice / the account last chosen
    QStringList oldItemCodes; // item codes of the edited invoice before the edit
    QDate invDate;
    QDate postingDate; // date of the ledger row
    QDate saveDate;    // the day of the save: the customer's last-price date
    QTime time;        // the time of the save
    int salesmanId = 0;
    QString name;
    int accNo = 1;
    QString address;
    double previousBalance = 0; // Label27
    double total = 0;           // the invoice total (Label12 before the save)
    QString workstationKey;
    std::vector<SaleLine> lines;
    // For an edited invoice: its lines' returned pieces when it was loaded. The save is refused
    // (ReturnedMeanwhile) when they changed since.
    std::optional<qint64> returnedAtLoad;
    // For a credit account (above 3): the amount received, when the credit decision is known
    // at the save ("Always on Credit" 0, "Always on Debit" and "On Permission" answered No the
    // whole total); empty when the user enters it later.
    std::optional<double> received;
};

struct SavedSaleInvoice {
    qint32 invNo = 0;
    double roundedTotal = 0; // the total rounded to a whole number, as the ledger row keeps it
};

// The lines' prices and amounts and the document's total within the limit money keeps to the
// paisa: beyond it AmountLimitError names the figure. The saves of invoices and returns check
// them (and the amount received) before anything is written.
void checkSaleAmounts(const std::vector<SaleLine>& lines, double total);

// Stores a sale invoice in one transaction: the number (taken inside the transaction), the
// header, the lines, batch quantities, stock tracking, the customer's last prices, today's
// profit (by the stored lines' profits, less those of an edited invoice's replaced lines), the
// ledger row of a credit account and its balance, the counter accounts' ledger rows removed, this
// workstation's autosave rows removed, and the stock of the invoice's items recounted. An invoice
// that would take a batch below zero is refused (BatchBelowZero). Throws on any failure and leaves
// nothing written. `beforeCommit`, when set, runs just before the commit (tests inject faults
// there).
//
// An edited invoice (`editingInvNo`) keeps its number, date and date text; its stored lines give
// their open quantity back to their batches and are deleted before the new lines are written,
// its ledger row moves when the account changed, and the items of `oldItemCodes` are recounted
// too. An edited invoice without lines is refused (EmptiedSavedInvoice). With `received` set for a
// credit account, the header's `Rec`, the ledger row and (for an edited invoice) its cash-book row
// take that amount, as postReceivedAmount would.
SavedSaleInvoice saveSaleInvoice(Database& db, const SaleInvoice& invoice,
                                 const std::function<void()>& beforeCommit = {});

// The received amount of a saved credit invoice: `InvPar.Rec`, the ledger row when the invoice
// has one (CurrAmt = total, Debit = received, credit = the rest, Loc 1), the balance of the
// account (and of `oldAccNo` when it differs and exists), all in one transaction. `editing`: the
// invoice was reopened for editing; its cash-book row (LOC 1, Inv_Card = the number), when it has
// exactly one, takes the amount and the cash book is recomputed. Throws on any failure and leaves
// nothing written.
void postReceivedAmount(Database& db, qint32 invNo, int accNo, int oldAccNo, double total,
                        double received, bool editing = false);

// A line's profit as stored: its amount to the paisa less its sales tax and the cost of every
// piece that leaves (bonus included), to the paisa.
double storedLineProfit(double net, double stax, qint32 qty, qint32 bonus, double cost);

// Pieces of an invoice's lines returned so far (Ret + BonRet over every line).
qint64 returnedPieces(Database& db, qint32 invNo);

// An edited invoice was returned from since it was loaded; nothing was stored.
class ReturnedMeanwhile : public std::runtime_error {
public:
    ReturnedMeanwhile()
        : std::runtime_error("Items of this invoice were returned after it was opened. Open it "
                             "again to change it.")
    {
    }
};

// The word shown when an edit would leave a saved invoice without lines: how a sale is taken
// back instead.
QString emptiedInvoiceRefusal();

// An edit of a saved invoice that leaves it without lines; nothing was stored.
class EmptiedSavedInvoice : public std::runtime_error {
public:
    EmptiedSavedInvoice() : std::runtime_error(emptiedInvoiceRefusal().toStdString()) {}
};

// Today's profit (settings row 3) changes by `delta` in one statement, so that two workstations
// saving at once both count. The value is kept as text; one that holds no number counts as 0.
void addDayProfit(Database& db, const Value& delta);

// Takes `qty` (negative: gives back) from the item's first `Expiry` row of the batch; the save that
// keeps `batches` refuses, before its commit, a row it took below zero.
void BatchSale(BatchRegisterChanges& batches, const QString& itemCode, const QString& batch,
               qint64 qty);

} // namespace vz::sales
