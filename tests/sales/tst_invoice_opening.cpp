/*
 * Opens the invoice window's entry logic against a test database and checks what the opening
 * leaves on the screen, in the session and in the database. A test first prepares rows, ticks,
 * hooks and the clock and names the message boxes it expects, then calls open() or activate(), and
 * last compares the results; what is set after the opening comes too late for it. The day's first
 * start hangs on the key in FirstStartDayKey: yesterday's key lets it run, and dayAlreadyStarted
 * puts today's there to keep it out. The month row and the day's profit are also tested by calling
 * their functions directly, with no window. What is expected of the backup depends on the backend,
 * as the copy is made for SQLite and not for a database on a server.
 */
#include "InvoiceFixture.h"

#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "data/ProgressDisplay.h"
#include "data/Workstation.h"
#include "printing/RemoteQueue.h"
#include "report/Formatter.h"
#include "sales/FirstStartOfDay.h"
#include "support/SecondProgramCopy.h"
#include "support/TestDatabases.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

#include <functional>

using namespace vz;
using namespace vz::sales;
using vz::test::insertRow;
using vz::test::InvoiceFixture;

namespace {

const QDate kToday(2026, 3, 14); // the fixture clock's day

// The figures of one row of the Invoice table. All start at zero, so a test names just the fields
// its case depends on and the rest add nothing to sums.
struct Line {
    int qty = 0;
    int bonus = 0;
    int ret = 0;
    int bonRet = 0;
    double price = 0;
    double disc = 0;
    double cost = 0;
    double profit = 0;
    double net = 0;
};

// Writes the InvPar row and then one Invoice row per line, all for item A1, straight into the
// tables. No store code runs, so figures such as profit and net are what the caller gives, even
// where they do not agree with price and quantity. The cost goes into the column Per.
void insertInvoice(Database& db, int invNo, int accNo, const QDate& date, const QList<Line>& lines)
{
    insertRow(db, "InvPar", {{"InvNo", invNo}, {"AccNo", accNo}, {"dat", date}});
    for (const Line& l : lines) {
        insertRow(db, "Invoice",
                  {{"InvNo", invNo},
                   {"ItemCode", "A1"},
                   {"Qty", l.qty},
                   {"Bonus", l.bonus},
                   {"Ret", l.ret},
                   {"BonRet", l.bonRet},
                   {"Tradeprice", l.price},
                   {"Disc", l.disc},
                   {"Per", l.cost},
                   {"profit", l.profit},
                   {"Net", l.net}});
    }
}

// A null comes back as the word NULL, so a comparison can tell a row without a value from one that
// holds an empty text.
QString infoText(Database& db, int nbr)
{
    return InfoStore(db).read(nbr).textOr("NULL");
}

void setInfo(Database& db, int nbr, const Value& value)
{
    InfoStore(db).write(nbr, value);
}

// Marks today's first start as done, so that an opening shows no backup box.
void dayAlreadyStarted(Database& db)
{
    setInfo(db, InfoRow::FirstStartDayKey, Value(dayKey(kToday)));
    // With this key at today, resetDayProfitWhenStale leaves the stored DayProfit as it is.
    setInfo(db, InfoRow::ProfitDayKey, Value(dayKey(kToday)));
}

// The folder is named by the day, 14-Mar-2026 for the fixture's day, so tests can build the
// folders of earlier days and look for them by the same rule.
QString backupFolderOf(const test::TestEnv& env, const QDate& day)
{
    return env.paths().path(AppPaths::Path::BackupFolder) + "/" +
           Formatter::formatDate(day, "dd-MMM-yyyy");
}

// The whole text of the backup box, compared word for word; the folder is shown with the
// separators of the platform.
QString backupText(const QString& folder)
{
    return "The system is ready to backup your Database to " + QDir::toNativeSeparators(folder) +
           "\nThis may take 2 or 3 minutes depending on the size of the data Base.\nClick OK and "
           "wait for a while please !";
}

// The table name is joined into the SQL as it stands, so it has to be a fixed name from the test.
qint64 rowCount(Database& db, const QString& table)
{
    return db.scalar("SELECT COUNT(*) FROM " + table).toLong();
}

// The data check sets the bar to its items + 300; the backup copy to the file's pages.
struct OpeningProgress final : ProgressDisplay {
    // Keeps all the maximums in the order they were set, while value and visible keep the last one
    // given. A maximum set by the data check can thus still be found after the backup has set its
    // own.
    QList<int> maximums;
    int value = 0;
    bool visible = false;
    void setMaximum(int m) override { maximums << m; }
    void setValue(int v) override { value = v; }
    void setVisible(bool v) override { visible = v; }
};

// The bar of the day's backup: `atEachPart` runs each time the copy moves it on.
struct CopyParts final : ProgressDisplay {
    // Has to be set before the bar is handed over: calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> atEachPart;
    void setMaximum(int) override {}
    void setValue(int v) override
    {
        // A value of 0 empties the bar and is no part of the copy, so it is not counted.
        if (v > 0)
            atEachPart();
    }
    void setVisible(bool) override {}
};

} // namespace

