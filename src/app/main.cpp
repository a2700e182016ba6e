/*
 * Creates the platform services, hands them to the session, and starts the program before entering
 * the Qt event loop.
 */
#include "data/AppSession.h"
#include "platform/FocusMarkStyle.h"
#include "platform/OwnerOnlyFiles.h"
#include "shell/ProgramStart.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VazaDaro"));
    vz::useProgramStyle(app);

    // Declared ahead of the session and the program, so these locals are destroyed after both.
    vz::QtUiPrompt prompt;
    vz::QtAppExit appExit;
    vz::SystemClock clock;
    vz::HostSystemInfo systemInfo;
    vz::QtSystemShell shell;
    const vz::AppPaths paths = vz::AppPaths::standard();
    vz::keepFilesToOwner(paths);
    vz::AppSession session(vz::Services{prompt, appExit, clock, systemInfo, shell, paths});

    vz::ProgramStart program(session);
    program.begin();
    return app.exec();
}
