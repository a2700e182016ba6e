/*
 * Registers a factory for each customer and supplier window with the main window's registry; a
 * factory runs when its window is asked for, not here. Most factories follow one pattern: fill a
 * hooks struct, construct the window, store it in a shared holder, then call open(). Windows that
 * come in a customer and a supplier form share one factory body and differ only in the descriptor
 * it captures.
 */
#include "shell/PartyWindows.h"

#include "accounts/AccountStatementWindow.h"
#include "accounts/FrmAdd.h"
#include "accounts/LGR.h"
#include "accounts/PartyEntryWindow.h"
#include "accounts/frmSuppAccRep.h"
#include "platform/HttpClient.h"
#include "shell/ChildFrames.h"
#include "shell/OptionsModel.h"
#include "shell/ReportMenu.h"
#include "shell/ScreenControls.h"
#include "shell/WindowRegistry.h"
#include "shell/frmMD.h"

namespace vz {

namespace {

// The master data window as the openers reach it: they choose its card through the tab control.
class FrmAddWindow final : public accounts::FrmAdd, public TabbedWindowControl {
public:
    using FrmAdd::FrmAdd;
    // The qualified call reaches the base window's own setTab; an unqualified one would call this
    // override again without end.
    void setTab(int index) override { FrmAdd::setTab(index); }
};

} // namespace

void registerPartyWindows(frmMD& main)
{
    // One client serves both ledgers. The hooks get only a raw pointer, so the shared pointer
    // captured by each factory is what keeps the client alive.
    auto http = std::make_shared<QtHttpClient>();
    for (const accounts::PartyLedger* ledger :
         {&accounts::customerLedger(), &accounts::supplierLedger()}) {
        // The ledger pointer is captured by value, because the loop variable is gone by the time
        // the factory runs.
        main.windows().registerWindow(
            ledger->windowName, ledger->caption, [&main, ledger, http](AppSession& s) -> QWidget* {
                // The close hook has to be built before the window exists, so it gets this shared
                // holder, which is filled in after construction. As a QPointer it turns null by
                // itself once the window is destroyed.
                auto self = std::make_shared<QPointer<QWidget>>();
                accounts::PartyEntryHooks hooks;
                hooks.reports = &reportPresenter(main);
                hooks.http = http.get();
                hooks.close = closeLater(self);
                auto* window =
                    new accounts::PartyEntryWindow(s, main.options(), *ledger, std::move(hooks));
                *self = window;
                // Opened only after the holder is set, so a close requested while opening already
                // finds the window.
                window->open();
                return window;
            });
    }
    main.windows().registerWindow(QStringLiteral("FrmAdd"), QStringLiteral("Addition Card"),
                                  [&main](AppSession& s) -> QWidget* {
                                      auto self = std::make_shared<QPointer<QWidget>>();
                                      accounts::PartyCardsHooks hooks;
                                      hooks.reports = &reportPresenter(main);
                                      hooks.close = closeLater(self);
                                      // The derived type is created so that the opener can reach
                                      // the tab control through TabbedWindowControl.
                                      auto* window = new FrmAddWindow(s, std::move(hooks));
                                      *self = window;
                                      window->open();
                                      return window;
                                  });
    main.windows().registerWindow(QStringLiteral("LGR"), QStringLiteral("Ledger"),
                                  [&main](AppSession& s) -> QWidget* {
                                      auto self = std::make_shared<QPointer<QWidget>>();
                                      accounts::LedgerViewerHooks hooks;
                                      hooks.reports = &reportPresenter(main);
                                      // The viewer reads option ticks from the main window's
                                      // model, which therefore has to outlive it.
                                      hooks.ticks = &main.options();
                                      hooks.close = closeLater(self);
                                      auto* window = new accounts::LGR(s, std::move(hooks));
                                      *self = window;
                                      window->open();
                                      return window;
                                  });
    for (const accounts::AccountStatementKind* kind :
         {&accounts::customerStatement(), &accounts::supplierStatement()}) {
        // Marks the name as one that opens in a window of its own, before its factory is
        // registered.
        main.windows().ownWindow(kind->windowName);
        main.windows().registerWindow(
            kind->windowName, kind->caption, [&main, kind](AppSession& s) -> QWidget* {
                auto self = std::make_shared<QPointer<QWidget>>();
                accounts::AccountStatementHooks hooks;
                hooks.reports = &reportPresenter(main);
                hooks.close = closeLater(self);
                auto* window = new accounts::AccountStatementWindow(s, *kind, std::move(hooks));
                *self = window;
                window->open();
                return window;
            });
    }
    main.windows().registerWindow(QStringLiteral("frmSuppAccRep"),
                                  QStringLiteral("Supplier Account Reports"),
                                  [&main](AppSession& s) -> QWidget* {
                                      // This window takes the report presenter directly and needs
                                      // no hooks, holder or open() call.
                                      return new accounts::frmSuppAccRep(s, reportPresenter(main));
                                  });
}

} // namespace vz