class InvoiceOpeningTest : public QObject {
    Q_OBJECT
private slots:
    void openingShowsTheInvoiceNumberTodaysSaleAndProfit()
    {
        InvoiceFixture fx;
        Database& db = fx.db();
        dayAlreadyStarted(db);
        // Two lines on cash account 1: 100.4 + 50.3 = 150.7 of sale and 12 of profit.
        insertInvoice(db, 5, 1, kToday, {{.profit = 10, .net = 100.4}, {.profit = 2, .net = 50.3}});
        insertInvoice(db, 6, 12, kToday, {{.profit = 20, .net = 1000}}); // credit customer
        insertInvoice(db, 4, 2, kToday.addDays(-1), {{.profit = 50, .net = 77}});
        insertInvoice(db, -3, 1, kToday, {{.ret = 1, .profit = 4}});
        insertInvoice(db, 0, 1, kToday, {{.profit = 5}});
        // A row with nothing in and nothing out, which the opening removes; the second row has 5
        // in and stays.
        insertRow(db, "CashinHand", {{"SNO", 1}, {"Inc", 0}, {"Out", 0}});
        insertRow(db, "CashinHand", {{"SNO", 2}, {"Inc", 5}, {"Out", 0}});
        insertRow(db, "Saleman", {{"SID", 2}, {"Name", "ZAHID"}});
        insertRow(db, "Saleman", {{"SID", 1}, {"Name", "AKRAM"}});
        fx.env.session().globals.invoiceWindowCount = 3;

        InvoiceEntry& e = fx.make();
        e.open();

        // One more than the highest number stored, which is 6; the return at -3 and the invoice at
        // 0 do not disturb it.
        QCOMPARE(e.state().CurInvNo, 7);
        QCOMPARE(e.state().BrowseInvNo, 7);
        QCOMPARE(fx.text("Label16"), QString("Inv # :7"));
        // 150.7 rounded to whole units. The 1000 sold to the credit customer and yesterday's 77
        // are left out, though the credit sale's profit of 20 does count in the day's profit
        // below.
        QCOMPARE(fx.text(sbm1(2)), QString("C.Sale : 151"));
        // 10 + 2 + 20 - 4 (the return) + 5 (number 0 counts as a sale)
        QCOMPARE(fx.text(sbg1(14)), QString("33"));
        // The session's count stood at 3; the opening raises it first and then puts the new count,
        // 4, into the caption.
        QCOMPARE(fx.text("Lb2(0)"), QString("New Customer (4 of 5)"));
        QCOMPARE(fx.env.session().globals.invoiceWindowCount, 4);
        QCOMPARE(fx.text("Label14"), QString("14 - 03 - 2026"));
        QCOMPARE(fx.text("Label15"), QString("10:30:00 AM"));
        QCOMPARE(fx.text("Label40"), QString("Status"));
        QCOMPARE(fx.screen().control("Label40").fore, VbColour::Grey);
        // The list is in name order, the general salesman 0 of a new database among them.
        QCOMPARE(e.salesmanItems, QStringList({"1      AKRAM", "0      General", "2      ZAHID"}));
        // The first name of the sorted list is chosen, not the lowest number, which would be
        // salesman 0.
        QCOMPARE(fx.text("Combo1"), QString("1      AKRAM"));
        QCOMPARE(e.state().InvDate, kToday);
        QVERIFY(e.state().InvSaved);
        // SNO 1 is gone, SNO 2 is kept.
        QCOMPARE(test::queryRows(db, "SELECT SNO FROM CashinHand"), QStringList{"2"});
        VZ_VERIFY_PROMPT(fx.env);
    }

