#include "data/DatabaseCopy.h"

#include "data/Database.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace vz {

DatabaseCopyResult copyDatabaseInto(Database& db, const QString& folder)
{
    if (db.backend() != Backend::Sqlite)
        return DatabaseCopyResult::ServerBackup;
    if (!AppPaths::ensureFolder(folder))
        throw std::runtime_error(QStringLiteral("Path not found: %1")
                                     .arg(QDir::toNativeSeparators(folder))
                                     .toStdString());
    const QString target = QDir(folder).filePath(QFileInfo(db.target().sqliteFile).fileName());
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    db.exec(QStringLiteral("VACUUM INTO ?"), {Value(partial)}); // throws DbError
    if (QFile::exists(target) && !QFile::remove(target)) {
        QFile::remove(partial);
        throw std::runtime_error(QStringLiteral("Permission denied: %1")
                                     .arg(QDir::toNativeSeparators(target))
                                     .toStdString());
    }
    if (!QFile::rename(partial, target))
        throw std::runtime_error(QStringLiteral("Path not found: %1")
                                     .arg(QDir::toNativeSeparators(target))
                                     .toStdString());
    return DatabaseCopyResult::Copied;
}

} // namespace vz
