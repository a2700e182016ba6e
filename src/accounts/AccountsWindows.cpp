/*
 * Enters the accounts windows in the main window's registry, each under a name and caption, with a
 * factory or a callback that fills its hooks where the window needs more than the session and the
 * common hooks. Party windows and cash and bank windows are registered by separate helpers, then
 * some are marked by name as maximised. The lambdas hold the main window by reference, so it must
 * outlive them.
 */
#include "accounts/AccountsWindows.h"

#include "accounts/AccountStatementWindow.h"
#include "accounts/BankSt.h"
#include "accounts/CRD.h"
#include "accounts/CashnHand.h"
#include "accounts/FrmAdd.h"
#include "accounts/FrmCust.h"
#include "accounts/LGR.h"
#include "accounts/PartyEntryWindow.h"
#include "accounts/frmExpenses.h"
#include "accounts/frmSuppAccRep.h"
#include "forms/HookedWindows.h"
#include "forms/MainWindowAccess.h"
#include "forms/TabbedWindowControl.h"
#include "forms/WindowRegistry.h"
#include "platform/HttpClient.h"
#include "platform/PrinterCatalog.h"

#include <QPainter>
#include <QPrinter>

#include <memory>

namespace vz::accounts {

namespace {

// The master data window as the openers reach it: they choose its card through the tab control.
class FrmAddWindow final : public FrmAdd, public TabbedWindowControl {
public:
    using FrmAdd::FrmAdd;
    // The qualified call reaches the base class's own method; an unqualified setTab would call
    // this override again without end.
    void setTab(int index) override { FrmAdd::setTab(index); }
};

// The window as shown, scaled onto one page of the program's current printer.
void printWindowImage(QWidget& window, PrinterCatalog& printers)
{
    // Stays on the system's default printer when the program has none chosen.
    QPrinter printer;
    if (!printers.currentPrinter().isEmpty())
        printer.setPrinterName(printers.currentPrinter());
    // Declared after the printer so that it is destroyed first: a painter must not outlive the
    // device it paints on.
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // The smaller ratio keeps the whole window on the page in its proportions: a 1000 x 600 window
    // on a 4800 x 6800 page has ratios 4.8 and 11.3, and 4.8 gives an image of 4800 x 2880.
    const QRect page = painter.viewport();
    const double scale =
        std::min(double(page.width()) / window.width(), double(page.height()) / window.height());
    painter.scale(scale, scale);
    window.render(&painter);
    painter.end();
}

void registerPartyWindows(MainWindowAccess& main)
{
    // The hooks receive only a raw pointer; the copies of this shared pointer held by the
    // callbacks keep the client alive after this function returns.
    auto http = std::make_shared<QtHttpClient>();
    // The ledger pointer is captured by value, because the loop variable is gone by the time a
    // window is built.
    for (const PartyLedger* ledger : {&customerLedger(), &supplierLedger()}) {
        registerHookedWindow<PartyEntryWindow, PartyEntryHooks>(
            main, ledger->windowName, ledger->caption,
            [&main, ledger](AppSession& s, PartyEntryHooks hooks) -> QWidget* {
                return new PartyEntryWindow(s, main.ticks(), *ledger, std::move(hooks));
            },
            [http](PartyEntryHooks& hooks, AppSession&) { hooks.http = http.get(); });
    }
    // The derived class is registered, not FrmAdd itself, so that openers can reach the tabs
    // through TabbedWindowControl.
    registerHookedWindow<FrmAddWindow, PartyCardsHooks>(main, QStringLiteral("FrmAdd"),
                                                        QStringLiteral("Addition Card"));
    registerHookedWindow<LGR, LedgerViewerHooks>(
        main, QStringLiteral("LGR"), QStringLiteral("Ledger"),
        [&main](LedgerViewerHooks& hooks, AppSession&) { hooks.ticks = &main.ticks(); });
    // The pointers stay valid for later window openings because each kind is a static inside its
    // function.
    for (const AccountStatementKind* kind : {&customerStatement(), &supplierStatement()}) {
        main.windows().ownWindow(kind->windowName);
        registerHookedWindow<AccountStatementWindow, AccountStatementHooks>(
            main, kind->windowName, kind->caption,
            [kind](AppSession& s, AccountStatementHooks hooks) -> QWidget* {
                return new AccountStatementWindow(s, *kind, std::move(hooks));
            });
    }
    // Takes no hooks, so it is registered with a plain factory that passes the report presenter
    // directly.
    main.windows().registerWindow(
        QStringLiteral("frmSuppAccRep"), QStringLiteral("Supplier Account Reports"),
        [&main](AppSession& s) -> QWidget* { return new frmSuppAccRep(s, main.reports()); });
}

void registerCashBankWindows(MainWindowAccess& main)
{
    registerHookedWindow<CashnHand, CashBankHooks>(main, QStringLiteral("CashnHand"),
                                                   QStringLiteral("Cash Transactions"),
                                                   [&main](CashBankHooks& hooks, AppSession&) {
                                                       // The current printer is looked up when the image is
                                                       // printed, not when the window opens, so a change of
                                                       // printer in between takes effect.
                                                       hooks.printImage = [&main](QWidget& w) {
                                                           printWindowImage(w, main.printers());
                                                       };
                                                   });
    registerHookedWindow<BankSt, CashBankHooks>(main, QStringLiteral("BankSt"),
                                                QStringLiteral("Bank Statement"));
    registerHookedWindow<frmExpenses, CashBankHooks>(main, QStringLiteral("frmExpenses"),
                                                     QStringLiteral("Expenses Details"));
    registerHookedWindow<CRD, CashBankHooks>(main, QStringLiteral("CRD"),
                                             QStringLiteral("Balance Sheet"));
    main.windows().registerWindow(
        QStringLiteral("FrmCust"), QStringLiteral("Customer Report"),
        [&main](AppSession& s) -> QWidget* { return new FrmCust(s, &main.reports()); });
}

} // namespace

void registerWindows(MainWindowAccess& main)
{
    // The names in the loop below must match those registered here; frmCRDN and frmCRDNSup come
    // from the ledgers' windowName.
    registerPartyWindows(main);
    registerCashBankWindows(main);
    // Laid out over the whole document area, whoever opens them.
    for (const char* name : {"frmCRDN", "frmCRDNSup", "LGR", "FrmAdd", "CashnHand"})
        main.windows().alwaysMaximised(QLatin1String(name));
}

} // namespace vz::accounts
