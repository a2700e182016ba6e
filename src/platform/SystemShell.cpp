#include "platform/SystemShell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace vz {

bool QtSystemShell::startFirstInstalled(const QList<QStringList>& commands) const
{
    for (const QStringList& command : commands) {
        const QString program = QStandardPaths::findExecutable(command.first(), m_searchPaths);
        if (!program.isEmpty())
            return QProcess::startDetached(program, command.mid(1));
    }
    return false;
}

bool QtSystemShell::startCalculator()
{
    return startFirstInstalled({{QStringLiteral("gnome-calculator")},
                                {QStringLiteral("kcalc")},
                                {QStringLiteral("galculator")},
                                {QStringLiteral("mate-calc")},
                                {QStringLiteral("xcalc")}});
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
    return QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                   QCoreApplication::arguments().mid(1));
}

} // namespace vz
