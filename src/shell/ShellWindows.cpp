#include "shell/ShellWindows.h"

#include "forms/WindowRegistry.h"
#include "shell/LoginWindows.h"
#include "shell/OptionsModel.h"
#include "shell/ReportMenu.h"
#include "shell/STR.h"
#include "shell/frmMD.h"
#include "shell/frmSplash.h"
#include "shell/frmTable.h"

#include <QList>
#include <QPair>

namespace vz {

namespace {

// Windows of the parts of the program that are not built yet, with their captions.
const QList<QPair<QString, QString>>& pendingWindows()
{
    static const QList<QPair<QString, QString>> windows = {
        {"Clos", "Closing"},
        {"DataChng", "Data base Changes"},
        {"DataSet", "Data Setting"},
        {"frmDataImport", "Data Import"},
    };
    return windows;
}

} // namespace

void registerShellWindows(frmMD& main, AppSession& session)
{
    WindowRegistry& windows = main.windows();
    for (const auto& [name, caption] : pendingWindows())
        windows.registerPlaceholder(name, caption);
    windows.registerWindow(QStringLiteral("frmSplash"), QStringLiteral("About"),
                           [](AppSession&) { return new frmSplash; });
    registerLoginWindows(windows, main.commands(), main.options(), session, main);
    registerBusinessInfoWindow(
        windows, [&main](const QString& caption) { main.options().setCaption(caption); });
    windows.registerWindow(QStringLiteral("frmTable"), QStringLiteral("Table View"),
                           [](AppSession& s) { return new frmTable(s); });
    windows.registerWindow(QStringLiteral("PrinterProp"), QStringLiteral("Printer Settings"),
                           [&main](AppSession& s) { return createPrinterProp(main, s); });
    // Laid out over the whole document area, whoever opens them.
    for (const char* name : {"frmSplash", "frmTable", "PrinterProp"})
        windows.alwaysMaximised(QLatin1String(name));
}

} // namespace vz