    void rowsFollowTheTicks_data()
    {
        // Either the warranty or the expiry tick shows the batch cells, but the expiry tick takes
        // row 0's batch cell out of the tab order. The bonus cell is a tab stop with its own tick
        // alone.
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<bool>("batchVisible");
        QTest::addColumn<bool>("batchTab");
        QTest::addColumn<bool>("bonusTab");
        QTest::newRow("plain") << QStringList{} << false << true << false;
        QTest::newRow("warranty") << QStringList{"WarPrint2"} << true << true << false;
        QTest::newRow("batch expiry") << QStringList{"mnuExp"} << true << false << false;
        QTest::newRow("bonus entry") << QStringList{"mnuBonSt"} << false << true << true;
    }
    void rowsFollowTheTicks()
    {
        QFETCH(QStringList, ticks);
        QFETCH(bool, batchVisible);
        QFETCH(bool, batchTab);
        QFETCH(bool, bonusTab);
        InvoiceFixture fx;
        dayAlreadyStarted(fx.db());
        for (const QString& t : ticks)
            fx.ticks.ticked.insert(t);
        fx.make().open();

        const ScreenState& s = fx.screen();
        QCOMPARE(s.control("SBExp").visible, ticks.contains("mnuExp"));
        // Row 0 takes input and row 10 does not yet, so the two together show that visibility and
        // locking follow the ticks and not whether a row is in use.
        for (int row : {0, 10}) {
            QCOMPARE(s.control(cellName(Cell::Batch, row)).visible, batchVisible);
            QVERIFY(s.control(cellName(Cell::Batch, row)).locked);
            QVERIFY(s.control(cellName(Cell::STax, row)).locked);
        }
        // Only row 0 takes input at first.
        for (Cell c : {Cell::Code, Cell::Name, Cell::Price, Cell::Qty, Cell::Disc}) {
            QVERIFY(s.control(cellName(c, 0)).tabStop);
            QVERIFY(s.control(cellName(c, 0)).enabled);
            QVERIFY(!s.control(cellName(c, 1)).tabStop);
            QVERIFY(!s.control(cellName(c, 1)).enabled);
        }
        // Being a tab stop is separate from being visible: in the plain case the batch cell is
        // hidden and still has its tab stop set.
        QCOMPARE(s.control(cellName(Cell::Batch, 0)).tabStop, batchTab);
        QCOMPARE(s.control(cellName(Cell::Bonus, 0)).tabStop, bonusTab);
        QVERIFY(!s.control(cellName(Cell::STax, 0)).tabStop);
        QVERIFY(!s.control(cellName(Cell::Net, 0)).tabStop);
        VZ_VERIFY_PROMPT(fx.env);
    }

