#pragma once

#include "printing/DocumentLayouts.h"
#include "printing/InvoicePrintRequest.h"

namespace vz {
struct AppSession;
class Database;
class OptionTicks;
class RawPort;
class ReportPresenter;
class TextPage;
class UiPrompt;
} // namespace vz

namespace vz::printing {

// What a document layout prints with, from the session.
DocumentPrintContext documentPrintContext(AppSession& session, const OptionTicks& ticks,
                                          ReportPresenter& presenter);
// The same read through `db` and telling through `prompt` (a print beside the window).
DocumentPrintContext documentPrintContext(AppSession& session, const OptionTicks& ticks,
                                          ReportPresenter& presenter, Database& db,
                                          UiPrompt& prompt);

// Prints the sales invoice window's invoice by the road the print-style ticks choose: a
// document layout, a row of the remote print queue, or a text style on this workstation.
class InvoicePrinter {
public:
    InvoicePrinter(AppSession& session, const OptionTicks& ticks, ReportPresenter& presenter,
                   RawPort& port, TextPage& page)
        : m_session(session), m_ticks(ticks), m_presenter(presenter), m_port(port), m_page(page)
    {
    }

    void print(const InvoicePrintRequest& request);

private:
    void printText(const InvoicePrintRequest& request);
    void printLocally(const InvoicePrintRequest& request);

    AppSession& m_session;
    const OptionTicks& m_ticks;
    ReportPresenter& m_presenter;
    RawPort& m_port;
    TextPage& m_page;
};

} // namespace vz::printing
