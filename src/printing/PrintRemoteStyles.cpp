// The reprint's text styles 0 to 5 on the dot-matrix port. They share the window styles'
// writer, control bytes and warranty blocks; their lines are their own.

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

#include <cmath>

namespace vz::printing {

void RemoteTotals::add(const RemoteLine& line)
{
    // The gross and the discount amount of a line as its row prints them, to the paisa, so that
    // their totals add the rows as printed.
    discount += roundToCents(lineDiscount(line));
    // Tax is counted on the bonus units too, unlike gross and discount: 10 sold and 2 bonus at 1.5
    // each add 18.
    tax += (line.qty + line.bonus.value_or(0)) * line.stax;
    // The net is the stored one, not worked out again from quantity, price, discount and tax.
    net += line.net;
    gross += roundToCents(line.qty * line.tp);
}

// Works on a copy, so the running totals stay unrounded and rows can still be added afterwards.
RemoteTotals RemoteTotals::rounded(int style) const
{
    RemoteTotals t = *this;
    t.gross = roundToCents(gross);
    t.discount = roundToCents(discount);
    // Whole numbers as the printouts round them: halves to even, from the cents. Style 3 prints
    // each line's discount amount, and its total adds them to the paisa.
    if (style == 0 || style == 1)
        t.discount = std::nearbyint(t.discount);
    // Rounding to cents first removes the noise of the summing: 12.5000001 becomes 12.50 and then
    // 12, where rounding it directly would give 13. In the other styles the tax stays as summed
    // and is shaped only when it is printed as text.
    if (style == 0 || style == 1 || style == 3)
        t.tax = std::nearbyint(roundToCents(tax));
    t.net = roundToCents(net);
    return t;
}

// 10 pieces at 25 with 4 percent give 10 * 25 * 4 / 100 = 10. Bonus units earn no discount, and an
// absent percent counts as 0. The result is not rounded here; `add` does that for each line.
double lineDiscount(const RemoteLine& line)
{
    return line.qty * line.tp * line.disc.value_or(0) / 100.0;
}

// Fifteen significant digits hide binary noise, so 0.1 + 0.2 becomes "0.3", and trailing zeros are
// not printed. Use moneyText where an amount must show its decimals.
QString joined(double value)
{
    return QString::number(value, 'g', 15);
}

// For 10 pieces at 25 with 4 percent this gives "4" when DPer is ticked and the amount 10 as money
// otherwise. A line without a discount is blank in the first case, but prints a zero amount in the
// second.
QString remoteDiscount(const OptionTicks& ticks, const RemoteLine& line)
{
    if (ticks.isTicked(QStringLiteral("DPer")))
        return line.disc ? joined(*line.disc) : QString();
    return moneyText(lineDiscount(line));
}

QString remoteTotalText(const RemoteInvoice& invoice, double net)
{
    return keptInvoiceTotalText(isReturnNumber(invoice.number), net);
}

QString remoteDate(const RemoteInvoice& invoice)
{
    return Formatter::formatDate(invoice.date, QStringLiteral("dd-mm-yyyy"));
}

namespace {

// Measures the text the writer itself makes of a number, not that of `joined`, because the callers
// place items written with `number`.
int numberLength(double value)
{
    return int(TextWriter::numberText(value).size());
}

// A number item whose last digit stands at `column`.
void numberTo(TextWriter& w, int column, double value)
{
    // The empty text only moves the writer to the starting column. A number of 3 characters meant
    // to end at 19 starts from 19 - 3 = 16.
    w.at(column - numberLength(value), QString()).number(value);
}

void optionalNumber(TextWriter& w, const std::optional<double>& value)
{
    // An absent value writes nothing and leaves the writer where the caller put it, whereas a
    // stored 0 is printed.
    if (value)
        w.number(*value);
}

// The warranty blocks take a whole header, but a reprint has only the slot texts to give; the
// other members keep their defaults.
InvoiceTextHeader slotsOf(const RemoteInvoice& inv)
{
    InvoiceTextHeader header;
    header.slot = inv.slot;
    return header;
}

PartyTexts remoteParty(const RemoteJob& job)
{
    const RemoteInvoice& inv = job.invoice;
    // The texts are matched by position, so this order has to follow the members of PartyTexts.
    // Swapping two of them would still compile, as they are all strings.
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

// The net total where styles 1 and 2 print it as a number item, between blanks: what the
// invoice charged, as its "Invoice Total" says.
QString netItem(const RemoteInvoice& inv, const RemoteTotals& t)
{
    return QLatin1Char(' ') + remoteTotalText(inv, t.net) + QLatin1Char(' ');
}

// The right part of a row of styles 4 and 5: price, tax, discount and net in fields.
QString rowTail(const RemoteJob& job, const RemoteLine& l, int staxWidth)
{
    // The fields add up to 33 characters plus the tax width. From column 40, style 4 with width 6
    // takes 39 and ends at 78; style 5 with width 8 takes 41 and ends at 80. Those are the lengths
    // of their ruled lines.
    return "|" + padded(joined(l.tp), 8) + " |" + padded(joined(l.stax), staxWidth) + " |" +
           padded(remoteDiscount(job.ticks, l), 8) + " |" + padded(joined(l.net), 10);
}

// "INVOICE TOTAL Items : " with tax, discount and net in fields, as styles 4 and 5 end.
QString itemsTotal(const RemoteInvoice& inv, const RemoteTotals& t, int taxField, int netField)
{
    const QString lines = QString::number(inv.lines.size());
    // The tax field shrinks by the digits of the item count, so the amounts do not shift: with a
    // field of 31, 5 items leave 30 and 12 items leave 29.
    return "INVOICE TOTAL Items : " + lines +
           padded(moneyText(t.tax), taxField - int(lines.size())) +
           padded(moneyText(t.discount), 10) + padded(remoteTotalText(inv, t.net), netField);
}

void style0(TextWriter& w, const RemoteJob& job)
{
    const RemoteInvoice& inv = job.invoice;
    style0Top(w, titleOf(job), inv.slot, headings(job), remoteParty(job));
    style0Heading(w);
    RemoteTotals totals;
    int i = 0;
    for (const RemoteLine& l : inv.lines) {
        w.number(++i).at(8, l.code);
        numberTo(w, 19, l.qty);
        // Moves to the bonus column even when there is no bonus; the name is then placed by its
        // own column, so the row keeps its shape.
        w.at(26, QString());
        optionalNumber(w, l.bonus);
        // The amounts print to the paisa, as the window's and the viewer's styles print them.
        w.at(31, l.name.left(30).toUpper()).at(65, l.batch).rightTo(82, moneyText(l.tp));
        w.rightTo(93, moneyText(l.qty * l.tp));
        const QString disc = l.disc ? joined(*l.disc) : QString();
        // Starts the percent by its length so that the sign stands at column 102: "10" starts at
        // 100. The discount total below ends at the same column.
        w.at(102 - int(disc.size()), disc + "%");
        w.rightTo(115, moneyText(l.stax)).rightTo(134, moneyText(l.net));
        w.endLine();
        totals.add(l);
    }
    const RemoteTotals t = totals.rounded(0);
    // The net column's total is what the invoice charged, as its "Invoice Total" says.
    const QString net = remoteTotalText(inv, t.net);
    w.fill(135, '-').endLine();
    w.fill(85, ' ').text(moneyText(t.gross)).rightTo(102, moneyText(t.discount));
    w.at(111, moneyText(t.tax)).rightTo(134, net).endLine();
    w.fill(135, '-').endLine();
    w.fill(75, ' ').control(EscP::DoubleWidth).text("Invoice Total : ");
    // Blanks bring the total to 13 characters, so its right edge does not depend on its size: a
    // text of 4 characters gets 9 blanks before it. This happens while double width is on, so each
    // blank is a wide one.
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
    RemoteTotals totals;
    for (const RemoteLine& l : inv.lines) {
        w.text(l.name.left(30));
        numberTo(w, 22, l.qty);
        // The bonus starts at column 28, under "BONS".
        w.at(28, QString());
        optionalNumber(w, l.bonus);
        numberTo(w, 39, l.tp);
        numberTo(w, 48, l.stax);
        // An absent discount prints as 0 here, because this style has no blank form for the
        // column.
        numberTo(w, 54, l.disc.value_or(0));
        numberTo(w, 66, l.net);
        w.endLine();
        totals.add(l);
    }
    const RemoteTotals t = totals.rounded(1);
    w.fill(66, '-').endLine();
    // The gross ends at 39 and the discount at 54, the columns where the rows end their price and
    // discount. The tax is printed per line but not totalled in this style.
    w.text("Totals :").number(double(inv.lines.size())).rightTo(39, moneyText(t.gross));
    w.rightTo(54, moneyText(t.discount)).at(62, netItem(inv, t)).endLine();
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
    RemoteTotals totals;
    for (const RemoteLine& l : inv.lines) {
        const QString qty = joined(l.qty);
        // A stored bonus of 0 is treated like an absent one here, while the other styles go by
        // whether it is stored. Either way the dashes run up to the name at column 15.
        if (l.bonus.value_or(0) > 0)
            w.text(filled(qty, 7, '-') + filled(joined(*l.bonus), 6, '-'));
        else
            w.text(filled(qty, 14, '-'));
        const QString name = l.name.toUpper();
        // The name's field shrinks by the length of the price, so that the dashes lead right up to
        // it. For a price of 6 characters the name fills 31 columns, 15 to 45, and the price item
        // starts at 52 - 6 = 46.
        const int tpLength = numberLength(l.tp);
        w.at(15, filled(name, 37 - tpLength, '-'));
        numberTo(w, 52, l.tp);
        numberTo(w, 60, l.disc.value_or(0));
        numberTo(w, 67, l.stax);
        numberTo(w, 79, l.net);
        w.endLine();
        totals.add(l);
    }
    const RemoteTotals t = totals.rounded(2);
    w.fill(78, '=').endLine();
    w.text("INVOICE TOTAL :\tItems : " + QString::number(inv.lines.size()));
    // The discount and tax totals end at 60 and 67, the columns where the rows end theirs.
    w.rightTo(60, moneyText(t.discount)).rightTo(67, moneyText(t.tax));
    w.at(74, netItem(inv, t)).endLine();
    w.at(48, QString(31, QLatin1Char('='))).endLine();
    w.text("\t\t\t                       FINAL AMOUNT :   RS. " + remoteTotalText(inv, t.net));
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
    // The rule covers columns 9 to 123, the outer edges of the box. It is drawn below the rows and
    // again below the totals.
    const auto rule = [&w] {
        w.at(9, QString(115, QLatin1Char('-'))).endLine();
    };
    style3Heading(w);
    RemoteTotals totals;
    for (const RemoteLine& l : inv.lines) {
        w.at(9, "|");
        numberTo(w, 15, l.qty);
        w.at(19, QString());
        optionalNumber(w, l.bonus);
        w.at(23, "|").at(25, l.name.left(30).toUpper()).at(57, l.batch).at(64, "|");
        numberTo(w, 75, l.tp);
        w.at(77, "|");
        const QString disc = l.disc ? joined(*l.disc) : QString();
        // The percent sign stands at column 84, and a line without a discount leaves the place
        // blank. The amount follows in its own column, so this style shows both and does not look
        // at the DPer tick.
        w.at(84 - int(disc.size()), l.disc ? disc + "%" : QString());
        w.rightTo(95, moneyText(lineDiscount(l))).at(96, "|");
        numberTo(w, 106, l.stax);
        const QString net = joined(l.net);
        // The start depends on the length of the net, so the closing bar lands on column 123, the
        // end of the rule: "250" starts at 119, ends at 121, and a blank and the bar follow.
        w.at(122 - int(net.size()), net + " |").endLine();
        totals.add(l);
    }
    const RemoteTotals t = totals.rounded(3);
    rule();
    w.at(9, "|Invoice Total:").at(64, "|").rightTo(95, moneyText(t.discount)).at(96, "|");
    w.at(102, moneyText(t.tax)).at(118, remoteTotalText(inv, t.net) + " |").endLine();
    rule();
    w.fill(63, ' ').control(EscP::DoubleWidth).text("Invoice Total : ").fill(9, ' ');
    w.text(remoteTotalText(inv, t.net)).control(EscP::Condensed).endLine();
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
    RemoteTotals totals;
    for (const RemoteLine& l : inv.lines) {
        const QString qty = joined(l.qty);
        const QString name = l.name.left(20).toUpper();
        // Both forms are 9 characters wide. With the bar, its blank and 20 of name the text
        // reaches 31, which leaves the batch free to start at column 34.
        const QString quantities =
            l.bonus ? filled(qty, 5) + filled(joined(*l.bonus), 4) : filled(qty, 9);
        w.text(quantities + "| " + filled(name, 20)).at(34, l.batch);
        w.at(40, rowTail(job, l, 6)).endLine();
        totals.add(l);
    }
    const RemoteTotals t = totals.rounded(4);
    w.fill(78, '=').endLine();
    w.text(itemsTotal(inv, t, 31, 14)).endLine();
    w.fill(80, '-').control(EscP::Condensed).endLine();
    w.text("Invoice Total : ")
        .at(74, remoteTotalText(inv, t.net))
        .control(EscP::Condensed)
        .endLine();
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
    // The budget counts the rows left on the current page and matters only with mnuFullpage
    // ticked. The first page takes 33 rows, or 39 when the invoice has more than 33 lines.
    int budget = count > 33 ? 39 : 33;
    int page = 1;
    style5Top(w, titleOf(job), inv.slot, headings(job), job.boldFonts);
    accountPartyLines(w, remoteParty(job), 1, 53, QStringLiteral("----"));
    w.text("Salesman : " + inv.salesman).endLine();
    style5Heading(w);
    RemoteTotals totals;
    for (int i = 0; i < count; ++i) {
        const RemoteLine& l = inv.lines[size_t(i)];
        const QString qty = joined(l.qty);
        const QString name = l.name.left(20).toUpper();
        // The bonus field is one wider than in style 4, so both forms are 10 characters.
        const QString quantities =
            l.bonus ? filled(qty, 5) + filled(joined(*l.bonus), 5) : filled(qty, 10);
        w.text(quantities + "| " + filled(name, 20)).at(34, l.batch);
        w.at(40, rowTail(job, l, 8)).endLine();
        totals.add(l);
        // Without full pages the first test already skips the rest, so the budget never falls and
        // no page break is written. With them, a row that brings the budget to 0 breaks the page,
        // even if it is the last: 33 lines put the totals on a second page.
        if (!fullPage || --budget > 0)
            continue;
        style5PageBreak(w, QString::number(inv.number), ++page);
        // The next budget depends on the rows still to come: 64 if more than 63 remain, else 60.
        // With 40 lines the break comes after row 39, and the one row left gets a budget of 60.
        budget = count - (i + 1) > 63 ? 64 : 60;
    }
    const RemoteTotals t = totals.rounded(5);
    w.fill(80, '=').endLine();
    w.text(itemsTotal(inv, t, 36, 12)).endLine();
    w.fill(80, '-').control(EscP::Condensed).endLine();
    w.fill(70, ' ').control(EscP::DoubleWidth).text("Invoice Total : ").fill(11, ' ');
    w.text(remoteTotalText(inv, t.net)).control(EscP::Condensed).endLine();
    if (warrantyDue(job.ticks)) {
        // The warranty text is charged as 14 rows, so that the blank lines below do not push the
        // paper too far. If this uses up the budget, none are written.
        if (fullPage)
            budget -= 14;
        lineFeedLines(w, 1, 2);
        warrantyBlock(w, slotsOf(inv), true);
    }
    // Feeds out the unused rows and 21 lines more. With 10 lines and no warranty, 33 - 10 = 23
    // rows are left and 44 line ends follow; with the warranty it is 9 and 30. Condensed print is
    // switched off first.
    if (fullPage && budget > 0) {
        w.control(EscP::CondensedOff).endLine();
        for (int k = 0; k < budget + 21; ++k)
            w.endLine();
    }
}

} // namespace

// An unknown style returns before anything is written, feed lines included. PrintRemote does not
// look at the result, since it has already limited the style to 0 to 5; a new style needs a case
// here and a wider range there.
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
