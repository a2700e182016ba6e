#include "data/AppSession.h"
#include "platform/OwnerOnlyFiles.h"
#include "shell/frmMD.h"
#include "shell/frmStart.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VazaDaro"));

    vz::QtUiPrompt prompt;
    vz::QtAppExit appExit;
    vz::SystemClock clock;
    vz::HostSystemInfo systemInfo;
    vz::QtSystemShell shell;
    const vz::AppPaths paths = vz::AppPaths::standard();
    vz::keepFilesToOwner(paths);
    vz::AppSession session(vz::Services{prompt, appExit, clock, systemInfo, shell, paths});

    std::unique_ptr<vz::frmMD> mainWindow;
    auto openMain = [&mainWindow](vz::AppSession& s) {
        mainWindow = std::make_unique<vz::frmMD>(s);
        mainWindow->load();
        mainWindow->showMaximized();
    };

    auto* start = new vz::frmStart(session, openMain);
    start->setAttribute(Qt::WA_DeleteOnClose);
    if (start->load())
        start->show();
    return app.exec();
}
