/*
 * Checks how a database that cannot be used at start is recognised and explained, and that the
 * search for the trouble leaves the file and the connection as they were. Engine errors go through
 * problemOf to a fault, and explainProblem turns that into the sentence for the user. The lock
 * tests let a second workstation hold the database while tryWriting or a LockFailuresRaised guard
 * runs with a short wait. The last tests damage a closed SQLite file, let StartupOpening attempt
 * it and compare the bytes before and after.
 */
#include "data/IgnoringErrors.h"
#include "data/StartupCheck.h"
#include "data/Transaction.h"
#include "support/DamagedPages.h"
#include "support/OtherWorkstation.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;

namespace {

// The wait of the connection for another's lock, as the engine reports it.
QString lockWait(Database& db)
{
    // SQLite answers with a bare number and PostgreSQL with a text that has a unit, so the result
    // is only good for comparing two readings from the same connection.
    return db.backend() == Backend::Sqlite ? db.scalar("PRAGMA busy_timeout").toText()
                                           : db.scalar("SHOW lock_timeout").toText();
}

} // namespace

class StartupCheckTest : public QObject {
    Q_OBJECT
private slots:
    void engineCodesGetAFaultAndAPlainSentence_data()
    {
        QTest::addColumn<bool>("postgres");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("sentence");
        // Takes the fault as its enum and stores it as an int, the type of the "fault" column;
        // QFETCH must name the same type as addColumn.
        const auto row = [](const char* name, bool pg, const char* code, const char* message,
                            StartupFault fault, const char* sentence) {
            QTest::newRow(name) << pg << QString(code) << QString(message) << int(fault)
                                << QString(sentence);
        };
        const bool sqlite = false;
        const bool pg = true;
        row("locked", sqlite, "5", "database is locked", StartupFault::Busy,
            "is in use by another workstation");
        // An extended SQLite code carries its primary code in the low byte: 517 = 2 * 256 + 5, so
        // this must give the same answer as 5.
        row("locked, extended", sqlite, "517", "database is locked", StartupFault::Busy,
            "is in use by another workstation");
        row("read-only file", sqlite, "8", "attempt to write a readonly database",
            StartupFault::ReadOnly, "the file or its folder is read-only. Fix the permissions");
        // 1544 = 6 * 256 + 8 shares primary code 8 and the message with the row above, yet only
        // the folder is named here. The sentence therefore has to be picked by the full code
        // before the low byte is looked at.
        row("read-only folder", sqlite, "1544", "attempt to write a readonly database",
            StartupFault::ReadOnly, "its folder is read-only. Fix the permissions");
        row("corrupt", sqlite, "11", "database disk image is malformed", StartupFault::Damaged,
            "is damaged. Close the program on every workstation and put the last good backup");
        row("not a database", sqlite, "26", "file is not a database", StartupFault::Damaged,
            "is damaged");
        row("disk full", sqlite, "13", "database or disk is full", StartupFault::Failed,
            "the disk is full");
        // 4874 and 778 both have 10 in the low byte and come with the same message, "disk I/O
        // error". Only the extended code can tell a full disk from a write that failed for another
        // reason.
        row("shared memory cannot grow", sqlite, "4874", "disk I/O error", StartupFault::Failed,
            "the disk is full");
        row("write error", sqlite, "778", "disk I/O error", StartupFault::Failed,
            "the disk may be full, removed or failing");
        row("cannot open", sqlite, "14", "unable to open database file", StartupFault::Failed,
            "its folder is read-only or missing");
        // A code without a case of its own still yields a fault and the general sentence, so the
        // user is never left without an explanation.
        row("anything else", sqlite, "1", "no such table: info", StartupFault::Failed,
            "cannot be used");
        row("lock timeout", pg, "55P03", "canceling statement due to lock timeout",
            StartupFault::Busy, "is in use by another workstation");
        row("read-only transaction", pg, "25006",
            "cannot execute UPDATE in a read-only transaction", StartupFault::ReadOnly,
            "is set to read-only");
        row("no rights", pg, "42501", "permission denied for table info", StartupFault::ReadOnly,
            "this user has no right to change it");
        row("corrupt page", pg, "XX001", "invalid page in block 0", StartupFault::Damaged,
            "is damaged");
        row("server disk full", pg, "53100", "could not extend file", StartupFault::Failed,
            "the server's disk is full");
        row("server gone", pg, "08006", "server closed the connection", StartupFault::Failed,
            "cannot be reached");
    }
    void engineCodesGetAFaultAndAPlainSentence()
    {
        QFETCH(bool, postgres);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(int, fault);
        QFETCH(QString, sentence);
        DatabaseTarget target;
        if (postgres) {
            target.backend = Backend::Postgres;
            target.pgConnectOptions = "service=shop";
        } else {
            target.sqliteFile = "/srv/shop/Data/QData.db";
        }
        // The backend has to be passed along with the error, since the codes are texts from two
        // unrelated sets: SQLite's numbers and PostgreSQL's SQLSTATE values.
        const StartupProblem problem = problemOf(DbError(message, code), target.backend);
        QCOMPARE(int(problem.fault), fault);
        QCOMPARE(problem.code, code);
        QCOMPARE(problem.message, message);
        const QString text = explainProblem(problem, target);
        // The sentence opens with the database it is about. For PostgreSQL that name is taken out
        // of the connect options: "service=shop" becomes service "shop".
        const QString name = postgres ? "The PostgreSQL database of service \"shop\""
                                      : "The database file \"/srv/shop/Data/QData.db\"";
        QVERIFY2(text.startsWith(name), qPrintable(text));
        QVERIFY2(text.contains(sentence), qPrintable(text));
    }

