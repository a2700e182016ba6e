#include "printing/InvoicePrinter.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/OptionTicks.h"
#include "platform/RawPort.h"
#include "printing/DocumentLayouts.h"
#include "printing/InvoicePageStyle.h"
#include "printing/InvoiceTextStyles.h"
#include "printing/RemoteQueue.h"
#include "printing/TextPage.h"
#include "printing/TextPorts.h"
#include "printing/TextWriter.h"

namespace vz::printing {

DocumentPrintContext documentPrintContext(AppSession& session, const OptionTicks& ticks,
                                          ReportPresenter& presenter)
{
    return documentPrintContext(session, ticks, presenter, session.db(), session.services.prompt);
}

DocumentPrintContext documentPrintContext(AppSession& session, const OptionTicks& ticks,
                                          ReportPresenter& presenter, Database& db,
                                          UiPrompt& prompt)
{
    return {db,
            session.globals,
            ticks,
            presenter,
            prompt,
            session.services.clock.today(),
            session.services.paths,
            session.services.clock.now().time()};
}

void InvoicePrinter::print(const InvoicePrintRequest& request)
{
    if (const std::optional<DocumentLayoutCall> call = chooseInvoiceLayout(m_ticks, request)) {
        DocumentPrintContext context = documentPrintContext(m_session, m_ticks, m_presenter);
        try {
            printDocumentLayout(context, *call);
        } catch (const std::exception&) {
            m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Printer"),
                                              QStringLiteral("Printer Error or printer is not "
                                                             "ready"));
        }
        return;
    }
    printText(request);
}

void InvoicePrinter::printText(const InvoicePrintRequest& request)
{
    if (request.accountText.isEmpty() || request.lastLine < 0 || !request.printAllowed)
        return;
    if (m_ticks.isTicked(QStringLiteral("mnuRemotePrt"))) {
        // Only a stored invoice is queued: another workstation may save the unsaved list under
        // the same number, and the save queues its own print.
        if (!request.saved)
            return;
        // The printing workstation prints it later; a failed insert is not reported.
        try {
            RemoteQueue::add(m_session.db(), request.invNo);
        } catch (const std::exception&) {
        }
        return;
    }
    printLocally(request);
}

void InvoicePrinter::printLocally(const InvoicePrintRequest& request)
{
    Database& db = m_session.db();
    const RunGlobals& globals = m_session.globals;
    // The printout goes on with what it has: a buffer that could not be written prints no
    // rows, as a missing settings row prints an empty text.
    std::vector<PrintBufferRow> rows;
    try {
        rows = fillPrintBuffer(db, globals.workstationKey, request.lines);
    } catch (const std::exception&) {
    }
    const InvoiceTextHeader header =
        readInvoiceTextHeader(db, m_ticks, request, m_session.services.clock.now());

    const int style = globals.dotMatrixLayout;
    if (style < 0 || style > 6)
        return;
    if (style == 6) {
        InvoiceTextJob job{db, m_ticks, globals, request, header, rows, globals.workstationKey};
        if (!writePageStyle(m_page, job, m_session.globals))
            m_session.services.prompt.message(
                PromptIcon::Critical, QStringLiteral("Print Error"),
                noPrinterText(&m_page, QStringLiteral("the invoice")));
        return;
    }
    const QString port = textStylePort(style, globals.dotMatrixPort);
    InvoiceTextJob job{db, m_ticks, globals, request, header, rows, globals.workstationKey};
    printOnTextPort(m_port, port, m_session.services.prompt, [&](TextWriter& writer) {
        try {
            writeTextStyle(style, writer, job);
        } catch (const std::exception&) {
        }
    });
}

} // namespace vz::printing
