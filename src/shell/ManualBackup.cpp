#include "shell/ManualBackup.h"

#include "data/AppSession.h"
#include "data/DatabaseCopy.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/LiveDatabaseFiles.h"
#include "report/Formatter.h"
#include "shell/OptionsModel.h"

#include <QDir>
#include <QFileInfo>

namespace vz {

namespace {

const QString kTitle = QStringLiteral("Manual Data Copy");

QString datedName(const QDate& day)
{
    return Formatter::formatDate(day, QStringLiteral("dd-MMM-yyyy")) + QStringLiteral(".db");
}

} // namespace

void PurgeOldCopies(const Database& db, const QString& folder, const QDate& today)
{
    const QDir dir(folder);
    for (int daysBefore = 7; daysBefore <= 60; ++daysBefore) {
        const QString old = dir.filePath(datedName(today.addDays(-daysBefore)));
        if (!isLiveDatabaseFile(db, old))
            QFile::remove(old);
    }
}

void CopyData(AppSession& session, OptionsModel& options)
{
    Database& db = session.db();
    UiPrompt& prompt = session.services.prompt;
    const AppPaths& paths = session.services.paths;
    // A shared database is not copied: said before any folder is asked for.
    if (db.backend() != Backend::Sqlite) {
        prompt.message(PromptIcon::Information, kTitle,
                       QStringLiteral("The shared database is kept by its server's backup; no "
                                      "copy is made here."));
        return;
    }
    InfoStore info(db);
    QString folder = info.read(InfoRow::BackupFolder).textOr(QStringLiteral(" "));
    // A folder under DATA is kept relative to it.
    const QString absolute = QDir::isRelativePath(folder.trimmed()) && !folder.trimmed().isEmpty()
                                 ? QDir(paths.dataRoot()).filePath(folder.trimmed())
                                 : folder.trimmed();
    // The delivered folder is made on its first use.
    if (QDir::cleanPath(absolute) == paths.path(AppPaths::Path::BackupFolder))
        AppPaths::ensureFolder(absolute);
    if (absolute.isEmpty() || !QDir(absolute).exists()) {
        ignoringErrors(db, [&] { info.write(InfoRow::BackupFolder, Value(QStringLiteral(" "))); });
        prompt.message(PromptIcon::Critical, QStringLiteral("Location??"),
                       QStringLiteral("Location is not available. Set a new location please."));
        folder.clear();
    } else {
        folder = absolute;
    }
    if (folder.isEmpty()) {
        const std::optional<QString> chosen = prompt.chooseFolder(
            QStringLiteral("Backup Location"), paths.underData("C:\\DataManual"));
        if (!chosen || chosen->trimmed().isEmpty())
            return;
        folder = QDir::cleanPath(*chosen);
        const QString stored = paths.relativeToData(folder);
        ignoringErrors(db, [&] { info.write(InfoRow::BackupFolder, Value(stored)); });
        options.setBackupItemCaption(QStringLiteral("Dat Backup Location: ") + stored);
        AppPaths::ensureFolder(folder);
    }
    const QDate today = session.services.clock.today();
    try {
        // The archives of the closed periods and the database's own folder are never written
        // into, however the folder is spelt.
        checkBackupFolder(db, paths, folder);
        // The copy is written under today's name straight away; it runs beside the windows,
        // which are repainted while it goes on.
        copyDatabaseAs(db, QDir(folder).filePath(datedName(today)), copyProgressShownOn(nullptr));
    } catch (const std::exception& error) {
        // A copy that fails is reported as failed; nothing is purged after it.
        prompt.message(PromptIcon::Critical, kTitle,
                       QStringLiteral("The data could not be copied: ") +
                           QString::fromUtf8(error.what()));
        return;
    }
    PurgeOldCopies(db, folder, today);
    prompt.message(PromptIcon::Information, kTitle, QStringLiteral("Copying Data completed"));
}

} // namespace vz
