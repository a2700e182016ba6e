/*
 * Connects the main window's report commands and its F6 command to the code that does the work.
 * wireReportMenu hangs one ReportMenuState on the window, holding the printers, the raw port, the
 * presenter and the reports; the command handlers refer to it, and the lookup functions find it
 * again by object name, so wireReportMenu must run before them. Reports go through the presenter
 * to a preview window or straight to a printer. Previews, F6 and the printer settings window share
 * one ChosenPrinters, and with it the program's current printer.
 */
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
        // The handler keeps `this`, so the presenter has to outlive the previews it shows.
        preview->setErrorHandler(
            [this](const std::exception& error) { showReportFailure(m_prompt, error); });
        preview->setClosedHandler(std::move(closed));
        new ChildWindowKeys(preview);
        m_windows.showInFront(preview);
        // From here on grew() and withdraw() act on this preview; an earlier one no longer hears
        // of them.
        m_newest = preview;
    }

    void grew(bool complete) override
    {
        // The QPointer is null before the first report and after the preview is destroyed, so a
        // late call does nothing.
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
        // There is no preview to carry an error handler, so a failure thrown here goes on to the
        // caller.
        ReportPainter::print(report, m_printers, copies);
    }

    // The main window's progress bar; Escape stops the build.
    ReportProgress* buildProgress() override { return &m_progress; }

private:
    WindowRegistry& m_windows;
    PrinterCatalog& m_printers;
    UiPrompt& m_prompt;
    // Declared before m_progress, which is constructed from it.
    ProgressBarDisplay m_bar;
    forms::ReportBuildProgress m_progress;
    // The preview shown last: a report shown while it is still built grows in it.
    QPointer<ReportPreview> m_newest;
};

// The printers the main window's reports and F6 use: the system's, unless others were given.
class ChosenPrinters final : public PrinterCatalog {
public:
    QStringList printerNames() const override { return m_chosen->printerNames(); }
    QString currentPrinter() const override { return m_chosen->currentPrinter(); }
    void setCurrentPrinter(const QString& name) override { m_chosen->setCurrentPrinter(name); }
    bool makeUserDefault(const QString& name) override { return m_chosen->makeUserDefault(name); }
    // Keeps only the address, so `printers` has to outlive its use here. Whoever holds a reference
    // to the ChosenPrinters follows the switch at once.
    void choose(PrinterCatalog& printers) { m_chosen = &printers; }

private:
    SystemPrinterCatalog m_system;
    PrinterCatalog* m_chosen = &m_system;
};

// Tells what F6 did, or why it could not act.
void tellPrinterStep(UiPrompt& prompt, PrinterStep step, const RunGlobals& globals,
                     const PrinterCatalog& printers)
{
    const QString title = QStringLiteral("Change Default Printer");
    switch (step) {
    case PrinterStep::NoPrinterInstalled:
        prompt.message(PromptIcon::Warning, title,
                       QStringLiteral("No printer is installed on this computer, so the default "
                                      "printer cannot be changed."));
        return;
    case PrinterStep::EmptyQueue:
        prompt.message(PromptIcon::Warning, title,
                       QStringLiteral("The printer queue is empty, so the default printer cannot "
                                      "be changed. Add printers to the queue in Printer "
                                      "Settings."));
        return;
    case PrinterStep::NotInstalled: {
        const QString current = printers.currentPrinter();
        // The two-argument arg() fills both places in one pass, so a %1 or %2 inside a printer's
        // name is left as it stands.
        prompt.message(
            PromptIcon::Warning, title,
            QStringLiteral("%1 is now the default printer of the queue, but it is not "
                           "installed on this computer: %2")
                .arg(globals.defaultPrinterName,
                     current.isEmpty()
                         ? QStringLiteral("the program's printer stays as it was.")
                         : QStringLiteral("the program still prints to %1.").arg(current)));
        return;
    }
    case PrinterStep::Selected:
        prompt.message(
            PromptIcon::Information, title,
            QStringLiteral("The default printer is now %1.").arg(globals.defaultPrinterName));
        return;
    }
}

// What the handlers share, owned by the main window.
class ReportMenuState : public QObject {
public:
    // As a child of the window it is deleted with it. The members are built in the order they are
    // declared, not the order of this list, so `printers` and `port` exist before `presenter` and
    // `reports`, which are given them.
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

    ChosenPrinters printers;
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
    // The queue moves on first, then the caption is renewed, and the outcome is told last, since
    // the message reads the globals and the current printer as the step left them.
    commands.setHandler(QStringLiteral("mnuChDef"), [&window, &session, state] {
        const PrinterStep step = NextDefaultPrinter(session, state->printers);
        window.options().refreshCaption();
        tellPrinterStep(session.services.prompt, step, session.globals, state->printers);
    });
}

PrinterStep NextDefaultPrinter(AppSession& session, PrinterCatalog& printers)
{
    // Checked before the queue is touched, so without a printer the queue's default stays where it
    // is.
    const QStringList installed = printers.printerNames();
    if (installed.isEmpty())
        return PrinterStep::NoPrinterInstalled;
    // This already moves the queue's default on, also when the name then proves not to be
    // installed.
    const QString name = PrinterQueue::next(session.db(), session.globals);
    if (name.isEmpty())
        return PrinterStep::EmptyQueue;
    // With A and B installed and C next in the queue, C becomes the queue's default while the
    // program goes on printing to its old printer. The comparison is exact, capitals included.
    if (!installed.contains(name))
        return PrinterStep::NotInstalled;
    SelectPrinter(printers, name);
    return PrinterStep::Selected;
}

void useReportPrinters(frmMD& window, PrinterCatalog& printers)
{
    // ReportMenuState has no Q_OBJECT, so findChild cannot look for its type; the static_cast
    // rests on the object name alone.
    auto* state = static_cast<ReportMenuState*>(
        window.findChild<QObject*>(QStringLiteral("ReportMenuState")));
    state->printers.choose(printers);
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
    // Gives the switchable ChosenPrinters, not the catalog behind it, so a caller may keep the
    // reference across useReportPrinters().
    return state->printers;
}

QWidget* createPrinterProp(frmMD& window, AppSession& session)
{
    auto* state = static_cast<ReportMenuState*>(
        window.findChild<QObject*>(QStringLiteral("ReportMenuState")));
    // The tick is read once, as the window is made; a later change of it does not reach an open
    // window through this value.
    return new PrinterProp(session, state->printers,
                           window.options().isTicked(QStringLiteral("Drpt")));
}

} // namespace vz
