/*
 * Starts desktop programs by trying known names in order of preference and taking the first one
 * found in m_searchPaths. The settings panel and the new instance run detached, while the
 * calculator stays a watched child process so that its end can be reported. Files and folders go
 * to the desktop's own handler.
 */
#include "platform/SystemShell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace vz {

// Each command is a program name followed by its arguments and must not be empty. The first
// program found decides the result: if it fails to start, later ones are not tried.
bool QtSystemShell::startFirstInstalled(const QList<QStringList>& commands) const
{
    for (const QStringList& command : commands) {
        const QString program = QStandardPaths::findExecutable(command.first(), m_searchPaths);
        if (!program.isEmpty())
            return QProcess::startDetached(program, command.mid(1));
    }
    return false;
}

// True means that a calculator was found and its start requested. If that start fails, `ended`
// still runs; when the result is false it does not.
bool QtSystemShell::startCalculator(QPoint topRight, std::function<void()> ended)
{
    // The calculators that take an X geometry are placed by it: the right edge as a distance
    // from the screen's right edge, so that no width has to be guessed.
    const QScreen* screen = QGuiApplication::screenAt(topRight);
    // On a screen whose right edge is at 1919, a corner at x 1700, y 40 gives 219 and so
    // "-219+40". A point on no screen gives 0, the right edge.
    const int right = screen ? screen->geometry().right() - topRight.x() : 0;
    const QStringList placed = {QStringLiteral("-geometry"),
                                QStringLiteral("-%1+%2").arg(std::max(0, right)).arg(topRight.y())};
    const QList<QStringList> calculators = {{QStringLiteral("gnome-calculator")},
                                            QStringList{QStringLiteral("kcalc")} + placed,
                                            {QStringLiteral("galculator")},
                                            {QStringLiteral("mate-calc")},
                                            QStringList{QStringLiteral("xcalc")} + placed};
    for (const QStringList& command : calculators) {
        const QString program = QStandardPaths::findExecutable(command.first(), m_searchPaths);
        if (program.isEmpty())
            continue;
        // Watched, not detached: its end gives the keyboard back to the window that started it.
        auto* process = new QProcess(QCoreApplication::instance());
        // `ended` can be moved inside the loop because this pass always returns. The process is
        // deleted later, as this runs inside one of its own signals.
        const auto finish = [process, ended = std::move(ended)] {
            process->deleteLater();
            if (ended)
                ended();
        };
        QObject::connect(process, &QProcess::finished, process, finish);
        // A process that fails to start does not emit finished, so this case is handled here.
        // Other errors are left alone: a crash emits finished as well, and `ended` would run
        // twice.
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, finish](QProcess::ProcessError error) {
                             if (error == QProcess::FailedToStart)
                                 finish();
                         });
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(program, command.mid(1));
        return true;
    }
    return false;
}

bool QtSystemShell::openDateTimeSettings()
{
    return startFirstInstalled(
        {{QStringLiteral("gnome-control-center"), QStringLiteral("datetime")},
         {QStringLiteral("kcmshell6"), QStringLiteral("kcm_clock")},
         {QStringLiteral("kcmshell5"), QStringLiteral("clock")},
         {QStringLiteral("mate-time-admin")},
         {QStringLiteral("time-admin")}});
}

bool QtSystemShell::openFolder(const QString& path)
{
    // Without this check a path to a file would open in that file's program.
    if (!QFileInfo(path).isDir())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtSystemShell::openFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtSystemShell::restartSelf()
{
    // The first argument is the program's own name, which startDetached takes separately.
    return QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                   QCoreApplication::arguments().mid(1));
}

} // namespace vz
