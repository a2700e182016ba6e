#include "data/AppDatabase.h"

#include "data/Schema.h"
#include "data/Transaction.h"
#include "platform/AppPaths.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace vz {

std::optional<DatabaseTarget> connectionFileTarget(const QString& connectionFile)
{
    QSettings settings(connectionFile, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        throw DbError(QStringLiteral("The connection file cannot be read: ") + connectionFile);
    const QString service = settings.value(QStringLiteral("postgresql/service")).toString();
    if (service.isEmpty())
        return std::nullopt;
    // Only a plain service name: the file must not be able to add other connection words.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    if (!plainName.match(service).hasMatch())
        throw DbError(QStringLiteral("The connection file names an invalid service: ") + service);
    DatabaseTarget target;
    target.backend = Backend::Postgres;
    target.pgConnectOptions = QStringLiteral("service=") + service;
    return target;
}

DatabaseTarget appDatabaseTarget(const AppPaths& paths)
{
    const QString connectionFile = paths.path(AppPaths::Path::ConnectionFile);
    if (QFileInfo::exists(connectionFile)) {
        if (std::optional<DatabaseTarget> shared = connectionFileTarget(connectionFile))
            return *shared;
    }
    DatabaseTarget target;
    target.backend = Backend::Sqlite;
    target.sqliteFile = paths.path(AppPaths::Path::DatabaseFile);
    return target;
}

std::unique_ptr<Database> openOrCreate(const DatabaseTarget& target)
{
    if (target.backend == Backend::Sqlite) {
        const QString folder = QFileInfo(target.sqliteFile).absolutePath();
        if (!AppPaths::ensureFolder(folder))
            throw DbError(QStringLiteral("The data folder cannot be created: ") + folder);
    }
    std::unique_ptr<Database> db = Database::open(target);
    if (!schemaPresent(*db)) {
        // Two workstations may start on the empty database at the same moment: the first creates
        // the schema under the write lock, the second waits for it and then finds it complete.
        Transaction tx(*db);
        if (!schemaPresent(*db))
            createSchema(*db);
        tx.commit();
    }
    return db;
}

std::unique_ptr<Database> openAppDatabase(const AppPaths& paths)
{
    return openOrCreate(appDatabaseTarget(paths));
}

} // namespace vz
