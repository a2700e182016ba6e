/*
 * Gives the main window's registry a factory for the invoice, invoice details and posting windows.
 * The first two factories fill a set of hooks with lambdas and move it into the window they build,
 * which is how a window reaches printing, password prompts and its neighbours; the posting window
 * takes just the session. The hooks hold the main window and the session by reference, so both
 * must outlive the windows.
 */
#include "sales/SalesWindows.h"

#include "data/AppSession.h"
#include "data/Passwords.h"
#include "forms/ChildFrames.h"
#include "forms/MainWindowAccess.h"
#include "forms/WindowRegistry.h"
#include "platform/HttpClient.h"
#include "platform/RawPort.h"
#include "printing/InvoicePrinter.h"
#include "printing/TextPage.h"
#include "printing/ViewerPrint.h"
#include "sales/frmInv1.h"
#include "sales/frmInvVw1.h"
#include "sales/frmPostInv.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <memory>

namespace vz::sales {

namespace {

// A window's printer with the text port and page it prints through, living as long as the
// window's hooks.
template <typename Printer> struct PrintSide {
    PrintSide(AppSession& session, MainWindowAccess& main)
        : port(session.services.paths), page(main.printers()),
          printer(session, main.ticks(), main.reports(), port, page)
    {
    }
    // Members are initialised in the order declared, and printer is handed port and page, so both
    // must stay above it.
    FileRawPort port;
    PrinterTextPage page;
    Printer printer;
};

} // namespace

void registerWindows(MainWindowAccess& main)
{
    // One HTTP client for the SMS notices of every invoice window.
    auto http = std::make_shared<QtHttpClient>();

    // The invoice fills the document area, whoever opens it.
    main.windows().alwaysMaximised(QStringLiteral("frmInv1"));
    main.windows().registerWindow(
        QStringLiteral("frmInv1"), QStringLiteral("Sale Invoice"),
        [&main, http](AppSession& s) -> QWidget* {
            // The window itself, for the keys that size its frame; set once it exists.
            auto self = std::make_shared<QPointer<QWidget>>();
            InvoiceHooks hooks;
            // The main window's bar shows the data check of the first start of a day.
            hooks.progress = &main.progress();
            // The hook holds a bare pointer; what keeps the client alive is the shared pointer
            // captured by this factory.
            hooks.http = http.get();
            hooks.backupNotice = [&main](bool shown) {
                if (QWidget* menu = main.windows().find(QStringLiteral("PWRD"))) {
                    if (auto* notice = menu->findChild<QLabel*>(QStringLiteral("Label14")))
                        notice->setVisible(shown);
                }
            };
            // Three outcomes: no value when the prompt is cancelled, otherwise the result of the
            // password check.
            const auto adminPassword = [&s]() -> std::optional<bool> {
                const std::optional<QString> typed = s.services.prompt.input(
                    QStringLiteral("Password"), QStringLiteral("Enter Password please"), QString(),
                    PromptEcho::Password);
                if (!typed)
                    return std::nullopt;
                return checkAdminPassword(s, *typed);
            };
            // This gate knows just yes and no, so a cancelled prompt counts as a refusal;
            // adminGate keeps the cancelled case apart.
            hooks.profitGate = [adminPassword] {
                return adminPassword().value_or(false);
            };
            hooks.adminGate = adminPassword;
            hooks.sectionGate = [&main](const QString& code, const QString& caption) {
                main.showSectionGate(code, caption);
            };
            hooks.reports = &main.reports();
            auto printSide = std::make_shared<PrintSide<printing::InvoicePrinter>>(s, main);
            // The captured shared pointer keeps port, page and printer alive for as long as the
            // hook exists.
            hooks.print = [printSide](const printing::InvoicePrintRequest& request) {
                printSide->printer.print(request);
            };
            hooks.newWindow = [&main] {
                QWidget* window = main.windows().loadNew(QStringLiteral("frmInv1"));
                frameOf(window)->showMaximized();
                if (auto* frame = qobject_cast<QMdiSubWindow*>(frameOf(window)))
                    frame->mdiArea()->setActiveSubWindow(frame);
            };
            // The QPointer empties itself when the window is destroyed, so a late call does
            // nothing.
            hooks.maximise = [self] {
                if (*self)
                    frameOf(*self)->showMaximized();
            };
            hooks.minimise = [self, &main] {
                if (*self)
                    frameOf(*self)->showMinimized();
                if (QWidget* menu = main.windows().find(QStringLiteral("PWRD")))
                    frameOf(menu)->hide();
            };
            auto* window = new frmInv1(s, main.ticks(), std::move(hooks));
            *self = window;
            // open() comes after self is set: the maximise hook does nothing while self is empty,
            // so a call made during opening would be lost.
            window->open();
            return window;
        });

    main.windows().registerWindow(
        QStringLiteral("frmInvVw1"), QStringLiteral("Invoice Details"),
        [&main](AppSession& s) -> QWidget* {
            ViewerHooks hooks;
            auto printSide = std::make_shared<PrintSide<printing::ViewerPrinter>>(s, main);
            // The flag is turned round on the way: a single print passes false and PRNT gets true,
            // a continuous run passes true and PRNT gets false. The result goes back to the
            // viewer, where false ends a continuous run.
            hooks.print = [printSide](const printing::ViewedInvoice& shown, bool continuousRun) {
                return printSide->printer.PRNT(shown, !continuousRun);
            };
            // Shares the printer of the hook above but works on the database and window steps
            // handed in, with the same last flag as a continuous run.
            hooks.printBeside = [printSide](const printing::ViewedInvoice& shown, Database& own,
                                            WindowSteps& window) {
                return printSide->printer.PRNT(own, window, shown, false);
            };
            hooks.showPosting = [&main] {
                main.windows().show(QStringLiteral("frmPostInv"), ShowMode::Front);
            };
            hooks.closeRelated = [&main] {
                // The viewer itself is in this list, so the hook also closes the window that calls
                // it.
                for (const char* name : {"FrmAdd", "frmSplash", "frmInvVw1", "StockChng"})
                    main.windows().close(QString::fromLatin1(name));
            };
            auto* window = new frmInvVw1(s, std::move(hooks));
            window->open();
            return window;
        });

    main.windows().registerWindow(QStringLiteral("frmPostInv"), QStringLiteral("Invoice Posting"),
                                  [](AppSession& s) { return new frmPostInv(s); });
}

} // namespace vz::sales
