#include "data/Database.h"
#include "data/ReadCountingVfs.h"
#include "data/SqliteHandle.h"
#include "support/TestDatabases.h"
#include "support/TestMain.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vz;

namespace {

// The memory of this process that the map of `file` holds now, in KiB (from /proc/self/smaps).
qint64 mappedKiBOf(const QString& file)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray path = QFile::encodeName(QFileInfo(file).canonicalFilePath());
    qint64 total = 0;
    bool inTheFile = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        // A mapping's first line, "start-end perms offset dev inode [path]", then its figures,
        // each "Name: value".
        if (!words.first().endsWith(':')) {
            inTheFile = words.size() >= 6 && words.at(5) == path;
            continue;
        }
        if (inTheFile && words.first() == "Rss:")
            total += words.value(1).toLongLong();
    }
    return total;
}

} // namespace

class ReadCountingVfsTest : public QObject {
    Q_OBJECT
private slots:
    // A search reads the whole file through the map and lets go of its pages before it closes:
    // the map holds next to nothing afterwards, and the connection reads on as before.
    void mappedPagesAreLetGoOf()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("only an SQLite file is read through the layer");
        QTemporaryDir dir;
        const QString file = dir.filePath("QData.db");
        const DatabaseTarget fresh = test::freshDatabase(file);
        test::makeLongToCopy(*Database::open(fresh));
        DatabaseTarget target = test::sqliteFileAsItIs(file);
        target.readOnly = true;
        target.sqliteVfs = readCountingVfsName();
        auto reader = Database::open(target);
        reader->exec(QStringLiteral("PRAGMA mmap_size=%1").arg(kSqliteMapBytes));
        sqlite3* handle = sqliteHandle(reader->qt());
        const std::atomic<qint64>* read = bytesReadCount(handle);
        QVERIFY(read);

        QCOMPARE(reader->scalar("PRAGMA quick_check").toText(), QString("ok"));
        const qint64 firstRead = read->load();
        QVERIFY2(firstRead > 30 * 1024 * 1024, qPrintable(QString::number(firstRead)));
        const qint64 mapped = mappedKiBOf(file);
        QVERIFY2(mapped > 30 * 1024, qPrintable(QString::number(mapped)));

        releaseMappedPages(handle);
        const qint64 left = mappedKiBOf(file);
        QVERIFY2(left < 1024, qPrintable(QString("%1 KiB of %2").arg(left).arg(mapped)));

        QCOMPARE(reader->scalar("PRAGMA quick_check").toText(), QString("ok"));
        QVERIFY2(read->load() > firstRead + firstRead / 2,
                 qPrintable(QString("%1 after %2").arg(read->load()).arg(firstRead)));
        QCOMPARE(reader->scalar("SELECT COUNT(*) FROM Filler").toLong(), 40);
    }
};

VZ_TEST(ReadCountingVfsTest)
#include "tst_read_counting_vfs.moc"
