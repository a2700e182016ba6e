/*
 * Drives the start window through its whole life against a scratch environment: loading, the
 * animated wait, the hand-over to the main window, and the failures that end the program. A test
 * builds the environment, then a session on its services, then the window, and calls load() before
 * any tick. Ticks are mostly given by hand, so the sequence can be checked step by step without
 * waiting for the timer. The callback given to the window stands in for opening the main window:
 * it does nothing, counts its calls or throws. Expected message boxes are registered before the
 * call that raises them.
 */
#include "data/AppDatabase.h"
#include "data/InfoStore.h"
#include "data/Schema.h"
#include "shell/Version.h"
#include "shell/frmStart.h"
#include "support/DocumentWindowRoad.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace vz;

namespace {

QString labelText(const QWidget& w, const char* name)
{
    const auto* label = w.findChild<QLabel*>(QLatin1String(name));
    // The placeholder keeps an absent label apart from an empty one; without it, the checks
    // against QString() would pass for a label that does not exist.
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

} // namespace

class StartWindowTest : public QObject {
    Q_OBJECT
private slots:
    void loadCreatesTheDatabaseAndFillsTheLabels()
    {
        test::TestEnv env;
        {
            // The inner block closes this connection before the session opens its own, so load()
            // finds the rows already stored.
            auto db = openAppDatabase(env.paths());
            InfoStore info(*db);
            info.write(InfoRow::BusinessName, Value("AL-NOOR TRADERS"));
            info.write(InfoRow::BusinessAddress, Value("MAIN BAZAR"));
            info.write(InfoRow::BusinessPhone, Value::null());
        }
        AppSession session(env.services());
        frmStart start(session, [](AppSession&) {});
        QVERIFY(start.load());
        QVERIFY(session.appConnection && session.reportConnection);
        QCOMPARE(labelText(start, "Label6"), QString("AL-NOOR TRADERS"));
        QCOMPARE(labelText(start, "Label8"), QString("MAIN BAZAR"));
        QCOMPARE(labelText(start, "Label9"), QString()); // Null shows as an empty label
        QCOMPARE(labelText(start, "Label5"), QString("Distribution Setup"));
        QCOMPARE(labelText(start, "Label4"), versionText());
        // This is the text before the first tick; from tick 1 on the dot can give way to a space.
        QCOMPARE(labelText(start, "Label1"), QString("Loading."));
        // In milliseconds: the 31 ticks up to the hand-over take at least about 310 ms.
        QCOMPARE(start.timer()->interval(), 10);
        QCOMPARE(session.globals.workstationKey, QString("[ COUNTER1 ]"));
        VZ_VERIFY_PROMPT(env);
    }

    void missingHeaderRowsLeaveLabelsEmpty()
    {
        test::TestEnv env;
        {
            auto db = openAppDatabase(env.paths());
            // With the rows gone altogether, load() must still succeed and give the same empty
            // labels as a Null value does.
            db->exec("delete from info where nbr in (15, 16)");
        }
        AppSession session(env.services());
        frmStart start(session, [](AppSession&) {});
        QVERIFY(start.load());
        QCOMPARE(labelText(start, "Label8"), QString());
        QCOMPARE(labelText(start, "Label9"), QString());
        VZ_VERIFY_PROMPT(env);
    }

    void newDatabaseIsCreatedComplete()
    {
        test::TestEnv env;
        AppSession session(env.services());
        frmStart start(session, [](AppSession&) {});
        // Nothing has opened the database before, so load() itself has to make the folder, the
        // file and the tables.
        QVERIFY(start.load());
        QVERIFY(QFile::exists(env.paths().dataRoot() + "/Data/QData.db"));
        Database& db = session.db();
        for (const TableDef& t : schemaTables())
            QVERIFY2(db.tableExists(t.name), qPrintable(t.name));
        // The schema level is stored as text in the Vallu2 column of this row. A new database must
        // already stand at the latest level, so that no upgrade step is left to run on it.
        QCOMPARE(InfoStore(db).read(InfoRow::LoginPicturePath, InfoColumn::Vallu2).toText(),
                 QString::number(kLatestSchemaLevel));
    }

    void handsOverOnThe31stTick()
    {
        test::TestEnv env;
        AppSession session(env.services());
        int opened = 0;
        frmStart start(session, [&opened](AppSession&) { ++opened; });
        QVERIFY(start.load());
        // Set after load() so that the check after the 31st tick proves the hand-over cleared it.
        session.globals.closingDataOpen = true;

        QStringList loadingWords;
        // Stops one tick short of the 30th, which changes the text to "Complete".
        for (int i = 0; i < 29; ++i) {
            start.tick();
            loadingWords << labelText(start, "Label1");
        }
        QCOMPARE(loadingWords.first(), QString("Loading "));
        QCOMPARE(loadingWords.last(), QString("Loading "));
        // Ticks 21..28 each added a dot after tick 20 emptied the row; tick 28 shows spinner 28
        // mod 4.
        QCOMPARE(labelText(start, "Label2"), QString("........"));
        QCOMPARE(labelText(start, "Label3"), QString("|"));

        start.tick(); // 30th
        QCOMPARE(labelText(start, "Label1"), QString("Complete"));
        // isHidden() tells that the label itself was hidden; isVisible() would also be false just
        // because its window is not shown.
        QVERIFY(start.findChild<QLabel*>("Label3")->isHidden());
        QCOMPARE(opened, 0);

        start.tick(); // 31st
        QCOMPARE(opened, 1);
        QVERIFY(!start.timer()->isActive());
        QVERIFY(!session.globals.closingDataOpen);
        start.tick(); // a late tick does not open it twice
        QCOMPARE(opened, 1);
        QVERIFY(!env.appExit.requested());
    }

