/*
 * Makes the distribution windows known to the main window under the names by which they are
 * opened, each with its title and marked to open maximised. Windows that need more than the common
 * hooks get a function that fills them from the main window and the session.
 */
#include "distribution/DistributionWindows.h"

#include "data/AppSession.h"
#include "distribution/Dist.h"
#include "distribution/FrmSaleman.h"
#include "distribution/frmDist2.h"
#include "distribution/frmPRC.h"
#include "distribution/frmSale.h"
#include "forms/HookedWindows.h"
#include "forms/MainWindowAccess.h"
#include "forms/WindowRegistry.h"
#include "platform/RawPort.h"
#include "printing/TextPage.h"

namespace vz::distribution {

void registerWindows(MainWindowAccess& main)
{
    // The function keeps `main` by reference and stores a pointer to its ticks, so the main window
    // must outlive both the registration and the windows. Each run creates a new port and page,
    // owned through the hooks.
    registerHookedWindow<Dist, DistHooks>(
        main, QStringLiteral("Dist"), QStringLiteral("DISTRIBUTION"),
        [&main](DistHooks& hooks, AppSession& s) {
            hooks.ticks = &main.ticks();
            hooks.port = std::make_shared<FileRawPort>(s.services.paths);
            hooks.page = std::make_shared<PrinterTextPage>(main.printers());
        });
    // The name must match the registered one exactly, here and in the pairs below.
    main.windows().alwaysMaximised(QStringLiteral("Dist"));
    registerHookedWindow<FrmSaleman, forms::WindowHooks>(main, QStringLiteral("FrmSaleman"),
                                                         QStringLiteral("Sale Man"));
    main.windows().alwaysMaximised(QStringLiteral("FrmSaleman"));
    registerHookedWindow<frmDist2, CompanyReportsHooks>(main, QStringLiteral("frmDist2"),
                                                        QStringLiteral("Company Reports"));
    main.windows().alwaysMaximised(QStringLiteral("frmDist2"));
    // Gets ticks and a port like `Dist`, but no printer page.
    registerHookedWindow<frmSale, RegisterHooks>(
        main, QStringLiteral("frmSale"), QStringLiteral("Sale Report"),
        [&main](RegisterHooks& hooks, AppSession& s) {
            hooks.ticks = &main.ticks();
            hooks.port = std::make_shared<FileRawPort>(s.services.paths);
        });
    main.windows().alwaysMaximised(QStringLiteral("frmSale"));
    // Uses the same hooks type as `frmSale` but passes no function to fill it, so no ticks or port
    // are supplied here.
    registerHookedWindow<frmPRC, RegisterHooks>(main, QStringLiteral("frmPRC"),
                                                QStringLiteral("Purchase Report"));
    main.windows().alwaysMaximised(QStringLiteral("frmPRC"));
}

} // namespace vz::distribution