    void firstWindowOfTheDayBacksUpOnce()
    {
        InvoiceFixture fx;
        Database& db = fx.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("a database on a server is backed up by the server");
        // Yesterday's key makes this opening the first start of the day.
        setInfo(db, InfoRow::FirstStartDayKey, Value(dayKey(kToday.addDays(-1))));
        insertInvoice(db, 1, 1, kToday, {{.qty = 1, .net = 10}});
        // One folder on each side of the clean-up's range: the one 8 days old is removed, while
        // those 3 and 61 days old stay. The clean-up therefore has a lower and an upper bound of
        // age, and very old folders are not touched.
        for (int daysBefore : {3, 8, 61}) {
            const QString folder = backupFolderOf(fx.env, kToday.addDays(-daysBefore));
            QVERIFY(QDir().mkpath(folder));
            QFile file(folder + "/QData.db");
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Records the calls in order, so the comparison below proves that the notice was put up
        // once and taken down once.
        QList<bool> notices;
        fx.hooks.backupNotice = [&](bool shown) {
            notices << shown;
        };
        const QString today = backupFolderOf(fx.env, kToday);
        fx.env.prompt.expectMessage("Copying data Base", backupText(today));

        fx.make().open();

        VZ_VERIFY_PROMPT(fx.env);
        QCOMPARE(fx.env.prompt.transcript().first().icon, PromptIcon::Information);
        QCOMPARE(notices, QList<bool>({true, false}));
        QCOMPARE(infoText(db, InfoRow::FirstStartDayKey), dayKey(kToday));
        QVERIFY(QDir(backupFolderOf(fx.env, kToday.addDays(-3))).exists());
        QVERIFY(!QDir(backupFolderOf(fx.env, kToday.addDays(-8))).exists());
        QVERIFY(QDir(backupFolderOf(fx.env, kToday.addDays(-61))).exists());
        {
            // The copy is opened in a scope of its own, so its connection is gone before the file
            // is removed further down; Windows refuses to remove a file that is still open.
            auto copy = Database::open(test::sqliteFileAsItIs(today + "/QData.db"));
            for (const char* table : {"info", "InvPar", "Invoice", "stock"})
                QCOMPARE(rowCount(*copy, table), rowCount(db, table));
        }

        // Later windows of the day, on this and on another workstation, leave it alone.
        QVERIFY(QFile::remove(today + "/QData.db"));
        // The day's file has just been removed, so if it is still missing after these openings,
        // none of them made a second backup.
        fx.make().open();
        fx.env.systemInfo.setComputerName("COUNTER2");
        // A second workstation: its own session, connection and workstation key on the same
        // database. The day's key lives in the database, so this session finds the first start
        // already done.
        AppSession other(fx.env.services());
        other.appConnection = Database::open(db.target());
        other.globals.workstationKey = makeWorkstationKey("COUNTER2");
        test::FakeTicks otherTicks;
        InvoiceEntry(other, otherTicks).open();
        QVERIFY(!QFile::exists(today + "/QData.db"));
        // Still the one box of the first opening; the later windows showed none.
        QCOMPARE(fx.env.prompt.transcript().size(), 1);
        VZ_VERIFY_PROMPT(fx.env);
    }

    // Another copy of the program stops after the day's backup: the program's later writes must
    // still reach the file.
    void firstWindowsBackupLeavesTheProgramsLocksAlone()
    {
        InvoiceFixture fx;
        Database& db = fx.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("a database on a server is backed up by the server");
        test::makeVisitsTable(db);
        setInfo(db, InfoRow::FirstStartDayKey, Value(dayKey(kToday.addDays(-1))));
        fx.env.prompt.expectMessage("Copying data Base",
                                    backupText(backupFolderOf(fx.env, kToday)));
        fx.make().open();
        VZ_VERIFY_PROMPT(fx.env);
        QVERIFY(QFile::exists(backupFolderOf(fx.env, kToday) + "/QData.db"));
        // On POSIX systems a process that closes any handle on a file loses all its locks on that
        // file. A backup that opened and closed the database file by itself could strip the locks
        // of the program's own connection, and this check would then fail.
        VZ_VERIFY_LOCKS_KEPT(db);
    }

    // The day's first window copies a long file while the main window's print-queue check runs
    // between the parts of the copy, on the program's connection, and another workstation
    // saves: the check is refused at once as busy and takes no lock, the other's saves go
    // through, and the copy is made.
    void firstWindowsLongBackupLeavesTheWriteLockToOthers()
    {
        InvoiceFixture fx;
        Database& db = fx.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("a database on a server is backed up by the server");
        // The file must be long enough to be copied in more than one part, or nothing could run
        // between the parts; the check on parts > 1 below guards this.
        test::makeLongToCopy(db);
        setInfo(db, InfoRow::FirstStartDayKey, Value(dayKey(kToday.addDays(-1))));
        // Queued before the copy begins, so that the check between the parts has a job it could
        // claim.
        printing::RemoteQueue::add(db, 5);
        auto other = Database::open(db.target());
        // With no wait, a save that meets a lock fails at once. It runs inside the copy's own
        // callback, so waiting there would only hold up the copy that has to release the lock.
        other->setLockWait(0);
        int parts = 0;
        int checksRefused = 0;
        QStringList othersRefused;
        CopyParts bar;
        bar.atEachPart = [&] {
            // After the first refused save the test has failed already, so the remaining parts go
            // by without further work.
            if (!othersRefused.isEmpty())
                return;
            ++parts;
            try {
                printing::RemoteQueue::claimNext(db, QStringLiteral("[ DESK ]"));
            } catch (const DbError& e) {
                // Counts a refusal as busy and nothing else. A check that succeeds, or fails for
                // another reason, leaves the count below parts, and the comparison after the
                // opening fails.
                checksRefused += isBusy(e, Backend::Sqlite) ? 1 : 0;
            }
            try {
                // The number grows with the part, 101, 102 and so on, so the saves do not clash
                // with one another.
                insertInvoice(*other, 100 + parts, 1, kToday, {{.qty = 1, .net = 10}});
            } catch (const DbError& e) {
                othersRefused << e.message();
                // A copy that keeps the lock would never end: it is let go, and left alone, so
                // that the test fails rather than hangs.
                QSqlQuery(db.qt()).exec("ROLLBACK");
            }
        };
        fx.hooks.progress = &bar;
        const QString today = backupFolderOf(fx.env, kToday);
        fx.env.prompt.expectMessage("Copying data Base", backupText(today));
        fx.make().open();
        VZ_VERIFY_PROMPT(fx.env);
        QVERIFY2(othersRefused.isEmpty(), qPrintable(othersRefused.join('|')));
        QVERIFY2(parts > 1, qPrintable(QString::number(parts)));
        QCOMPARE(checksRefused, parts);
        // The job is still in the queue, so the refused checks have not taken it.
        QCOMPARE(test::queryRows(db, "SELECT NBR, LC FROM RemPrint"), QStringList{"5|1"});
        // One invoice per part: all the saves of the other workstation reached the database.
        QCOMPARE(rowCount(db, "InvPar"), qint64(parts));
        auto copy = Database::open(test::sqliteFileAsItIs(today + "/QData.db"));
        QCOMPARE(copy->scalar("PRAGMA integrity_check").toText(), QString("ok"));
        // The copy holds the database as it stood when the copying began: the invoices saved
        // between its parts are in the database but not in the copy.
        QCOMPARE(rowCount(*copy, "InvPar"), qint64(0));
    }

    void firstStartRunsOnlyOnANewDayKey_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("storedKey");
        QTest::addColumn<bool>("runs");
        QTest::newRow("next day") << kToday << dayKey(kToday.addDays(-1)) << true;
        QTest::newRow("never run") << kToday << QString() << true;
        QTest::newRow("same day") << kToday << dayKey(kToday) << false;
        // 1 November and 11 January share the key 1112026.
        QTest::newRow("shared key") << QDate(2026, 11, 1) << dayKey(QDate(2026, 1, 11)) << false;
    }
    void firstStartRunsOnlyOnANewDayKey()
    {
        QFETCH(QDate, today);
        QFETCH(QString, storedKey);
        QFETCH(bool, runs);
        InvoiceFixture fx;
        fx.env.clock.set(QDateTime(today, QTime(9, 0)));
        setInfo(fx.db(), InfoRow::FirstStartDayKey, Value(storedKey));
        // The first start runs on any backend, but a box and a folder are expected just where the
        // program makes the copy itself.
        const bool copies = runs && fx.db().backend() == Backend::Sqlite;
        if (copies)
            fx.env.prompt.expectMessage("Copying data Base");
        fx.make().open();
        VZ_VERIFY_PROMPT(fx.env);
        QCOMPARE(QDir(backupFolderOf(fx.env, today)).exists(), copies);
        // The month's row is added by the same first start, so it shows whether the start ran even
        // on a server, where there is no folder to look for.
        QCOMPARE(rowCount(fx.db(), "YearRep"), qint64(runs ? 1 : 0));
        // Holds in all the cases: either the run has just written the key, or the stored key was
        // equal to today's already.
        QCOMPARE(infoText(fx.db(), InfoRow::FirstStartDayKey), dayKey(today));
    }

