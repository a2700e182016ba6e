#include "data/FileCopyChild.h"
#include "data/GatheredWritesVfs.h"
#include "data/WriteBehind.h"
#include "support/TestDatabases.h"
#include "support/TestMain.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace vz;

namespace {

constexpr qint64 kFileBytes = qint64(64) << 20;

// The kernel's account of a file's pages in its cache (cachestat, Linux 6.5), declared here for
// C libraries older than the call.
struct CacheRange {
    std::uint64_t offset;
    std::uint64_t length;
};
struct CacheState {
    std::uint64_t cached;
    std::uint64_t dirty;
    std::uint64_t writeback;
    std::uint64_t evicted;
    std::uint64_t recentlyEvicted;
};
constexpr long kCachestat = 451;

// Pages of `file` in [0, bytes) that are not yet on the disk, dirty or on their way; -1 where the
// kernel cannot tell (errno says why).
qint64 pagesNotOnDisk(const QString& file, qint64 bytes)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    CacheRange range{0, std::uint64_t(bytes)};
    CacheState state{};
    const long rc = ::syscall(kCachestat, fd, &range, &state, 0U);
    ::close(fd);
    return rc == 0 ? qint64(state.dirty + state.writeback) : -1;
}

// Writes `bytes` into `file` through SQLite and the gathering layer, as a copy is written: rows
// appended to the end of the file, no journal, no sync.
bool writeThroughTheLayer(const QString& file, qint64 bytes)
{
    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(file);
    bool ok = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              gatheredWritesVfsName()) == SQLITE_OK;
    const QByteArray fill =
        QByteArrayLiteral(
            "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; CREATE TABLE t (b BLOB); "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
        QByteArray::number(bytes / 4000) + ") INSERT INTO t SELECT zeroblob(4000) FROM n";
    ok = ok && sqlite3_exec(db, fill.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
         flushGatheredWrites(db) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

bool copyByTheChild(const QString& source, const QString& target)
{
    QFile from(source);
    if (!from.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(1 << 20, 'x');
    for (qint64 written = 0; written < kFileBytes; written += block.size())
        from.write(block);
    from.close();
    QFile(target).open(QIODevice::WriteOnly);
    FileCopyChild child(source, target, qint64(16) << 20);
    FileCopyChild::Step step;
    while ((step = child.next(1000)) == FileCopyChild::Step::Copying) {
    }
    return step == FileCopyChild::Step::Copied;
}

} // namespace

class WriteBehindTest : public QObject {
    Q_OBJECT
private slots:
    // A copy written from start to end leaves no more than its last stretches to the final sync:
    // the rest of it is on the disk when the writer is done.
    void longWriteIsOnTheDiskAsItGoes_data()
    {
        QTest::addColumn<bool>("child");
        QTest::newRow("the file copied whole by the child") << true;
        QTest::newRow("a copy written through the gathering layer") << false;
    }
    void longWriteIsOnTheDiskAsItGoes()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("the copies are of SQLite files");
        QFETCH(bool, child);
        QTemporaryDir dir;
        struct statfs system {};
        if (::statfs(QFile::encodeName(dir.path()).constData(), &system) == 0 &&
            system.f_type == 0x01021994)
            QSKIP("files in memory are never written out");
        const QString copy = dir.filePath("copy.db");
        if (child)
            QVERIFY(copyByTheChild(dir.filePath("source.db"), copy));
        else
            QVERIFY(writeThroughTheLayer(copy, kFileBytes));
        const qint64 size = QFileInfo(copy).size();
        QVERIFY(size >= kFileBytes);
        // The last two stretches may still be on their way, and the part of one that was not
        // full yet.
        const qint64 early = size - 3 * WriteBehind::kStretchBytes;
        const qint64 pending = pagesNotOnDisk(copy, early);
        if (pending < 0 && errno == ENOSYS)
            QSKIP("this kernel does not tell a file's pages in its cache");
        QVERIFY(pending >= 0);
        // SQLite writes a few pages before the end again (the tree's inner pages, the header).
        const qint64 pages = early / ::sysconf(_SC_PAGESIZE);
        QVERIFY2(pending <= pages / 16,
                 qPrintable(QStringLiteral("%1 of the first %2 pages are not yet on the disk")
                                .arg(pending)
                                .arg(pages)));
    }
};

VZ_TEST(WriteBehindTest)
#include "tst_write_behind.moc"
