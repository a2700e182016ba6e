#include "data/DatabaseCopy.h"

#include "data/Database.h"
#include "data/FileCopyChild.h"
#include "data/GatheredWritesVfs.h"
#include "data/LiveDatabaseFiles.h"
#include "data/PartsBesideTheWindows.h"
#include "data/ProgressDisplay.h"
#include "data/SqliteHandle.h"
#include "platform/AppPaths.h"
#include "platform/SameFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDriver>
#include <sqlite3.h>
#include <stdexcept>
#include <utility>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vz {

namespace {

// 16 MiB at the usual page size: a large file moves the bar a few dozen times.
constexpr int kPagesPerStep = 4096;
// A part of a copy made page by page, after which it tells how far it has come: 1 MiB at the
// usual page size, so that the bar moves often.
constexpr int kPagesPerTellingStep = 256;
constexpr int kBusyPauseMs = 20;
// Folds of the write-ahead log tried before the copy goes page by page: another workstation's
// commit may come between a fold and the snapshot.
constexpr int kWholeFileTries = 3;

[[noreturn]] void copyFailed(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

[[noreturn]] void lockedOut(int lockWaitMs)
{
    copyFailed(QStringLiteral("database is locked: the copy waited %1 seconds for it and was "
                              "broken off. Make the copy again.")
                   .arg(QLocale::c().toString(lockWaitMs / 1000.0)));
}

sqlite3* sqliteHandle(Database& db)
{
    sqlite3* connection = vz::sqliteHandle(db.qt());
    if (!connection)
        copyFailed(QStringLiteral("The database connection cannot be copied"));
    return connection;
}

// The current data's file: with a closed period's archive open it is the one attached beside
// the archive, which a backup copies in the archive's place.
QString currentDataFile(const Database& db)
{
    const DatabaseTarget& target = db.target();
    return target.currentFile.isEmpty() ? target.sqliteFile : target.currentFile;
}

// The connection's name for the current data's file ("main", or the attached current file's).
QByteArray currentDataSchema(sqlite3* connection, const Database& db)
{
    if (db.target().currentFile.isEmpty())
        return QByteArrayLiteral("main");
    sqlite3_stmt* statement = nullptr;
    QByteArray found;
    if (sqlite3_prepare_v2(connection, "PRAGMA database_list", -1, &statement, nullptr) ==
        SQLITE_OK) {
        while (found.isEmpty() && sqlite3_step(statement) == SQLITE_ROW) {
            const auto* file = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            if (file && isSameFile(QFile::decodeName(file), db.target().currentFile))
                found = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        }
    }
    sqlite3_finalize(statement);
    if (found.isEmpty())
        copyFailed(QStringLiteral("The current data is not open beside the closed period's: "
                                  "no copy is made"));
    return found;
}

// True when `folder` is the folder of the open database's file (or of the current data's beside
// an archive), however spelt.
bool holdsDatabaseFile(const Database& db, const QString& folder)
{
    const DatabaseTarget& target = db.target();
    for (const QString& live : {target.sqliteFile, target.currentFile}) {
        if (!live.isEmpty() && isSameFile(folder, QFileInfo(live).absolutePath()))
            return true;
    }
    return false;
}

// Holds one read snapshot of the source while the copy runs: writes by other connections then
// neither restart the copy nor show in it. A transaction the caller already has open serves as
// well and is left alone.
class ReadSnapshot {
public:
    ReadSnapshot(sqlite3* source, const QByteArray& schema)
        : m_source(source), m_own(sqlite3_get_autocommit(source) != 0)
    {
        if (!m_own)
            return;
        const QByteArray begin = "BEGIN; SELECT COUNT(*) FROM \"" + schema + "\".sqlite_master";
        char* error = nullptr;
        if (sqlite3_exec(m_source, begin.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const QString text = QString::fromUtf8(error ? error : "");
            sqlite3_free(error);
            sqlite3_exec(m_source, "ROLLBACK", nullptr, nullptr, nullptr);
            copyFailed(text);
        }
    }
    // The snapshot's transaction writes nothing: rolled back, it lets go of every lock the
    // connection holds, also one taken while the copy ran.
    ~ReadSnapshot()
    {
        if (m_own)
            sqlite3_exec(m_source, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    sqlite3* m_source;
    bool m_own;
};

// Waits until the file (or a folder's entries) is on the disk. Never given the database's own
// file: closing a descriptor of it would drop every lock the program holds on it.
bool syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// How far work on a thread of its own has come, read by the thread that waits for it.
struct WorkerState {
    std::atomic<bool> finished = false;
    std::atomic<int> done = 0;
    std::atomic<int> total = 0;
};

// The waiting thread keeps its windows alive until the worker has finished: `progress` is told
// how far it has come every few milliseconds (the bar moves and the windows are repainted), or,
// before it has told anything, the windows are repainted. Without `progress` the caller's thread
// has no windows to keep and simply waits.
void followWorker(const WorkerState& state, const CopyProgress& progress)
{
    if (!progress)
        return;
    while (!state.finished) {
        const int total = state.total;
        if (total > 0)
            progress(state.done, total);
        else
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                            QEventLoop::X11ExcludeTimers);
        std::this_thread::sleep_for(std::chrono::milliseconds(kBusyPauseMs));
    }
}

// Waits until a whole copy is on the disk, whose last pages can take the disk a second or more:
// a caller that follows the copy's progress keeps its windows alive meanwhile.
bool syncCopyToDisk(const QString& path, const CopyProgress& progress)
{
    bool synced = false;
    runPartsBesideTheWindows([&](const CopyProgress&) { synced = syncToDisk(path); }, progress);
    return synced;
}

// Starts writing the copy's pages to the disk while the copy goes on, so that the sync before
// the rename finds little left to write: on a large file the copy and the disk then work side by
// side instead of one after the other. Only a hint; the sync still waits for every page.
class EarlyWriteback {
public:
    explicit EarlyWriteback(const QString& file) : m_file(QFile::encodeName(file)) {}
    ~EarlyWriteback()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    EarlyWriteback(const EarlyWriteback&) = delete;
    EarlyWriteback& operator=(const EarlyWriteback&) = delete;

    void kick()
    {
#ifdef __linux__
        if (m_fd < 0)
            m_fd = ::open(m_file.constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd >= 0)
            ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    }

private:
    QByteArray m_file;
    int m_fd = -1;
};

// Puts a copy made ahead on the disk bit by bit while it is made, each time in a thread of its own:
// the disk's own cache is emptied in parts while the window still waits for other work, so that
// the sync at the end, and every commit after it (each waits for the disk), find little left to
// write. Only the copy's own scratch file is synced.
class FlushBehind {
public:
    explicit FlushBehind(const QString& file)
        : m_fd(::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~FlushBehind()
    {
        wait();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FlushBehind(const FlushBehind&) = delete;
    FlushBehind& operator=(const FlushBehind&) = delete;

    // `bytes` more were written: a flush starts when none runs and enough waits for one, or
    // anything at all once the copy has nothing more to write for now (`resting`).
    void written(qint64 bytes, bool resting = false)
    {
        m_unflushed += bytes;
        if (m_fd < 0 || m_running || m_unflushed == 0 ||
            (!resting && m_unflushed < kFlushEveryBytes))
            return;
        wait();
        m_unflushed = 0;
        m_running = true;
        m_thread = std::thread([this] {
            ::fdatasync(m_fd);
            m_running = false;
        });
    }
    // Until the flush under way has ended.
    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    static constexpr qint64 kFlushEveryBytes = qint64(64) << 20;
    int m_fd;
    std::thread m_thread;
    std::atomic<bool> m_running = false;
    qint64 m_unflushed = 0;
};

// The copy is written to a new, empty file of a name no other file has beside `target`, and takes
// the target's place only when whole, so nothing this copy did not make is ever written, replaced
// or deleted on the way. The scratch file is held under an exclusive flock lock while it is
// written: the next copy into the folder removes a killed copy's leftover (no lock on it) and
// leaves alone the file of a copy still running. An flock lock belongs to the open file, not to
// the process, and is independent of the POSIX locks SQLite takes, which it never disturbs.
class ScratchFile {
public:
    explicit ScratchFile(const QString& target)
    {
        const QFileInfo info(target);
        const QByteArray pattern =
            QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) +
            QByteArrayLiteral(".XXXXXX");
        // A cleaner may take the new file's lock and remove it before this copy locks it: then
        // another name is taken.
        for (;;) {
            QByteArray name = pattern;
            m_fd = ::mkostemp(name.data(), O_CLOEXEC);
            if (m_fd < 0)
                copyFailed(
                    QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(std::strerror(errno)),
                                                 QDir::toNativeSeparators(target)));
            struct stat status {};
            int locked;
            do {
                locked = ::flock(m_fd, LOCK_EX);
            } while (locked != 0 && errno == EINTR);
            if (locked == 0 && ::fstat(m_fd, &status) == 0 && status.st_nlink > 0) {
                m_path = QFile::decodeName(name);
                return;
            }
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~ScratchFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const QString& path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

// True when `name` is the scratch file's name of a copy into `folder` of a file named as one
// that ends as `targetName` does: "." + the name + "." + six letters or digits.
bool isScratchName(const QString& name, const QString& targetName)
{
    static const QRegularExpression scratch(QStringLiteral("^\\.(.+)\\.[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch match = scratch.match(name);
    if (!match.hasMatch())
        return false;
    const QString copied = match.captured(1);
    const QString suffix = QFileInfo(targetName).suffix();
    return suffix.isEmpty()
               ? copied == targetName
               : copied.endsWith(QLatin1Char('.') + suffix) && copied.size() > suffix.size() + 1;
}

// Removes the scratch files that killed copies left in `folder` (see ScratchFile): each one whose
// lock can be had at once, removed while the lock is held. A link is never followed, and the
// database's own files are never touched.
void removeScratchLeftovers(const Database& db, const QString& folder, const QString& targetName)
{
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (!isScratchName(name, targetName))
            continue;
        const QString path = QDir(folder).filePath(name);
        if (isLiveDatabaseFile(db, path))
            continue;
        const QByteArray encoded = QFile::encodeName(path);
        const int fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(encoded.constData());
        ::close(fd);
    }
}

// The copy's own connection on its scratch file, and SQLite's backup from the source into it:
// both ended on every way out, so that a copy broken off leaves nothing attached to the source.
class BackupInto {
public:
    BackupInto(sqlite3* source, const QByteArray& schema, const QString& file)
    {
        const QByteArray name = QFile::encodeName(file);
        // The copy's pages reach its file in runs, not one write call each.
        if (sqlite3_open_v2(name.constData(), &m_target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            gatheredWritesVfsName()) != SQLITE_OK) {
            const QString text =
                QString::fromUtf8(m_target ? sqlite3_errmsg(m_target) : "out of memory");
            sqlite3_close(m_target);
            copyFailed(QStringLiteral("%1: %2").arg(text, QDir::toNativeSeparators(file)));
        }
        // The copy is a scratch file until it is renamed, so it needs no journal, and it is not
        // synced page by page: it goes to the disk once, whole, before the rename.
        sqlite3_exec(m_target, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr,
                     nullptr);
        m_backup = sqlite3_backup_init(m_target, "main", source, schema.constData());
        if (!m_backup) {
            const QString text = QString::fromUtf8(sqlite3_errmsg(m_target));
            sqlite3_close(m_target);
            copyFailed(text);
        }
    }
    ~BackupInto()
    {
        if (m_backup)
            sqlite3_backup_finish(m_backup);
        if (m_target)
            sqlite3_close(m_target);
    }
    BackupInto(const BackupInto&) = delete;
    BackupInto& operator=(const BackupInto&) = delete;

    sqlite3_backup* backup() const { return m_backup; }

    // Ends the backup and closes the copy, which folds its write-ahead log into the file before
    // it is renamed; throws when either fails.
    void finish()
    {
        const int rc = sqlite3_backup_finish(std::exchange(m_backup, nullptr));
        const int written = flushGatheredWrites(m_target);
        const int closed = sqlite3_close(std::exchange(m_target, nullptr));
        if (rc != SQLITE_OK)
            copyFailed(QString::fromUtf8(sqlite3_errstr(rc)));
        if (written != SQLITE_OK)
            copyFailed(QString::fromUtf8(sqlite3_errstr(written)));
        if (closed != SQLITE_OK)
            copyFailed(QString::fromUtf8(sqlite3_errstr(closed)));
    }

private:
    sqlite3* m_target = nullptr;
    sqlite3_backup* m_backup = nullptr;
};

// Copies what is left of a backup page by page: the live file is read through the connection's
// own descriptor only. A part the backup cannot copy yet (busy) is tried again for as long as a
// statement of the connection waits for a lock; then the copy is broken off.
void copyTheRest(BackupInto& copy, EarlyWriteback& writeback, int lockWaitMs,
                 const CopyProgress& progress)
{
    QElapsedTimer busy; // since the first of the busy answers in a row
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_backup_step(copy.backup(), kPagesPerTellingStep);
        writeback.kick();
        if (progress) {
            const int total = sqlite3_backup_pagecount(copy.backup());
            progress(total - sqlite3_backup_remaining(copy.backup()), total);
        }
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) {
            busy.invalidate();
            continue;
        }
        if (!busy.isValid())
            busy.start();
        else if (busy.elapsed() >= lockWaitMs)
            lockedOut(lockWaitMs);
        sqlite3_sleep(kBusyPauseMs);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    if (rc != SQLITE_DONE)
        copyFailed(QString::fromUtf8(sqlite3_errstr(rc)));
    copy.finish();
}

// Copies the source's schema (the current data) page by page through SQLite's backup, from one
// read snapshot.
void backupInto(sqlite3* source, const QByteArray& schema, const QString& file, int lockWaitMs,
                const CopyProgress& progress)
{
    BackupInto copy(source, schema, file);
    const ReadSnapshot snapshot(source, schema);
    EarlyWriteback writeback(file);
    copyTheRest(copy, writeback, lockWaitMs, progress);
}

// Statements of the connection fail at once instead of waiting for another's lock while this
// lives; the connection's own wait is put back at the end.
class NoLockWait {
public:
    NoLockWait(sqlite3* connection, int lockWaitMs) : m_connection(connection), m_wait(lockWaitMs)
    {
        sqlite3_busy_timeout(m_connection, 0);
    }
    ~NoLockWait() { sqlite3_busy_timeout(m_connection, m_wait); }
    NoLockWait(const NoLockWait&) = delete;
    NoLockWait& operator=(const NoLockWait&) = delete;

private:
    sqlite3* m_connection;
    int m_wait;
};

int pageSizeOf(sqlite3* connection, const QByteArray& schema)
{
    const QByteArray sql = "PRAGMA \"" + schema + "\".page_size";
    sqlite3_stmt* statement = nullptr;
    int size = 0;
    if (sqlite3_prepare_v2(connection, sql.constData(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        size = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return size;
}

// Folds the whole write-ahead log into the database file and truncates the log, then begins the
// read snapshot: when the log is still empty once the snapshot has begun, the snapshot is the
// file as it stands, and the file stays so while the snapshot is held. Other workstations'
// commits go to the log, and no fold writes into the file while a reader reads the file alone.
// False, with no snapshot held, when the fold cannot be completed without a wait (another
// workstation writes, or a reader keeps older pages in the log) or the database has no log.
bool holdSnapshotOfTheFile(sqlite3* source, const QByteArray& schema, const char* log,
                           int lockWaitMs, std::optional<ReadSnapshot>& snapshot)
{
    const NoLockWait noWait(source, lockWaitMs);
    for (int attempt = 0; attempt < kWholeFileTries; ++attempt) {
        if (attempt > 0)
            sqlite3_sleep(kBusyPauseMs);
        int logFrames = 0;
        int folded = 0;
        const int rc = sqlite3_wal_checkpoint_v2(source, schema.constData(),
                                                 SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &folded);
        if (rc == SQLITE_BUSY)
            continue;
        if (rc != SQLITE_OK || logFrames < 0)
            return false;
        snapshot.emplace(source, schema);
        struct stat status {};
        if (::stat(log, &status) == 0 && status.st_size == 0)
            return true;
        snapshot.reset();
    }
    return false;
}

// Copies the database file itself into `file`, whole, while a snapshot that lies wholly in the
// file keeps it still (holdSnapshotOfTheFile). The file is read by a child process
// (FileCopyChild): a descriptor of this process opened and closed on the live file would drop the
// locks that the program's connections hold on it. False, with nothing copied, where no such
// snapshot can be had: the caller copies page by page instead. The connection writing inside the
// snapshot (it would keep every other workstation out for the copy's length) is waited for as
// long as a statement waits for a lock; then the copy is broken off.
bool copyWholeFile(sqlite3* source, const QByteArray& schema, const QString& file, int lockWaitMs,
                   const CopyProgress& progress)
{
    // A snapshot of the caller's own transaction may lie in the log.
    if (sqlite3_get_autocommit(source) == 0)
        return false;
    const char* live = sqlite3_db_filename(source, schema.constData());
    const int pageSize = pageSizeOf(source, schema);
    if (!live || !*live || pageSize <= 0)
        return false;
    std::optional<ReadSnapshot> snapshot;
    if (!holdSnapshotOfTheFile(source, schema, sqlite3_filename_wal(live), lockWaitMs, snapshot))
        return false;
    FileCopyChild copy(QFile::decodeName(live), file, qint64(kPagesPerStep) * pageSize);
    QElapsedTimer busy; // since the connection took the write lock
    for (;;) {
        const qint64 before = copy.copied();
        const FileCopyChild::Step step = copy.next(kBusyPauseMs);
        if (step == FileCopyChild::Step::Failed)
            copyFailed(QStringLiteral("%1: %2").arg(copy.error(), QDir::toNativeSeparators(file)));
        if (progress && (copy.copied() > before || busy.isValid()))
            progress(int(copy.copied() / pageSize), int(copy.total() / pageSize));
        if (sqlite3_txn_state(source, schema.constData()) != SQLITE_TXN_WRITE) {
            busy.invalidate();
            if (step == FileCopyChild::Step::Copied)
                return true;
            continue;
        }
        if (!busy.isValid())
            busy.start();
        else if (busy.elapsed() >= lockWaitMs)
            lockedOut(lockWaitMs);
        if (step == FileCopyChild::Step::Copied)
            sqlite3_sleep(kBusyPauseMs);
    }
}

} // namespace

void checkBackupFolder(const Database& db, const AppPaths& paths, const QString& folder)
{
    if (db.backend() != Backend::Sqlite)
        return;
    const QString shown = QDir::toNativeSeparators(folder);
    if (isWithinFolder(folder, paths.path(AppPaths::Path::ClosingFolder)))
        copyFailed(QStringLiteral("The folder is among the closed periods' archives: %1. Choose a "
                                  "backup folder outside them.")
                       .arg(shown));
    if (holdsDatabaseFile(db, folder))
        copyFailed(QStringLiteral("The copy would take the place of the database itself: %1. "
                                  "Choose a backup folder other than the database's own.")
                       .arg(shown));
    const DatabaseTarget& target = db.target();
    for (const QString& live : {target.sqliteFile, target.currentFile}) {
        if (!live.isEmpty() && isWithinFolder(folder, QFileInfo(live).absolutePath()))
            copyFailed(QStringLiteral("The folder is inside the database's own folder: %1. "
                                      "Choose a backup folder other than the database's own.")
                           .arg(shown));
    }
}

bool holdsLiveDatabase(const Database& db, const QString& folder)
{
    if (db.backend() != Backend::Sqlite)
        return false;
    const DatabaseTarget& target = db.target();
    return isInsideFolder(target.sqliteFile, folder) ||
           (!target.currentFile.isEmpty() && isInsideFolder(target.currentFile, folder));
}

CopyProgress copyProgressShownOn(ProgressDisplay* bar)
{
    return [bar](int done, int total) {
        if (bar) {
            bar->setMaximum(total);
            bar->setValue(done);
            bar->setVisible(true);
        }
        // The program's timers wait for the copy's end: what they run would reach the connection
        // the copy holds.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::X11ExcludeTimers);
    };
}

DatabaseCopyResult copyDatabaseInto(Database& db, const QString& folder,
                                    const CopyProgress& progress, CopyRoad* road)
{
    if (db.backend() != Backend::Sqlite)
        return DatabaseCopyResult::ServerBackup;
    return copyDatabaseAs(db, QDir(folder).filePath(QFileInfo(currentDataFile(db)).fileName()),
                          progress, road);
}

namespace {

// Makes the copy's folder and refuses a place that is the database's own; removes what killed
// copies left there.
void prepareCopyPlace(const Database& db, const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (!AppPaths::ensureFolder(folder))
        copyFailed(QStringLiteral("Path not found: %1").arg(QDir::toNativeSeparators(folder)));
    if (isLiveDatabaseFile(db, file) || holdsDatabaseFile(db, folder))
        copyFailed(QStringLiteral("The copy would take the place of the database itself: %1. "
                                  "Choose a backup folder other than the database's own.")
                       .arg(QDir::toNativeSeparators(folder)));
    removeScratchLeftovers(db, folder, QFileInfo(file).fileName());
}

// A whole copy in its scratch file goes to the disk and then takes the place of the earlier copy,
// which the rename replaces in one step: a power cut leaves one whole copy or the other, never a
// torn one. The folder's entry for the renamed copy goes to the disk last.
void putCopyInPlace(const QString& partial, const QString& file, const CopyProgress& progress)
{
    if (!syncCopyToDisk(partial, progress))
        copyFailed(QStringLiteral("The copy could not be written to the disk: %1")
                       .arg(QDir::toNativeSeparators(partial)));
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(file).constData()) != 0)
        copyFailed(QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(std::strerror(errno)),
                                                QDir::toNativeSeparators(file)));
    syncToDisk(QFileInfo(file).absolutePath());
}

} // namespace

DatabaseCopyResult copyDatabaseAs(Database& db, const QString& file, const CopyProgress& progress,
                                  CopyRoad* road)
{
    if (db.backend() != Backend::Sqlite)
        return DatabaseCopyResult::ServerBackup;
    db.awaitPageSearch();
    prepareCopyPlace(db, file);
    sqlite3* source = sqliteHandle(db);
    const QByteArray schema = currentDataSchema(source, db);
    const ScratchFile scratch(file);
    const QString& partial = scratch.path();
    try {
        // Every step of the copy (the fold of the log, the child that copies the file, the
        // copy's pages and its syncs to the disk) runs beside the windows, on the connection
        // held for it.
        const Database::CopyHold held(db);
        const int lockWaitMs = db.lockWait();
        runPartsBesideTheWindows(
            [&](const CopyProgress& tell) {
                const bool whole = copyWholeFile(source, schema, partial, lockWaitMs, tell);
                if (!whole)
                    backupInto(source, schema, partial, lockWaitMs, tell);
                if (road)
                    *road = whole ? CopyRoad::WholeFile : CopyRoad::PageByPage;
                putCopyInPlace(partial, file, {});
            },
            progress);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    return DatabaseCopyResult::Copied;
}

struct DatabaseCopyAhead::Parts {
    Parts(Database& db, const QString& file)
        : db(db), file(file), source(sqliteHandle(db)), schema(currentDataSchema(source, db)),
          scratch(file), writeback(scratch.path()), flush(scratch.path()),
          pageSize(pageSizeOf(source, schema)), lockWaitMs(db.lockWait())
    {
    }

    // Runs on the copy's own thread while the connection is held for it: copies every page but
    // the last (until the backup has copied that one, every commit of this connection reaches the
    // pages already copied) and puts them on the disk.
    void copyAhead();
    // The copy ahead stops where it is, and the connection is the program's again.
    void endAhead();

    // The whole-file road: a reader of its own holds a snapshot that lies wholly in the file (the
    // log empty), which keeps every fold of the log out of the file while it is held. False,
    // with nothing held, where the log is not empty.
    bool holdTheFileStill();
    // Runs on the copy's own thread: the file copied whole by the child process, then synced.
    void copyFileAhead();
    // At the finish: the log, which holds every commit since the snapshot, copied beside the copy
    // while the snapshot still keeps it whole, the snapshot let go of, and the log folded into
    // the copy by SQLite.
    void addTheLog();
    void letGoOfTheFile();
    // The finish on either road: the copy put in its place, or an exception.
    void finishWholeFile(const CopyProgress& progress);
    void finishPageByPage(const CopyProgress& progress);

    Database& db;
    QString file;
    sqlite3* source;
    QByteArray schema;
    ScratchFile scratch;
    EarlyWriteback writeback;
    FlushBehind flush;
    int pageSize;
    int lockWaitMs;
    std::optional<BackupInto> copy;
    // The backup ended (or failed) before the finish: no commit reaches it any more, and the
    // finish copies the file afresh.
    bool startAgain = false;
    std::optional<Database::CopyHold> heldAhead;
    std::thread ahead;
    std::atomic<bool> stop = false;
    WorkerState aheadState;
    sqlite3* still = nullptr; // the whole-file road's reader, while it holds the file still
    bool wholeFile = false;
    bool fileCopied = false;
};

bool DatabaseCopyAhead::Parts::holdTheFileStill()
{
    const char* live = sqlite3_db_filename(source, schema.constData());
    if (!live || !*live || pageSize <= 0)
        return false;
    if (sqlite3_open_v2(live, &still, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        letGoOfTheFile();
        return false;
    }
    struct stat status {};
    // Once the snapshot has begun with the log empty, it reads the file alone.
    if (sqlite3_exec(still, "BEGIN; SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr,
                     nullptr) != SQLITE_OK ||
        (::stat(sqlite3_filename_wal(live), &status) == 0 && status.st_size != 0)) {
        letGoOfTheFile();
        return false;
    }
    return true;
}

void DatabaseCopyAhead::Parts::letGoOfTheFile()
{
    if (!still)
        return;
    sqlite3_exec(still, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(still);
    still = nullptr;
}

void DatabaseCopyAhead::Parts::copyFileAhead()
{
    try {
        FileCopyChild child(QFile::decodeName(sqlite3_db_filename(source, schema.constData())),
                            scratch.path(), qint64(kPagesPerStep) * pageSize);
        for (;;) {
            const FileCopyChild::Step step = child.next(kBusyPauseMs);
            if (child.total() > 0) {
                aheadState.done = int(child.copied() / pageSize);
                aheadState.total = int(child.total() / pageSize);
            }
            if (step == FileCopyChild::Step::Failed ||
                (stop && step != FileCopyChild::Step::Copied))
                break;
            if (step == FileCopyChild::Step::Copied) {
                fileCopied = syncToDisk(scratch.path());
                break;
            }
        }
    } catch (const std::exception&) {
        fileCopied = false;
    }
    aheadState.finished = true;
}

void DatabaseCopyAhead::Parts::addTheLog()
{
    if (!fileCopied)
        copyFailed(QStringLiteral("The copy of the database file could not be made: %1")
                       .arg(QDir::toNativeSeparators(scratch.path())));
    const char* live = sqlite3_db_filename(source, schema.constData());
    const QString log = QFile::decodeName(sqlite3_filename_wal(live));
    const QString copyLog = scratch.path() + QStringLiteral("-wal");
    if (QFileInfo::exists(log)) {
        const int fd = ::open(QFile::encodeName(copyLog).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            copyFailed(QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(std::strerror(errno)),
                                                    QDir::toNativeSeparators(copyLog)));
        ::close(fd);
        FileCopyChild child(log, copyLog, qint64(kPagesPerStep) * pageSize);
        FileCopyChild::Step step;
        while ((step = child.next(kBusyPauseMs)) == FileCopyChild::Step::Copying) {
        }
        if (step == FileCopyChild::Step::Failed)
            copyFailed(
                QStringLiteral("%1: %2").arg(child.error(), QDir::toNativeSeparators(copyLog)));
    }
    letGoOfTheFile();
    // SQLite reads the copied log's whole commits into the copy (a commit being written while
    // the log was copied is left out whole) and, the last connection, removes the log.
    sqlite3* copy = nullptr;
    const QByteArray name = QFile::encodeName(scratch.path());
    int rc = sqlite3_open_v2(name.constData(), &copy, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(copy, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    const QString error = QString::fromUtf8(copy ? sqlite3_errmsg(copy) : "out of memory");
    const int closed = sqlite3_close(copy);
    if (rc != SQLITE_OK)
        copyFailed(error);
    if (closed != SQLITE_OK || QFileInfo::exists(copyLog))
        copyFailed(QStringLiteral("The copy's log could not be folded into it: %1")
                       .arg(QDir::toNativeSeparators(scratch.path())));
}

void DatabaseCopyAhead::Parts::copyAhead()
{
    sqlite3_backup* backup = copy->backup();
    QElapsedTimer busy; // since the first of the busy answers in a row
    while (!stop) {
        const int pages = sqlite3_backup_pagecount(backup) == 0
                              ? 1
                              : std::min(kPagesPerStep, sqlite3_backup_remaining(backup) - 1);
        if (pages <= 0)
            break;
        const int rc = sqlite3_backup_step(backup, pages);
        const int total = sqlite3_backup_pagecount(backup);
        aheadState.done = total - sqlite3_backup_remaining(backup);
        aheadState.total = total;
        if (rc == SQLITE_OK) {
            busy.invalidate();
            flush.written(qint64(pages) * pageSize);
            continue;
        }
        // Done or failed: the finish copies afresh. Busy for as long as a statement would wait:
        // the finish copies the rest.
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) {
            startAgain = true;
            break;
        }
        if (!busy.isValid())
            busy.start();
        else if (busy.elapsed() >= lockWaitMs)
            break;
        sqlite3_sleep(kBusyPauseMs);
    }
    flush.wait();
    if (!stop)
        syncToDisk(scratch.path());
    aheadState.finished = true;
}

void DatabaseCopyAhead::Parts::endAhead()
{
    stop = true;
    if (ahead.joinable())
        ahead.join();
    heldAhead.reset();
}

DatabaseCopyAhead::DatabaseCopyAhead(Database& db, const QString& folder)
{
    if (db.backend() != Backend::Sqlite)
        copyFailed(QStringLiteral("A database on a server is not copied"));
    const QString file = QDir(folder).filePath(QFileInfo(currentDataFile(db)).fileName());
    prepareCopyPlace(db, file);
    m = std::make_unique<Parts>(db, file);
    // The file whole, copied inside the kernel, where nothing waits in the log: the copy's work
    // then takes little from the search it runs beside.
    if (m->holdTheFileStill()) {
        m->wholeFile = true;
        m->ahead = std::thread([parts = m.get()] { parts->copyFileAhead(); });
        return;
    }
    try {
        m->copy.emplace(m->source, m->schema, m->scratch.path());
    } catch (...) {
        QFile::remove(m->scratch.path());
        throw;
    }
    // The copy follows this connection's commits, the kept writes' among them: they need not
    // run before it.
    {
        const Database::AheadOfKeptWrites ahead(db);
        m->heldAhead.emplace(db);
    }
    m->ahead = std::thread([parts = m.get()] { parts->copyAhead(); });
}

namespace {

// The copy's scratch file and what SQLite keeps beside it while it folds the copied log in.
void removeScratch(const QString& partial)
{
    for (const QString& end : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(partial + end);
}

} // namespace

DatabaseCopyAhead::~DatabaseCopyAhead()
{
    if (!m)
        return;
    m->endAhead();
    m->copy.reset();
    m->letGoOfTheFile();
    removeScratch(m->scratch.path());
}

CopyRoad DatabaseCopyAhead::road() const
{
    return m && m->wholeFile ? CopyRoad::WholeFile : CopyRoad::PageByPage;
}

void DatabaseCopyAhead::settle(const CopyProgress& progress)
{
    if (!m)
        return;
    followWorker(m->aheadState, progress);
    if (m->ahead.joinable())
        m->ahead.join();
    m->heldAhead.reset();
}

void DatabaseCopyAhead::Parts::finishWholeFile(const CopyProgress& progress)
{
    // The file copied whole is waited for, then the log added to it.
    followWorker(aheadState, progress);
    if (ahead.joinable())
        ahead.join();
    db.awaitPageSearch();
    runPartsBesideTheWindows(
        [this](const CopyProgress&) {
            addTheLog();
            putCopyInPlace(scratch.path(), file, {});
        },
        progress);
}

void DatabaseCopyAhead::Parts::finishPageByPage(const CopyProgress& progress)
{
    // A finish that comes before the copy ahead settled: the rest is copied here.
    endAhead();
    db.awaitPageSearch();
    const Database::CopyHold held(db);
    runPartsBesideTheWindows(
        [this](const CopyProgress& tell) {
            const QString& partial = scratch.path();
            if (startAgain) {
                copy.reset();
                copy.emplace(source, schema, partial);
            }
            {
                // What another connection committed since the last part starts the copy
                // over, from this snapshot.
                const ReadSnapshot snapshot(source, schema);
                copyTheRest(*copy, writeback, lockWaitMs, tell);
            }
            copy.reset();
            putCopyInPlace(partial, file, {});
        },
        progress);
}

DatabaseCopyResult DatabaseCopyAhead::finish(const CopyProgress& progress)
{
    Parts& p = *m;
    try {
        if (p.wholeFile)
            p.finishWholeFile(progress);
        else
            p.finishPageByPage(progress);
    } catch (...) {
        p.letGoOfTheFile();
        removeScratch(p.scratch.path());
        m.reset();
        throw;
    }
    m.reset();
    return DatabaseCopyResult::Copied;
}

} // namespace vz