    // The write test meets a held lock within its short wait, writes nothing, and leaves the
    // connection with its normal wait; once the lock goes it passes.
    void writeTestMeetsAHeldLockAndRestoresTheWait()
    {
        test::TestEnv env;
        Database& db = env.db();
        const QString normalWait = lockWait(db);
        // The lock is held from here until letGo(), so the normal wait has to be read before and
        // the write attempt made in between.
        test::OtherWorkstation other(db.target());

        const StartupProblem busy = tryWriting(db, 50);
        QCOMPARE(int(busy.fault), int(StartupFault::Busy));
        QCOMPARE(lockWait(db), normalWait);
        // A transaction left open by the failed attempt would make the caller's next one a nested
        // one.
        QCOMPARE(db.transactionDepth(), 0);

        other.letGo();
        QCOMPARE(int(tryWriting(db, 50).fault), int(StartupFault::None));
        QCOMPARE(lockWait(db), normalWait);
    }

    // Tolerant work passes a busy database on only while the guard lives; its other failures
    // stay ignored, and the guard leaves the connection as it found it.
    void guardPassesOnlyBusyFailuresOn()
    {
        test::TestEnv env;
        Database& db = env.db();
        const QString normalWait = lockWait(db);
        test::OtherWorkstation other(db.target());
        // No statement is run inside, so it is the transaction itself that meets the other
        // workstation's lock. That keeps the outcome independent of the tables.
        const auto save = [&db] {
            Transaction tx(db);
            tx.commit();
        };

        // Without a guard the wait has to be shortened by hand, or the call would sit out the
        // normal wait before it fails.
        db.setLockWait(50);
        QVERIFY(!ignoringErrors(db, save)); // swallowed as before
        db.restoreLockWait();
        {
            LockFailuresRaised raised(db, 50);
            QVERIFY_THROWS_EXCEPTION(DbError, ignoringErrors(db, save));
            // A missing table is an error but not a lock, so it is still swallowed and reported as
            // false while the guard lives.
            QVERIFY(!ignoringErrors(db, [&db] { db.exec("SELECT nothing FROM nowhere"); }));
            {
                // The end of the inner guard must not switch raising off or restore the normal
                // wait early; the check after this block would then get false instead of an
                // exception.
                LockFailuresRaised inner(db, 50); // leaves everything to the outer guard
            }
            QVERIFY_THROWS_EXCEPTION(DbError, ignoringErrors(db, save));
        }
        // Both things the guard changed are checked: the raising of busy errors and the wait.
        QVERIFY(!db.raisesBusy());
        QCOMPARE(lockWait(db), normalWait);
        other.letGo();
        QVERIFY(ignoringErrors(db, save));
    }

