// The reprint's text styles 0 to 5 on the dot-matrix port. They share the window styles'
// writer, control bytes, detail lines and warranty blocks; their other lines are their own.

#include "printing/PrintRemoteStyles.h"

#include "data/InvoiceLedger.h"
#include "data/Money.h"
#include "data/OptionTicks.h"
#include "data/RunGlobals.h"
#include "printing/DocumentSteps.h"
#include "printing/InvoiceTextBlocks.h"
#include "printing/PartyLines.h"
#include "printing/TextFields.h"
#include "printing/TextWriter.h"
#include "report/Formatter.h"

namespace vz::printing {

std::vector<PrintBufferRow> remoteRows(const RemoteInvoice& invoice, int nameLength)
{
    std::vector<PrintBufferRow> rows;
    rows.reserve(invoice.lines.size());
    for (const RemoteLine& l : invoice.lines) {
        PrintBufferRow row = printedFigures(
            {l.qty, l.bonus.value_or(0), l.tp, l.disc.value_or(0), l.stax, l.net, 0});
        row.itemCode = l.code;
        row.itemName = nameLength > 0 ? l.name.left(nameLength) : l.name;
        row.batch = l.batch;
        rows.push_back(row);
    }
    return rows;
}

double remoteNet(const RemoteInvoice& invoice)
{
    double net = 0;
    for (const RemoteLine& l : invoice.lines)
        net += l.net;
    return roundToCents(net);
}

QString remoteTotalText(const RemoteInvoice& invoice)
{
    return keptInvoiceTotalText(isReturnNumber(invoice.number), remoteNet(invoice));
}

QString remoteDate(const RemoteInvoice& invoice)
{
    return Formatter::formatDate(invoice.date, QStringLiteral("dd-mm-yyyy"));
}

namespace {

InvoiceTextHeader slotsOf(const RemoteInvoice& inv)
{
    InvoiceTextHeader header;
    header.slot = inv.slot;
    return header;
}

PartyTexts remoteParty(const RemoteJob& job)
{
    const RemoteInvoice& inv = job.invoice;
    return {QString::number(inv.account), inv.name,    inv.address, remoteDate(inv), job.time,
            QString::number(inv.number),  inv.salesman};
}

bool headings(const RemoteJob& job)
{
    return job.ticks.isTicked(QStringLiteral("Cmpprt"));
}

QString titleOf(const RemoteJob& job)
{
    return invoiceTitle(isReturnNumber(job.invoice.number));
}

void style0(TextWriter& w, const RemoteJob& job)
{
    const RemoteInvoice& inv = job.invoice;
    style0Top(w, titleOf(job), inv.slot, headings(job), remoteParty(job));
    style0Heading(w);
    // The lines and their totals print as the viewer's style 0 prints them.
    RunningSums sums;
    int i = 0;
    for (const PrintBufferRow& row : remoteRows(inv, 30)) {
        style0DetailLine(w, ++i, row);
        sums.add(row);
    }
    // The net column's total is what the invoice charged, as its "Invoice Total" says.
    const QString net = remoteTotalText(inv);
    w.fill(135, '-').endLine();
    w.fill(85, ' ').text(moneyText(sums.gross)).rightTo(102, moneyText(sums.discount));
    w.at(111, moneyText(sums.salesTax)).rightTo(134, net).endLine();
    w.fill(135, '-').endLine();
    w.fill(75, ' ').control(EscP::DoubleWidth).text("Invoice Total : ");
    w.fill(13 - int(net.size()), ' ').text(net).control(EscP::Condensed);
    w.endLine();
    if (warrantyDue(job.ticks)) {
        lineFeedLines(w, 1, 2);
        warrantyBlock(w, slotsOf(inv), true);
    }
}

void style1(TextWriter& w, const RemoteJob& job)
{
    const RemoteInvoice& inv = job.invoice;
    w.control(EscP::Condensed).endLine();
    w.fill(20, ' ').control(EscP::CondensedOff).control(EscP::DoubleWidth).text(titleOf(job));
    w.control(EscP::Condensed).control(EscP::LineFeed).endLine();
    if (headings(job)) {
        w.control(EscP::Condensed).text(inv.slot[1]).endLine();
        w.text(inv.slot[3]).endLine();
        w.text(inv.slot[4]).control(EscP::LineFeed).endLine();
    }
    labelledPartyLines(w, remoteParty(job), QStringLiteral("  "), 46);
    w.fill(66, '-').endLine();
    w.text("ITEM NAME").at(21, "QTY").at(27, "BONS").at(34, "TRADE").at(44, "STAX");
    w.at(50, "DISC").at(58, "NET AMOUNT").endLine();
    w.fill(66, '-').endLine();
    RunningSums sums;
    for (const PrintBufferRow& row : remoteRows(inv, 30)) {
        style1DetailLine(w, row, 22);
        sums.add(row);
    }
    const QString net = remoteTotalText(inv);
    w.fill(66, '-').endLine();
    w.text("Totals :").number(double(inv.lines.size())).rightTo(39, moneyText(sums.gross));
    w.rightTo(54, moneyText(sums.discount)).rightTo(66, net).endLine();
    w.fill(66, '-').endLine();
    if (warrantyDue(job.ticks)) {
        lineFeedLines(w, 1);
        shortWarrantyBlock(w, slotsOf(inv));
    }
}

void style2(TextWriter& w, const RemoteJob& job)
{
    const RemoteInvoice& inv = job.invoice;
    w.fill(35, ' ').control(EscP::Condensed).control(EscP::DoubleWidth).text(titleOf(job));
    w.control(EscP::CondensedOff).control(EscP::LineFeed).endLine();
    if (headings(job)) {
        w.control(EscP::Condensed).control(EscP::DoubleWidth).text(inv.slot[1]).endLine();
        w.control(EscP::CondensedOff).text(inv.slot[3]).endLine();
        w.control(EscP::CondensedOff).text(inv.slot[4]).control(EscP::LineFeed).endLine();
    }
    labelledPartyLines(w, remoteParty(job), QStringLiteral(" "), 58);
    w.fill(78, '-').endLine();
    w.text("QTY   Bonus   Item Name                     Sale.TP    Disc   STax  Net Amount");
    w.endLine();
    w.fill(78, '-').endLine();
    RunningSums sums;
    for (const PrintBufferRow& row : remoteRows(inv, 0)) {
        style2DetailLine(w, row, row.disc);
        sums.add(row);
    }
    const QString net = remoteTotalText(inv);
    w.fill(78, '=').endLine();
    w.text("INVOICE TOTAL :\tItems : " + QString::number(inv.lines.size()));
    w.rightTo(60, moneyText(sums.discount)).rightTo(67, moneyText(sums.salesTax));
    w.rightTo(78, net).endLine();
    w.at(48, QString(31, QLatin1Char('='))).endLine();
    w.text("\t\t\t                       FINAL AMOUNT :   RS. " + net);
    w.endLine();
    w.endLine().endLine();
    if (warrantyDue(job.ticks)) {
        lineFeedLines(w, 2);
        lineFeedLines(w, 1, 2);
        warrantyBlock(w, slotsOf(inv), true);
    }
}

void style3(TextWriter& w, const RemoteJob& job)
{
    const RemoteInvoice& inv = job.invoice;
    style3Top(w, titleOf(job), inv.slot, headings(job), inv.name);
    accountPartyLines(w, remoteParty(job), 9, 96, QStringLiteral("----"));
    w.at(9, "Salesman : " + inv.salesman).endLine();
    const auto rule = [&w] {
        w.at(9, QString(115, QLatin1Char('-'))).endLine();
    };
    style3Heading(w);
    RunningSums sums;
    for (const PrintBufferRow& row : remoteRows(inv, 30)) {
        style3DetailLine(w, row);
        sums.add(row);
    }
    const QString net = remoteTotalText(inv);
    rule();
    w.at(9, "|Invoice Total:").at(64, "|").rightTo(95, moneyText(sums.discount)).at(96, "|");
    w.at(102, moneyText(sums.salesTax)).rightTo(122, net).text(" |").endLine();
    rule();
    w.fill(63, ' ').control(EscP::DoubleWidth).text("Invoice Total : ").fill(9, ' ');
    w.text(net).control(EscP::Condensed).endLine();
    if (warrantyDue(job.ticks)) {
        lineFeedLines(w, 1);
        warrantyBlock(w, slotsOf(inv), false);
    }
}

void style4(TextWriter& w, const RemoteJob& job)
{
    const RemoteInvoice& inv = job.invoice;
    w.control(EscP::CondensedOff).endLine();
    w.fill(30, ' ').control(EscP::CondensedOff).control(EscP::DoubleWidth).text(titleOf(job));
    w.control(EscP::LineFeed).endLine();
    if (headings(job)) {
        w.control(EscP::DoubleWidth).text(inv.slot[1]).endLine();
        w.control(EscP::CondensedOff).text(inv.slot[3]).endLine();
        w.control(EscP::CondensedOff).text(inv.slot[4]).control(EscP::LineFeed).endLine();
    }
    accountPartyLines(w, remoteParty(job), 1, 53, QStringLiteral("----"));
    w.text("Salesman : " + inv.salesman).endLine();
    w.fill(78, '-').endLine();
    w.text("QTY  BON   ITEM NAME            BATCH   T.PRICE    STAX      DISC      AMOUNT");
    w.endLine();
    w.fill(78, '-').endLine();
    RunningSums sums;
    for (const PrintBufferRow& row : remoteRows(inv, 20)) {
        memoDetailLine(w, row, MemoLineShape{9, 4, 6, ' '}, discountText(job.ticks, row));
        sums.add(row);
    }
    const QString net = remoteTotalText(inv);
    w.fill(78, '=').endLine();
    memoTotalsLine(w, QStringLiteral("INVOICE TOTAL Items : "), QString::number(inv.lines.size()),
                   moneyText(sums.salesTax), moneyText(sums.discount), net, 31, 14);
    w.fill(80, '-').control(EscP::Condensed).endLine();
    w.text("Invoice Total : ").at(74, net).control(EscP::Condensed).endLine();
    if (warrantyDue(job.ticks)) {
        lineFeedLines(w, 2, 2);
        warrantyBlock(w, slotsOf(inv), true);
    }
}

void style5(TextWriter& w, const RemoteJob& job)
{
    const RemoteInvoice& inv = job.invoice;
    const int count = int(inv.lines.size());
    const bool fullPage = job.ticks.isTicked(QStringLiteral("mnuFullpage"));
    int budget = count > 33 ? 39 : 33;
    int page = 1;
    style5Top(w, titleOf(job), inv.slot, headings(job), job.boldFonts);
    accountPartyLines(w, remoteParty(job), 1, 53, QStringLiteral("----"));
    w.text("Salesman : " + inv.salesman).endLine();
    style5Heading(w);
    RunningSums sums;
    const std::vector<PrintBufferRow> rows = remoteRows(inv, 20);
    for (int i = 0; i < count; ++i) {
        const PrintBufferRow& row = rows[size_t(i)];
        memoDetailLine(w, row, MemoLineShape{10, 5, 8, ' '}, discountText(job.ticks, row));
        sums.add(row);
        if (!fullPage || --budget > 0)
            continue;
        style5PageBreak(w, QString::number(inv.number), ++page);
        budget = count - (i + 1) > 63 ? 64 : 60;
    }
    const QString net = remoteTotalText(inv);
    w.fill(80, '=').endLine();
    memoTotalsLine(w, QStringLiteral("INVOICE TOTAL Items : "), QString::number(count),
                   moneyText(sums.salesTax), moneyText(sums.discount), net, 36, 12);
    w.fill(80, '-').control(EscP::Condensed).endLine();
    w.fill(70, ' ').control(EscP::DoubleWidth).text("Invoice Total : ").fill(11, ' ');
    w.text(net).control(EscP::Condensed).endLine();
    if (warrantyDue(job.ticks)) {
        if (fullPage)
            budget -= 14;
        lineFeedLines(w, 1, 2);
        warrantyBlock(w, slotsOf(inv), true);
    }
    if (fullPage && budget > 0) {
        w.control(EscP::CondensedOff).endLine();
        for (int k = 0; k < budget + 21; ++k)
            w.endLine();
    }
}

} // namespace

bool writeRemoteStyle(int style, TextWriter& w, const RemoteJob& job)
{
    switch (style) {
    case 0:
        style0(w, job);
        break;
    case 1:
        style1(w, job);
        break;
    case 2:
        style2(w, job);
        break;
    case 3:
        style3(w, job);
        break;
    case 4:
        style4(w, job);
        break;
    case 5:
        style5(w, job);
        break;
    default:
        return false;
    }
    // Style 5 on full pages has filled its page instead.
    if (style != 5 || !job.ticks.isTicked(QStringLiteral("mnuFullpage")))
        feedAfterBill(w, job.globals.feedLinesAfterBill);
    return true;
}

} // namespace vz::printing
