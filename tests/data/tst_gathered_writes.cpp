#include "data/GatheredWritesVfs.h"
#include "support/FileSizeLimit.h"
#include "support/TestDatabases.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

using namespace vz;

namespace {

// An SQLite connection of its own on `file`, through the gathering layer or SQLite's default.
class Connection {
public:
    Connection(const QString& file, bool gathered)
    {
        const QByteArray name = QFile::encodeName(file);
        m_rc = sqlite3_open_v2(name.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               gathered ? gatheredWritesVfsName() : nullptr);
    }
    ~Connection() { sqlite3_close(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool opened() const { return m_rc == SQLITE_OK; }
    sqlite3* handle() const { return m_db; }
    int exec(const char* sql) const { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

private:
    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_ERROR;
};

// Writes of every kind a connection makes: runs of new pages, pages changed here and there,
// pages freed and taken again, an index built, the file made smaller.
const char* const kWork[] = {
    "CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT, c BLOB)",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
    "INSERT INTO t SELECT i, printf('row %05d', i), zeroblob(300 + i % 500) FROM n",
    "UPDATE t SET b = b || ' changed', c = zeroblob(900) WHERE a % 7 = 0",
    "DELETE FROM t WHERE a BETWEEN 1000 AND 1800",
    "CREATE INDEX ix_t_b ON t (b)",
    "WITH RECURSIVE n(i) AS (SELECT 5000 UNION ALL SELECT i + 1 FROM n WHERE i < 6500) "
    "INSERT INTO t SELECT i, printf('later %05d', i), zeroblob(200) FROM n",
    "VACUUM",
};

} // namespace

class GatheredWritesTest : public QObject {
    Q_OBJECT
private slots:
    // Whatever the journal, the file written through the layer is the file SQLite writes without
    // it, byte for byte.
    void fileIsAsSqliteWritesIt_data()
    {
        QTest::addColumn<QByteArray>("journal");
        QTest::newRow("rollback journal") << QByteArray("DELETE");
        QTest::newRow("no journal, as a backup copy") << QByteArray("OFF");
        QTest::newRow("write-ahead log") << QByteArray("WAL");
    }
    void fileIsAsSqliteWritesIt()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("the layer writes SQLite files");
        QFETCH(QByteArray, journal);
        QTemporaryDir dir;
        QByteArray written[2];
        for (const bool gathered : {false, true}) {
            const QString file = dir.filePath(gathered ? "gathered.db" : "plain.db");
            {
                Connection db(file, gathered);
                QVERIFY(db.opened());
                QCOMPARE(db.exec(("PRAGMA journal_mode=" + journal).constData()), SQLITE_OK);
                for (const char* sql : kWork)
                    QVERIFY2(db.exec(sql) == SQLITE_OK, qPrintable(db.error()));
                QCOMPARE(flushGatheredWrites(db.handle()), SQLITE_OK);
            }
            QFile read(file);
            QVERIFY(read.open(QIODevice::ReadOnly));
            written[gathered] = read.readAll();
        }
        QVERIFY(written[0].size() > 1024 * 1024);
        QVERIFY(written[0] == written[1]);
    }

    // A write the disk refuses is not lost in the gathered part: the flush before the close says
    // so, and every later write fails with it.
    void refusedWriteIsToldAndKept()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("the layer writes SQLite files");
        QTemporaryDir dir;
        Connection db(dir.filePath("copy.db"), true);
        QVERIFY(db.opened());
        QCOMPARE(db.exec("PRAGMA journal_mode=OFF"), SQLITE_OK);
        QCOMPARE(db.exec("PRAGMA synchronous=OFF"), SQLITE_OK);
        QCOMPARE(db.exec("CREATE TABLE t (b BLOB)"), SQLITE_OK);
        {
            const test::FileSizeLimit limit(256 * 1024);
            // The commit may or may not see the refusal: what it leaves gathered goes out later.
            db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                    "500) INSERT INTO t SELECT zeroblob(1000) FROM n");
            const int flushed = flushGatheredWrites(db.handle());
            QVERIFY2(flushed != SQLITE_OK, sqlite3_errstr(flushed));
            QVERIFY(db.exec("INSERT INTO t VALUES (zeroblob(10))") != SQLITE_OK);
        }
        QVERIFY(flushGatheredWrites(db.handle()) != SQLITE_OK);
    }
};

VZ_TEST(GatheredWritesTest)
#include "tst_gathered_writes.moc"