    void dataCheckRunsOnlyWhenTicked_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("ticked") << true;
        QTest::newRow("not ticked") << false;
    }
    void dataCheckRunsOnlyWhenTicked()
    {
        QFETCH(bool, ticked);
        InvoiceFixture fx;
        // The slash in the name is what the data check changes: BOX/10 becomes BOX 10, so the name
        // tells whether the check ran.
        fx.item("A1", "BOX/10", 5, 1, 2);
        if (ticked)
            fx.ticks.ticked.insert("mnuCHDT");
        OpeningProgress progress;
        fx.hooks.progress = &progress;
        // The day is not marked as started here, so on SQLite the opening makes its backup with or
        // without the tick.
        if (fx.db().backend() == Backend::Sqlite)
            fx.env.prompt.expectMessage("Copying data Base");
        fx.make().open();
        VZ_VERIFY_PROMPT(fx.env);
        QCOMPARE(test::queryRows(fx.db(), "SELECT ItemName FROM stock"),
                 QStringList{ticked ? "BOX 10" : "BOX/10"});
        // One item plus 300 gives 301. The list is searched for it because the backup sets
        // maximums of its own on the same bar.
        QCOMPARE(progress.maximums.contains(1 + 300), ticked);
        // The backup copy moves the bar too, and leaves it empty and hidden.
        QCOMPARE(progress.maximums.size() > (ticked ? 1 : 0), fx.db().backend() == Backend::Sqlite);
        QCOMPARE(progress.value, 0);
        QVERIFY(!progress.visible);
    }

    void monthRowIsAddedOncePerMonth_data()
    {
        QTest::addColumn<QString>("heldDate");
        QTest::addColumn<bool>("rowThere");
        QTest::addColumn<bool>("added");
        // The cases part on the year and month of the held date. The same month of last year
        // counts as a new month, and so does an empty date; a row that is already there is not
        // added again.
        QTest::newRow("last month") << "2026-02-27" << false << true;
        QTest::newRow("last month, row there") << "2026-02-27" << true << false;
        QTest::newRow("same month last year") << "2025-03-14" << false << true;
        QTest::newRow("no date") << "" << false << true;
        QTest::newRow("this month") << "2026-03-01" << false << false;
    }
    void monthRowIsAddedOncePerMonth()
    {
        QFETCH(QString, heldDate);
        QFETCH(bool, rowThere);
        QFETCH(bool, added);
        test::TestEnv env;
        Database& db = env.db();
        setInfo(db, InfoRow::YearRepMonthDate, Value(heldDate));
        if (rowThere)
            insertRow(db, "YearRep", {{"Yr", 2026}, {"mont", 3}, {"Sale", 5}});
        // The second call must find nothing to do, so opening more windows in the month can not
        // double the row.
        QCOMPARE(addMonthRowWhenNewMonth(db, kToday), added);
        QCOMPARE(addMonthRowWhenNewMonth(db, kToday), false);
        const bool wasThisMonth = heldDate == "2026-03-01";
        // A row already there keeps its sale of 5 and its nulls; a new one starts with zeros. When
        // the held date lies in this month no row is added although the table is empty: the date
        // decides before the table is looked at.
        QCOMPARE(test::queryRows(db, "SELECT Yr, mont, Sale, profit, csale, cprofit, Assets, "
                                     "Liab, Exp FROM YearRep"),
                 wasThisMonth ? QStringList{}
                 : rowThere   ? QStringList{"2026|3|5|NULL|NULL|NULL|NULL|NULL|NULL"}
                              : QStringList{"2026|3|0|0|0|0|0|0|0"});
        // The held date moves to today also when the row was there already, and stays at
        // 2026-03-01 when the month has not changed.
        QCOMPARE(infoText(db, InfoRow::YearRepMonthDate),
                 wasThisMonth ? heldDate : QString("2026-03-14"));
    }

    void dayProfitIsRecomputedOnANewDay_data()
    {
        QTest::addColumn<QString>("storedKey");
        // The row "no key yet" is the odd one: an empty key is replaced by today's, but the stored
        // profit is kept and the function returns false.
        QTest::addColumn<QString>("profit");
        QTest::newRow("new day") << dayKey(kToday.addDays(-1)) << "11";
        QTest::newRow("same day") << dayKey(kToday) << "999";
        QTest::newRow("no key yet") << ""
                                    << "999";
    }
    void dayProfitIsRecomputedOnANewDay()
    {
        QFETCH(QString, storedKey);
        QFETCH(QString, profit);
        test::TestEnv env;
        Database& db = env.db();
        setInfo(db, InfoRow::ProfitDayKey, Value(storedKey));
        // A figure the lines below can not give, so a profit that was left alone is told from one
        // that was computed.
        setInfo(db, InfoRow::DayProfit, Value("999"));
        // Sale: 5 x (18 - 12) - 1 x 12 = 18, less 2 x 6 returned later; 3 x 2, less 1 x 2 - 1 x 8;
        // a line returned whole gives back all of its 2.
        insertInvoice(db, 10, 1, kToday,
                      {{.qty = 5, .bonus = 1, .ret = 2, .price = 20, .disc = 10, .cost = 12},
                       {.qty = 3, .ret = 1, .bonRet = 1, .price = 10, .cost = 8},
                       {.qty = 2, .ret = 2, .price = 10, .cost = 9}});
        // A return invoice gives back its own profit.
        insertInvoice(db, -3, 1, kToday, {{.ret = 2, .price = 20, .cost = 12, .profit = 7}});
        insertInvoice(db, 9, 1, kToday.addDays(-1), {{.qty = 100, .price = 20, .cost = 1}});

        QCOMPARE(resetDayProfitWhenStale(db, kToday), profit == "11");
        // The three sale lines give 6, 12 and 0. The return invoice takes off the 7 stored in its
        // profit column, not the 16 its price and cost would give, which leaves 11. Yesterday's
        // invoice, worth 1900 of profit, would show at once if the date were ignored.
        QCOMPARE(infoText(db, InfoRow::DayProfit), profit);
        QCOMPARE(infoText(db, InfoRow::ProfitDayKey), dayKey(kToday));
        QCOMPARE(resetDayProfitWhenStale(db, kToday), false);
    }

    // Sales in the millions keep the day's profit to the cent: 3 x (1,234,567.89 - 1,000,000)
    // plus 1,234,567.89 less 10% (1,111,111.101) less its cost of 1,000,000.
    void dayProfitOfLargeSalesKeepsTheCents()
    {
        test::TestEnv env;
        Database& db = env.db();
        setInfo(db, InfoRow::ProfitDayKey, Value(dayKey(kToday.addDays(-1))));
        insertInvoice(db, 10, 1, kToday,
                      {{.qty = 3, .price = 1234567.89, .cost = 1000000},
                       {.qty = 1, .price = 1234567.89, .disc = 10, .cost = 1000000}});
        QVERIFY(resetDayProfitWhenStale(db, kToday));
        // 703,703.67 + 111,111.101 = 814,814.771, kept as 814814.77. That needs eight digits, more
        // than a single-precision number holds reliably.
        QCOMPARE(infoText(db, InfoRow::DayProfit), QString("814814.77"));
    }

    void coloursComeFromTheirRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<Value>("stored");
        QTest::addColumn<int>("back");
        QTest::addColumn<int>("gridBack");
        QTest::addColumn<int>("gridText");
        // The stored text 255 is read as a number and reaches the grid's text colour, while the
        // other colours come out as in the cases below.
        QTest::newRow("set") << InfoRow::InvoiceGridTextColor << Value("255") << 32768 << 12640511
                             << 255;
        // An empty text and, in the next case, a null both give the default colour and not 0.
        QTest::newRow("empty back")
            << InfoRow::InvoiceBackColor << Value("") << 32768 << 12640511 << 0;
        QTest::newRow("null grid")
            << InfoRow::InvoiceGridBackColor << Value::null() << 32768 << 12640511 << 0;
    }
    void coloursComeFromTheirRows()
    {
        QFETCH(int, row);
        QFETCH(Value, stored);
        QFETCH(int, back);
        QFETCH(int, gridBack);
        QFETCH(int, gridText);
        InvoiceFixture fx;
        dayAlreadyStarted(fx.db());
        setInfo(fx.db(), row, stored);
        // The session's colours are set to 1 beforehand, so a colour the opening failed to load
        // would show as 1 and not pass for a default.
        WindowColours& colours = fx.env.session().colours;
        for (const int nbr : {InfoRow::InvoiceBackColor, InfoRow::InvoiceGridBackColor,
                              InfoRow::InvoiceGridTextColor, InfoRow::InvoiceGridLineColor})
            colours.set(nbr, 1);
        fx.make().open();
        QCOMPARE(colours.of(InfoRow::InvoiceBackColor), back);
        QCOMPARE(colours.of(InfoRow::InvoiceGridLineColor), 16777215);
        QCOMPARE(fx.screen().control("frmMn").back, back);
        QCOMPARE(fx.screen().control("Frm").back, 16777215);
        QCOMPARE(fx.screen().control("Text2(7)").back, gridBack);
        QCOMPARE(fx.screen().control("Label22(7)").fore, gridText);
        VZ_VERIFY_PROMPT(fx.env);
    }

    void profitPanelsFollowTheSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        QTest::newRow("show") << "1" << true;
        QTest::newRow("hide") << "0" << false;
    }
    void profitPanelsFollowTheSetting()
    {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        InvoiceFixture fx;
        dayAlreadyStarted(fx.db());
        setInfo(fx.db(), InfoRow::ShowDailyProfit, Value(stored));
        // The gate lets the clerk through, as the "hide" case shows the panels with the toggle
        // further down.
        fx.hooks.profitGate = [] {
            return true;
        };
        InvoiceEntry& e = fx.make();
        e.open();
        // The whole set is compared, so exactly one of the two ticks may be set.
        QCOMPARE(fx.ticks.ticked, QSet<QString>{shown ? "showprof" : "Hideprof"});
        for (int panel : {3, 4, 9, 10, 11, 12, 13, 14})
            QCOMPARE(fx.screen().control(sbg1(panel)).visible, shown);
        // Panel 16 does not belong to the profit panels and stays visible under both settings.
        QVERIFY(fx.screen().control(sbg1(16)).visible);
        QVERIFY(!fx.screen().control("DTP").visible);
        e.toggleProfitPanels();
        for (int panel : {3, 4, 9, 10, 11, 12, 13, 14})
            QCOMPARE(fx.screen().control(sbg1(panel)).visible, !shown);
    }

    void showingProfitNeedsTheGateOncePerWindow()
    {
        InvoiceFixture fx;
        dayAlreadyStarted(fx.db());
        setInfo(fx.db(), InfoRow::ShowDailyProfit, Value("0"));
        // One refusal, then one consent. There is no third answer, so the list would be empty if
        // the gate were asked again.
        QList<bool> answers = {false, true};
        int asked = 0;
        fx.hooks.profitGate = [&] {
            ++asked;
            return answers.takeFirst();
        };
        InvoiceEntry& e = fx.make();
        e.open();
        e.toggleProfitPanels(); // wrong password: stays hidden
        QVERIFY(!fx.screen().control(sbg1(12)).visible);
        e.toggleProfitPanels();
        QVERIFY(fx.screen().control(sbg1(12)).visible);
        e.toggleProfitPanels(); // hiding asks nothing
        e.toggleProfitPanels(); // nor showing again in the same window
        QVERIFY(fx.screen().control(sbg1(12)).visible);
        QCOMPARE(asked, 2);
    }

    void activationChecksTheClockAndTheTrackingRow_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("kept");
        // With the clock before 2021 the stored value is still shown and kept; a value above 1 is
        // set to 0 both on the screen and in the database.
        QTest::newRow("clock before 2021") << QDate(2020, 12, 31) << "1"
                                           << "1"
                                           << "1";
        QTest::newRow("above 1 reset") << kToday << "2"
                                       << "0"
                                       << "0";
        QTest::newRow("off") << kToday << "0"
                             << "0"
                             << "0";
    }
    void activationChecksTheClockAndTheTrackingRow()
    {
        QFETCH(QDate, today);
        QFETCH(QString, stored);
        QFETCH(QString, check);
        QFETCH(QString, kept);
        InvoiceFixture fx;
        fx.env.clock.set(QDateTime(today, QTime(8, 0)));
        setInfo(fx.db(), InfoRow::UseTrackingSale, Value(stored));
        const bool wrongClock = today.year() < 2021;
        if (wrongClock)
            fx.env.prompt.expectMessage("Date Time", "Please Correct the Date and time");
        // activate() is called without open(), so the clock check and the reading of the tracking
        // row belong to the activation itself.
        fx.make().activate();
        VZ_VERIFY_PROMPT(fx.env);
        if (wrongClock)
            QCOMPARE(fx.env.prompt.transcript().first().icon, PromptIcon::Critical);
        // A wrong clock also brings up the system's date and time settings, once; with a right
        // clock the shell is not called.
        QCOMPARE(fx.env.systemShell.calls,
                 wrongClock ? QStringList{"openDateTimeSettings"} : QStringList{});
        QCOMPARE(fx.text("Check1"), check);
        QCOMPARE(infoText(fx.db(), InfoRow::UseTrackingSale), kept);
    }

    void missingTableReopensOnceThenShowsTheError_data()
    {
        QTest::addColumn<bool>("hook");
        QTest::newRow("reopen hook") << true;
        QTest::newRow("no hook") << false;
    }
    void missingTableReopensOnceThenShowsTheError()
    {
        QFETCH(bool, hook);
        InvoiceFixture fx;
        dayAlreadyStarted(fx.db());
        // The table stays missing, so the reopened window fails at the same step as the first one.
        fx.db().exec("DROP TABLE Saleman");
        int reopens = 0;
        if (hook)
            fx.hooks.reopen = [&] {
                ++reopens;
                // The hook opens the same entry again while the first call is still under way. If
                // a second failure asked for another reopening this would go round without end, so
                // reopens must stop at 1.
                fx.entry->open();
            };
        // One box is expected in both cases: with the hook, the first failure leads to the
        // reopening and the error is shown after the second.
        fx.env.prompt.expectMessage("Error Informartion");
        fx.make().open();
        VZ_VERIFY_PROMPT(fx.env);
        QCOMPARE(reopens, hook ? 1 : 0);
        QCOMPARE(fx.env.prompt.transcript().first().icon, PromptIcon::Critical);
        QVERIFY(fx.env.prompt.transcript().first().text.contains("Saleman", Qt::CaseInsensitive));
        // The steps before the failing one have run; the invoice number is not reached.
        QCOMPARE(fx.text("Label14"), QString("14 - 03 - 2026"));
        QCOMPARE(fx.text("Label16"), QString());
    }
};

// The moc file is included after the class because a Q_OBJECT class defined in a .cpp file needs
// its meta-object code in the same unit.
VZ_TEST(InvoiceOpeningTest)
#include "tst_invoice_opening.moc"
