#include "shell/LoginWindows.h"

#include "data/AppSession.h"
#include "forms/WindowRegistry.h"
#include "shell/Check.h"
#include "shell/FrmAdmn.h"
#include "shell/MainCommands.h"
#include "shell/PWRD.h"
#include "shell/frmMD.h"

#include <memory>

namespace vz {

namespace {

// The code and caption the next gate is loaded with.
struct GateRequest {
    QString code;
    QString caption;
};

} // namespace

void registerLoginWindows(WindowRegistry& windows, MainCommands& commands, OptionsModel& options,
                          AppSession& session, frmMD& mainWindow)
{
    ShellAccess shell{session,
                      windows,
                      commands,
                      options,
                      [&mainWindow] { mainWindow.Tru(); },
                      [&commands] {
                          // The year report itself belongs to the reports of the main window.
                          commands.runHandler(QStringLiteral("@YearReport"));
                      }};

    auto request = std::make_shared<GateRequest>();
    windows.registerWindow(QStringLiteral("Check"), QString(), [shell, request](AppSession&) {
        return new Check(shell, request->code, request->caption);
    });
    commands.setGateOpener([&windows, request](const QString& code, const QString& caption) {
        *request = {code, caption};
        windows.show(QStringLiteral("Check"), ShowMode::Modal);
    });
    windows.registerWindow(QStringLiteral("FrmAdmn"), QStringLiteral("Administrator Password"),
                           [](AppSession& s) { return new FrmAdmn(s); });
    windows.registerWindow(QStringLiteral("PWRD"), QStringLiteral("Pass Word"),
                           [shell](AppSession&) { return new PWRD(shell); });
    // The screen is laid out over the whole of the main window, whoever shows it.
    windows.alwaysMaximised(QStringLiteral("PWRD"));
}

} // namespace vz
