#include "data/DatabaseCopy.h"
#include "data/InfoStore.h"
#include "data/PageCheck.h"
#include "data/ReadCountingVfs.h"
#include "data/Transaction.h"
#include "support/DamagedPages.h"
#include "support/FileSizeLimit.h"
#include "support/SecondProgramCopy.h"
#include "support/TestDatabases.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace vz;

Q_DECLARE_METATYPE(vz::CopyRoad)

namespace {

// A copy broken off after its first part.
void brokenOff(int, int)
{
    throw std::runtime_error("broken off");
}

// A database whose copy takes several parts, with an empty table Marks to write to.
void makeLongWithMarks(Database& db)
{
    test::makeLongToCopy(db);
    db.exec("CREATE TABLE Marks (n INTEGER)");
}

// Runs `sql` on the connection past the program's own statements, as SQLite itself would.
void runBeside(Database& db, const QString& sql)
{
    QSqlQuery query(db.qt());
    query.exec(sql);
}

// Another connection's reader that keeps what the program writes next in the write-ahead log:
// its snapshot is taken with the log folded into the file.
std::unique_ptr<Database> readerHoldingTheLog(Database& db)
{
    db.scalar("PRAGMA wal_checkpoint(TRUNCATE)");
    auto reader = Database::open(db.target());
    reader->exec("BEGIN");
    reader->scalar("SELECT COUNT(*) FROM sqlite_master");
    return reader;
}

} // namespace

class DatabaseCopyTest : public QObject {
    Q_OBJECT
private slots:
    void copyReplacesTheEarlierOneOrLeavesItToTheServer()
    {
        test::TestEnv env;
        Database& db = env.db();
        const QString folder = env.paths().path(AppPaths::Path::BackupFolder);
        if (db.backend() != Backend::Sqlite) {
            QCOMPARE(copyDatabaseInto(db, folder), DatabaseCopyResult::ServerBackup);
            return;
        }
        InfoStore(db).write(InfoRow::BusinessName, Value("FIRST"));
        QCOMPARE(copyDatabaseInto(db, folder), DatabaseCopyResult::Copied);
        InfoStore(db).write(InfoRow::BusinessName, Value("SECOND"));
        QCOMPARE(copyDatabaseInto(db, folder), DatabaseCopyResult::Copied);
        const QString copy = folder + "/QData.db";
        QVERIFY(!QFile::exists(copy + ".part"));
        auto copied = Database::open(test::sqliteFileAsItIs(copy));
        QCOMPARE(InfoStore(*copied).read(InfoRow::BusinessName).toText(), QString("SECOND"));
    }

