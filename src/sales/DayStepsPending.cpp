/*
 * Keeps a mark file in the state folder that ties a day key to one database. mark writes it, isFor
 * compares its text with what is expected, and clear removes it. Writer and reader both build the
 * text in content, so they cannot drift apart.
 */
#include "sales/DayStepsPending.h"

#include "data/Database.h"
#include "platform/AppPaths.h"

#include <QFile>
#include <QFileInfo>

namespace vz::sales {

DayStepsPending::DayStepsPending(const AppPaths& paths, const Database& db)
    : m_file(paths.path(AppPaths::Path::StateFolder) + QStringLiteral("/DayStart.pending"))
{
    const DatabaseTarget& target = db.target();
    m_database = target.backend == Backend::Sqlite
                     ? QFileInfo(target.sqliteFile).absoluteFilePath()
                     : QStringLiteral("postgresql:") + target.pgConnectOptions;
}

// The closing newline shows that the mark is complete: without it, "shop.db2" cut by one character
// would pass for "shop.db".
QString DayStepsPending::content(const QString& dayKey) const
{
    return dayKey + QLatin1Char('\n') + m_database + QLatin1Char('\n');
}

bool DayStepsPending::isFor(const QString& dayKey) const
{
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A mark cut short reads as none: the day then goes as if no step had been claimed here.
    return QString::fromUtf8(file.read(4096)) == content(dayKey);
}

bool DayStepsPending::mark(const QString& dayKey)
{
    AppPaths::ensureFolder(QFileInfo(m_file).absolutePath());
    QFile file(m_file);
    const QByteArray bytes = content(dayKey).toUtf8();
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

void DayStepsPending::clear()
{
    QFile::remove(m_file);
}

} // namespace vz::sales
