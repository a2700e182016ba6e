// The period closing: the open period's figures, the password and the ten days, the closing's
// rows and its archive, a failure part-way, and the stock quantities set to zero.

#include "ClosingFixture.h"

#include "closing/Clos.h"
#include "closing/PeriodClosing.h"
#include "data/CashBook.h"
#include "support/TestMain.h"
#include "support/TidiedTables.h"
#include "support/WidgetDriver.h"
#include "support/WindowCheck.h"
#include "support/WindowStatements.h"

#include <QTest>

#include <sys/stat.h>

using namespace vz;
using namespace vz::test;

// The tests reach the closing in three ways: through the panel with scripted prompts, through the
// real window with key presses, and by calling closePeriod directly. Each test builds its own
// ClosingFixture, so none depends on what another one closed. The expected dates and day counts
// rest on the fixture's today, 2026-12-13.
class PeriodClosingTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowShowsTheOpenPeriod()
    {
        ClosingFixture f;
        f.addPeriod();
        // Created before the panel, so that the statements run while the panel is being built are
        // counted.
        const WindowStatements window(f.env.session());
        auto p = f.panel();
        // The open period's sums and counts are read beside the window; the window reads the
        // next invoice number, the periods and the open period's start.
        QCOMPARE(window.run(), quint64(3));
        QCOMPARE(f.env.prompt.waits().size(), 1);
        QCOMPARE(f.env.prompt.waits().first().title, QString("Closing"));
        const forms::ScreenState& s = p->screen();
        QCOMPARE(s.text("Label3"), QString("December  13,  2026 "));
        // The period starts on 2026-11-20: 10 days to the end of November and 13 in December make
        // 23.
        QCOMPARE(s.text("Label2(0)"), QString("23"));
        QCOMPARE(s.text("Label2(1)"), QString("Total Sale : "));
        QCOMPARE(s.text("Label5"), QString("1070"));
        QCOMPARE(s.text("Label6"), QString("190"));
        QCOMPARE(s.text("Label2(3)"), QString("Total Items : 1"));
        QCOMPARE(s.text("Label2(6)"), QString("Liabilities : 300.00"));
        // The invoices 1 and 2. InvPar also holds a row numbered -1, which this label leaves out
        // but the closing row counts.
        QCOMPARE(s.text("Label2(8)"), QString("Total Invoices : 2"));
        // Command3 starts the closing and stays off until the password is accepted in Text1.
        QVERIFY(!s.control("Command3").enabled);
        QVERIFY(!s.control("Command5").enabled); // sale invoices exist
        QVERIFY(!s.control("Command1").enabled); // nothing closed yet
        QVERIFY(s.control("Text1").enabled);
        VZ_VERIFY_PROMPT(f.env);
    }

    // The password opens the run; fewer than ten days since the first sale close it again.
    void thePasswordAndTheTenDays_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("days");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("allowed");
        // Nine and ten days stand on either side of the limit. The third row has 30 days, so only
        // the password can refuse it, and the last one shows that both checks report, the password
        // first.
        QTest::newRow("9 days") << "Secret1" << 9 << QStringList{"Days less than 10"} << false;
        QTest::newRow("10 days") << "Secret1" << 10 << QStringList{} << true;
        QTest::newRow("letter case counts") << "secret1" << 30 << QStringList{"Sorry !"} << false;
        QTest::newRow("wrong and too early")
            << "x" << 3 << QStringList{"Sorry !", "Days less than 10"} << false;
    }
    void thePasswordAndTheTenDays()
    {
        QFETCH(QString, password);
        QFETCH(int, days);
        QFETCH(QStringList, boxes);
        QFETCH(bool, allowed);
        ClosingFixture f;
        // The start is moved back from the fixture's today, so the days figure equals the row's
        // number.
        f.addPeriod(ClosingFixture::today().addDays(-days));
        auto p = f.panel();
        QCOMPARE(p->screen().text("Label2(0)"), QString::number(days));
        // The boxes are announced before the login, because they come up while it runs.
        for (const QString& title : boxes)
            f.env.prompt.expectMessage(title);
        ClosingFixture::logIn(*p, password);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(p->screen().control("Command3").enabled, allowed);
        // The focus depends on the password alone. With nine days and the right password it goes
        // to Command3, although that button stays disabled.
        QCOMPARE(p->screen().focus(), QString(password == "Secret1" ? "Command3" : "Text1"));
    }

    // The closing as a clerk runs it: the password typed, Enter, "Close Data", Yes.
    void theWindowClosesThePeriodByKeys()
    {
        ClosingFixture f(true);
        f.addPeriod();
        // The pointer turns null if the window closes and deletes itself, and the delete at the
        // end of the test then does nothing.
        QPointer<closing::Clos> window = new closing::Clos(f.env.session(), f.hooks());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        window->show();
        // Key presses go to the active window, so typing must wait for it.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(checkWindow(window, visiblePart(window)), QStringList());
        window->control("Text1")->setFocus();
        keys::settle();
        keys::typeEnter("Secret1");
        QCOMPARE(keys::focusName(), QString("Command3"));
        // Both answers are queued before the key press, since the boxes open as a result of it.
        BoxAnswerer boxes;
        boxes.expect("Are you sure?", "Yes", "Do you want to close the Data?");
        boxes.expect("Closing Complete", "OK", "Closing Completed Successfully");
        // Space presses the button that has the focus, which is Command3 after the accepted
        // password.
        keys::press(Qt::Key_Space);
        VZ_VERIFY_BOXES(boxes);
        // The buttons have changed places: the closing needs the password again, and with no sale
        // invoice left the stock may be set to zero.
        QVERIFY(!window->control("Command3")->isEnabled());
        QVERIFY(window->control("Command5")->isEnabled());
        // The window reads the new open period: no day since the closing and nothing sold yet.
        QCOMPARE(shownText(window->control("Label2(0)")), QString("0"));
        QCOMPARE(shownText(window->control("Label5")), QString("0"));
        QCOMPARE(shownText(window->control("Label6")), QString("0"));
        QCOMPARE(shownText(window->control("Label2(8)")), QString("Total Invoices : 0"));
        QCOMPARE(shownText(window->control("Label2(6)")), QString("Liabilities : 300.00"));

        // The closed row repeats the window's 23 days, sale 1070, profit 190 and liabilities 300.
        // Its 3 invoices are the numbers -1, 1 and 2. The second row is the new open period: it
        // starts on the day the first one ended and has no other figure yet.
        Database& db = f.db();
        // Six customers: the three of the fixture and the counter accounts 1 to 3.
        QCOMPARE(queryRows(db, "SELECT SNO, DatStart, DatEnd, Days, Sale, Profit, Invoices, "
                               "Stock, Customer, Exp, Liab FROM closing ORDER BY SNO"),
                 QStringList({"1|2026-11-20|2026-12-13|23|1070|190|3|1|6|75|300",
                              "2|2026-12-13|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL"}));
        // Each ledger is replaced by one opening row per open balance, with the entries numbered
        // from 1. Here the balance is credit less debit, and both columns stay positive: 250 - 0 =
        // 250 for account 4 and 0 - 250 = -250 for account 5.
        QCOMPARE(queryRows(db, "SELECT AccNo, Detail, Entry, Credit, Debit, Bal, Dat FROM AccDet "
                               "ORDER BY Entry"),
                 QStringList({"4|Opening Balance|1|250|0|250|2026-12-13",
                              "5|Opening Balance|2|0|250|-250|2026-12-13"}));
        // In this ledger the balance goes into Debit with its own sign, so -40 stays negative
        // there, unlike in AccDet.
        QCOMPARE(queryRows(db, "SELECT AccNo, Entry, Credit, Debit, Bal FROM PartyDet ORDER BY "
                               "Entry"),
                 QStringList({"0|1|0|-40|-40", "7|2|0|300|300"}));
        // A negative balance is carried the same way: -500 as income, not 500 as outgoing.
        QCOMPARE(queryRows(db, "SELECT Detail, Inc, Out, Bal FROM CashinHand"),
                 QStringList({"Correction of Op Bal|-500|0|-500"}));
        // The running columns Sale and profit end at 0, while csale and cprofit hold the month's
        // closed amounts. These differ from the 1070 and 190 of the closing row, so one cannot be
        // checked against the other.
        QCOMPARE(queryRows(db, "SELECT Sale, profit, csale, cprofit, Exp FROM YearRep"),
                 QStringList({"0|0|1200|140|75"}));
        // Without the tick the present quantities become the opening ones: Stock 10 and Bonus 2
        // give OpStock 10 and OpBonus 2, both of which were 0 before.
        QCOMPARE(queryRows(db, "SELECT OpStock, OpBonus, Stock, Track FROM stock"),
                 QStringList({"10|2|10|0"}));
        for (const char* table : {"InvPar", "Invoice", "Expenses"})
            QCOMPARE(db.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toLong(), 0);
        // The batches go only with the stock tick, so here the row survives.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM Expiry").toLong(), 1);

        // The archive holds the period as it was, without the tables kept out.
        QVERIFY(f.archiveExists());
        // On SQLite the archive is a file of its own; otherwise it is a schema in the same
        // database, named after the closing day.
        if (f.onSqlite()) {
            const QString file = f.archiveFolder() + "/QData.db";
            QCOMPARE(f.archiveFiles(), QStringList({"QData.db"}));
            // Read-only, and for the owner alone.
            struct stat status {};
            QCOMPARE(::stat(QFile::encodeName(file).constData(), &status), 0);
            // The mask drops the file type bits, so that only the permission bits are compared.
            QCOMPARE(status.st_mode & 07777, mode_t(0400));
            DatabaseTarget target;
            target.sqliteFile = file;
            target.readOnly = true;
            auto archive = Database::open(target);
            QCOMPARE(queryRows(*archive, "SELECT InvNo FROM InvPar ORDER BY InvNo"),
                     QStringList({"-1", "1", "2"}));
            // One row here against the two opening rows in the live table: the archive was taken
            // before the ledgers were rewritten.
            QCOMPARE(queryRows(*archive, "SELECT COUNT(*) FROM AccDet"), QStringList({"1"}));
            QVERIFY(!archive->tableExists("info"));
            QVERIFY(!archive->tableExists("General1"));
        } else {
            QCOMPARE(queryRows(db, "SELECT InvNo FROM closing_20261213.InvPar ORDER BY InvNo"),
                     QStringList({"-1", "1", "2"}));
            // The closing row records the name of the schema, which leads back to the archive.
            QCOMPARE(queryRows(db, "SELECT Address FROM closing WHERE SNO = 1"),
                     QStringList({"closing_20261213"}));
        }

        // The period just closed is chosen and can be looked at at once.
        QCOMPARE(shownText(window->control("Combo1")), QString("1.      13 - Dec - 2026"));
        QVERIFY(window->control("Command1")->isEnabled());
        window->control("Command1")->setFocus();
        keys::settle();
        boxes.expect("Connection", "OK", "Connected ");
        keys::press(Qt::Key_Space);
        VZ_VERIFY_BOXES(boxes);
        QVERIFY(f.env.session().globals.closingDataOpen);
        // The same query on the same connection object now returns the archived invoices, although
        // the live table was found empty above. Checks on live data therefore belong before this
        // point.
        QCOMPARE(queryRows(db, "SELECT InvNo FROM InvPar ORDER BY InvNo"),
                 QStringList({"-1", "1", "2"}));
        delete window.data();
    }

    // A failure at any step leaves the database as it was and no archive.
    void aFailurePartWayChangesNothing_data()
    {
        QTest::addColumn<int>("failingStep");
        // The numbers are those the closing passes to its step hook. Adding or moving a step there
        // shifts them against the row names.
        QTest::newRow("after the archive") << 2;
        QTest::newRow("after the ledgers") << 7;
        QTest::newRow("after the cash book") << 12;
    }
    void aFailurePartWayChangesNothing()
    {
        QFETCH(int, failingStep);
        ClosingFixture f;
        f.addPeriod();
        const QStringList before = f.snapshot();
        // The hook is called with the number of the step just finished, so throwing from it acts
        // like a fault between that step and the next.
        f.afterStep = [&](int step) {
            if (step == failingStep)
                throw DbError("disk I/O error");
        };
        auto p = f.panel();
        ClosingFixture::logIn(*p);
        f.env.prompt.expectAsk("Are you sure?", PromptAnswer::Yes);
        f.env.prompt.expectMessage("Error Informartion", "disk I/O error");
        p->clicked("Command3");
        VZ_VERIFY_PROMPT(f.env);
        // The last step reached is the failing one, so the run did not go on after the error.
        QCOMPARE(f.steps, failingStep);
        QCOMPARE(f.snapshot(), before);
        // The archive is written before the first of these failures, so the closing has to remove
        // it again; undoing the database changes alone would not delete a file.
        QVERIFY(!f.archiveExists());
        if (f.onSqlite())
            QCOMPARE(f.archiveFiles(), QStringList());
        // The run works once the fault is gone.
        f.afterStep = {};
        // The same panel is used without a second login: a failed closing leaves the button
        // usable.
        f.env.prompt.expectAsk("Are you sure?", PromptAnswer::Yes);
        f.env.prompt.expectMessage("Closing Complete");
        p->clicked("Command3");
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(f.archiveExists());
    }

    // The emptied and rewritten tables are vacuumed and analysed before the window reports the
    // closing (PostgreSQL); SQLite gets no statistics that would change its plans.
    void theClosedTablesAreTidiedBeforeTheWindowReports()
    {
        ClosingFixture f;
        f.addPeriod();
        const QStringList tables = {"Invoice",  "InvPar",     "AccDet",
                                    "PartyDet", "CashinHand", "stock"};
        const QMap<QString, qint64> before = tidyCounts(f.db(), tables);
        auto p = f.panel();
        ClosingFixture::logIn(*p);
        // Read after the panel is built, because building it already shows a waiting box of its
        // own.
        const qsizetype waitsBefore = f.env.prompt.waits().size();
        f.env.prompt.expectAsk("Are you sure?", PromptAnswer::Yes);
        f.env.prompt.expectMessage("Closing Complete");
        p->clicked("Command3");
        VZ_VERIFY_PROMPT(f.env);
        // The expected counts are worked out from the database in use, since only PostgreSQL
        // tidies. A second tidying would fail as much as a missing one.
        QCOMPARE(tidyCounts(f.db(), tables), tidiedOnceMore(f.db(), before));
        // The closing ran beside the window's thread, which waited with its box.
        QCOMPARE(f.env.prompt.waits().size(), waitsBefore + 1);
        QCOMPARE(f.env.prompt.waits().last().title, QString("Closing"));
    }

    void noSaleInvoiceMeansNothingToClose()
    {
        // No addPeriod here, so there is no invoice. The result is then empty and nothing is
        // written, not even the archive's folder.
        ClosingFixture f;
        closing::ClosingRequest request;
        request.today = ClosingFixture::today();
        QVERIFY(!closing::closePeriod(f.db(), f.env.paths(), request));
        QCOMPARE(f.db().scalar("SELECT COUNT(*) FROM closing").toLong(), 0);
        QVERIFY(!f.archiveExists());
        QVERIFY(!QFileInfo::exists(f.archiveFolder()));
    }

    // The tick takes the quantities and the batches too; a second period starts at the first's
    // end and carries the second-last row's date into the days figure.
    void theStockTickAndTheSecondPeriod()
    {
        ClosingFixture f;
        f.addPeriod();
        closing::ClosingRequest request;
        request.today = ClosingFixture::today();
        request.zeroStock = true;
        QVERIFY(closing::closePeriod(f.db(), f.env.paths(), request));
        QCOMPARE(queryRows(f.db(), "SELECT Stock, Bonus, OpStock, OpBonus FROM stock"),
                 QStringList({"0|0|0|0"}));
        QCOMPARE(f.db().scalar("SELECT COUNT(*) FROM Expiry").toLong(), 0);

        // A second closing needs a sale invoice of its own. The number 1 is free again because the
        // first closing emptied InvPar.
        insertRow(f.db(), "InvPar", {{"InvNo", 1}, {"AccNo", 4}, {"dat", QDate(2026, 12, 20)}});
        f.env.clock.set(QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
        auto p = f.panel();
        // Counted from the closing on 13 December: 18 days to the end of the month and 2 in
        // January make 20. From the invoice of 20 December it would be 13.
        QCOMPARE(p->screen().text("Label2(0)"), QString("20"));
        QCOMPARE(p->screen().control("Combo1").entries.value_or(QStringList()),
                 QStringList({"1.      13 - Dec - 2026"}));
        QVERIFY(p->screen().control("Command1").enabled);
        // The closing takes its day from the request, so the day is set here as well as on the
        // clock.
        request.today = QDate(2027, 1, 2);
        request.zeroStock = false;
        const auto closed = closing::closePeriod(f.db(), f.env.paths(), request);
        QVERIFY(closed);
        QCOMPARE(closed->period, 2);
        QCOMPARE(closed->days, 20);
        // Each closing ends the open row and adds the next one, so two closings leave three rows.
        QCOMPARE(queryRows(f.db(), "SELECT SNO, DatStart, DatEnd FROM closing ORDER BY SNO"),
                 QStringList(
                     {"1|2026-11-20|2026-12-13", "2|2026-12-13|2027-01-02", "3|2027-01-02|NULL"}));
        // A new month row starts from nothing.
        QCOMPARE(queryRows(f.db(), "SELECT Sale, csale, cprofit FROM YearRep WHERE Yr = 2027"),
                 QStringList({"0|0|0"}));
    }

    // The month's expenses stay in its row after the closing deleted them.
    void aClosedMonthKeepsItsExpenses()
    {
        ClosingFixture f;
        f.addPeriod();
        closing::ClosingRequest request;
        request.today = ClosingFixture::today();
        QVERIFY(closing::closePeriod(f.db(), f.env.paths(), request));
        // The Expenses table is empty by now, so summing it afresh would turn the 75 into 0.
        UpdateMonthSummary(f.db(), ClosingFixture::today(), false);
        QCOMPARE(queryRows(f.db(), "SELECT Exp FROM YearRep WHERE mont = 12"), QStringList({"75"}));
        // January has no closing: its row is first made without expenses, and the next update must
        // pick up the 20 added in between.
        UpdateMonthSummary(f.db(), QDate(2027, 1, 5), false);
        insertRow(f.db(), "Expenses", {{"SNO", 2}, {"dat", QDate(2027, 1, 5)}, {"Amount", 20.0}});
        UpdateMonthSummary(f.db(), QDate(2027, 1, 5), false);
        QCOMPARE(queryRows(f.db(), "SELECT Exp FROM YearRep WHERE mont = 1"), QStringList({"20"}));
    }

    void setQuantityToZero_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("yesAnswers");
        QTest::addColumn<QString>("stock");
        // The expected figures are Stock, Bonus, OpStock and OpBonus. Anything short of ten times
        // yes leaves them at 10, 2, 0 and 0.
        QTest::newRow("ten times yes") << "Secret1" << 10 << "0|0|0|0";
        QTest::newRow("no at the fifth") << "Secret1" << 4 << "10|2|0|0";
        QTest::newRow("wrong password") << "secret1" << 0 << "10|2|0|0";
        QTest::newRow("cancelled") << "" << 0 << "10|2|0|0";
    }
    void setQuantityToZero()
    {
        QFETCH(QString, password);
        QFETCH(int, yesAnswers);
        QFETCH(QString, stock);
        ClosingFixture f;
        f.addPeriod();
        auto p = f.panel();
        // An empty password stands for a cancelled input box, not for an empty text typed in.
        f.env.prompt.expectInput("PassWord",
                                 password.isEmpty() ? std::nullopt : std::optional(password));
        if (password == "secret1")
            f.env.prompt.expectMessage("Invalid", "Password Invalid. Can not make empty");
        // The questions count down from 10. With four times yes they are numbers 10 to 7, and the
        // refusal below answers number 6.
        for (int n = 10; n > 10 - yesAnswers; --n)
            f.env.prompt.expectAsk(
                "Delete Invoice Record", PromptAnswer::Yes,
                QString("NO : %1\nAre you sure to DELEDTE all the STOCK?").arg(n));
        if (password == "Secret1" && yesAnswers < 10)
            f.env.prompt.expectAsk("Delete Invoice Record", PromptAnswer::No);
        if (yesAnswers == 10)
            f.env.prompt.expectMessage("", "Completed .....");
        const qsizetype waitsBefore = f.env.prompt.waits().size();
        const WindowStatements window(f.env.session());
        // The click reaches the handler directly. The fixture's period has sale invoices, for
        // which the first test shows this button disabled.
        p->clicked("Command5");
        VZ_VERIFY_PROMPT(f.env);
        // Every item's row is written beside the window.
        QCOMPARE(window.run(), quint64(0));
        // The waiting box appears only once all ten questions are answered with yes, when there is
        // something to write.
        QCOMPARE(f.env.prompt.waits().size(), waitsBefore + (yesAnswers == 10 ? 1 : 0));
        QCOMPARE(queryRows(f.db(), "SELECT Stock, Bonus, OpStock, OpBonus FROM stock"),
                 QStringList({stock}));
    }
};

VZ_TEST(PeriodClosingTest)
#include "tst_period_closing.moc"