    void windowShowsTheAnimationItsTimerRuns()
    {
        test::TestEnv env;
        AppSession session(env.services());
        frmStart start(session, [](AppSession&) {});
        QVERIFY(start.load());
        QVERIFY(start.timer()->isActive());
        start.timer()->stop(); // the test gives the ticks
        start.show();
        // Raising the timer's own signal tests its connection to the window, which direct calls of
        // tick() would bypass.
        for (int i = 0; i < 15; ++i)
            QMetaObject::invokeMethod(start.timer(), "timeout"); // its ticks, without the wait
        QCOMPARE(start.tickCount(), 15);
        // The dots run one behind the ticks: 14 - 10 = 4 here, as 28 - 20 = 8 after 29 ticks in
        // the hand-over test.
        QCOMPARE(labelText(start, "Label2"), QString("....")); // the 10th tick emptied them
        // The spinner turns just after the dots.
        const QWidget* dots = start.findChild<QLabel*>("Label2");
        QCOMPARE(start.findChild<QLabel*>("Label3")->x(), dots->x() + dots->width());
        QCOMPARE(test::controlsOutOfStep(start, start.sequence().screen()), QStringList());
    }

    void mainWindowFailureShowsDataValidationAndEnds()
    {
        test::TestEnv env;
        AppSession session(env.services());
        frmStart start(session,
                       [](AppSession&) { throw std::runtime_error("Menu could not be made"); });
        QVERIFY(start.load());
        // The box text starts with an error number and two spaces; a plain runtime_error carries
        // no number, so 0 is shown.
        env.prompt.expectMessage("Data Validation", "0  Menu could not be made");
        // Called directly, because the failure does not depend on the ticks that normally lead
        // here.
        start.OpenMainWindow();
        QVERIFY(env.appExit.requested());
        QCOMPARE(env.prompt.transcript().first().icon, PromptIcon::Critical);
        VZ_VERIFY_PROMPT(env);
    }

    void databaseThatCannotOpenShowsDataValidationAndEnds()
    {
        test::TestEnv env;
        // The data folder is taken by a file, so the database cannot be made.
        QDir().mkpath(env.paths().dataRoot());
        // A file by this name stops the folder of QData.db from being made, whatever rights the
        // user has.
        QFile blocker(env.paths().dataRoot() + "/Data");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        AppSession session(env.services());
        int opened = 0;
        frmStart start(session, [&opened](AppSession&) { ++opened; });
        env.prompt.expectMessage("Data Validation");
        QVERIFY(!start.load());
        QVERIFY(env.appExit.requested());
        // A timer left running would tick on to the hand-over with no database open.
        QVERIFY(!start.timer()->isActive());
        QCOMPARE(opened, 0);
        VZ_VERIFY_PROMPT(env);
    }

    // A name that fits is kept whole; a longer one keeps its first characters and a digest of
    // the whole name, so that names differing only at the end get different keys. The keys are
    // fixed values: the same name gives the same key on every run and machine.
    void workstationKeyFitsTheWorkColumns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("short") << "PC1"
                               << "[ PC1 ]";
        QTest::newRow("15 characters") << "ABCDEFGHIJKLMNO"
                                       << "[ ABCDEFGHIJKLMNO ]";
        // The brackets and spaces take 4 of the 20 characters, which leaves 16 for the name.
        QTest::newRow("16 characters, just fits") << "COUNTER-DESKTOP-"
                                                  << "[ COUNTER-DESKTOP- ]";
        // One character too many: the first 9, a tilde and 6 digest digits make 16 again.
        QTest::newRow("17 characters") << "COUNTER-DESKTOP-1"
                                       << "[ COUNTER-D~ADC475 ]";
        // Shares its first 16 characters with the row above, so only the digest tells the two
        // workstations apart.
        QTest::newRow("17 characters, another last one") << "COUNTER-DESKTOP-2"
                                                         << "[ COUNTER-D~6A7F9D ]";
        QTest::newRow("20 characters") << "ABCDEFGHIJKLMNOPQRST"
                                       << "[ ABCDEFGHI~72D0B5 ]";
    }
    void workstationKeyFitsTheWorkColumns()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        test::TestEnv env;
        env.systemInfo.setComputerName(name);
        AppSession session(env.services());
        frmStart start(session, [](AppSession&) {});
        QVERIFY(start.load());
        QCOMPARE(session.globals.workstationKey, key);
        QVERIFY(key.size() <= 20);
    }
};

VZ_TEST(StartWindowTest)
#include "tst_start.moc"
