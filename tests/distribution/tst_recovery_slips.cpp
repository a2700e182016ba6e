#include "RecoveryRows.h"
#include "distribution/AreaChoice.h"
#include "distribution/RecoverySlips.h"
#include "platform/RawPort.h"
#include "printing/TextPorts.h"
#include "support/Golden.h"
#include "support/SampleRows.h"
#include "support/SqliteSteps.h"
#include "support/TestMain.h"
#include "support/WindowCheck.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

using namespace vz;
using namespace vz::test::recovery;
namespace keys = vz::test::keys;

namespace {

// The slip's range and the ticked areas (rows of List1), as the clerk leaves them.
void chooseSlip(PanelDesk& desk, const QString& first, const QString& last,
                const QList<int>& areaRows, bool direct)
{
    desk.screen().setText("Text1", first);
    desk.screen().setText("Text3", last);
    for (const int row : areaRows)
        desk.screen().setTicked("List1", row, true);
    desk.screen().setText("Option1", direct ? "1" : "0");
    desk.screen().setText("Option2", direct ? "0" : "1");
}

QStringList slipLines(const distribution::RecoverySlip& slip)
{
    QStringList lines;
    for (const distribution::SlipLine& l : slip.lines)
        lines << QString("%1 %2 %3 %4 %5 %6/%7/%8")
                     .arg(l.position)
                     .arg(l.area)
                     .arg(l.accNo)
                     .arg(l.name)
                     .arg(l.invNo)
                     .arg(l.amount)
                     .arg(l.unpaid)
                     .arg(l.balance);
    return lines;
}

QStringList slipRows(test::TestEnv& env)
{
    return test::queryRows(env.db(),
                           "SELECT SNO, Profit, AccNo, Name, InvNo, Rec, PrevB, TotB FROM "
                           "SaleSummary WHERE CompN = ? ORDER BY SNO",
                           {Value(env.session().globals.workstationKey)});
}

} // namespace

// The area choice of "Area Wise Recovery" and the two recovery slips.
class RecoverySlipsTest : public QObject {
    Q_OBJECT
private slots:
    // "Select All" makes the first area the current one and ticks every area; unticked, it
    // clears every tick. The choice reads each ticked entry's whole leading number.
    void selectAllTicksEveryArea()
    {
        PanelDesk desk("areRecSlip", addSlipRows);
        desk.screen().setText("Check4", "1");
        desk.press("Check4");
        QCOMPARE(desk.screen().row("List1"), 0);
        distribution::AreaChoice choice = distribution::readAreaChoice(desk.screen());
        QCOMPARE(choice.codes, (QList<qint32>{1, 2, 3}));
        QCOMPARE(choice.namesLine(), QString("1   MODEL TOWN,  2   SADDAR,  3   CANTT"));
        desk.screen().setText("Check4", "0");
        desk.press("Check4");
        QVERIFY(distribution::readAreaChoice(desk.screen()).isEmpty());

        desk.screen().setEntries("List1", {"12345   FAR AWAY"});
        desk.screen().setTicked("List1", 0, true);
        QCOMPARE(distribution::readAreaChoice(desk.screen()).codes, QList<qint32>{12345});
    }

    // Every invoice of the range and areas takes a place; those that left their customer owing
    // nothing are left out, with their places.
    void slipListsTheInvoicesStillOwed()
    {
        test::TestEnv env;
        addSlipRows(env.db(), env.clock.today());
        distribution::AreaChoice areas;
        areas.codes = {1, 2};
        areas.names = {"1   MODEL TOWN", "2   SADDAR"};
        const distribution::RecoverySlip slip =
            distribution::readRecoverySlip(env.db(), 20, 25, areas, env.clock.today());
        QVERIFY(slip.anyInvoice);
        QCOMPARE(slipLines(slip), (QStringList{"1 1 4 Al-Shifa Medicos 20 1000/600/600",
                                               "2 2 5 D'Souza Store 21 500/500/500",
                                               "4 1 4 Al-Shifa Medicos 24 200/200/800"}));
        QCOMPARE(slip.business.name, QString("Vaza Traders"));
    }

