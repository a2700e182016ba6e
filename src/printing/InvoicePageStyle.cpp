// Text style 6: the invoice drawn on the system printer in printer fonts.

#include "printing/InvoicePageStyle.h"

#include "data/OptionTicks.h"
#include "data/RunGlobals.h"
#include "printing/DocumentSteps.h"
#include "printing/PartyLines.h"
#include "printing/TextFields.h"
#include "printing/TextPage.h"

namespace vz::printing {

namespace {

constexpr int kPaperWidth = 12000;

// Builds the price, sales tax, discount and net cells that end each item row. Only the window's
// warranty row asks for a sales tax width of 8; the others use 7.
QString rowTail(const InvoiceTextJob& job, const PrintBufferRow& row, int staxWidth)
{
    return "|" + padded(row.tp, 8) + " |" + padded(row.stax, staxWidth) + " |" +
           padded(discountText(job.ticks, row), 8) + " |" + padded(row.net, 10);
}

} // namespace

// Writes 12 lines, within the 14 that pageStyleHeight reserves; a longer block needs that reserve
// raised. The 8 point font stays set afterwards.
void pageWarrantyBlock(TextPage& page, const InvoiceTextHeader& h)
{
    page.setFont(QStringLiteral("Times New Roman"), 8);
    const QString blank = QStringLiteral(" ");
    for (const QString& text : {QStringLiteral("WARRANTY:"), blank, h.slot[5], h.slot[6], h.slot[7],
                                blank, "FOR " + h.slot[1], blank, h.slot[8], blank,
                                QStringLiteral("Signature :______________________________"), blank})
        pageLine(page, text);
}

int pageStyleHeight(const InvoiceTextJob& job, int lineHeight)
{
    // The viewer counts its lines, the window its last line's index.
    const int lines = job.viewer ? job.request.lastLine + 1 : job.request.lastLine;
    // With lastLine 9, 4 feed lines and a line height of 200, the window gets 200 * 39 = 7800 and
    // the viewer 200 * 40 = 8000.
    int height = lineHeight * (lines + 26 + job.globals.feedLinesAfterBill);
    // Matches the five lines of the heading block in writePageStyle: the dots, three slots and a
    // blank line.
    if (job.ticks.isTicked(QStringLiteral("Cmpprt")))
        height += 5 * lineHeight;
    if (warrantyDue(job.ticks))
        height += 14 * lineHeight;
    return height;
}

// Draws the page in one pass from top to bottom, since the height is fixed before the first line.
// The viewer flag and the warranty tick choose the party lines, column headings and row form, so a
// change to one column usually touches several branches.
bool writePageStyle(TextPage& page, InvoiceTextJob& job, RunGlobals& globals)
{
    const InvoiceTextHeader& h = job.header;
    const InvoicePrintRequest& request = job.request;
    const bool warranty = warrantyDue(job.ticks);
    // Set before the height is worked out, so that the height and the page use the same value. It
    // stays in the globals even when begin fails.
    globals.textLineHeight = 200;
    if (!page.begin(kPaperWidth, pageStyleHeight(job, globals.textLineHeight),
                    globals.textLineHeight))
        return false;
    page.setFont(QStringLiteral("draft 10cpi"), 10);
    if (job.ticks.isTicked(QStringLiteral("Cmpprt"))) {
        pageLine(page, QStringLiteral("..."));
        page.setFont(QStringLiteral("ROMAN 6CPI"), 14);
        for (int slot : {1, 3, 4})
            pageLine(page, h.slot[size_t(slot)]);
        pageLine(page);
    }
    // Needed after the 14 point headings, which would otherwise carry over into the title.
    page.setFont(QStringLiteral("draft 10cpi"), 10);
    page.write(35, pageInvoiceTitle(request.isReturn));
    page.endLine();
    pageLine(page);
    // The three captions used with this are 14 characters each, so for texts within 47 characters
    // the right-hand captions line up at column 61.
    const auto withGap = [](const QString& text) {
        return filled(text, 47, ' ');
    };
    if (job.viewer) {
        pagePartyLines(page,
                       {request.accountText, request.customerName, h.address, h.date, h.time,
                        h.invoice, h.salesman},
                       h.salesman);
    } else {
        pageLine(page, "Account No :  " + withGap(request.accountText) + "Date : " + h.date);
        pageLine(page, "CUSTOMER NAME : " + request.customerName);
        pageLine(page, "Address    :  " + withGap(h.address.trimmed()) + "Time : " + h.time);
        pageLine(page, "City       :  " + withGap(h.city.trimmed()) + "Invoice No: " + h.invoice);
    }
    page.setFont(QStringLiteral("draft 10CPI"), 10);
    pageLine(page, QString(80, QLatin1Char('-')));
    if (!job.viewer)
        pageLine(page,
                 QStringLiteral("  QTY  BON  ITEM NAME           BATCH   T.PRICE      STAX      "
                                "DISC      AMOUNT"));
    else if (warranty)
        pageLine(page,
                 QStringLiteral("    QTY BON   ITEM NAME           BATCH   T.PRICE      STAX      "
                                "DISC    AMOUNT"));
    else
        pageLine(page,
                 QStringLiteral("    QTY BON   ITEM NAME                   T.PRICE      STAX      "
                                "DISC    AMOUNT"));
    pageLine(page, QString(80, QLatin1Char('-')));

    RunningSums sums;
    // Must run before the rows are drawn. The warranty form has a batch column, so its names get
    // 19 characters instead of 25.
    cutItemNames(job.db, job.workstationKey, job.rows, warranty ? 19 : 25);
    for (PrintBufferRow& row : job.rows) {
        const QString name = row.itemName.toUpper();
        // Without a bonus the stock cell takes both widths, 5 + 3 = 8 or 5 + 5 = 10, so the bar
        // after it keeps its place.
        const bool bonus = !row.bonus.trimmed().isEmpty();
        if (warranty && job.viewer) {
            const QString quantities = bonus ? filled(row.stock, 5, ' ') + filled(row.bonus, 3, ' ')
                                             : filled(row.stock, 8, ' ');
            // The text ends at 4 + 8 + 2 + 19 = 33, just before the batch at 34, which has six
            // positions before the tail at 40.
            page.write(4, quantities + "| " + filled(name, 19, ' '));
            page.write(34, row.batch);
            page.write(40, rowTail(job, row, 7));
        } else if (warranty) {
            // The large style's row, with the batch in its own column.
            const QString quantities = bonus ? filled(row.stock, 5, '-') + filled(row.bonus, 5, '-')
                                             : filled(row.stock, 10, '-');
            page.write(4, quantities + "| " + filled(name, 20, ' '));
            page.write(34, row.batch);
            page.write(40, rowTail(job, row, 8));
        } else {
            const QString quantities = bonus ? filled(row.stock, 5, ' ') + filled(row.bonus, 3, ' ')
                                             : filled(row.stock, 8, ' ');
            // No batch is written here, and 4 + 8 + 2 + 26 = 40 puts the tail at the same column
            // as in the warranty rows.
            page.write(4, quantities + "| " + filled(name, 26, ' ') + rowTail(job, row, 7));
        }
        page.endLine();
        sums.add(row);
    }
    pageLine(page, QString(80, QLatin1Char('=')));
    const QString count = QString::number(job.rows.size());
    // The tax width gives up one place for each digit of the count, 33 for 7 items and 32 for 12,
    // so the sums stay in column. Tax and discount are added up from the rows, while the total
    // comes from the request.
    pageLine(page, "INVOICE TOTAL :\tItems : " + count +
                       padded(moneyText(sums.salesTax), 34 - int(count.size())) +
                       padded(moneyText(sums.discount), 10) + padded(keptTotalText(request), 12));
    if (!job.viewer)
        pageLine(page);
    // The balance block needs all four: the window rather than the viewer, an account number above
    // 3, the tick, and a balance to show for this request.
    const bool balance = !job.viewer && request.accountNo() > 3 &&
                         job.ticks.isTicked(QStringLiteral("Prp")) && balanceToShow(request);
    // Ends the amount at column 80 by counting back its length, so seven characters start at 73.
    // The captions are 23 characters and end at 70, which leaves room for ten.
    const auto rightTo80 = [&page](const QString& caption, double amount) {
        const QString text = moneyText(amount);
        page.write(47, caption);
        page.write(80 - int(text.size()), text);
        page.endLine();
    };
    if (balance) {
        rightTo80(QStringLiteral("PREV BALANCE    :   >> "), request.balance.before);
        rightTo80(QStringLiteral("RECEIVED CASH   :   >> "), request.balance.received);
    }
    pageLine(page, QString(80, QLatin1Char('=')));
    // One closing figure prints either way: the balance after the invoice when the block is shown,
    // otherwise the invoice total.
    if (balance)
        page.write(52, "NET BALANCE  :   RS. " + moneyText(request.balance.after));
    else
        page.write(52, "NET AMOUNT   :   RS. " + keptTotalText(request));
    page.endLine();
    page.setFont(QStringLiteral("Draft 10CPI"), 10);
    for (int i = 0; i < 3; ++i)
        pageLine(page);
    if (warranty)
        pageWarrantyBlock(page, h);
    // The same setting is counted in pageStyleHeight, so both must change together.
    for (int i = 0; i < job.globals.feedLinesAfterBill; ++i)
        pageLine(page);
    // Closes the page opened by begin; no path returns between the two, and an early return added
    // there would have to call this first.
    page.end();
    return true;
}

} // namespace vz::printing
