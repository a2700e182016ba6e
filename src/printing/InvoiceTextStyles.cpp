// The invoice text styles written on the dot-matrix port.

#include "printing/InvoiceTextStyles.h"

#include "data/DbHelpers.h"
#include "data/Money.h"
#include "data/OptionTicks.h"
#include "data/RunGlobals.h"
#include "data/TextNumber.h"
#include "printing/DocumentSteps.h"
#include "printing/PartyLines.h"
#include "printing/TextFields.h"
#include "printing/TextWriter.h"

#include <cmath>

namespace vz::printing {

namespace {

bool headingsDue(const InvoiceTextJob& job)
{
    return job.ticks.isTicked(QStringLiteral("Cmpprt"));
}

QString titleOf(const InvoiceTextJob& job)
{
    return invoiceTitle(job.request.isReturn);
}

// The viewer's customer lines show what the viewer shows.
PartyTexts viewerParty(const InvoiceTextJob& job, bool trimmed = false)
{
    const auto shown = [trimmed](const QString& text) {
        return trimmed ? text.trimmed() : text;
    };
    return {job.request.accountText,   shown(job.request.customerName),
            shown(job.header.address), job.header.date,
            job.header.time,           job.header.invoice,
            job.header.salesman};
}

// The window's customer lines of styles 2 and 5.
void windowPartyLines(TextWriter& w, const InvoiceTextJob& job)
{
    const InvoiceTextHeader& h = job.header;
    const InvoicePrintRequest& request = job.request;
    w.text("Account No    : " + request.accountText).at(55, "Date : " + h.date).endLine();
    w.text("CUSTOMER NAME : " + request.customerName).at(55, "Sal.Man  : " + h.salesman);
    w.endLine();
    w.text("Address       : " + h.address.trimmed()).at(55, "Time : " + h.time).endLine();
    w.text("City          : " + h.city.trimmed()).at(55, "Invoice No: " + h.invoice).endLine();
}

// Style 0: small condensed print, thirteen columns.
void writeStyle0(TextWriter& w, InvoiceTextJob& job)
{
    const InvoiceTextHeader& h = job.header;
    const InvoicePrintRequest& request = job.request;
    reverseFeed(w, reverseFeedLines(job, 0));
    if (job.viewer) {
        style0Top(w, titleOf(job), h.slot, headingsDue(job), viewerParty(job));
    } else {
        w.control(EscP::CondensedOff).endLine();
        w.fill(40, ' ').control(EscP::Condensed).control(EscP::DoubleWidth).text(titleOf(job));
        w.control(EscP::Condensed).control(EscP::LineFeed).endLine();
        if (headingsDue(job)) {
            w.control(EscP::Condensed).control(EscP::DoubleWidth).text(h.slot[1]).endLine();
            w.control(EscP::CondensedOff).text(h.slot[3]).endLine();
            w.control(EscP::CondensedOff).text(h.slot[4]).control(EscP::LineFeed).endLine();
        }
        w.control(EscP::Condensed).control(EscP::DoubleWidth).text("Customer :");
        w.text(request.customerName.trimmed()).control(EscP::CondensedOff).endLine();
        w.text("Address  : " + h.address.trimmed()).at(57, "Date       :" + h.date).endLine();
        w.text("City     : " + h.city.trimmed()).at(57, "Time       :" + h.time).endLine();
        w.text("Sal.Man  : " + h.salesman).at(57, "Invoice No :" + h.invoice);
        w.control(EscP::Condensed).endLine();
    }

    const auto rule = [&w] {
        w.fill(135, '-').endLine();
    };
    style0Heading(w);

    RunningSums sums;
    int serial = 0;
    cutItemNames(job.db, job.workstationKey, job.rows, 30);
    for (PrintBufferRow& row : job.rows) {
        w.number(++serial).at(8, row.itemCode).rightTo(19, row.stock).at(26, row.bonus);
        w.at(31, row.itemName.toUpper()).at(65, row.batch).rightTo(82, row.tp);
        w.rightTo(93, row.gross).at(102 - int(row.disc.size()), row.disc + "%");
        w.rightTo(115, row.stax).rightTo(134, row.net).endLine();
        sums.add(row);
    }
    rule();
    if (job.viewer)
        w.fill(85, ' ');
    else
        w.text("Invoice Total : " + QString::number(job.rows.size())).fill(68, ' ');
    // The gross column's total adds its rows as printed, to the paisa.
    w.text(moneyText(sums.gross)).rightTo(102, moneyText(sums.discount));
    w.at(111, moneyText(sums.salesTax));
    w.at(134 - int(request.totalText.size()), keptTotalText(request)).endLine();
    rule();

    const BlockShape shape{75, 13, 58, 10};
    totalLine(w, shape, request);
    if (balanceBlockDue(job.ticks, request))
        balanceBlock(w, shape, request);
    if (warrantyDue(job.ticks)) {
        lineFeedLines(w, 1, job.viewer ? 2 : 1);
        warrantyBlock(w, h, job.viewer);
    }
    feedAfterBill(w, job.globals.feedLinesAfterBill);
}

// Style 1: half paper, small print, always on "LPT3".
void writeStyle1(TextWriter& w, InvoiceTextJob& job)
{
    const InvoiceTextHeader& h = job.header;
    const InvoicePrintRequest& request = job.request;
    w.control(EscP::Condensed).endLine();
    if (job.viewer) {
        w.fill(20, ' ').control(EscP::DoubleWidth).text(titleOf(job));
        w.control(EscP::Condensed).control(EscP::LineFeed).endLine();
        if (headingsDue(job)) {
            w.control(EscP::Condensed).text(h.slot[1]).endLine();
            w.text(h.slot[3]).endLine();
            w.text(h.slot[4]).control(EscP::LineFeed).endLine();
        }
        labelledPartyLines(w, viewerParty(job), QStringLiteral("  "), 46);
    } else {
        if (headingsDue(job)) {
            const std::pair<int, int> lines[] = {{19, 1}, {7, 3}, {10, 4}};
            for (const auto& [indent, slot] : lines) {
                w.fill(indent, ' ').control(EscP::Condensed).control(EscP::DoubleWidth);
                w.text(h.slot[size_t(slot)]).control(EscP::Condensed).control(EscP::LineFeed);
                w.endLine();
            }
        }
        w.fill(23, ' ').control(EscP::DoubleWidth).control(EscP::DoubleWidth).text(titleOf(job));
        w.control(EscP::Condensed).control(EscP::LineFeed).endLine();
        w.text("Code     : " + request.accountText.trimmed()).endLine();
        w.text("Customer : " + request.customerName.trimmed()).at(46, "Date       :" + h.date);
        w.endLine();
        w.text("Address  : " + h.address.trimmed()).at(46, "Time       :" + h.time).endLine();
        w.text("City     : " + h.city.trimmed()).at(46, "Invoice No :" + h.invoice);
        w.control(EscP::Condensed).endLine();
    }

    const auto rule = [&w] {
        w.fill(66, '-').endLine();
    };
    rule();
    w.text("ITEM NAME")
        .at(job.viewer ? 21 : 23, "QTY")
        .at(27, "BONS")
        .at(34, "TRADE")
        .at(44, "STAX");
    w.at(50, "DISC").at(58, "NET AMOUNT").endLine();
    rule();
    RunningSums sums;
    cutItemNames(job.db, job.workstationKey, job.rows, job.viewer ? 30 : 20);
    for (PrintBufferRow& row : job.rows) {
        w.text(row.itemName).rightTo(job.viewer ? 22 : 24, row.stock).rightTo(28, row.bonus);
        w.rightTo(39, row.tp);
        w.rightTo(48, row.stax).rightTo(54, row.disc).rightTo(66, row.net).endLine();
        sums.add(row);
    }
    rule();
    if (!job.viewer)
        w.control(EscP::Condensed);
    w.text("Totals :").number(double(job.rows.size()));
    w.rightTo(39, moneyText(sums.priceGross)).rightTo(54, moneyText(sums.discount));
    w.at(66 - int(request.totalText.size()), keptTotalText(request)).endLine();
    rule();
    if (!job.viewer && job.ticks.isTicked(QStringLiteral("Prp"))) {
        w.text("Prev Balance  : ").rightTo(67, moneyText(request.balance.before)).endLine();
        w.text("Received Cash : ").rightTo(67, moneyText(request.balance.received)).endLine();
        w.fill(66, '=').endLine();
        w.control(EscP::DoubleWidth).text("Net Balance     : ");
        w.text(moneyText(request.balance.after));
        w.endLine();
    }
    if (job.viewer) {
        w.text(" ").control(EscP::DoubleWidth).text("Invoice Total : ");
        w.fill(13 - int(request.totalText.size()), ' ').text(keptTotalText(request));
    } else {
        // The amount's column lies left of the caption, so it always goes to the next line.
        w.control(EscP::DoubleWidth).text("Invoice Total : ");
        w.at(20 - int(request.totalText.size()), keptTotalText(request));
    }
    w.control(EscP::Condensed).endLine();
    if (warrantyDue(job.ticks)) {
        lineFeedLines(w, 1);
        shortWarrantyBlock(w, h);
    }
    feedAfterBill(w, job.globals.feedLinesAfterBill);
}

// Style 2: large print with dashed lines.
void writeStyle2(TextWriter& w, InvoiceTextJob& job)
{
    const InvoiceTextHeader& h = job.header;
    const InvoicePrintRequest& request = job.request;
    reverseFeed(w, reverseFeedLines(job, 2));
    w.fill(job.viewer ? 35 : 30, ' ').control(EscP::Condensed).control(EscP::DoubleWidth);
    w.text(titleOf(job)).control(EscP::CondensedOff);
    if (job.viewer)
        w.control(EscP::LineFeed);
    w.endLine();
    if (headingsDue(job)) {
        w.control(EscP::Condensed).control(EscP::DoubleWidth).text(h.slot[1]).endLine();
        w.control(EscP::CondensedOff).text(h.slot[3]).endLine();
        w.control(EscP::CondensedOff).text(h.slot[4]).control(EscP::LineFeed).endLine();
    }
    if (job.viewer) {
        labelledPartyLines(w, viewerParty(job, true), QStringLiteral(" "), 58);
    } else {
        windowPartyLines(w, job);
    }
    w.fill(78, '-').endLine();
    w.text("QTY   Bonus   Item Name                     Sale.TP    Disc   STax  Net Amount");
    w.endLine();
    w.fill(78, '-').endLine();
    RunningSums sums;
    for (const PrintBufferRow& row : job.rows) {
        if (Val(row.bonus) > 0)
            w.text(filled(row.stock, 7, '-') + row.bonus +
                   QString(qMax(0, 6 - int(row.bonus.trimmed().size())), QLatin1Char('-')));
        else
            w.text(filled(row.stock, 14, '-'));
        const QString name = row.itemName.toUpper();
        w.at(15, filled(name, 37 - int(row.tp.size()), '-')).rightTo(52, row.tp);
        // The viewer's reprint shows the percent whatever "In Percentage" says.
        w.rightTo(60, job.viewer ? row.disc : discountText(job.ticks, row));
        w.rightTo(67, row.stax).rightTo(79, row.net);
        w.endLine();
        sums.add(row);
    }
    w.fill(78, '=').endLine();
    const QString count = QString::number(job.rows.size());
    if (job.viewer) {
        w.text("INVOICE TOTAL :\tItems : " + count).rightTo(60, moneyText(sums.discount));
        w.rightTo(67, moneyText(sums.salesTax)).rightTo(78, keptTotalText(request)).endLine();
        w.at(48, QString(31, QLatin1Char('='))).endLine();
        w.text("\t\t\t                       FINAL AMOUNT :   RS. " + keptTotalText(request));
        w.endLine().endLine().endLine();
    } else {
        w.text("INVOICE TOTAL Items : " + count +
               padded(moneyText(sums.salesTax), 34 - int(count.size())) +
               padded(moneyText(sums.discount), 10) + padded(keptTotalText(request), 11));
        w.endLine();
        w.fill(78, '-').control(EscP::Condensed).endLine();
        totalLine(w, BlockShape{75, 13, 0, 0}, request);
        if (balanceBlockDue(job.ticks, request))
            balanceBlock(w, BlockShape{75, 15, 62, 12}, request);
    }
    if (warrantyDue(job.ticks)) {
        lineFeedLines(w, 2);
        lineFeedLines(w, 1, 2);
        warrantyBlock(w, h, true);
    }
    feedAfterBill(w, job.globals.feedLinesAfterBill);
}

// Style 3: small print in a ruled table, always on "LPT3".
void writeStyle3(TextWriter& w, InvoiceTextJob& job)
{
    const InvoiceTextHeader& h = job.header;
    const InvoicePrintRequest& request = job.request;
    reverseFeed(w, reverseFeedLines(job, 3));
    style3Top(w, titleOf(job), h.slot, headingsDue(job), request.customerName);
    if (job.viewer) {
        accountPartyLines(w, viewerParty(job), 9, 96, h.salesman);
    } else {
        w.at(9, "Address  : " + h.address.trimmed()).at(96, "Date       :" + h.date).endLine();
        w.at(9, "City     : " + h.city.trimmed()).at(96, "Time       :" + h.time).endLine();
        w.at(9, "Sal.Man  : " + h.salesman).at(96, "Invoice No :" + h.invoice);
        w.control(EscP::Condensed).endLine();
    }

    const auto rule = [&w] {
        w.at(9, QString(115, QLatin1Char('-'))).endLine();
    };
    style3Heading(w);
    RunningSums sums;
    cutItemNames(job.db, job.workstationKey, job.rows, 30);
    for (PrintBufferRow& row : job.rows) {
        w.at(9, "|").rightTo(15, row.stock).at(19, row.bonus).at(23, "|");
        w.at(25, row.itemName.toUpper()).at(57, row.batch).at(64, "|").rightTo(75, row.tp);
        w.at(77, "|");
        if (!row.disc.trimmed().isEmpty())
            w.at(84 - int(row.disc.size()), row.disc + "%");
        w.rightTo(95, row.discValue).at(96, "|").rightTo(106, row.stax).rightTo(122, row.net);
        w.text(" |").endLine();
        sums.add(row);
    }
    rule();
    w.at(9, "|Invoice Total:");
    if (!job.viewer)
        w.number(double(job.rows.size()));
    w.at(64, "|");
    w.rightTo(95, moneyText(sums.discount)).at(96, "|").at(102, moneyText(sums.salesTax));
    w.at(122 - int(request.totalText.size()), keptTotalText(request)).text(" |").endLine();
    rule();
    totalLine(w, BlockShape{63, 13, 0, 0}, request);
    if (balanceBlockDue(job.ticks, request))
        balanceBlock(w, BlockShape{63, 13, 58, 10}, request);
    if (warrantyDue(job.ticks)) {
        lineFeedLines(w, 1);
        warrantyBlock(w, h, false);
    }
    feedAfterBill(w, job.globals.feedLinesAfterBill);
}

void emptyLines(TextWriter& w, int count)
{
    for (int i = 0; i < count; ++i)
        w.endLine();
}

// Style 4: the printed cash memo, 20 rows to a page.
void writeStyle4(TextWriter& w, InvoiceTextJob& job)
{
    constexpr int kRowsPerPage = 20;
    const InvoiceTextHeader& h = job.header;
    const InvoicePrintRequest& request = job.request;
    const int rowCount = int(job.rows.size());
    const int pages = (rowCount + kRowsPerPage - 1) / kRowsPerPage;
    int page = 1;
    // The first page resets condensed print before each business line, a page break only once.
    const auto businessLines = [&](bool resets) {
        for (int slot : {1, 3, 4}) {
            if (resets)
                w.control(EscP::CondensedOff);
            w.at(6, h.slot[size_t(slot)]);
            if (slot == 4)
                w.control(EscP::LineFeed);
            w.endLine();
        }
    };
    // The viewer shows its name and address as they are, and its number as text.
    const auto shown = [&job](const QString& text) {
        return job.viewer ? text : text.trimmed();
    };
    const auto customerLines = [&] {
        w.at(10, QString::number(request.accountNo()) + "/ " + shown(request.customerName));
        w.endLine();
        w.at(10, shown(h.address)).at(52, QStringLiteral("Page : %1 / %2").arg(page).arg(pages));
        w.endLine();
        if (job.viewer)
            w.at(52, h.invoice).endLine();
        else
            w.at(52, QString()).number(request.invNo).endLine();
        w.at(52, h.date).control(EscP::Condensed).endLine();
    };
    // The form has no title of its own: a return names itself on the line under the date.
    const auto returnTitleLine = [&] {
        if (request.isReturn)
            w.at(52, saleReturnTitle());
        w.endLine();
    };

    reverseFeed(w, reverseFeedLines(job, 4));
    businessLines(true);
    w.control(EscP::CondensedOff).endLine();
    customerLines();
    returnTitleLine();
    emptyLines(w, 2);
    int linesLeft = kRowsPerPage;
    RunningSums sums;
    cutItemNames(job.db, job.workstationKey, job.rows, 30);
    for (int i = 0; i < rowCount; ++i) {
        PrintBufferRow& row = job.rows[size_t(i)];
        w.text(row.itemName).rightTo(38, row.stock).rightTo(53, row.tp);
        w.rightTo(68, moneyText(Val(row.tp) * Val(row.stock))).rightTo(97, row.disc);
        w.rightTo(104, row.bonus).rightTo(118, row.stax).rightTo(137, moneyText(Val(row.net)));
        w.endLine();
        --linesLeft;
        sums.add(row);
        if ((i + 1) % kRowsPerPage == 0 && i + 1 < rowCount) {
            emptyLines(w, 15);
            ++page;
            w.control(EscP::CondensedOff).endLine();
            businessLines(job.viewer);
            customerLines();
            returnTitleLine();
            emptyLines(w, 1);
            linesLeft = kRowsPerPage;
        }
    }
    const auto cents = [](double value) {
        return roundToCents(value);
    };
    if (job.viewer) {
        emptyLines(w, 1);
        w.control(EscP::CondensedOff).endLine();
        w.rightTo(80, moneyText(cents(sums.gross))).endLine();
        w.rightTo(80, moneyText(cents(sums.discount))).endLine();
    } else {
        emptyLines(w, linesLeft + 2);
        w.control(EscP::CondensedOff).endLine();
        w.at(74, QString()).number(cents(sums.gross)).endLine();
        w.rightTo(78, moneyText(cents(sums.discount))).endLine();
    }
    const int totalColumn = job.viewer ? 80 : 78;
    w.endLine();
    w.rightTo(totalColumn, keptTotalText(request)).endLine();
    emptyLines(w, 2);
    w.rightTo(totalColumn, keptTotalText(request)).endLine();
    emptyLines(w, 10);
}

// Style 5: large print, in pages unless "Full Page" is ticked.
void writeStyle5(TextWriter& w, InvoiceTextJob& job)
{
    const InvoiceTextHeader& h = job.header;
    const InvoicePrintRequest& request = job.request;
    const int rowCount = int(job.rows.size());
    const bool fullPage = job.ticks.isTicked(QStringLiteral("mnuFullpage"));
    int budget = rowCount < 34 ? 33 : 39;
    int page = 1;
    reverseFeed(w, reverseFeedLines(job, 5));
    if (reverseFeedLines(job, 5) > 3)
        budget += reverseFeedLines(job, 5) - 3;
    style5Top(w, titleOf(job), h.slot, headingsDue(job), boldFontsOn(job.db));
    if (job.viewer) {
        accountPartyLines(w, viewerParty(job), 1, 53, h.salesman);
    } else {
        windowPartyLines(w, job);
    }
    style5Heading(w);
    RunningSums sums;
    cutItemNames(job.db, job.workstationKey, job.rows, job.viewer ? 30 : 20);
    for (int i = 0; i < rowCount; ++i) {
        PrintBufferRow& row = job.rows[size_t(i)];
        memoDetailLine(w, row, MemoLineShape{10, 5, 8, job.viewer ? ' ' : '-'},
                       discountText(job.ticks, row));
        sums.add(row);
        if (fullPage || --budget > 0)
            continue;
        style5PageBreak(w, h.invoice, ++page);
        budget = rowCount - (i + 1) > 63 ? 64 : 60;
    }
    w.fill(80, '=').endLine();
    const QString count = QString::number(rowCount);
    memoTotalsLine(w, QStringLiteral("INVOICE TOTAL Items : "), count, moneyText(sums.salesTax),
                   moneyText(sums.discount), keptTotalText(request), job.viewer ? 36 : 34,
                   job.viewer ? 12 : 14);
    w.fill(80, '-').control(EscP::Condensed).endLine();
    totalLine(w, BlockShape{75, 15, 0, 0}, request);
    if (!job.viewer && job.ticks.isTicked(QStringLiteral("Prp")) && request.accountNo() > 3) {
        if (!fullPage)
            budget -= 4;
        balanceBlock(w, BlockShape{75, 15, 62, 12}, request);
    }
    if (warrantyDue(job.ticks)) {
        if (!fullPage)
            budget -= 14;
        lineFeedLines(w, job.viewer ? 1 : 2, 2);
        warrantyBlock(w, h, true);
    }
    if (fullPage) {
        w.control(EscP::CondensedOff).endLine();
        emptyLines(w, budget + 21);
    } else {
        feedAfterBill(w, job.globals.feedLinesAfterBill);
    }
}

} // namespace

QString textStylePort(int style, int dotMatrixPort)
{
    if (style == 1 || style == 3 || dotMatrixPort != 1)
        return QStringLiteral("LPT3");
    return QStringLiteral("LPT1");
}

bool writeTextStyle(int style, TextWriter& w, InvoiceTextJob& job)
{
    switch (style) {
    case 0:
        writeStyle0(w, job);
        return true;
    case 1:
        writeStyle1(w, job);
        return true;
    case 2:
        writeStyle2(w, job);
        return true;
    case 3:
        writeStyle3(w, job);
        return true;
    case 4:
        writeStyle4(w, job);
        return true;
    case 5:
        writeStyle5(w, job);
        return true;
    default:
        return false;
    }
}

} // namespace vz::printing
