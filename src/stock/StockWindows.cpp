/*
 * Ties each stock and sales window class to its name, its title and the type of hooks it is given.
 * Where a window needs more than the registration supplies by itself, a lambda fills in the rest
 * from the main window or the session. Lambdas that capture the main window hold it by reference,
 * so it must still exist whenever one of them runs.
 */
#include "stock/StockWindows.h"

#include "data/AppSession.h"
#include "forms/HookedWindows.h"
#include "forms/MainWindowAccess.h"
#include "forms/WindowRegistry.h"
#include "platform/RawPort.h"
#include "printing/TextPage.h"
#include "stock/DLREP.h"
#include "stock/DSale.h"
#include "stock/StockChng.h"
#include "stock/frmCompStock.h"
#include "stock/frmExp.h"
#include "stock/frmList.h"
#include "stock/frmStockSummary.h"

#include <memory>

namespace vz::stock {

void registerWindows(MainWindowAccess& main)
{
    registerHookedWindow<frmCompStock, forms::WindowHooks>(main, QStringLiteral("frmCompStock"),
                                                           QStringLiteral("Company Wise Stock"));
    registerHookedWindow<frmExp, forms::WindowHooks>(main, QStringLiteral("frmExp"),
                                                     QStringLiteral("Expiry Report"));
    registerHookedWindow<frmList, PurchaseOrderHooks>(
        main, QStringLiteral("frmList"), QStringLiteral("Purchase Order "),
        [&main](PurchaseOrderHooks& hooks, AppSession&) { hooks.ticks = &main.ticks(); });
    registerHookedWindow<DLREP, DailyReportHooks>(
        main, QStringLiteral("DLREP"), QStringLiteral("Daily Report"),
        [&main](DailyReportHooks& hooks, AppSession&) {
            hooks.page = std::make_shared<PrinterTextPage>(main.printers());
        });
    // Laid out over the whole document area, whoever opens them.
    for (const char* name : {"DLREP", "frmExp", "frmList"})
        main.windows().alwaysMaximised(QLatin1String(name));
    registerHookedWindow<frmStockSummary, StockSummaryHooks>(
        main, QStringLiteral("frmStockSummary"), QStringLiteral("Sock Summary"),
        [&main](StockSummaryHooks& hooks, AppSession& s) {
            hooks.close = {}; // a modal dialog: the window closes the dialog it runs in itself
            // A pointer to the main window's own ticks, not a copy: the dialog asks it at each
            // report, so a tick changed while the dialog is open counts.
            hooks.ticks = &main.ticks();
            // Without a port the text printout returns before building anything.
            hooks.port = std::make_shared<FileRawPort>(s.services.paths);
        });
    registerHookedWindow<DSale, PeriodSummaryHooks>(main, QStringLiteral("DSale"),
                                                    QStringLiteral("Daily Sale"));
    registerHookedWindow<StockChng, ItemMasterHooks>(
        main, QStringLiteral("StockChng"), QStringLiteral("Stock Change Form"),
        [](ItemMasterHooks& hooks, AppSession& s) {
            // The port needs only the session's paths, so this lambda captures nothing of the main
            // window.
            hooks.port = std::make_shared<FileRawPort>(s.services.paths);
        });
}

} // namespace vz::stock
