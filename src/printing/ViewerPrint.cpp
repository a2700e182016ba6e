// The invoice viewer's reprint: a document layout, the remote print queue, or a text style.

#include "printing/ViewerPrint.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/InvoiceLedger.h"
#include "data/OptionTicks.h"
#include "platform/RawPort.h"
#include "printing/InvoicePageStyle.h"
#include "printing/InvoicePrinter.h"
#include "printing/InvoiceTextStyles.h"
#include "printing/RemoteQueue.h"
#include "printing/TextPage.h"
#include "printing/TextPorts.h"
#include "printing/TextWriter.h"
#include "report/Formatter.h"

namespace vz::printing {

namespace {

// The viewer's print-style ticks, first ticked wins.
const char* const kViewerStyleTicks[] = {"mnuDistMono", "mnuPersonal", "mnuHalfP",   "mnuBEP",
                                         "mnuSmartInv", "mnuMemo",     "mnuCmpStyl", "mnuThermal",
                                         "mnuTherm2",   "mnuFPShort",  "mnuThShort"};

// Turns the viewer's values into the texts the invoice printers take. Quantities and bonus keep up
// to 15 significant digits, so 12 stays "12", while the amounts go through moneyText.
InvoicePrintRequest requestOf(const ViewedInvoice& invoice)
{
    InvoicePrintRequest request;
    request.invNo = qint32(invoice.number);
    request.saved = true;
    request.date = invoice.date;
    request.accountText = QString::number(invoice.account);
    request.customerName = invoice.name;
    request.salesman = invoice.salesman;
    request.totalText = moneyText(invoice.total);
    request.isReturn = invoice.isReturn;
    // The index of the last line, not a count: three lines give 2, an invoice without lines gives
    // -1.
    request.lastLine = int(invoice.lines.size()) - 1;
    for (const ViewedLine& l : invoice.lines) {
        const auto money = [](double v) {
            return moneyText(v);
        };
        request.lines.push_back({l.code, l.name, QString::number(l.qty, 'g', 15),
                                 QString::number(l.bonus, 'g', 15), money(l.tp), money(l.net),
                                 money(l.disc), money(l.stax), money(l.retail), l.batch});
    }
    return request;
}

} // namespace

// Starts from the values shared by the layouts, finds the first ticked style in table order, then
// adjusts the call for the layouts that differ. It reads ticks and changes nothing, so the caller
// may still take another road when it returns nothing.
std::optional<DocumentLayoutCall> chooseViewerLayout(const OptionTicks& ticks,
                                                     const ViewedInvoice& invoice, bool singlePrint,
                                                     const DocumentBalance& balance)
{
    DocumentLayoutCall call;
    call.docNo = qint32(invoice.number);
    call.saved = true;
    call.sourceKind = 2;
    call.isReturn = invoice.isReturn;
    call.salesman = invoice.salesman;
    QString tick;
    for (const char* name : kViewerStyleTicks) {
        if (ticks.isTicked(QLatin1String(name))) {
            tick = QLatin1String(name);
            break;
        }
    }
    if (tick.isEmpty()) {
        // The text tick is looked at only when no style is ticked, so a ticked style wins over it.
        if (ticks.isTicked(QStringLiteral("Drpt")))
            return std::nullopt;
        const bool full2 = ticks.isTicked(QStringLiteral("mnuFullpage"));
        call.member = full2 ? DocumentMember::Full2 : DocumentMember::Full;
        call.report = full2 ? QStringLiteral("rptInv2") : QStringLiteral("rptInv");
        return call;
    }
    // The result is used without a check, so each name in kViewerStyleTicks must be one that
    // documentOfStyleTick knows.
    const std::optional<std::pair<DocumentMember, QString>> document = documentOfStyleTick(tick);
    call.member = document->first;
    call.report = document->second;
    switch (call.member) {
    case DocumentMember::Personal:
        call.sourceKind = 1;
        // The balance shows only in a continuous run, where singlePrint is false.
        call.showBalance = !singlePrint;
        call.balance = balance;
        break;
    case DocumentMember::ByCompany:
        // A return has no by-company layout here: it takes the second full page and keeps source
        // kind 2 from above.
        if (invoice.isReturn) {
            call.member = DocumentMember::Full2;
            call.report = QStringLiteral("rptInv2");
        } else {
            call.sourceKind = 1;
            call.printTwice = !singlePrint;
        }
        break;
    case DocumentMember::Thermal1:
    case DocumentMember::Thermal2:
        call.sourceKind = 0;
        break;
    default:
        break;
    }
    return call;
}

// Tries the roads in a fixed order: a document layout, then the remote queue, then text. The last
// two are reached only when Drpt is ticked and no style is.
bool ViewerPrinter::PRNT(const ViewedInvoice& invoice, bool PR)
{
    // An emptied viewer shows no invoice: there is nothing to print or to queue.
    if (invoice.number == 0)
        return false;
    Database& db = m_session.db();
    // The balances the ledger holds around the invoice; a page that shows them prints these.
    DocumentBalance balance;
    // A ledger that cannot be read, or that has no balance for the invoice, leaves the default
    // balance and does not stop the print.
    try {
        balance = documentBalance(db, qint32(invoice.number)).value_or(DocumentBalance{});
    } catch (const std::exception&) {
    }
    if (const std::optional<DocumentLayoutCall> call =
            chooseViewerLayout(m_ticks, invoice, PR, balance)) {
        DocumentPrintContext context = documentPrintContext(m_session, m_ticks, m_presenter);
        return printDocumentLayout(context, *call);
    }
    if (m_ticks.isTicked(QStringLiteral("mnuRemotePrt"))) {
        try {
            RemoteQueue::add(db, qint32(invoice.number));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    return printText(invoice, balance, PR);
}

// Gathers the request, the print buffer rows and the header, then sends them to the page for style
// 6 or to the dot-matrix port for styles 0 to 5.
bool ViewerPrinter::printText(const ViewedInvoice& invoice, const DocumentBalance& balance, bool PR)
{
    Database& db = m_session.db();
    RunGlobals& globals = m_session.globals;
    InvoicePrintRequest request = requestOf(invoice);
    request.balance = balance;
    std::vector<PrintBufferRow> rows;
    // When the buffer cannot be filled, the rows stay empty and the printout goes on with the
    // request and header.
    try {
        rows = fillPrintBuffer(db, globals.workstationKey, request.lines);
    } catch (const std::exception&) {
    }
    InvoiceTextHeader header =
        readInvoiceTextHeader(db, m_ticks, request, m_session.services.clock.now());
    // Set after the header is read, so that the address and salesman the viewer shows replace the
    // ones read.
    header.address = invoice.address;
    header.salesman = invoice.salesman;
    // Without a warranty due, the slots from index 5 on are emptied; the first five stay.
    if (!warrantyDue(m_ticks))
        std::fill(header.slot.begin() + 5, header.slot.end(), QString());

    const int style = globals.dotMatrixLayout;
    // A style outside 0 to 6 prints nothing, and the port is not opened for it.
    if (style < 0 || style > 6)
        return false;
    InvoiceTextJob job{db, m_ticks, globals, request, header, rows, globals.workstationKey};
    job.viewer = true;
    job.singlePrint = PR;
    if (style == 6) {
        if (writePageStyle(m_page, job, globals))
            return true;
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Print Error"),
                                          noPrinterText(&m_page, QStringLiteral("the invoice")));
        return false;
    }
    // An exception from the layout stops the text where it stands and is caught inside the
    // callback, so the result tells whether the port opened and took the bytes it was given.
    return printOnTextPort(m_port, dotMatrixPortName(globals), m_session.services.prompt,
                           [&](TextWriter& writer) {
                               try {
                                   writeTextStyle(style, writer, job);
                               } catch (const std::exception&) {
                               }
                           });
}

} // namespace vz::printing
