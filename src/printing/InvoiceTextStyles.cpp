// The invoice text styles written on the dot-matrix port.

#include "printing/InvoiceTextStyles.h"

#include "data/OptionTicks.h"
#include "data/RunGlobals.h"
#include "data/TextNumber.h"
#include "printing/TextWriter.h"

#include <cmath>

namespace vz::printing {

namespace {

// The gross of style 0: a whole number, halves to even, with two decimals and no leading zero.
QString evenWholeGross(float gross)
{
    const double whole = std::nearbyint(double(gross));
    return whole == 0 ? QStringLiteral(".00") : QString::number(whole, 'f', 0) + ".00";
}

// Style 0: small condensed print, thirteen columns.
void writeStyle0(TextWriter& w, InvoiceTextJob& job)
{
    const InvoiceTextHeader& h = job.header;
    const InvoicePrintRequest& request = job.request;
    reverseFeed(w, job.globals.reverseFeedLines);
    w.control(EscP::CondensedOff).endLine();
    w.fill(40, ' ').control(EscP::Condensed).control(EscP::DoubleWidth).text("INVOICE");
    w.control(EscP::Condensed).control(EscP::LineFeed).endLine();
    if (job.ticks.isTicked(QStringLiteral("Cmpprt"))) {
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

    const auto rule = [&w] {
        w.fill(135, '-').endLine();
    };
    rule();
    w.text("S#").at(8, "CODE").at(18, " QTY").at(25, "BON").at(31, "PRODUCT NAME");
    w.at(65, "Batch ").at(77, "TRADE").at(89, "GROSS").at(99, "DISC").at(111, "S.TAX");
    w.at(125, "NET AMOUNT").endLine();
    rule();

    RunningSums sums;
    int serial = 0;
    for (PrintBufferRow& row : job.rows) {
        cutItemName(job.db, job.workstationKey, row, 30);
        w.number(++serial).at(8, row.itemCode).rightTo(19, row.stock).at(26, row.bonus);
        w.at(31, row.itemName.toUpper()).at(65, row.batch).rightTo(82, row.tp);
        w.rightTo(93, row.gross).at(102 - int(row.disc.size()), row.disc + "%");
        w.rightTo(115, row.stax).rightTo(134, row.net).endLine();
        sums.add(row);
    }
    rule();
    w.text("Invoice Total : " + QString::number(job.rows.size())).fill(68, ' ');
    w.text(evenWholeGross(sums.gross)).rightTo(102, moneyText(sums.discount));
    w.at(111, moneyText(sums.salesTax));
    w.at(134 - int(request.totalText.size()), moneyText(request.total())).endLine();
    rule();

    const BlockShape shape{75, 13, 58, 10};
    totalLine(w, shape, request);
    if (balanceBlockDue(job.ticks, request))
        balanceBlock(w, shape, request);
    if (warrantyDue(job.ticks)) {
        w.control(EscP::LineFeed).endLine();
        warrantyBlock(w, h, false);
    }
    feedAfterBill(w, job.globals.feedLinesAfterBill);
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
    default:
        return false;
    }
}

} // namespace vz::printing