    void failedCopyKeepsTheEarlierOne()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        const QString folder = env.paths().path(AppPaths::Path::BackupFolder);
        QCOMPARE(copyDatabaseInto(db, folder), DatabaseCopyResult::Copied);
        const qint64 size = QFileInfo(folder + "/QData.db").size();
        QVERIFY_THROWS_EXCEPTION(std::exception, copyDatabaseInto(db, folder, brokenOff));
        QCOMPARE(QFileInfo(folder + "/QData.db").size(), size);
        // The unfinished copy is gone; nothing else was made.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"QData.db"});
    }

    // A disk that refuses the last pages of a copy: the copy fails on either road, the earlier
    // one stays as it was and nothing else is left in the folder.
    void copyTheDiskRefusesInPartFails_data()
    {
        QTest::addColumn<bool>("readerHoldsTheLog");
        QTest::newRow("the file whole") << false;
        QTest::newRow("page by page beside a reader") << true;
    }
    void copyTheDiskRefusesInPartFails()
    {
        QFETCH(bool, readerHoldsTheLog);
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        const QString folder = env.paths().path(AppPaths::Path::BackupFolder);
        QCOMPARE(copyDatabaseInto(db, folder), DatabaseCopyResult::Copied);
        const qint64 earlier = QFileInfo(folder + "/QData.db").size();
        makeLongWithMarks(db);
        std::unique_ptr<Database> reader;
        if (readerHoldsTheLog) {
            reader = readerHoldingTheLog(db);
        }
        db.exec("INSERT INTO Marks VALUES (1)");
        const qint64 fileBytes =
            db.scalar("PRAGMA page_count").toLong() * db.scalar("PRAGMA page_size").toLong();
        {
            // Only the last page finds no room.
            const test::FileSizeLimit disk(rlim_t(fileBytes - 1));
            QVERIFY_THROWS_EXCEPTION(std::exception, copyDatabaseInto(db, folder));
        }
        QCOMPARE(QFileInfo(folder + "/QData.db").size(), earlier);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"QData.db"});
        // With room, the same road makes it.
        CopyRoad taken = readerHoldsTheLog ? CopyRoad::WholeFile : CopyRoad::PageByPage;
        QCOMPARE(copyDatabaseInto(db, folder, {}, &taken), DatabaseCopyResult::Copied);
        QCOMPARE(taken, readerHoldsTheLog ? CopyRoad::PageByPage : CopyRoad::WholeFile);
        auto copied = Database::open(test::sqliteFileAsItIs(folder + "/QData.db"));
        QCOMPARE(copied->scalar("PRAGMA integrity_check").toText(), QString("ok"));
        QCOMPARE(copied->scalar("SELECT COUNT(*) FROM Marks").toLong(), 1);
    }

    // Another copy of the program on the same file stops after the backup, as the last
    // connection it knows of: the program's writes after the backup must still reach the file,
    // whether the backup was made or failed part-way.
    void copyLeavesTheProgramsLocksAlone_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("copied") << false;
        QTest::newRow("failed part-way") << true;
    }
    void copyLeavesTheProgramsLocksAlone()
    {
        QFETCH(bool, fails);
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        test::makeVisitsTable(db);
        const QString file = db.target().sqliteFile;
        const QString folder = env.paths().path(AppPaths::Path::BackupFolder);
        if (fails)
            QVERIFY_THROWS_EXCEPTION(std::exception, copyDatabaseInto(db, folder, brokenOff));
        else
            QCOMPARE(copyDatabaseInto(db, folder), DatabaseCopyResult::Copied);
        VZ_VERIFY_LOCKS_KEPT(db);
        env.endSession();
        QCOMPARE(test::marksAfterAllStopped(file), test::marksOfKeptLocks());
    }

    void copyWhileAnotherConnectionWritesIsConsistent()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        // Enough pages for the copy to take several steps.
        db.exec("CREATE TABLE Filler (b BLOB)");
        db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                "INSERT INTO Filler SELECT randomblob(1000000) FROM n");
        InfoStore(db).write(InfoRow::BusinessName, Value("BEFORE"));
        auto other = Database::open(db.target());
        int calls = 0;
        int lastDone = -1;
        int lastTotal = 0;
        const QString folder = env.paths().path(AppPaths::Path::BackupFolder);
        copyDatabaseInto(db, folder, [&](int done, int total) {
            QVERIFY(done > lastDone);
            lastDone = done;
            lastTotal = total;
            ++calls;
            InfoStore(*other).write(InfoRow::BusinessName, Value(QString("DURING %1").arg(calls)));
            other->exec("DELETE FROM Filler WHERE rowid = ?", {Value(calls)});
        });
        QVERIFY2(calls > 1, qPrintable(QString::number(calls)));
        QCOMPARE(lastDone, lastTotal);

        auto copied = Database::open(test::sqliteFileAsItIs(folder + "/QData.db"));
        QCOMPARE(copied->scalar("PRAGMA integrity_check").toText(), QString("ok"));
        // The copy is the database as it stood when the copy began.
        QCOMPARE(InfoStore(*copied).read(InfoRow::BusinessName).toText(), QString("BEFORE"));
        QCOMPARE(copied->scalar("SELECT COUNT(*) FROM Filler").toLong(), 40);
        QCOMPARE(InfoStore(db).read(InfoRow::BusinessName).toText(),
                 QString("DURING %1").arg(calls));
    }

    // Another copy of the program backs up into the same folder while this copy runs: its
    // clearing of killed copies' scratch files leaves this copy's alone, and both copies are
    // made.
    void aRunningCopysScratchFileOutlivesAnotherCopy()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        makeLongWithMarks(db);
        auto other = Database::open(db.target());
        const QString folder = env.paths().path(AppPaths::Path::BackupFolder);
        const QStringList scratch{".QData.db.*"};
        QStringList seenByTheOther;
        copyDatabaseInto(db, folder, [&](int, int) {
            if (!seenByTheOther.isEmpty())
                return;
            QCOMPARE(copyDatabaseInto(*other, folder), DatabaseCopyResult::Copied);
            seenByTheOther = QDir(folder).entryList(scratch, QDir::Files | QDir::Hidden);
        });
        QCOMPARE(seenByTheOther.size(), 1);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"QData.db"});
        auto copied = Database::open(test::sqliteFileAsItIs(folder + "/QData.db"));
        QCOMPARE(copied->scalar("PRAGMA integrity_check").toText(), QString("ok"));
    }

    // Another workstation rewrites pages and folds its log into the file while the copy runs:
    // nothing it writes may reach the copy, not even through the file being copied.
    void copyIsUntornByCheckpointsDuringIt()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        db.exec("CREATE TABLE Filler (n INTEGER PRIMARY KEY, b BLOB)");
        db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 48) "
                "INSERT INTO Filler SELECT i, zeroblob(1000000) FROM n");
        InfoStore(db).write(InfoRow::BusinessName, Value("BEFORE"));
        auto other = Database::open(db.target());
        int calls = 0;
        const QString folder = env.paths().path(AppPaths::Path::BackupFolder);
        copyDatabaseInto(db, folder, [&](int, int) {
            ++calls;
            other->exec("UPDATE Filler SET b = randomblob(1000000) WHERE n > ? AND n % 6 = 0",
                        {Value(calls)});
            other->exec("DELETE FROM Filler WHERE n = ?", {Value(calls)});
            InfoStore(*other).write(InfoRow::BusinessName, Value(QString("DURING %1").arg(calls)));
            other->scalar("PRAGMA wal_checkpoint(PASSIVE)");
        });
        QVERIFY2(calls > 1, qPrintable(QString::number(calls)));

        auto copied = Database::open(test::sqliteFileAsItIs(folder + "/QData.db"));
        QCOMPARE(copied->scalar("PRAGMA integrity_check").toText(), QString("ok"));
        QCOMPARE(InfoStore(*copied).read(InfoRow::BusinessName).toText(), QString("BEFORE"));
        QCOMPARE(copied->scalar("SELECT COUNT(*) FROM Filler").toLong(), 48);
        QCOMPARE(copied->scalar("SELECT COUNT(*) FROM Filler WHERE b = zeroblob(1000000)").toLong(),
                 48);
    }

    // The program's timers (the print queue's check among them) run between the parts of a
    // copy. On the copy's connection a transaction then begins nothing and a statement fails at
    // once as busy: the write lock stays free, another workstation saves beside the copy, the
    // copy ends, and the connection works as before afterwards.
    void copysConnectionTakesNoOtherStatement()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        makeLongWithMarks(db);
        auto other = Database::open(db.target());
        other->setLockWait(0);
        int parts = 0;
        QStringList refused;
        QStringList othersRefused;
        const QString folder = env.paths().path(AppPaths::Path::BackupFolder);
        // What the timers run between the parts: a claim of the print queue's, and the other
        // workstation's save.
        const auto betweenParts = [&](int, int) {
            if (!othersRefused.isEmpty())
                return;
            ++parts;
            try {
                Transaction claim(db);
                db.exec("INSERT INTO Marks VALUES (0)");
                claim.commit();
            } catch (const DbError& e) {
                if (isBusy(e, Backend::Sqlite))
                    refused << e.message();
            }
            try {
                other->exec("INSERT INTO Marks VALUES (?)", {Value(parts)});
            } catch (const DbError& e) {
                othersRefused << e.message();
                // A copy that keeps the lock would never end: it is let go, and left alone, so
                // that the test fails rather than hangs.
                runBeside(db, "ROLLBACK");
            }
        };
        QCOMPARE(copyDatabaseInto(db, folder, betweenParts), DatabaseCopyResult::Copied);
        QVERIFY2(othersRefused.isEmpty(), qPrintable(othersRefused.join('|')));
        QVERIFY2(parts > 1, qPrintable(QString::number(parts)));
        QCOMPARE(refused.size(), parts);
        QCOMPARE(db.transactionDepth(), 0);

        auto copied = Database::open(test::sqliteFileAsItIs(folder + "/QData.db"));
        QCOMPARE(copied->scalar("PRAGMA integrity_check").toText(), QString("ok"));
        QCOMPARE(copied->scalar("SELECT COUNT(*) FROM Marks").toLong(), 0);
        Transaction after(db);
        db.exec("INSERT INTO Marks VALUES (-1)");
        after.commit();
        QCOMPARE(other->scalar("SELECT COUNT(*) FROM Marks WHERE n <> 0").toLong(), parts + 1);
    }

    // Every step of a copy runs beside the windows: while the copy waits for the write lock that
    // its own connection took, the windows' thread serves the events posted to it, and one of
    // them lets go of the lock, so that the copy goes on and is made. A copy on the windows'
    // thread would hold them all the while, and be broken off in the end.
    void copyWaitsBesideTheWindows()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        makeLongWithMarks(db);
        db.setLockWait(2000);
        QObject window;
        bool letGo = false;
        int parts = 0;
        const QString folder = env.paths().path(AppPaths::Path::BackupFolder);
        QString failure;
        try {
            // The progress itself serves no event.
            copyDatabaseInto(db, folder, [&](int, int) {
                if (++parts != 1)
                    return;
                runBeside(db, "BEGIN IMMEDIATE");
                QMetaObject::invokeMethod(
                    &window,
                    [&] {
                        letGo = true;
                        runBeside(db, "ROLLBACK");
                    },
                    Qt::QueuedConnection);
            });
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(letGo);
        auto copied = Database::open(test::sqliteFileAsItIs(folder + "/QData.db"));
        QCOMPARE(copied->scalar("PRAGMA integrity_check").toText(), QString("ok"));
        QCOMPARE(copied->scalar("SELECT COUNT(*) FROM Marks").toLong(), 0);
    }

    // SQLite's begin inside the copy's snapshot takes the write lock before it fails, and the
    // copy cannot go on while its own connection holds that lock. The copy waits for it as long
    // as a statement of the connection waits for a lock, then is broken off with a message: the
    // unfinished copy is removed, the earlier one kept, and the lock let go.
    void copyGivesUpOnALockItsConnectionKeeps()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        makeLongWithMarks(db);
        const QString folder = env.paths().path(AppPaths::Path::BackupFolder);
        QCOMPARE(copyDatabaseInto(db, folder), DatabaseCopyResult::Copied);
        db.exec("INSERT INTO Marks VALUES (1)");
        db.setLockWait(0);
        int parts = 0;
        bool letGo = false;
        QString message;
        try {
            copyDatabaseInto(db, folder, [&](int, int) {
                if (++parts == 1)
                    runBeside(db, "BEGIN IMMEDIATE");
                // A copy that never gives up is let go here, so that the test fails rather
                // than hangs.
                if (parts == 100) {
                    letGo = true;
                    runBeside(db, "ROLLBACK");
                }
            });
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        }
        QVERIFY(!letGo);
        QVERIFY2(message.startsWith("database is locked: the copy waited 0 seconds for it and "
                                    "was broken off."),
                 qPrintable(message));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"QData.db"});
        {
            auto earlier = Database::open(test::sqliteFileAsItIs(folder + "/QData.db"));
            QCOMPARE(earlier->scalar("SELECT COUNT(*) FROM Marks").toLong(), 0);
        }

        auto other = Database::open(db.target());
        other->setLockWait(0);
        other->exec("INSERT INTO Marks VALUES (2)");
        db.restoreLockWait();
        Transaction after(db);
        db.exec("INSERT INTO Marks VALUES (3)");
        after.commit();
        QCOMPARE(other->scalar("SELECT COUNT(*) FROM Marks").toLong(), 3);
    }

    // A reader on another workstation keeps committed pages in the write-ahead log, out of the
    // database's file: the copy holds them all the same.
    void copyHoldsCommitsNotYetInTheFile()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        InfoStore(db).write(InfoRow::BusinessName, Value("OLDER"));
        auto reader = readerHoldingTheLog(db);
        QCOMPARE(InfoStore(*reader).read(InfoRow::BusinessName).toText(), QString("OLDER"));
        db.exec("CREATE TABLE Latest (n INTEGER)");
        db.exec("INSERT INTO Latest VALUES (7)");
        InfoStore(db).write(InfoRow::BusinessName, Value("LATEST"));

        const QString folder = env.paths().path(AppPaths::Path::BackupFolder);
        QCOMPARE(copyDatabaseInto(db, folder), DatabaseCopyResult::Copied);
        reader->exec("COMMIT");
        auto copied = Database::open(test::sqliteFileAsItIs(folder + "/QData.db"));
        QCOMPARE(copied->scalar("PRAGMA integrity_check").toText(), QString("ok"));
        QCOMPARE(InfoStore(*copied).read(InfoRow::BusinessName).toText(), QString("LATEST"));
        QCOMPARE(copied->scalar("SELECT n FROM Latest").toLong(), 7);
    }

    // The file is copied whole where the write-ahead log can be folded into it, and page by page
    // where a reader of another connection keeps pages in the log; either way the program keeps
    // its locks on the file.
    void everyRoadLeavesTheProgramsLocksAlone_data()
    {
        QTest::addColumn<bool>("readerHoldsTheLog");
        QTest::addColumn<CopyRoad>("road");
        QTest::newRow("the file whole") << false << CopyRoad::WholeFile;
        QTest::newRow("page by page beside a reader") << true << CopyRoad::PageByPage;
    }
    void everyRoadLeavesTheProgramsLocksAlone()
    {
        QFETCH(bool, readerHoldsTheLog);
        QFETCH(CopyRoad, road);
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        test::makeVisitsTable(db);
        InfoStore(db).write(InfoRow::BusinessName, Value("OLDER"));
        std::unique_ptr<Database> reader;
        if (readerHoldsTheLog) {
            reader = readerHoldingTheLog(db);
            QCOMPARE(InfoStore(*reader).read(InfoRow::BusinessName).toText(), QString("OLDER"));
        }
        InfoStore(db).write(InfoRow::BusinessName, Value("LATEST"));
        const QString file = db.target().sqliteFile;
        const QString folder = env.paths().path(AppPaths::Path::BackupFolder);
        CopyRoad taken = CopyRoad::PageByPage;
        QCOMPARE(copyDatabaseInto(db, folder, {}, &taken), DatabaseCopyResult::Copied);
        QCOMPARE(taken, road);
        reader.reset();
        {
            auto copied = Database::open(test::sqliteFileAsItIs(folder + "/QData.db"));
            QCOMPARE(copied->scalar("PRAGMA quick_check").toText(), QString("ok"));
            QCOMPARE(InfoStore(*copied).read(InfoRow::BusinessName).toText(), QString("LATEST"));
        }
        VZ_VERIFY_LOCKS_KEPT(db);
        env.endSession();
        QCOMPARE(test::marksAfterAllStopped(file), test::marksOfKeptLocks());
    }

    // A copy made page by page (a reader of another connection keeps pages in the log) tells the
    // windows' thread how far it has come after every mebibyte, so that the bar moves often.
    void pageByPageCopyGivesTheWindowsTheirTurnOften()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        makeLongWithMarks(db);
        auto reader = readerHoldingTheLog(db);
        db.exec("INSERT INTO Marks VALUES (1)");
        const qint64 pageSize = db.scalar("PRAGMA page_size").toLong();
        const QString folder = env.paths().path(AppPaths::Path::BackupFolder);
        int turns = 0;
        int last = 0;
        int largestPart = 0;
        CopyRoad taken = CopyRoad::WholeFile;
        copyDatabaseInto(
            db, folder,
            [&](int done, int) {
                ++turns;
                largestPart = std::max(largestPart, done - last);
                last = done;
            },
            &taken);
        QCOMPARE(taken, CopyRoad::PageByPage);
        QVERIFY2(turns > 4, qPrintable(QString::number(turns)));
        QVERIFY2(largestPart * pageSize <= 1024 * 1024,
                 qPrintable(QString("%1 pages of %2 bytes").arg(largestPart).arg(pageSize)));
        reader.reset();
        auto copied = Database::open(test::sqliteFileAsItIs(folder + "/QData.db"));
        QCOMPARE(copied->scalar("PRAGMA integrity_check").toText(), QString("ok"));
        QCOMPARE(copied->scalar("SELECT COUNT(*) FROM Marks").toLong(), 1);
    }

    // Another copy of the program writes to the file and stops while the file is copied whole:
    // the copy is the database as it stood when it began, whole and sound, and the writes of
    // both programs before and after it all reach the file.
    void wholeFileCopyWhileAnotherProgramWrites()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        test::makeLongToCopy(db);
        test::makeVisitsTable(db);
        const QString file = db.target().sqliteFile;
        const QString folder = env.paths().path(AppPaths::Path::BackupFolder);
        int parts = 0;
        QStringList during;
        CopyRoad taken = CopyRoad::PageByPage;
        copyDatabaseInto(
            db, folder,
            [&](int, int) {
                if (++parts == 1)
                    during = test::visitFromSecondCopy(VZ_SECOND_COPY, file, "during the copy");
            },
            &taken);
        QCOMPARE(taken, CopyRoad::WholeFile);
        QVERIFY2(parts > 1, qPrintable(QString::number(parts)));
        QCOMPARE(during, QStringList{"during the copy"});
        {
            auto copied = Database::open(test::sqliteFileAsItIs(folder + "/QData.db"));
            QCOMPARE(copied->scalar("PRAGMA integrity_check").toText(), QString("ok"));
            QCOMPARE(copied->scalar("SELECT COUNT(*) FROM Visits").toLong(), 0);
            QCOMPARE(copied->scalar("SELECT COUNT(*) FROM Filler").toLong(), 40);
        }
        db.exec("INSERT INTO Visits (Mark) VALUES ('program')");
        QCOMPARE(test::visitFromSecondCopy(VZ_SECOND_COPY, file, "after the copy"),
                 QStringList({"during the copy", "program", "after the copy"}));
        env.endSession();
        QCOMPARE(test::marksAfterAllStopped(file),
                 QStringList({"during the copy", "program", "after the copy"}));
    }

    // While the file's pages are searched for damage, a copy waits for the answer: a sound file
    // is copied, a damaged one is not (its copy would be kept as a good one).
    void copyWaitsForThePageSearch_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("a sound file") << false;
        QTest::newRow("a damaged page") << true;
    }
    void copyWaitsForThePageSearch()
    {
        QFETCH(bool, damaged);
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        QTemporaryDir dir;
        const QString file = dir.filePath("QData.db");
        const DatabaseTarget target = test::freshDatabase(file);
        Database::open(target).reset();
        if (damaged)
            QVERIFY(test::damageRootPage(file, "YearRep") > 0);
        auto db = Database::open(target);
        PageCheck search(db->target());
        db->passWritesThrough(search.gate());
        search.start();
        const QString folder = dir.filePath("DataBase");
        QString refused;
        try {
            QCOMPARE(copyDatabaseInto(*db, folder), DatabaseCopyResult::Copied);
        } catch (const DbError& e) {
            refused = e.code();
        }
        QCOMPARE(refused, QString(damaged ? "11" : ""));
        QCOMPARE(QFileInfo::exists(folder + "/QData.db"), !damaged);
    }

    // The search of the file's pages reads it through a file layer that counts what it reads, by
    // the map and by read calls: the count reaches every page of the file, and the search's
    // connection, closed, leaves the program's locks alone.
    void pageSearchLeavesTheProgramsLocksAlone()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("the server has no pages to search");
        test::makeVisitsTable(db);
        makeLongWithMarks(db);
        PageCheck search(db.target());
        QSignalSpy answered(&search, &PageCheck::finished);
        search.start();
        QVERIFY(answered.wait(60000));
        QCOMPARE(search.found().fault, StartupFault::None);
        const qint64 bytes =
            db.scalar("PRAGMA page_count").toLong() * db.scalar("PRAGMA page_size").toLong();
        for (const qint64 map : {qint64(0), kSqliteMapBytes}) {
            DatabaseTarget counted = db.target();
            counted.readOnly = true;
            counted.sqliteVfs = readCountingVfsName();
            auto reader = Database::open(counted);
            reader->exec(QString("PRAGMA mmap_size=%1").arg(map));
            QCOMPARE(reader->scalar("PRAGMA quick_check").toText(), QString("ok"));
            const auto* count = bytesReadCount(
                *static_cast<sqlite3* const*>(reader->qt().driver()->handle().data()));
            QVERIFY(count);
            QVERIFY2(count->load() >= bytes, qPrintable(QString::number(count->load())));
        }
        VZ_VERIFY_LOCKS_KEPT(db);
    }

    // A copy begun while the file's pages are searched goes on during the search and is finished
    // after the answer: what reaches the file in between (this connection's commits, also ones
    // that grow the file, another connection's, a transaction rolled back) is in the copy just as
    // in the file. A damaged file's copy is not kept, and a copy dropped unfinished leaves
    // nothing in its folder.
    void copyMadeAheadIsTheDataAtItsFinish_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<CopyRoad>("road");
        for (const CopyRoad road : {CopyRoad::WholeFile, CopyRoad::PageByPage}) {
            const char* how = road == CopyRoad::WholeFile ? "the file whole, " : "page by page, ";
            for (const char* between :
                 {"this connection writes", "another connection writes",
                  "a transaction rolled back", "a damaged file", "dropped unfinished"})
                QTest::addRow("%s%s", how, between) << QString(between) << road;
        }
    }
    void copyMadeAheadIsTheDataAtItsFinish()
    {
        QFETCH(QString, between);
        QFETCH(CopyRoad, road);
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        QTemporaryDir dir;
        const QString file = dir.filePath("QData.db");
        const DatabaseTarget target = test::freshDatabase(file);
        makeLongWithMarks(*Database::open(target));
        if (between == "a damaged file")
            QVERIFY(test::damageRootPage(file, "YearRep") > 0);
        auto db = Database::open(target);
        // A reader of another connection keeps what is written next in the log: the copy ahead
        // then goes page by page.
        std::unique_ptr<Database> logKept;
        if (road == CopyRoad::PageByPage) {
            logKept = readerHoldingTheLog(*db);
            db->exec("INSERT INTO Marks VALUES (0)");
            db->exec("DELETE FROM Marks");
        }
        PageCheck search(db->target());
        std::atomic<bool> go = false;
        search.setBeforeReading([&] {
            while (!go)
                std::this_thread::yield();
        });
        db->passWritesThrough(search.gate());
        search.start();
        const QString folder = dir.filePath("DataBase");
        const auto leftInFolder = [&] {
            return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        };
        auto ahead = std::make_unique<DatabaseCopyAhead>(*db, folder);
        QCOMPARE(ahead->road(), road);
        logKept.reset();
        // The copy goes on while the search is held, and the connection is the program's again
        // once it has settled: most of the file is in the copy's own before the answer (the
        // last pages wait in its page cache for the finish).
        ahead->settle(copyProgressShownOn(nullptr));
        const QStringList scratch = leftInFolder();
        const qint64 copiedBeforeTheAnswer =
            scratch.size() == 1 ? QFileInfo(folder + '/' + scratch.first()).size() : -1;
        const qint64 fileBytes =
            db->scalar("PRAGMA page_count").toLong() * db->scalar("PRAGMA page_size").toLong();
        if (copiedBeforeTheAnswer < fileBytes / 2)
            go = true;
        QVERIFY2(copiedBeforeTheAnswer >= fileBytes / 2,
                 qPrintable(QString("%1 of %2").arg(copiedBeforeTheAnswer).arg(fileBytes)));
        if (between == "dropped unfinished") {
            ahead.reset();
            QCOMPARE(leftInFolder(), QStringList());
            go = true;
            return;
        }
        go = true;
        if (between == "a damaged file") {
            QVERIFY_THROWS_EXCEPTION(DbError, db->awaitPageSearch());
            QString refused;
            try {
                ahead->finish();
            } catch (const DbError& e) {
                refused = e.code();
            }
            QCOMPARE(refused, QString("11"));
            QCOMPARE(leftInFolder(), QStringList());
            return;
        }
        db->awaitPageSearch();
        auto other = Database::open(target);
        Database& writer = between == "another connection writes" ? *other : *db;
        // Enough rows to take pages beyond the ones the copy had when it began.
        writer.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                    "20000) INSERT INTO Marks SELECT i FROM n");
        InfoStore(writer).write(InfoRow::BusinessName, Value("BETWEEN"));
        if (between == "a transaction rolled back") {
            Transaction transaction(*db);
            db->exec("DELETE FROM Marks WHERE n > 10");
            InfoStore(*db).write(InfoRow::BusinessName, Value("ROLLED BACK"));
        }
        const qint64 pagesBefore = db->scalar("PRAGMA page_count").toLong();
        QCOMPARE(ahead->finish(), DatabaseCopyResult::Copied);
        QCOMPARE(leftInFolder(), QStringList({"QData.db"}));

        auto copied = Database::open(test::sqliteFileAsItIs(folder + "/QData.db"));
        QCOMPARE(copied->scalar("PRAGMA integrity_check").toText(), QString("ok"));
        QCOMPARE(copied->scalar("PRAGMA page_count").toLong(), pagesBefore);
        QCOMPARE(InfoStore(*copied).read(InfoRow::BusinessName).toText(), QString("BETWEEN"));
        const QString marks = "SELECT COUNT(*) || ' ' || SUM(n) FROM Marks";
        QCOMPARE(copied->scalar(marks).toText(), db->scalar(marks).toText());
        QCOMPARE(copied->scalar(marks).toText(), QString("20000 200010000"));
    }
};

VZ_TEST(DatabaseCopyTest)
#include "tst_database_copy.moc"
