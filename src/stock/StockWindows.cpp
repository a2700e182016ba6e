#include "stock/StockWindows.h"

#include "data/AppSession.h"
#include "forms/ChildFrames.h"
#include "forms/MainWindowAccess.h"
#include "forms/WindowRegistry.h"
#include "platform/RawPort.h"
#include "stock/DSale.h"
#include "stock/StockChng.h"
#include "stock/frmCompStock.h"
#include "stock/frmExp.h"
#include "stock/frmList.h"
#include "stock/frmStockSummary.h"

#include <memory>

namespace vz::stock {

namespace {

// Registers a window whose hooks show its reports in the main window's preview and close its
// frame; `more` fills in what else the window needs. The window is opened as soon as it is made.
template <typename Window, typename Hooks>
void registerStockWindow(MainWindowAccess& main, const QString& name, const QString& caption,
                         std::function<void(Hooks&, AppSession&)> more = {})
{
    main.windows().registerWindow(name, caption, [&main, more](AppSession& s) -> QWidget* {
        auto self = std::make_shared<QPointer<QWidget>>();
        Hooks hooks;
        hooks.reports = &main.reports();
        hooks.close = closeLater(self);
        if (more)
            more(hooks, s);
        auto* window = new Window(s, std::move(hooks));
        *self = window;
        window->open();
        return window;
    });
}

} // namespace

void registerWindows(MainWindowAccess& main)
{
    registerStockWindow<frmCompStock, forms::WindowHooks>(main, QStringLiteral("frmCompStock"),
                                                          QStringLiteral("Company Wise Stock"));
    registerStockWindow<frmExp, forms::WindowHooks>(main, QStringLiteral("frmExp"),
                                                    QStringLiteral("Expiry Report"));
    registerStockWindow<frmList, PurchaseOrderHooks>(
        main, QStringLiteral("frmList"), QStringLiteral("Purchase Order "),
        [&main](PurchaseOrderHooks& hooks, AppSession&) { hooks.ticks = &main.ticks(); });
    // Laid out over the whole document area, whoever opens them.
    for (const char* name : {"frmExp", "frmList"})
        main.windows().alwaysMaximised(QLatin1String(name));
    registerStockWindow<frmStockSummary, StockSummaryHooks>(
        main, QStringLiteral("frmStockSummary"), QStringLiteral("Sock Summary"),
        [&main](StockSummaryHooks& hooks, AppSession& s) {
            hooks.close = {}; // a modal dialog: the window closes the dialog it runs in itself
            hooks.ticks = &main.ticks();
            hooks.port = std::make_shared<FileRawPort>(s.services.paths);
        });
    registerStockWindow<DSale, PeriodSummaryHooks>(main, QStringLiteral("DSale"),
                                                   QStringLiteral("Daily Sale"));
    registerStockWindow<StockChng, ItemMasterHooks>(
        main, QStringLiteral("StockChng"), QStringLiteral("Stock Change Form"),
        [](ItemMasterHooks& hooks, AppSession& s) {
            hooks.port = std::make_shared<FileRawPort>(s.services.paths);
        });
}

} // namespace vz::stock
