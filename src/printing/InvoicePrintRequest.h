#pragma once

#include "data/InvoiceLedger.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace vz {
class OptionTicks;
}

namespace vz::printing {

// One line of the window's line array as the text styles read it, each cell as shown.
struct InvoicePrintLine {
    QString code;
    QString name;
    QString qty;
    QString bonus;
    QString price;
    QString net;
    QString disc;
    QString stax;
    QString retail;
    QString batch;
};

// What the sales invoice window hands to printing: its state as plain values, no widgets.
struct InvoicePrintRequest {
    qint32 invNo = 0;   // the invoice's number, negative for a sale return
    bool saved = false; // the invoice is stored; false prints the unsaved list
    QDate date;         // the date the invoice carries (a loaded invoice its own)
    // The customer's balance around the invoice: a stored one's as its ledger holds it, an
    // unsaved one's as its save will post it (documentBalance, documentBalanceToPost).
    DocumentBalance balance;
    QString totalText;   // the total as the window shows it ("0.00")
    QString accountText; // the account box as typed
    QString customerName;
    QString customerAddress; // the address label under the name
    QString salesman;        // the salesman box: number, blanks and name
    bool isReturn = false;   // the return box is ticked
    int lastLine = -1;       // the last line array row that prints
    bool printAllowed = true;
    std::vector<InvoicePrintLine> lines; // line array rows 0 to lastLine

    double total() const;
    int accountNo() const;
};

// The document layouts, one per report layout family member.
enum class DocumentMember {
    Dist,
    Smart,
    BatchExp,
    Personal,
    Pad,
    ByCompany,
    Thermal1,
    Thermal2,
    Short,
    Full,
    Full2,
    LastSaleThermal,
    PurchaseThermal
};

// A document layout with the arguments its caller passes, in the order they are passed.
struct DocumentLayoutCall {
    DocumentMember member = DocumentMember::Full;
    QString report; // the report layout of the members that take one
    qint32 docNo = 0;
    // False for a purchase card still being entered (the invoice window's unsaved list prints on
    // its own members).
    bool saved = true;
    int sourceKind = 0; // 0 invoice window, 1 or 2 viewer, 3 card entry, 4 card viewer
    bool showBalance = false;
    // The balance block's figures, as the caller read them (documentBalance) or worked them for
    // an unsaved document (documentBalanceToPost): a page prints them and works none itself.
    DocumentBalance balance;
    bool shortForm = false;
    bool isReturn = false;
    bool printTwice = false;
    qint32 accNo = 0;
    QString salesman; // the printing window's salesman text
    // The printing window's texts for an unsaved document: account and name (the supplier's for
    // an unsaved card), and for the unsaved list its address and salesman box.
    QString accountText;
    QString customerName;
    QString customerAddress;
    QDate date; // the window's date for the unsaved list
    // A stored card's line without an expiry prints this one (the batch-expiry viewer shows it
    // so); invalid: such a line prints none.
    QDate missingExpiry;

    bool operator==(const DocumentLayoutCall&) const = default;
};

// The document layout and its report that a print-style tick names; nothing for another item.
std::optional<std::pair<DocumentMember, QString>> documentOfStyleTick(const QString& tick);

// The layout the print-style ticks choose for the window's invoice; nothing when the text
// printing tick `Drpt` is set (the queue or a text style prints it then).
std::optional<DocumentLayoutCall> chooseInvoiceLayout(const OptionTicks& ticks,
                                                      const InvoicePrintRequest& request);

} // namespace vz::printing
