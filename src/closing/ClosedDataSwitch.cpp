/*
 * Works out which database a closed period lives in and moves the session's connections there or
 * back. archiveTarget() turns the address stored with a period into a target, and
 * currentDataTarget() undoes that. switchConnections() takes either kind of target, checks it on a
 * worker, and then replaces the connections inside the existing objects.
 */
#include "closing/ClosedDataSwitch.h"

#include "data/AppSession.h"
#include "data/WorkerRun.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace vz::closing {

namespace {

// Opens a connection on the target and reads it through: a damaged archive is found here,
// before anything moves.
void checkTarget(const DatabaseTarget& target)
{
    const std::unique_ptr<Database> db = Database::open(target);
    // A set currentFile marks an SQLite archive. The current data skips this full check and has
    // just its tables counted below.
    if (target.backend == Backend::Sqlite && !target.currentFile.isEmpty()) {
        const QString check = db->scalar(QStringLiteral("PRAGMA main.quick_check")).toText();
        if (check != QLatin1String("ok"))
            throw DbError(check);
    }
    // The counts matter for their failure: a missing or unreadable table throws here and stops the
    // switch.
    db->scalar(QStringLiteral("SELECT COUNT(*) FROM closing"));
    db->scalar(QStringLiteral("SELECT COUNT(*) FROM InvPar"));
    db->scalar(QStringLiteral("SELECT COUNT(*) FROM info"));
}

} // namespace

DatabaseTarget currentDataTarget(const DatabaseTarget& target)
{
    DatabaseTarget current = target;
    // For an archive, currentFile holds the path of the live database, so it becomes the main file
    // again.
    if (!target.currentFile.isEmpty())
        current.sqliteFile = target.currentFile;
    current.currentFile.clear();
    current.archiveSchema.clear();
    current.readOnly = false;
    return current;
}

std::optional<DatabaseTarget> archiveTarget(Database& db, const AppPaths& paths,
                                            const QString& address)
{
    DatabaseTarget target = currentDataTarget(db.target());
    if (target.backend == Backend::Postgres) {
        // The whole address must be closing_ and eight digits: closing_20240131 passes, while
        // closing_2024 or any other schema name gives no target.
        static const QRegularExpression schemaName(QStringLiteral("^closing_[0-9]{8}$"));
        if (!schemaName.match(address).hasMatch())
            return std::nullopt;
        const qint64 found =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE "
                                     "schema_name = ?"),
                      {Value(address)})
                .toLong();
        if (found != 1)
            return std::nullopt;
        target.archiveSchema = address;
        return target;
    }
    // Stored relative to the data folder; older rows may carry the Windows spelling.
    QString relative = address.trimmed();
    // For example, \Closing\a.db becomes /Closing/a.db and then Closing/a.db; a leading slash
    // would make the path absolute and bypass the data folder.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    if (relative.isEmpty())
        return std::nullopt;
    const QFileInfo file(QDir(paths.dataRoot()).filePath(relative));
    // Canonical paths resolve links and "..", and are empty for something that does not exist. The
    // added slash in the prefix test keeps a sibling such as Closing2 from passing as Closing.
    const QString folder = QFileInfo(paths.path(AppPaths::Path::ClosingFolder)).canonicalFilePath();
    const QString path = file.canonicalFilePath();
    if (folder.isEmpty() || path.isEmpty() || !file.isFile() ||
        !path.startsWith(folder + QLatin1Char('/')))
        return std::nullopt;
    // The live path has to be saved before sqliteFile is overwritten; currentDataTarget() needs it
    // for the way back.
    target.currentFile = target.sqliteFile;
    target.sqliteFile = path;
    return target;
}

void switchConnections(AppSession& session, const DatabaseTarget& target)
{
    if (session.db().transactionDepth() != 0 ||
        (session.reportConnection && session.reportConnection->transactionDepth() != 0))
        throw DbError(QStringLiteral("A connection is in the middle of a change."));
    // The check reads the whole file: beside the window, on a connection of the worker's own.
    runOnWorker(session, QStringLiteral("Connection"),
                QStringLiteral("The data are being checked."),
                [&](Database&, WorkerProgress&) { checkTarget(target); });
    // Both are opened before the first takeover, so a failure of the second still leaves the
    // session as it was.
    std::unique_ptr<Database> app = Database::open(target);
    std::unique_ptr<Database> report = Database::open(target);
    // Each connection object stays where it is; the old connections are kept behind.
    session.appConnection->takeConnectionOf(app);
    session.retiredConnections.push_back(std::move(app));
    if (session.reportConnection) {
        session.reportConnection->takeConnectionOf(report);
        session.retiredConnections.push_back(std::move(report));
    }
}

} // namespace vz::closing
