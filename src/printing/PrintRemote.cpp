// The printing workstation's reprint of a saved invoice: read from the database only, printed
// in this workstation's text style.

#include "printing/PrintRemote.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/InvoiceLedger.h"
#include "data/OptionTicks.h"
#include "data/RunGlobals.h"
#include "platform/RawPort.h"
#include "printing/DocumentSteps.h"
#include "printing/InvoicePageStyle.h"
#include "printing/InvoiceTextBlocks.h"
#include "printing/InvoiceTextHeader.h"
#include "printing/PartyLines.h"
#include "printing/PrintRemoteStyles.h"
#include "printing/TextFields.h"
#include "printing/TextPage.h"
#include "printing/TextPorts.h"
#include "printing/TextWriter.h"

namespace vz::printing {

namespace {

// A database null and an empty value both become "absent", while a stored 0 comes back as 0. The
// bonus and discount columns rely on that difference to choose between a blank and a figure.
std::optional<double> optionalNumber(const Value& value)
{
    if (value.isNull() || value.isEmpty())
        return std::nullopt;
    return value.toDouble();
}

double numberOr0(const Value& value)
{
    return optionalNumber(value).value_or(0);
}

QString textOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.textOr(QString());
}

// Style 6: the invoice drawn on the system printer.
bool writeRemotePage(TextPage& page, const RemoteJob& job, RunGlobals& globals)
{
    const RemoteInvoice& inv = job.invoice;
    const bool headings = job.ticks.isTicked(QStringLiteral("Cmpprt"));
    const bool warranty = warrantyDue(job.ticks);
    const int count = int(inv.lines.size());
    // The line height goes into the shared globals and stays there after the page. It must be set
    // before the height is worked out, as every part of the sum multiplies by it.
    globals.textLineHeight = 200;
    // The page is made just as long as its content: 26 fixed lines, one per item and the feed
    // lines. With 10 items and 2 feed lines that is 38 lines, or 7600; the headings add 1000 and
    // the warranty text 2800. A line added to the layout below needs its share here.
    int height = globals.textLineHeight * (26 + count + globals.feedLinesAfterBill);
    if (headings)
        height += 5 * globals.textLineHeight;
    if (warranty)
        height += 14 * globals.textLineHeight;
    // Nothing is drawn before the page has begun, so a refusal here means that no part of the
    // invoice came out. PrintRemote reports it as NoPrinter.
    if (!page.begin(12000, height, globals.textLineHeight))
        return false;
    page.setFont(QStringLiteral("draft 10cpi"), 10);
    if (headings) {
        pageLine(page, QStringLiteral("..."));
        page.setFont(QStringLiteral("ROMAN 6CPI"), 14);
        for (int slot : {1, 3, 4})
            pageLine(page, inv.slot[size_t(slot)]);
        pageLine(page);
    }
    page.setFont(QStringLiteral("draft 10cpi"), 10);
    page.write(35, pageInvoiceTitle(isReturnNumber(inv.number)));
    page.endLine();
    pageLine(page);
    pagePartyLines(page,
                   {QString::number(inv.account), inv.name, inv.address, remoteDate(inv), job.time,
                    QString::number(inv.number), inv.salesman},
                   QStringLiteral("----"));
    pageLine(page, "Salesman : " + inv.salesman);
    page.setFont(QStringLiteral("draft 10CPI"), 10);
    pageLine(page, QString(80, QLatin1Char('-')));
    pageLine(page, warranty
                       ? QStringLiteral("SNO QTY BON   ITEM NAME           BATCH   T.PRICE      "
                                        "STAX      DISC    AMOUNT")
                       : QStringLiteral("SNO QTY BON   ITEM NAME                   T.PRICE      "
                                        "STAX      DISC    AMOUNT"));
    pageLine(page, QString(80, QLatin1Char('-')));
    RemoteTotals totals;
    int i = 0;
    for (const RemoteLine& l : inv.lines) {
        const QString serial = QString::number(++i);
        const QString qty = joined(l.qty);
        QString left = filled(serial, 4) + qty;
        // Both branches bring the left part to 12 characters, 4 + 5 + 3 or 4 + 8, so the bar after
        // it stays in one column whether or not a bonus is stored.
        if (l.bonus)
            left = filled(left, 4 + 5) + filled(joined(*l.bonus), 3);
        else
            left = filled(left, 4 + 8);
        left += QStringLiteral("| ");
        // With the warranty the name gives up room for the batch: 12 characters, the bar and its
        // blank, and 19 of name make 33, and the batch follows at column 34. The heading printed
        // above is chosen by the same flag and has to change along with these widths.
        const QString name = l.name.left(warranty ? 19 : 25).toUpper();
        const QString right = "|" + padded(joined(l.tp), 8) + " |" + padded(joined(l.stax), 7) +
                              " |" + padded(remoteDiscount(job.ticks, l), 8) + " |" +
                              padded(joined(l.net), 10);
        if (warranty) {
            page.write(1, left + filled(name, 19));
            page.write(34, l.batch);
            page.write(40, right);
        } else {
            page.write(1, left + filled(name, 26) + right);
        }
        page.endLine();
        totals.add(l);
    }
    // Style 6 is none of the styles that `rounded` turns into whole numbers, so tax and discount
    // keep their fractions.
    const RemoteTotals t = totals.rounded(6);
    const QString lineCount = QString::number(count);
    pageLine(page, QString(80, QLatin1Char('=')));
    // The tax field gives up the digits of the item count, which keeps the amounts in place: the
    // field is 33 wide for 5 items and 32 for 12.
    pageLine(page, "INVOICE TOTAL :\tItems : " + lineCount +
                       padded(moneyText(t.tax), 34 - int(lineCount.size())) +
                       padded(moneyText(t.discount), 10) + padded(remoteTotalText(inv, t.net), 12));
    pageLine(page, QString(80, QLatin1Char('=')));
    page.write(20, "NET AMOUNT   :   RS. " + remoteTotalText(inv, t.net));
    page.endLine();
    page.setFont(QStringLiteral("Draft 10CPI"), 10);
    for (int k = 0; k < 3; ++k)
        pageLine(page);
    if (warranty) {
        InvoiceTextHeader header;
        header.slot = inv.slot;
        pageWarrantyBlock(page, header);
    }
    // These blank lines are already part of the height given to `begin`.
    for (int k = 0; k < globals.feedLinesAfterBill; ++k)
        pageLine(page);
    page.end();
    return true;
}

} // namespace

