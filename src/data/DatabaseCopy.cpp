#include "data/DatabaseCopy.h"

#include "data/Database.h"
#include "data/ProgressDisplay.h"
#include "platform/AppPaths.h"
#include "platform/SameFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <sqlite3.h>
#include <stdexcept>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vz {

namespace {

// 16 MiB at the usual page size: a large file moves the bar a few dozen times.
constexpr int kPagesPerStep = 4096;
constexpr int kBusyPauseMs = 20;
// The same 16 MiB for a copy of the file itself.
constexpr off_t kBytesPerStep = off_t(16) << 20;
// Snapshots tried for a copy of the file itself while other workstations keep writing.
constexpr int kSnapshotAttempts = 3;

[[noreturn]] void copyFailed(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

sqlite3* sqliteHandle(Database& db)
{
    const QVariant handle = db.qt().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        copyFailed(QStringLiteral("The database connection cannot be copied"));
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    if (!connection)
        copyFailed(QStringLiteral("The database connection cannot be copied"));
    return connection;
}

// Holds one read snapshot of the source while the copy runs: writes by other connections then
// neither restart the copy nor show in it. A transaction the caller already has open serves as
// well and is left alone.
class ReadSnapshot {
public:
    explicit ReadSnapshot(sqlite3* source)
        : m_source(source), m_own(sqlite3_get_autocommit(source) != 0)
    {
        if (!m_own)
            return;
        char* error = nullptr;
        if (sqlite3_exec(m_source, "BEGIN; SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr,
                         &error) != SQLITE_OK) {
            const QString text = QString::fromUtf8(error ? error : "");
            sqlite3_free(error);
            sqlite3_exec(m_source, "ROLLBACK", nullptr, nullptr, nullptr);
            copyFailed(text);
        }
    }
    ~ReadSnapshot()
    {
        if (m_own)
            sqlite3_exec(m_source, "COMMIT", nullptr, nullptr, nullptr);
    }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    sqlite3* m_source;
    bool m_own;
};

// Waits until the file (or a folder's entries) is on the disk.
bool syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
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

// A file descriptor closed on leaving.
class FileHandle {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// A second connection to the source's file, for its checkpoints: a connection inside a
// transaction cannot run one.
class Checkpointer {
public:
    explicit Checkpointer(const char* file)
    {
        // A new connection finds the write-ahead log at its first read.
        if (sqlite3_open_v2(file, &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(m_db, "PRAGMA main.schema_version", nullptr, nullptr, nullptr) !=
                SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~Checkpointer() { sqlite3_close(m_db); }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Folds what the write-ahead log holds into the file, as far as the readers allow, without
    // waiting for anyone; true when nothing committed is left in the log alone.
    bool foldLog()
    {
        int logged = -1;
        int folded = -1;
        return m_db &&
               sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_PASSIVE, &logged,
                                         &folded) == SQLITE_OK &&
               logged >= 0 && logged == folded;
    }

private:
    sqlite3* m_db = nullptr;
};

QByteArray pragmaText(sqlite3* db, const char* pragma)
{
    sqlite3_stmt* statement = nullptr;
    QByteArray text;
    if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return text;
}

// Copies `length` bytes at `offset` within the kernel where it can, else through a buffer.
bool copyRange(int from, int to, off_t offset, off_t length)
{
    off_t done = 0;
#ifdef __linux__
    while (done < length) {
        loff_t in = offset + done;
        loff_t out = in;
        const ssize_t n = ::copy_file_range(from, &in, to, &out, size_t(length - done), 0);
        if (n <= 0)
            break;
        done += n;
    }
#endif
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    while (done < length) {
        const ssize_t n = ::pread(from, buffer.data(),
                                  size_t(qMin<off_t>(buffer.size(), length - done)), offset + done);
        if (n <= 0)
            return false;
        for (ssize_t written = 0; written < n;) {
            const ssize_t w = ::pwrite(to, buffer.constData() + written, size_t(n - written),
                                       offset + done + written);
            if (w <= 0)
                return false;
            written += w;
        }
        done += n;
    }
    return true;
}

// Copies the database's file byte for byte (the caller keeps it still), starting the copy's
// write to the disk as it goes, as EarlyWriteback does.
void copyFile(const QByteArray& source, const QString& file, int pageSize,
              const CopyProgress& progress)
{
    const FileHandle in(::open(source.constData(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (in.fd() < 0 || ::fstat(in.fd(), &status) != 0)
        copyFailed(QStringLiteral("The database file cannot be read: %1")
                       .arg(QDir::toNativeSeparators(QFile::decodeName(source))));
    const FileHandle out(::open(QFile::encodeName(file).constData(),
                                O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.fd() < 0)
        copyFailed(QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(std::strerror(errno)),
                                                QDir::toNativeSeparators(file)));
    const off_t size = status.st_size;
    const int pages = int(size / pageSize);
    for (off_t offset = 0; offset < size;) {
        const off_t length = qMin<off_t>(kBytesPerStep, size - offset);
        if (!copyRange(in.fd(), out.fd(), offset, length))
            copyFailed(QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(std::strerror(errno)),
                                                    QDir::toNativeSeparators(file)));
#ifdef __linux__
        ::sync_file_range(out.fd(), offset, length, SYNC_FILE_RANGE_WRITE);
#endif
        offset += length;
        if (progress)
            progress(int(offset / pageSize), pages);
    }
}

// Copies the file itself when a read snapshot can be held that lies wholly in the file: every
// committed page of the write-ahead log folded into it. While the snapshot is held no checkpoint
// writes into the file past it, and other workstations' commits go to the log only, so the file
// stands still and is the database as of the snapshot. False, with nothing written, when the
// snapshot cannot be had that way (a reader on another workstation keeps older pages in the log,
// the caller is inside a transaction, a database without the log): the page-wise backup is left.
bool copyWholeFile(sqlite3* source, const QString& file, const CopyProgress& progress)
{
    if (sqlite3_get_autocommit(source) == 0)
        return false;
    const char* name = sqlite3_db_filename(source, "main");
    if (!name || !*name)
        return false;
    const QByteArray sourceFile(name);
    const int pageSize = pragmaText(source, "PRAGMA main.page_size").toInt();
    if (pageSize <= 0)
        return false;
    if (pragmaText(source, "PRAGMA main.journal_mode").toLower() != "wal")
        return false;
    Checkpointer checkpointer(sourceFile.constData());
    checkpointer.foldLog();
    for (int attempt = 0; attempt < kSnapshotAttempts; ++attempt) {
        const ReadSnapshot snapshot(source);
        // Asked after the snapshot began: a log all folded now holds nothing the snapshot reads
        // that the file lacks, and later commits cannot be folded in while it is held.
        if (!checkpointer.foldLog())
            continue;
        copyFile(sourceFile, file, pageSize, progress);
        return true;
    }
    return false;
}

void backupInto(sqlite3* source, const QString& file, const CopyProgress& progress)
{
    sqlite3* target = nullptr;
    const QByteArray name = QFile::encodeName(file);
    int rc = sqlite3_open_v2(name.constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(target ? sqlite3_errmsg(target) : "out of memory");
        sqlite3_close(target);
        copyFailed(QStringLiteral("%1: %2").arg(text, QDir::toNativeSeparators(file)));
    }
    // The copy is a scratch file until it is renamed, so it needs no journal, and it is not
    // synced page by page: it goes to the disk once, whole, before the rename.
    sqlite3_exec(target, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr,
                 nullptr);
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup) {
        const QString text = QString::fromUtf8(sqlite3_errmsg(target));
        sqlite3_close(target);
        copyFailed(text);
    }
    const ReadSnapshot snapshot(source);
    EarlyWriteback writeback(file);
    do {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        writeback.kick();
        if (progress) {
            const int total = sqlite3_backup_pagecount(backup);
            progress(total - sqlite3_backup_remaining(backup), total);
        }
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(kBusyPauseMs);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    const QString text = QString::fromUtf8(sqlite3_errstr(rc));
    // Closing the copy folds its write-ahead log into the file before it is renamed.
    const int closed = sqlite3_close(target);
    if (rc != SQLITE_DONE)
        copyFailed(text);
    if (closed != SQLITE_OK)
        copyFailed(QString::fromUtf8(sqlite3_errstr(closed)));
}

} // namespace

bool isLiveDatabaseFile(const Database& db, const QString& path)
{
    if (db.backend() != Backend::Sqlite)
        return false;
    const QString live = db.target().sqliteFile;
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        if (isSameFile(path, live + suffix))
            return true;
    }
    return false;
}

bool holdsLiveDatabase(const Database& db, const QString& folder)
{
    return db.backend() == Backend::Sqlite && isInsideFolder(db.target().sqliteFile, folder);
}

CopyProgress copyProgressShownOn(ProgressDisplay* bar)
{
    return [bar](int done, int total) {
        if (bar) {
            bar->setMaximum(total);
            bar->setValue(done);
            bar->setVisible(true);
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

DatabaseCopyResult copyDatabaseInto(Database& db, const QString& folder,
                                    const CopyProgress& progress)
{
    if (db.backend() != Backend::Sqlite)
        return DatabaseCopyResult::ServerBackup;
    if (!AppPaths::ensureFolder(folder))
        throw std::runtime_error(QStringLiteral("Path not found: %1")
                                     .arg(QDir::toNativeSeparators(folder))
                                     .toStdString());
    const QString target = QDir(folder).filePath(QFileInfo(db.target().sqliteFile).fileName());
    if (isLiveDatabaseFile(db, target))
        throw std::runtime_error(QStringLiteral("The copy would take the place of the database "
                                                "itself: %1. Choose a backup folder other than "
                                                "the database's own.")
                                     .arg(QDir::toNativeSeparators(folder))
                                     .toStdString());
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    try {
        sqlite3* source = sqliteHandle(db);
        if (!copyWholeFile(source, partial, progress))
            backupInto(source, partial, progress);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // On the disk before it takes the place of the earlier copy, which the rename replaces in
    // one step: a power cut leaves one whole copy or the other, never a torn one.
    if (!syncToDisk(partial)) {
        QFile::remove(partial);
        throw std::runtime_error(QStringLiteral("The copy could not be written to the disk: %1")
                                     .arg(QDir::toNativeSeparators(partial))
                                     .toStdString());
    }
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) !=
        0) {
        QFile::remove(partial);
        throw std::runtime_error(QStringLiteral("Permission denied: %1")
                                     .arg(QDir::toNativeSeparators(target))
                                     .toStdString());
    }
    syncToDisk(folder); // the folder's entry for the renamed copy
    return DatabaseCopyResult::Copied;
}

} // namespace vz