    // A damaged file in the older rollback journal is found before the application connection
    // would switch it to WAL: not one byte of it changes.
    void damagedFileIsFoundBeforeAnythingWrites()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("damaged pages are an SQLite file's matter");
        test::TestEnv env;
        const QString file = env.paths().path(AppPaths::Path::DatabaseFile);
        {
            // The block closes the connection before the file is damaged, so that no open
            // connection can write its pages back or keep the old ones in memory.
            auto db = Database::open(test::freshDatabase(file));
            db->exec("PRAGMA journal_mode=DELETE");
        }
        const int rootPage = test::damageRootPage(file, "info");
        // Page 1 holds the file header and the schema. A later page means the file still opens and
        // its schema can be read, so the damage is found only by looking at the pages.
        QVERIFY(rootPage > 1);
        // Taken after the damage is done, so that a later difference can only come from the
        // opening.
        const QByteArray bytes = test::fileBytes(file);

        StartupOpening opening(env.paths(), 50);
        const StartupProblem problem = opening.attempt();
        QCOMPARE(int(problem.fault), int(StartupFault::Damaged));
        QCOMPARE(problem.code, QString("11"));
        // The message has to name the page that was damaged, which shows that the search found
        // this very fault and not another one.
        QVERIFY2(problem.message.contains("Page " + QString::number(rootPage)),
                 qPrintable(problem.message));
        QVERIFY(!opening.takeConnection());
        QVERIFY(test::fileBytes(file) == bytes);
    }

    // A file in the write-ahead log is searched in its header and schema only: its pages are
    // left to the search in the background, on every start of the day, the first included. A
    // file in the older rollback journal is read page by page first, since the opening switches
    // it to the log.
    void pagesOfAFileInTheLogAreLeftToTheBackground_data()
    {
        QTest::addColumn<QString>("damaged");
        QTest::addColumn<bool>("inTheLog");
        QTest::addColumn<int>("fault");
        QTest::newRow("a table, the log") << "Invoice" << true << int(StartupFault::None);
        // Damage to the header is found in either journal mode, because the header is read before
        // the journal mode matters.
        QTest::newRow("the header, the log") << "" << true << int(StartupFault::Damaged);
        QTest::newRow("a table, the rollback journal")
            << "Invoice" << false << int(StartupFault::Damaged);
    }
    void pagesOfAFileInTheLogAreLeftToTheBackground()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("damaged pages are an SQLite file's matter");
        QFETCH(QString, damaged);
        QFETCH(bool, inTheLog);
        QFETCH(int, fault);
        test::TestEnv env;
        const QString file = env.paths().path(AppPaths::Path::DatabaseFile);
        {
            auto db = Database::open(test::freshDatabase(file));
            if (!inTheLog)
                db->exec("PRAGMA journal_mode=DELETE");
        }
        // An empty table name selects the file header. ReadWrite keeps the rest of the file, while
        // WriteOnly alone would cut it to nothing; the 16 bytes written cover the signature by
        // which SQLite knows its files.
        if (damaged.isEmpty()) {
            QFile header(file);
            QVERIFY(header.open(QIODevice::ReadWrite));
            header.write(QByteArray(16, 'x'));
        } else {
            QVERIFY(test::damageRootPage(file, damaged) > 0);
        }
        // The QFile above has gone out of scope by now, so its buffered bytes are on disk and part
        // of this copy.
        const QByteArray bytes = test::fileBytes(file);

        StartupOpening opening(env.paths(), 50);
        const StartupProblem seen = opening.attempt();
        QVERIFY2(int(seen.fault) == fault, qPrintable(seen.message));
        // Here the opening succeeds although a table is damaged. It must say that the pages are
        // still to be searched, or nobody would learn of the damage. The bytes are not compared,
        // since a successful opening may write.
        if (fault == int(StartupFault::None)) {
            QVERIFY(opening.pagesLeftToSearch());
            return;
        }
        QVERIFY(!opening.takeConnection());
        QVERIFY(test::fileBytes(file) == bytes);
    }
};

VZ_TEST(StartupCheckTest)
#include "tst_startup_check.moc"
