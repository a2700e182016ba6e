#pragma once

#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>

#include <vector>

namespace vz::purchase {

// The three styles of the purchase entry window. One window class and one logic class serve
// them all; what differs is the data of a VariantProfile.
enum class Variant { Detailed, BatchExpiry, Short };

// The cells of a grid row by what they hold. Each has one control array name ("Txt1" ..
// "Txt13") and one column of the line array in every style.
enum class PCell {
    Code,
    Name,
    TP,
    Qty,
    Disc,
    Total,
    Bonus,
    Price,
    CoDisc,
    Retail,
    Batch,
    Tax,
    Cmp
};

// Columns of the line array.
namespace Col {
enum : int {
    Index = 0,
    Code,
    Name,
    TP,
    Qty,
    Disc,
    Total,
    Bonus,
    Price, // the expiry month in the batch-expiry style
    CoDisc,
    Retail,
    Cmp,
    Batch,
    Tax,
    PriorCost,
    PriorUnits,
    Count
};
} // namespace Col

QString cellArray(PCell cell);         // "Txt1" .. "Txt13"
int cellColumn(PCell cell);            // its column of the line array
QString cellName(PCell cell, int row); // "Txt1(3)"

// A grid column of one style: where it stands, its heading and its length limit (0: none).
struct GridColumn {
    PCell cell;
    QString heading;
    int left;
    int width;
    Qt::Alignment alignment;
    int maxLength;
};

// Everything in which the three windows differ, as data.
struct VariantProfile {
    Variant variant;
    QString windowName;              // `Stock`, `StockEx`, `shStock`
    QString mainFrame;               // `frmMn` / `FrmMn`
    std::vector<GridColumn> columns; // left to right
    int rowHeight;
    int rowPitch;
    int gridFrameHeight;
    int searchPanelTop;
    bool bonusAlwaysOpen; // the bonus cell ignores the bonus-entry tick
    bool hasDatePicker;   // `DTP` over the expiry cell
    bool hasSaleInvoiceButton;
    bool titleClickHidesDiscount;
    bool createsGeneralSupplier; // "0" in the supplier box creates the general supplier
    bool selectsSupplierText;    // the supplier box selects its text on focus
    bool keepsTypedNameCase;     // the name cell keeps the case as typed
    bool dropsBrackets;          // the code cell drops "[" and "]"
    QString returnCaption;
    QString restoreCaption;
    QString saveCaption;
    QString supplierCodeCaption;
    QString supplierNameCaption; // the name label's designed text
    QString newCardSupplierName; // what a new card shows there
    QString netBalanceCaption;
    QString paymentsText;
    QString notSavedText;
    QString savedText;        // after a new card; the designed text is "Saved"
    QString stockPanelPrefix; // "Qty: " / "Stock   : "
    // The question after a save that leads to the payments box, and its title.
    QString paymentQuestion;
    QString paymentQuestionTitle;
    bool emptyCardSkipsQuestion; // a card without lines is saved (recounted) without asking
    bool returnTickNumbers;      // a click on the return tick shows the next number of its kind
    bool returnCreditsSupplier;  // a return can be credited to the supplier's ledger

    bool has(PCell cell) const;
    const GridColumn* column(PCell cell) const;
    // Cells of a row that take the focus by Tab, in order; the bonus cell only when open.
    std::vector<PCell> tabCells(bool bonusOpen) const;
};

const VariantProfile& profileFor(Variant variant);
// The style that the setting `StockFormStyle` chooses: 0 detailed, 1 short, else batch-expiry.
Variant variantForStyle(int stockFormStyle);

} // namespace vz::purchase