// The join yields one row per saved line, each repeating the header columns. A header without
// lines therefore yields no rows and counts as no invoice.
std::optional<RemoteInvoice> readRemoteInvoice(Database& db, const OptionTicks& ticks, qint32 invNo)
{
    RemoteInvoice inv;
    inv.number = invNo;
    // The quantity and bonus columns depend on whether the number is a return's. Column names
    // cannot be bound as parameters, so they are put into the text, while the invoice number is
    // bound.
    const MovedUnitColumns units = movedUnitColumns(isReturnNumber(invNo));
    QSqlQuery q = db.exec(QStringLiteral("SELECT InvPar.Name, InvPar.Address, InvPar.AccNo, "
                                         "InvPar.dat, InvPar.SID, Invoice.ItemCode, "
                                         "Invoice.ItemName, Invoice.%1, Invoice.%2, "
                                         "Invoice.Tradeprice, Invoice.Disc, Invoice.Stax, "
                                         "Invoice.Net, Invoice.Batch FROM InvPar, Invoice WHERE "
                                         "InvPar.InvNo = Invoice.InvNo AND InvPar.InvNo = ? "
                                         "ORDER BY Invoice.nbr")
                              .arg(units.qty, units.bonus),
                          {Value(invNo)});
    // The salesman's key is kept from the first row and looked up once after the loop. When it is
    // null or empty the lookup is skipped and the name stays empty.
    Value sid;
    while (q.next()) {
        // Holds for the first row only, since every pass ends by adding a line.
        if (inv.lines.empty()) {
            inv.name = textOf(db.read(q, 0));
            inv.address = textOf(db.read(q, 1));
            inv.account = int(numberOr0(db.read(q, 2)));
            const Value date = db.read(q, 3);
            inv.date = date.isNull() || date.isEmpty() ? QDate() : date.toDate();
            sid = db.read(q, 4);
        }
        RemoteLine l;
        l.code = textOf(db.read(q, 5));
        l.name = textOf(db.read(q, 6));
        l.qty = numberOr0(db.read(q, 7));
        l.bonus = optionalNumber(db.read(q, 8));
        l.tp = numberOr0(db.read(q, 9));
        l.disc = optionalNumber(db.read(q, 10));
        l.stax = numberOr0(db.read(q, 11));
        l.net = numberOr0(db.read(q, 12));
        l.batch = textOf(db.read(q, 13));
        inv.lines.push_back(l);
    }
    if (inv.lines.empty())
        return std::nullopt;
    if (!sid.isNull() && !sid.isEmpty())
        inv.salesman = GetFieldValue(db, QStringLiteral("Saleman"), QStringLiteral("Name"),
                                     QStringLiteral("SID = ?"), {sid})
                           .textOr(QString());
    inv.slot = readTextSlots(db, ticks.isTicked(QStringLiteral("WarPrint2")));
    return inv;
}

RemotePrintResult PrintRemote(RemotePrintContext& c, qint32 NN)
{
    // The invoice is read before the port is touched, so an unknown number is reported even when
    // the style would print nothing.
    const std::optional<RemoteInvoice> invoice = readRemoteInvoice(c.db, c.ticks, NN);
    if (!invoice)
        return RemotePrintResult::NoInvoice;
    // A print cut off earlier may have left the port open.
    c.port.close();
    const int style = c.globals.dotMatrixLayout;
    // A style outside 0 to 6 counts as printed. The queue then removes the row instead of offering
    // it again at each tick.
    if (style < 0 || style > 6)
        return RemotePrintResult::Printed;
    // The job only refers to `invoice`, which must outlive it. The time is taken once, so the
    // printout carries a single time.
    RemoteJob job{*invoice, c.ticks, c.globals,
                  c.now.time().toString(QStringLiteral("h:mm:ss AP"))};
    if (style == 6)
        return writeRemotePage(c.page, job, c.globals) ? RemotePrintResult::Printed
                                                       : RemotePrintResult::NoPrinter;
    // Only style 5 uses this setting. It is read before the port opens, so a failed read cannot
    // leave the port open.
    if (style == 5)
        job.boldFonts = boldFontsOn(c.db);
    if (!c.port.open(dotMatrixPortName(c.globals)))
        return RemotePrintResult::PortRefused;
    PortTextSink sink(c.port);
    TextWriter w(sink);
    writeRemoteStyle(style, w, job);
    c.port.close();
    // The styles write on without looking at errors; the sink is asked once at the end, and one
    // failure marks the whole printout as failed.
    return sink.failed() ? RemotePrintResult::PortFailed : RemotePrintResult::Printed;
}

} // namespace vz::printing
