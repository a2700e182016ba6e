/*
 * Enters five account windows in the main window's registry, each as a factory that runs when the
 * window is wanted. Four of them share one template, which fills a set of hooks (report preview,
 * closing), makes the window with them and opens it at once. The cash window's hooks also let it
 * print a picture of itself, while the customer report takes just the report presenter.
 */
#include "shell/CashBankWindows.h"

#include "accounts/BankSt.h"
#include "accounts/CRD.h"
#include "accounts/CashnHand.h"
#include "accounts/FrmCust.h"
#include "accounts/frmExpenses.h"
#include "data/AppSession.h"
#include "platform/PrinterCatalog.h"
#include "shell/ChildFrames.h"
#include "shell/ReportMenu.h"
#include "shell/WindowRegistry.h"
#include "shell/frmMD.h"

#include <QPainter>
#include <QPrinter>

namespace vz {

namespace {

// The window as shown, scaled onto one page of the program's current printer.
void printWindowImage(QWidget& window, PrinterCatalog& printers)
{
    QPrinter printer;
    // With no current printer chosen, the QPrinter stays on the system's default printer.
    if (!printers.currentPrinter().isEmpty())
        printer.setPrinterName(printers.currentPrinter());
    QPainter painter;
    // Painting cannot begin when the printer cannot be started; nothing is printed then, and no
    // message is given here.
    if (!painter.begin(&printer))
        return;
    const QRect page = painter.viewport();
    // The smaller ratio fits the whole window on the page and keeps its proportions. A page of
    // 4000 x 6000 and a window of 800 x 600 give 5 and 10; 5 is taken, and the picture covers 4000
    // x 3000.
    const double scale =
        std::min(double(page.width()) / window.width(), double(page.height()) / window.height());
    painter.scale(scale, scale);
    window.render(&painter);
    painter.end();
}

// A window whose hooks show reports in the main window's preview and close its frame; it is
// opened as soon as it is made.
template <typename Window>
void registerWithHooks(frmMD& main, const char* name, const char* caption,
                       std::function<void(accounts::CashBankHooks&)> more = {})
{
    // The factory runs after this function has returned, so it holds its own copy of `more`;
    // `main` is held by reference and must outlive the registration.
    main.windows().registerWindow(QLatin1String(name), QLatin1String(caption),
                                  [&main, more](AppSession& s) -> QWidget* {
                                      // The close hook is needed before the window exists, so it
                                      // shares this pointer, which is filled once the window is
                                      // made. Being a QPointer, it turns null when the window is
                                      // deleted.
                                      auto self = std::make_shared<QPointer<QWidget>>();
                                      accounts::CashBankHooks hooks;
                                      hooks.reports = &reportPresenter(main);
                                      hooks.close = closeLater(self);
                                      // Extra hooks must be set before the line below moves the
                                      // whole set into the window.
                                      if (more)
                                          more(hooks);
                                      auto* window = new Window(s, std::move(hooks));
                                      *self = window;
                                      // Opened only after the shared pointer is filled, so that
                                      // closing during open() has a window to act on.
                                      window->open();
                                      return window;
                                  });
}

} // namespace

void registerCashBankWindows(frmMD& main)
{
    registerWithHooks<accounts::CashnHand>(main, "CashnHand", "Cash Transactions",
                                           [&main](accounts::CashBankHooks& hooks) {
                                               // The printer is looked up at each print, so a
                                               // change of printer after registration counts.
                                               hooks.printImage = [&main](QWidget& w) {
                                                   printWindowImage(w, reportPrinters(main));
                                               };
                                           });
    registerWithHooks<accounts::BankSt>(main, "BankSt", "Bank Statement");
    registerWithHooks<accounts::frmExpenses>(main, "frmExpenses", "Expenses Details");
    registerWithHooks<accounts::CRD>(main, "CRD", "Balance Sheet");
    main.windows().registerWindow(QStringLiteral("FrmCust"), QStringLiteral("Customer Report"),
                                  [&main](AppSession& s) -> QWidget* {
                                      return new accounts::FrmCust(s, &reportPresenter(main));
                                  });
}

} // namespace vz
