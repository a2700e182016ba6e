#include "shell/ReportMenu.h"

#include "data/AppSession.h"
#include "data/PrinterQueue.h"
#include "data/Printers.h"
#include "data/ReportFailure.h"
#include "forms/ChildFrames.h"
#include "forms/ChildWindowKeys.h"
#include "forms/ReportBuildProgress.h"
#include "forms/WindowRegistry.h"
#include "platform/PrinterCatalog.h"
#include "platform/RawPort.h"
#include "report/ReportPainter.h"
#include "report/ReportPresenter.h"
#include "report/ReportPreview.h"
#include "shell/MainCommands.h"
#include "shell/MainReports.h"
#include "shell/OptionsModel.h"
#include "shell/PrinterProp.h"
#include "shell/ProgressBarDisplay.h"
#include "shell/frmMD.h"

#include <QPointer>

namespace vz {

namespace {

// Shows every report in a preview child window of the main window, printing on the program's
// current printer.
class MdiReportPresenter final : public ReportPresenter {
public:
    MdiReportPresenter(WindowRegistry& windows, PrinterCatalog& printers, UiPrompt& prompt,
                       QProgressBar* progress)
        : m_windows(windows), m_printers(printers), m_prompt(prompt), m_bar(progress),
          m_progress(m_bar)
    {
    }

    void present(const RenderedReport& report) override { presentUntilClosed(report, {}); }

    void presentUntilClosed(const RenderedReport& report, std::function<void()> closed) override
    {
        auto* preview = new ReportPreview(report, m_printers);
        preview->setErrorHandler(
            [this](const std::exception& error) { showReportFailure(m_prompt, error); });
        preview->setClosedHandler(std::move(closed));
        new ChildWindowKeys(preview);
        m_windows.showInFront(preview);
        m_newest = preview;
    }

    void grew(bool complete) override
    {
        if (m_newest)
            m_newest->reportGrew(complete);
    }

    void withdraw() override
    {
        if (m_newest)
            frameOf(m_newest)->close();
    }

    void printDirect(const RenderedReport& report, int copies) override
    {
        ReportPainter::print(report, m_printers, copies);
    }

    // The main window's progress bar; Escape stops the build.
    ReportProgress* buildProgress() override { return &m_progress; }

private:
    WindowRegistry& m_windows;
    PrinterCatalog& m_printers;
    UiPrompt& m_prompt;
    ProgressBarDisplay m_bar;
    forms::ReportBuildProgress m_progress;
    // The preview shown last: a report shown while it is still built grows in it.
    QPointer<ReportPreview> m_newest;
};

// What the handlers share, owned by the main window.
class ReportMenuState : public QObject {
public:
    ReportMenuState(frmMD& window, AppSession& session)
        : QObject(&window), port(session.services.paths),
          presenter(window.windows(), printers, session.services.prompt, window.PGB()),
          reports(session, window.options(), presenter, port,
                  [&window](const QString& code, const QString& caption) {
                      window.commands().ShowSectionGate(code, caption);
                  })
    {
        setObjectName(QStringLiteral("ReportMenuState"));
    }

    SystemPrinterCatalog printers;
    FileRawPort port;
    MdiReportPresenter presenter;
    MainReports reports;
};

} // namespace

void wireReportMenu(frmMD& window, AppSession& session)
{
    auto* state = new ReportMenuState(window, session);
    MainReports& r = state->reports;
    MainCommands& commands = window.commands();
    commands.setHandler(QStringLiteral("Stk"), [&r] { r.stockAmountDetails(); });
    commands.setHandler(QStringLiteral("TotStock"), [&r] { r.totalStock(); });
    commands.setHandler(QStringLiteral("ShortList"), [&r] { r.shortListed(); });
    commands.setHandler(QStringLiteral("AreaCustomer"), [&r] { r.areaCustomers(); });
    commands.setHandler(QStringLiteral("CompLst"), [&r] { r.companyList(); });
    commands.setHandler(QStringLiteral("CompRep"), [&r] { r.companyWise(); });
    commands.setHandler(QStringLiteral("CloseRpt"), [&r] { r.closingReport(); });
    commands.setHandler(QStringLiteral("YearRepo"), [&r] { r.yearReport(); });
    commands.setHandler(QStringLiteral("@YearReport"), [&r] { r.showYearReport(); });
    commands.setHandler(QStringLiteral("mnuDailySale"), [&r] { r.dailySale(); });
    commands.setHandler(QStringLiteral("mnuChDef"), [&window, &session, state] {
        NextDefaultPrinter(session, state->printers);
        window.options().refreshCaption();
    });
}

void NextDefaultPrinter(AppSession& session, PrinterCatalog& printers)
{
    const QString name = PrinterQueue::next(session.db(), session.globals);
    if (!name.isEmpty())
        SelectPrinter(printers, name);
}

ReportPresenter& reportPresenter(frmMD& window)
{
    auto* state = static_cast<ReportMenuState*>(
        window.findChild<QObject*>(QStringLiteral("ReportMenuState")));
    return state->presenter;
}

PrinterCatalog& reportPrinters(frmMD& window)
{
    auto* state = static_cast<ReportMenuState*>(
        window.findChild<QObject*>(QStringLiteral("ReportMenuState")));
    return state->printers;
}

QWidget* createPrinterProp(frmMD& window, AppSession& session)
{
    auto* state = static_cast<ReportMenuState*>(
        window.findChild<QObject*>(QStringLiteral("ReportMenuState")));
    return new PrinterProp(session, state->printers,
                           window.options().isTicked(QStringLiteral("Drpt")));
}

} // namespace vz
