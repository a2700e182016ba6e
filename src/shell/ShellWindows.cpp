/*
 * Fills the main window's registry with factories for the shell's windows, partly through the
 * login and business information helpers, and then marks three of them as always maximised. The
 * factories receive a session when they are called.
 */
#include "shell/ShellWindows.h"

#include "forms/WindowRegistry.h"
#include "shell/LoginWindows.h"
#include "shell/OptionsModel.h"
#include "shell/ReportMenu.h"
#include "shell/STR.h"
#include "shell/frmMD.h"
#include "shell/frmSplash.h"
#include "shell/frmTable.h"

namespace vz {

void registerShellWindows(frmMD& main, AppSession& session)
{
    WindowRegistry& windows = main.windows();
    windows.registerWindow(QStringLiteral("frmSplash"), QStringLiteral("About"),
                           [](AppSession&) { return new frmSplash; });
    registerLoginWindows(windows, main.commands(), main.options(), session, main);
    // The setter holds main by reference and asks for its options at each call, so main must
    // outlive it.
    registerBusinessInfoWindow(
        windows, [&main](const QString& caption) { main.options().setCaption(caption); });
    windows.registerWindow(QStringLiteral("frmTable"), QStringLiteral("Table View"),
                           [](AppSession& s) { return new frmTable(s); });
    // Unlike the two plain windows, this one is built with main itself, hence the captured
    // reference.
    windows.registerWindow(QStringLiteral("PrinterProp"), QStringLiteral("Printer Settings"),
                           [&main](AppSession& s) { return createPrinterProp(main, s); });
    // Laid out over the whole document area, whoever opens them.
    for (const char* name : {"frmSplash", "frmTable", "PrinterProp"})
        windows.alwaysMaximised(QLatin1String(name));
}

} // namespace vz
