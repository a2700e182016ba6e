#include "data/LiveDatabaseFiles.h"

#include "data/Database.h"
#include "platform/SameFile.h"
#include "platform/UiPrompt.h"

#include <QDir>
#include <QFileInfo>

namespace vz {

namespace {

// The files SQLite keeps beside the database, by the suffix of their names.
const QString kCompanionSuffixes[] = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                      QStringLiteral("-journal")};

// True when `path` is `file`, or would make it when opened for writing: a path that does not
// exist (or a link that leads to nothing yet) names the file in its folder under its name.
bool namesFile(const QString& path, const QString& file)
{
    const QFileInfo at(path);
    if (at.exists())
        return isSameFile(path, file);
    const QFileInfo made(at.isSymLink() ? at.symLinkTarget() : path);
    const QFileInfo wanted(file);
    return made.fileName() == wanted.fileName() &&
           isSameFile(made.absolutePath(), wanted.absolutePath());
}

} // namespace

bool isLiveDatabaseFile(const Database& db, const QString& path)
{
    if (db.backend() != Backend::Sqlite || path.isEmpty())
        return false;
    // With a closed period open, its archive and the current file beside it are both live.
    const DatabaseTarget& target = db.target();
    for (const QString& live : {target.sqliteFile, target.currentFile}) {
        if (live.isEmpty())
            continue;
        for (const QString& suffix : kCompanionSuffixes) {
            if (namesFile(path, live + suffix))
                return true;
        }
    }
    return false;
}

QString liveDatabaseFileRefusal(const QString& path)
{
    return QStringLiteral("The file is the database itself and cannot be taken here: %1")
        .arg(QDir::toNativeSeparators(path));
}

bool refuseLiveDatabaseFile(const Database& db, UiPrompt& prompt, const QString& path)
{
    if (!isLiveDatabaseFile(db, path))
        return false;
    prompt.message(PromptIcon::Critical, QString(), liveDatabaseFileRefusal(path));
    return true;
}

} // namespace vz
