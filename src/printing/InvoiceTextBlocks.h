#pragma once

#include "printing/InvoiceTextHeader.h"
#include "printing/PrintBuffer.h"

#include <vector>

namespace vz {
class Database;
class OptionTicks;
class TextWriter;
struct RunGlobals;
} // namespace vz

namespace vz::printing {

// One text printout of an invoice: what every style reads.
struct InvoiceTextJob {
    Database& db;
    const OptionTicks& ticks;
    const RunGlobals& globals;
    const InvoicePrintRequest& request;
    const InvoiceTextHeader& header;
    std::vector<PrintBufferRow>& rows;
    QString workstationKey;
    // The invoice viewer's reprint: no balance block, and a reverse feed only for a single
    // print in styles 0, 2, 4 and 5.
    bool viewer = false;
    bool singlePrint = true;
};

// The reverse feed lines a style sends before its first line.
int reverseFeedLines(const InvoiceTextJob& job, int style);

// The running sums of the rows as a style prints them, in single precision.
struct RunningSums {
    double discount = 0;   // the rows' DiscValue (lineDiscount), to the paisa
    double salesTax = 0;   // (stock + bonus) x Stax
    double gross = 0;      // the rows' Gross
    double priceGross = 0; // TP x stock, as style 1 adds it up
    void add(const PrintBufferRow& row);
};

// Where the shared blocks sit in a style: indent, amount widths and rule length.
struct BlockShape {
    int indent = 0;
    int width = 0;    // amounts of the total line and the first two balance lines
    int rule = 0;     // the "=" rule of the balance block
    int netWidth = 0; // the net balance's whole number
};

// "0.00", halves away from zero.
QString moneyText(double value);
// The invoice's total as its ledger holds it (keptInvoiceTotalText): a sale's whole total, a
// return's to the paisa.
QString keptTotalText(const InvoicePrintRequest& request);

void reverseFeed(TextWriter& w, int lines);
void feedAfterBill(TextWriter& w, int lines);
// "Invoice Total : " in double width, the total as the ledger holds it (keptTotalText).
void totalLine(TextWriter& w, const BlockShape& shape, const InvoicePrintRequest& request);
// `indent` blanks, then in double width the label, blanks to `width` less the length of the
// shown total, the printed total, and condensed print on.
void wholeTotalLine(TextWriter& w, int indent, const QString& label, int width,
                    const QString& shownTotal, const QString& printedTotal);

// The widths of the ruled detail line of the cash-memo styles: the quantity of a line without a
// bonus fills `stockWidth` (5 with a bonus), the bonus `bonusWidth`, the sales tax is right in
// `staxWidth`; `filler` follows the quantity and the bonus.
struct MemoLineShape {
    int stockWidth = 10;
    int bonusWidth = 5;
    int staxWidth = 8;
    char filler = ' ';
};
// One ruled detail line: quantity and bonus, "| ", the upper-case name in 20 columns, the batch
// at column 34, and from column 40 the trade price, sales tax, `discount` and net, each between
// bars.
void memoDetailLine(TextWriter& w, const PrintBufferRow& row, const MemoLineShape& shape,
                    const QString& discount);
// The totals line under the ruled lines: the label, the item count, the tax right in
// `taxField` less the count's length, the discount right in 10, the total right in `totalWidth`.
void memoTotalsLine(TextWriter& w, const QString& label, const QString& count, const QString& tax,
                    const QString& discount, const QString& total, int taxField, int totalWidth);
// The balance block is printed when the previous balance is ticked and there is a balance or a
// received amount to show (balanceToShow).
bool balanceBlockDue(const OptionTicks& ticks, const InvoicePrintRequest& request);
// There is a balance before the invoice or an amount paid with it.
bool balanceToShow(const InvoicePrintRequest& request);
void balanceBlock(TextWriter& w, const BlockShape& shape, const InvoicePrintRequest& request);
// The warranty lines in the second print zone, ending with a form feed where asked.
void warrantyBlock(TextWriter& w, const InvoiceTextHeader& header, bool formFeed);
// The warranty's lines 1 to 3 at the line start, without line 4 or form feed.
void shortWarrantyBlock(TextWriter& w, const InvoiceTextHeader& header);
// `count` lines each holding `feeds` line-feed bytes.
void lineFeedLines(TextWriter& w, int count, int feeds = 1);
// The discount column of the styles that follow "In Percentage": the percent, else the amount.
QString discountText(const OptionTicks& ticks, const PrintBufferRow& row);
bool warrantyDue(const OptionTicks& ticks);

} // namespace vz::printing