    // Both slips byte for byte on the port: a customer's two invoices each with his balances.
    void slipsPrintTheGoldenBytes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("golden");
        QTest::newRow("Print Recovery Slip") << "Command2"
                                             << "recovery_slip.prn";
        QTest::newRow("Short Slip") << "Command31"
                                    << "short_slip.prn";
    }
    void slipsPrintTheGoldenBytes()
    {
        QFETCH(QString, button);
        QFETCH(QString, golden);
        PanelDesk desk("areRecSlip", addSlipRows);
        desk.env.session().globals.feedLinesAfterBill = 2;
        desk.env.session().globals.dotMatrixPort = 3;
        chooseSlip(desk, "20", "25", {0, 1}, true);
        desk.press(button);
        QCOMPARE(desk.port->opened, QStringList{"LPT3"});
        VZ_COMPARE_GOLDEN(desk.port->bytes("LPT3"), golden);
        QVERIFY(slipRows(desk.env).isEmpty()); // the text form writes nothing
        VZ_VERIFY_PROMPT(desk.env);
    }

    // The report form: the rows written for this workstation, grouped by area; the full slip
    // leaves a customer's balances on his last invoice only, the short one on each. The sale
    // summary's report shows what the slip wrote.
    void reportFormGroupsByArea_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("previous");
        QTest::addColumn<QStringList>("total");
        QTest::newRow("Print Recovery Slip") << "Command2" << QStringList{"0.00", "600.00", "0.00"}
                                             << QStringList{"0.00", "800.00", "500.00"};
        QTest::newRow("Short Slip") << "Command31" << QStringList{"-400.00", "600.00", "0.00"}
                                    << QStringList{"600.00", "800.00", "500.00"};
    }
    void reportFormGroupsByArea()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, previous);
        QFETCH(QStringList, total);
        PanelDesk desk("areRecSlip", addSlipRows);
        test::insertRow(desk.env.db(), "SaleSummary",
                        {{"SNO", 9}, {"Profit", 1}, {"Name", "Other"}, {"CompN", "[ PC2 ]"}});
        chooseSlip(desk, "20", "25", {0, 1}, false);
        desk.press(button);
        QCOMPARE(int(desk.presenter.shown.size()), 1);
        const RenderedReport& r = desk.presenter.last();
        QCOMPARE(r.name, QString("rptRecovery"));
        QCOMPARE(r.texts("txtArea"), (QStringList{"MODEL TOWN", "SADDAR"}));
        QCOMPARE(r.texts("Text1"), (QStringList{"1", "4", "2"}));
        QCOMPARE(r.texts("Text4"),
                 (QStringList{"Al-Shifa Medicos", "Al-Shifa Medicos", "D'Souza Store"}));
        QCOMPARE(r.texts("Text6"), (QStringList{"1000.00", "200.00", "500.00"}));
        QCOMPARE(r.texts("Text7"), previous);
        QCOMPARE(r.texts("Text8"), total);
        QCOMPARE(r.texts("Label2"), QStringList{"From Inv No: 20      To Inv No : 25"});
        QCOMPARE(r.texts("Label3"),
                 QStringList{"Reporting Date : " + desk.env.clock.today().toString("dd-MMM-yyyy")});
        QCOMPARE(r.texts("fnTotalRec"), QStringList{"1700.00"});
        QCOMPARE(slipRows(desk.env).size(), 3);
        QCOMPARE(test::queryRows(desk.env.db(), "SELECT Name FROM SaleSummary WHERE CompN = ?",
                                 {Value("[ PC2 ]")}),
                 QStringList{"Other"});
        QVERIFY(desk.port->opened.isEmpty());
        // "Report Sale Summary" then lists the slip's rows.
        desk.press("Command5");
        QCOMPARE(desk.presenter.last().texts("Text1"), (QStringList{"20", "21", "24"}));
        VZ_VERIFY_PROMPT(desk.env);
    }

    // The full slip leaves the balances on each customer's last invoice in one pass over the
    // slip's rows: the engine's work grows with the rows, not with their square (the slip of a
    // whole range holds every invoice).
    void balancesOnTheLastInvoiceInOnePass()
    {
        test::TestEnv env;
        if (env.db().backend() != Backend::Sqlite)
            QSKIP("the count of the engine's steps is SQLite's");
        const QString key = env.session().globals.workstationKey;
        constexpr int kCustomers = 50;
        // The engine's steps, in hundreds, that the writing of a slip of `lines` rows takes.
        const auto steps = [&](int lines) {
            distribution::RecoverySlip slip;
            for (int i = 1; i <= lines; ++i)
                slip.lines.push_back(
                    {i, 1, 4 + i % kCustomers, "Customer", 1000 + i, 100.0, 100.0, 100.0 * i});
            const test::SqliteSteps counted(env.db());
            distribution::writeSlipRows(env.db(), key, slip, true);
            return counted.hundreds();
        };
        const qint64 short_ = steps(300);
        const qint64 long_ = steps(1200);
        QVERIFY2(long_ < 6 * short_, qPrintable(QString("%1 against %2").arg(long_).arg(short_)));
        // Each customer's last invoice keeps his balances; his earlier ones show none.
        QCOMPARE(test::queryRows(env.db(),
                                 "SELECT COUNT(*), MIN(SNO) FROM SaleSummary WHERE CompN = ? AND "
                                 "TotB <> 0",
                                 {Value(key)}),
                 QStringList{QString("%1|%2").arg(kCustomers).arg(1200 - kCustomers + 1)});
    }

    // No area ticked, or no invoice in the range and areas: the message, and nothing printed or
    // written.
    void refusals_data()
    {
        QTest::addColumn<QList<int>>("areaRows");
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("no area, port") << QList<int>{} << "20" << true << "Area"
                                       << "No Area is selected";
        QTest::newRow("no area, report") << QList<int>{} << "20" << false << "Area"
                                         << "No Area is selected";
        QTest::newRow("no invoice") << QList<int>{0} << "50" << true << ""
                                    << "No record Found";
    }
    void refusals()
    {
        QFETCH(QList<int>, areaRows);
        QFETCH(QString, first);
        QFETCH(bool, direct);
        QFETCH(QString, title);
        QFETCH(QString, text);
        PanelDesk desk("areRecSlip", addSlipRows);
        const QString key = desk.env.session().globals.workstationKey;
        test::insertRow(desk.env.db(), "SaleSummary", {{"SNO", 1}, {"InvNo", 7}, {"CompN", key}});
        chooseSlip(desk, first, "60", areaRows, direct);
        desk.env.prompt.expectMessage(title, text);
        desk.press("Command2");
        QVERIFY(desk.port->opened.isEmpty());
        QVERIFY(desk.presenter.shown.empty());
        QCOMPARE(test::queryRows(desk.env.db(), "SELECT InvNo FROM SaleSummary WHERE CompN = ?",
                                 {Value(key)}),
                 QStringList{"7"});
        VZ_VERIFY_PROMPT(desk.env);
    }

    // From the menu item by keys: "Select All" on and off, two areas ticked with the space bar,
    // the range typed, the direct print chosen; the slip lands on the port.
    void recoverySlipFromTheMenu()
    {
        PanelMain f(addSlipRows);
        f.env.session().globals.feedLinesAfterBill = 2;
        f.env.session().globals.dotMatrixPort = 3;
        distribution::Dist* dist = f.run("areRecSlip");
        QVERIFY(dist);
        QCOMPARE(test::checkWindow(dist, test::visiblePart(dist)), QStringList());
        auto* list = qobject_cast<QListWidget*>(dist->control("List1"));
        QCOMPARE(list->count(), 3);
        // "Select All" ticks every area and clears them again.
        const auto ticked = [&] {
            QList<bool> ticks;
            for (int row = 0; row < list->count(); ++row)
                ticks << (list->item(row)->checkState() == Qt::Checked);
            return ticks;
        };
        dist->control("Check4")->setFocus();
        keys::press(Qt::Key_Space);
        keys::settle();
        QCOMPARE(ticked(), (QList<bool>{true, true, true}));
        keys::press(Qt::Key_Space);
        keys::settle();
        QCOMPARE(ticked(), (QList<bool>{false, false, false}));
        list->setFocus();
        keys::settle();
        list->setCurrentRow(0);
        keys::press(Qt::Key_Space);
        keys::press(Qt::Key_Down);
        keys::press(Qt::Key_Space);
        keys::settle();
        QCOMPARE(ticked(), (QList<bool>{true, true, false}));

        auto* from = qobject_cast<QLineEdit*>(dist->control("Text1"));
        from->setFocus();
        from->selectAll();
        keys::type("20");
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text3"));
        qobject_cast<QLineEdit*>(dist->control("Text3"))->selectAll();
        keys::type("25");
        auto* direct = qobject_cast<QRadioButton*>(dist->control("Option1"));
        direct->setFocus();
        keys::press(Qt::Key_Space);
        keys::settle();
        QVERIFY(direct->isChecked());
        dist->control("Command2")->setFocus();
        keys::press(Qt::Key_Space);
        keys::settle();
        QFile printed(FileRawPort(f.env.session().services.paths).target("LPT3"));
        QVERIFY(printed.open(QIODevice::ReadOnly));
        VZ_COMPARE_GOLDEN(printed.readAll(), "recovery_slip.prn");
        VZ_VERIFY_PROMPT(f.env);
    }

    // The port mapped to a device that opens and then refuses every write: the clerk is told, as
    // of a port that does not open, and the window carries on with nothing taken for printed.
    void slipThePortRefusesIsReported()
    {
        PanelMain f(addSlipRows);
        f.env.session().globals.dotMatrixPort = 3;
        QFile ports(QDir(f.env.session().services.paths.stateRoot()).filePath("ports.conf"));
        QVERIFY(ports.open(QIODevice::WriteOnly));
        ports.write("LPT3=/dev/full\n");
        ports.close();
        distribution::Dist* dist = f.run("areRecSlip");
        QVERIFY(dist);
        auto* list = qobject_cast<QListWidget*>(dist->control("List1"));
        list->setFocus();
        keys::settle();
        list->setCurrentRow(0);
        keys::press(Qt::Key_Space);
        auto* from = qobject_cast<QLineEdit*>(dist->control("Text1"));
        from->setFocus();
        from->selectAll();
        keys::type("20");
        keys::enter();
        qobject_cast<QLineEdit*>(dist->control("Text3"))->selectAll();
        keys::type("25");
        auto* direct = qobject_cast<QRadioButton*>(dist->control("Option1"));
        direct->setFocus();
        keys::press(Qt::Key_Space);
        dist->control("Command2")->setFocus();
        f.env.prompt.expectMessage("Print Error",
                                   "The printer port LPT3 did not take the whole printout.");
        keys::press(Qt::Key_Space);
        keys::settle();
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(dist->isVisible());
    }

    // With the direct print chosen once, the round "General Port (USB)" button chosen however it
    // comes on sends "Print Recovery Slip" to the report, and nothing to the port.
    void printerChoiceFollowsTheRoundButtons_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << "click";
        QTest::newRow("arrow key") << "key";
        QTest::newRow("accessibility") << "accessibility";
        QTest::newRow("caption") << "caption";
    }
    void printerChoiceFollowsTheRoundButtons()
    {
        QFETCH(QString, how);
        PanelMain f(addSlipRows);
        distribution::Dist* dist = f.run("areRecSlip");
        QVERIFY(dist);
        auto* list = qobject_cast<QListWidget*>(dist->control("List1"));
        list->setFocus();
        keys::settle();
        list->setCurrentRow(0);
        keys::press(Qt::Key_Space);
        auto* direct = qobject_cast<QRadioButton*>(dist->control("Option1"));
        auto* general = qobject_cast<QRadioButton*>(dist->control("Option2"));
        QTest::mouseClick(direct, Qt::LeftButton);
        keys::settle();
        QVERIFY(direct->isChecked());

        if (how == "click") {
            QTest::mouseClick(general, Qt::LeftButton);
        } else if (how == "key") {
            direct->setFocus();
            keys::press(Qt::Key_Down);
        } else if (how == "accessibility") {
            QAccessible::queryAccessibleInterface(general)->actionInterface()->doAction(
                QAccessibleActionInterface::toggleAction());
        } else {
            QTest::mouseClick(dist->control("lblOption2"), Qt::LeftButton);
        }
        keys::settle();
        QVERIFY(general->isChecked());
        dist->control("Command2")->setFocus();
        keys::press(Qt::Key_Space);
        keys::settle();

        const RenderedReport* shown = f.shownReport();
        QVERIFY(shown);
        QCOMPARE(shown->name, QString("rptRecovery"));
        QCOMPARE(shown->texts("Text4"), QStringList({"Al-Shifa Medicos", "Al-Shifa Medicos"}));
        const QString port = dotMatrixPortName(f.env.session().globals);
        QVERIFY(!QFile::exists(FileRawPort(f.env.session().services.paths).target(port)));
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(RecoverySlipsTest)
#include "tst_recovery_slips.moc"
