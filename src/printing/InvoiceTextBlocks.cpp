#include "printing/InvoiceTextBlocks.h"

#include "data/InvoiceLedger.h"
#include "data/Money.h"
#include "data/OptionTicks.h"
#include "data/RunGlobals.h"
#include "data/TextNumber.h"
#include "printing/TextFields.h"
#include "printing/TextWriter.h"
#include "report/Formatter.h"

namespace vz::printing {

void RunningSums::add(const PrintBufferRow& row)
{
    const double stock = Val(row.stock);
    // The discount column as the rows print it, to the paisa.
    discount = roundToCents(discount + Val(row.discValue));
    salesTax += (stock + Val(row.bonus)) * Val(row.stax);
    gross += Val(row.gross);
    priceGross += Val(row.tp) * stock;
}

void lineFeedLines(TextWriter& w, int count, int feeds)
{
    for (int i = 0; i < count; ++i)
        w.control(QByteArray(feeds, EscP::LineFeed)).endLine();
}

QString discountText(const OptionTicks& ticks, const PrintBufferRow& row)
{
    return ticks.isTicked(QStringLiteral("DPer")) ? row.disc : row.discValue;
}

QString moneyText(double value)
{
    return Formatter::money(value);
}

QString keptTotalText(const InvoicePrintRequest& request)
{
    return keptInvoiceTotalText(request.isReturn, request.total());
}

int reverseFeedLines(const InvoiceTextJob& job, int style)
{
    if (job.viewer && (!job.singlePrint || style == 1 || style == 3))
        return 0;
    return job.globals.reverseFeedLines;
}

void reverseFeed(TextWriter& w, int lines)
{
    for (int i = 0; i < lines; ++i)
        w.control(EscP::reverseFeed(30));
}

void feedAfterBill(TextWriter& w, int lines)
{
    lineFeedLines(w, lines);
}

void totalLine(TextWriter& w, const BlockShape& shape, const InvoicePrintRequest& request)
{
    wholeTotalLine(w, shape.indent, QStringLiteral("Invoice Total : "), shape.width,
                   request.totalText, keptTotalText(request));
}

void wholeTotalLine(TextWriter& w, int indent, const QString& label, int width,
                    const QString& shownTotal, const QString& printedTotal)
{
    w.fill(indent, ' ').control(EscP::DoubleWidth).text(label);
    w.fill(width - int(shownTotal.size()), ' ');
    w.text(printedTotal).control(EscP::Condensed).endLine();
}

void memoDetailLine(TextWriter& w, const PrintBufferRow& row, const MemoLineShape& shape,
                    const QString& discount)
{
    if (!row.bonus.trimmed().isEmpty())
        w.text(filled(row.stock, 5, shape.filler) +
               filled(row.bonus, shape.bonusWidth, shape.filler));
    else
        w.text(filled(row.stock, shape.stockWidth, shape.filler));
    w.text("| " + filled(row.itemName.toUpper(), 20, ' ')).at(34, row.batch);
    w.at(40, "|" + padded(row.tp, 8) + " |" + padded(row.stax, shape.staxWidth) + " |" +
                 padded(discount, 8) + " |" + padded(row.net, 10));
    w.endLine();
}

void memoTotalsLine(TextWriter& w, const QString& label, const QString& count, const QString& tax,
                    const QString& discount, const QString& total, int taxField, int totalWidth)
{
    w.text(label + count + padded(tax, taxField - int(count.size())) + padded(discount, 10) +
           padded(total, totalWidth));
    w.endLine();
}

bool balanceBlockDue(const OptionTicks& ticks, const InvoicePrintRequest& request)
{
    return ticks.isTicked(QStringLiteral("Prp")) && balanceToShow(request);
}

bool balanceToShow(const InvoicePrintRequest& request)
{
    // Cash paid out on a return stands below zero and shows as well.
    return request.balance.before != 0 || request.balance.received != 0;
}

void balanceBlock(TextWriter& w, const BlockShape& shape, const InvoicePrintRequest& request)
{
    const auto amountLine = [&](const QString& caption, double value) {
        const QString amount = moneyText(value);
        w.fill(shape.indent, ' ').control(EscP::DoubleWidth).text(caption);
        w.fill(shape.width - int(amount.size()), ' ').text(amount).control(EscP::Condensed);
        w.endLine();
    };
    amountLine(QStringLiteral("Prev Balance  : "), request.balance.before);
    amountLine(QStringLiteral("Received Cash : "), request.balance.received);
    w.fill(shape.indent, ' ').fill(shape.rule, '=').endLine();
    // The balance to the paisa, its last digit where the whole-unit form ended.
    const QString net = moneyText(request.balance.after);
    w.fill(shape.indent, ' ').control(EscP::DoubleWidth).text(QStringLiteral("Net Balance   : "));
    w.fill(shape.netWidth + 3 - int(net.size()), ' ').text(net).endLine();
}

bool warrantyDue(const OptionTicks& ticks)
{
    return ticks.isTicked(QStringLiteral("WarPrint")) ||
           ticks.isTicked(QStringLiteral("WarPrint2"));
}

void warrantyBlock(TextWriter& w, const InvoiceTextHeader& header, bool formFeed)
{
    w.zone().control(EscP::Condensed).control(EscP::DoubleWidth);
    w.text(QStringLiteral(" WARRANTY :- ")).control(EscP::Condensed).endLine();
    w.control(EscP::LineFeed).endLine();
    for (int slot : {5, 6, 7, 9})
        w.zone().text(header.slot[size_t(slot)]).endLine();
    w.control(EscP::LineFeed).endLine();
    w.zone().text(header.slot[8]).control(EscP::LineFeed).endLine();
    w.zone().text(QStringLiteral("FOR ") + header.slot[1]).control(EscP::LineFeed).endLine();
    w.zone()
        .text(QStringLiteral("SIGNATURE :-  _______________________________________"))
        .endLine();
    if (formFeed)
        w.control(EscP::FormFeed).endLine();
}

void shortWarrantyBlock(TextWriter& w, const InvoiceTextHeader& header)
{
    w.control(EscP::Condensed).control(EscP::DoubleWidth).text(QStringLiteral(" WARRANTY :- "));
    w.control(EscP::Condensed).endLine();
    lineFeedLines(w, 1);
    for (int slot : {5, 6, 7})
        w.text(header.slot[size_t(slot)]).endLine();
    lineFeedLines(w, 1);
    w.text(header.slot[8]).control(EscP::LineFeed).endLine();
    w.text(QStringLiteral("FOR ") + header.slot[1]).control(EscP::LineFeed).endLine();
    w.text(QStringLiteral("SIGNATURE :-  _______________________________________")).endLine();
}

} // namespace vz::printing
