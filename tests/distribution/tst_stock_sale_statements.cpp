/*
 * Tests the company stock and sale statements by seeding sales of March 2026, pressing the panel's
 * buttons and reading what comes out. Most tests go through StatementPanel, which drives
 * DistributionPanel without a window and gives it a recording presenter and a capturing port; the
 * last one works the real main window by keys and reads the file its port wrote. A click fills the
 * GRP table under the workstation's key, commits, then prints or shows the rows. Expected prompts
 * are registered before the click that raises them and verified after it.
 */
#include "StockSaleRows.h"
#include "data/DayKey.h"
#include "data/DbError.h"
#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "distribution/Dist.h"
#include "distribution/DistributionPanel.h"
#include "forms/WindowRegistry.h"
#include "platform/RawPort.h"
#include "printing/TextPorts.h"
#include "shell/MainCommands.h"
#include "shell/frmMD.h"
#include "support/CapturePort.h"
#include "support/Golden.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"
#include "support/WindowCheck.h"

#include <QFile>
#include <QTest>

using namespace vz;
using namespace vz::distribution;
namespace keys = vz::test::keys;

namespace {

// Two groups of Getz Pharma (company 1) and an item of another company.
void addTwoGroups(Database& db)
{
    // Clears the area table first, so that Saddar is its only row and number 1 is free.
    db.exec("DELETE FROM Terr");
    test::insertRow(db, "Terr", {{"SNO", 1}, {"Area", "Saddar"}});
    test::insertRow(db, "company", {{"SNO", 1}, {"Name", "Getz Pharma"}});
    test::insertRow(db, "company", {{"SNO", 2}, {"Name", "Abbott"}});
    InfoStore info(db);
    info.write(InfoRow::BusinessName, Value("Madina Traders"));
    info.write(InfoRow::BusinessAddress, Value("12 Circular Road"));
    info.write(InfoRow::BusinessPhone, Value("Ph: 042-111"));
    test::addMarchOfOneItem(db, 1, "101", "Panadol Tablets Extra Strength 500mg", "A");
    test::addMarchOfOneItem(db, 1, "102", "Arinac", "A");
    // The pack of 6 does not divide the stock of 7, so the pack layouts have a loose piece to
    // show; at 45 each the closing value is 315.
    test::addStockItem(db, "103", "Calpol Syrup", 1, "C", 45, 7, {{"Pack", 6}});
    test::addSaleLine(db, 1030, QDate(2026, 3, 12), "103", {{"Qty", 3}, {"Bonus", 1}});
    // Brufen shares group A with Panadol, so a statement that picked rows by group alone would
    // list it under the wrong company.
    test::addStockItem(db, "201", "Brufen", 2, "A", 9, 40);
}

// The distribution panel's logic as "Unit Wise Company Sale" shows it, over March.
struct StatementPanel {
    // Members are destroyed in reverse order, so the panel goes before the port, the presenter and
    // the environment it works with.
    test::TestEnv env;
    test::RecordingPresenter presenter;
    std::shared_ptr<test::CapturePort> port = std::make_shared<test::CapturePort>();
    std::unique_ptr<DistributionPanel> panel;
    std::function<void()> fault; // runs just before the build commits

    StatementPanel()
    {
        addTwoGroups(env.db());
        DistHooks hooks;
        hooks.reports = &presenter;
        hooks.port = port;
        // The hook looks at fault when it runs, not when it is set up, so a test can assign fault
        // after construction. It captures this, so the struct must stay where it was built.
        hooks.beforeCommit = [this] {
            if (fault)
                fault();
        };
        panel = std::make_unique<DistributionPanel>(env.session(), hooks);
        panel->open();
        forms::ScreenState& s = panel->screen();
        s.setText("Combo3", "1      Getz Pharma");
        s.setText("DTps", "2026-03-01");
        s.setText("DTPE", "2026-03-31");
        s.setText("Text10", "A");
        s.setText("Text11", "Z");
    }
    void tick(const QString& box, bool on) { panel->screen().setText(box, on ? "1" : "0"); }
    // Sets both options, as there are no radio buttons here to clear one when the other is chosen.
    // On sends the statement to the port, off makes it a report.
    void printDirect(bool on)
    {
        tick("Option1", on);
        tick("Option2", !on);
    }
};

// Reads back what the real file port wrote, from the path that port itself works out. A file that
// cannot be opened gives empty bytes, which then fail the comparison instead of stopping the test
// here.
QByteArray portBytes(test::TestEnv& env)
{
    QFile file(FileRawPort(env.paths()).target(dotMatrixPortName(env.session().globals)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The four statements of "Unit wise sale": the layouts they show with their labels, the text
// statement on the port, and what stops them.
class StockSaleStatementsTest : public QObject {
    Q_OBJECT
private slots:
    void buttonsShowTheirLayouts_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("packing");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("caption"); // of the preview window
        QTest::addColumn<QString>("closingBox");
        QTest::addColumn<QStringList>("closings"); // Panadol's, Arinac's, Calpol's
        // Closing values: 96 pieces at 10 are 960, and 7 at 45 are 315. The short layout below
        // gives the same stock in pieces.
        QTest::newRow("stock and sale") << "Command20" << false << "GRPRepX"
                                        << "Report of Company Groups"
                                        << "Text15" << QStringList{"960", "960", "315"};
        QTest::newRow("stock and sale in packs") << "Command20" << true << "GRPReppk"
                                                 << "Report of Company Groups"
                                                 << "Text13" << QStringList{"960", "960", "315"};
        QTest::newRow("short") << "Command7" << false << "Groupsale"
                               << "Group Sale"
                               << "Text5" << QStringList{"96", "96", "7"};
        // Whole packs, then loose pieces: Calpol's 7 in packs of 6 are 1/1, and 96 in packs of 12
        // are 8/0.
        QTest::newRow("short in packs") << "Command7" << true << "Groupsalep"
                                        << "Group Sale"
                                        << "Text5" << QStringList{"8/0", "8/0", "1/1"};
        // The packing box is ticked here, yet the closings stay in pieces and the layout is not a
        // pack one.
        QTest::newRow("with bonus, packing ignored") << "Command29" << true << "GRPInvent"
                                                     << "Report of Company Groups"
                                                     << "Text12" << QStringList{"96", "96", "7"};
        QTest::newRow("without closing, packing ignored")
            << "Command30" << true << "GRPRep"
            << "Report of Company Groups"
            << "Text13" << QStringList{"90", "90", "180"};
    }
    void buttonsShowTheirLayouts()
    {
        QFETCH(QString, button);
        QFETCH(bool, packing);
        QFETCH(QString, layout);
        QFETCH(QString, caption);
        QFETCH(QString, closingBox);
        QFETCH(QStringList, closings);
        StatementPanel f;
        f.printDirect(false);
        f.tick("Check5", packing);
        // Of these layouts only GRPRepX asks before showing. The answer No is what keeps the
        // presenter's printed list empty below.
        if (layout == "GRPRepX")
            f.env.prompt.expectAsk("Print", PromptAnswer::No, "Do you want to print?");
        f.panel->clicked(button);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.presenter.shown.size(), size_t(1));
        QVERIFY(f.presenter.printed.empty());
        const RenderedReport& shown = f.presenter.last();
        QCOMPARE(shown.name, layout);
        QCOMPARE(shown.title, caption);
        QCOMPARE(shown.texts("Label13"), QStringList{"Company : Getz Pharma"});
        QCOMPARE(shown.texts("Label14"),
                 QStringList{"From Date : 01 - Mar - 2026   To Date : 31 - Mar - 2026"});
        // Group A holds two items but appears once, so the group text comes once for each group
        // and not for each row.
        QCOMPARE(shown.texts("txtGroup"), QStringList({"A", "C"}));
        // Names in upper case; the GrpG statements order them by name within the group.
        const QStringList names = shown.texts("Text2");
        // A failed QCOMPARE leaves the test, so this also guards the first, last and swap calls
        // below against a short list. Three names also mean that Abbott's Brufen stayed out.
        QCOMPARE(names.size(), 3);
        QCOMPARE(names.last().toUpper(), QString("CALPOL SYRUP"));
        const QStringList got = shown.texts(closingBox);
        QStringList inCodeOrder = got;
        // Group C follows group A in either order, so Calpol is always last and only the first two
        // can change places.
        if (names.first().startsWith("ARINAC")) // Arinac before Panadol: swap to code order
            inCodeOrder.swapItemsAt(0, 1);
        QCOMPARE(inCodeOrder, closings);
    }

    // "Do you want to print?" Yes prints every page at once and still shows the report.
    void yesPrintsTheStatementAndShowsIt()
    {
        StatementPanel f;
        f.printDirect(false);
        f.env.prompt.expectAsk("Print", PromptAnswer::Yes, "Do you want to print?");
        f.panel->clicked("Command20");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.presenter.printed.size(), size_t(1));
        QCOMPARE(f.presenter.printed.front().report.name, QString("GRPRepX"));
        QCOMPARE(f.presenter.printed.front().report.orientation, QPageLayout::Landscape);
        QCOMPARE(f.presenter.shown.size(), size_t(1));
    }

    // Without a company nothing is built; an empty table prints nothing.
    void statementsRefused_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows"); // the workstation's GRP rows after
        // The company is checked before the build touches GRP, so the old row is still there.
        QTest::newRow("no company") << ""
                                    << "Company"
                                    << "Give company code please" << QStringList{"STALE"};
        // No company 3 is seeded. The build gets as far as clearing the workstation's old rows,
        // finds nothing to put in, and the clearing stays.
        QTest::newRow("company without items") << "3      Hilton"
                                               << "No Record"
                                               << "Record does not exists" << QStringList();
    }
    void statementsRefused()
    {
        QFETCH(QString, company);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        StatementPanel f;
        const QString key = f.env.session().globals.workstationKey;
        // Despite its name, CompN holds the workstation key. The marker row tells afterwards
        // whether the build replaced this workstation's rows.
        test::insertRow(f.env.db(), "GRP", {{"Itemcode", "STALE"}, {"CompN", key}});
        f.panel->screen().setText("Combo3", company);
        f.printDirect(true);
        f.env.prompt.expectMessage(title, text);
        f.panel->clicked("Command20");
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(f.port->opened.isEmpty());
        QCOMPARE(
            test::queryRows(f.env.db(), "SELECT Itemcode FROM GRP WHERE CompN = ?", {Value(key)}),
            rows);
    }

    // A build that fails is rolled back and told; nothing is printed or shown.
    void aFailedBuildPrintsNothing_data()
    {
        QTest::addColumn<bool>("direct");
        QTest::newRow("on the port") << true;
        QTest::newRow("as a report") << false;
    }
    void aFailedBuildPrintsNothing()
    {
        QFETCH(bool, direct);
        StatementPanel f;
        const QString key = f.env.session().globals.workstationKey;
        test::insertRow(f.env.db(), "GRP", {{"Itemcode", "STALE"}, {"CompN", key}});
        // Thrown just before the commit, when the build has already done its work on GRP, so only
        // a rollback can bring the STALE row back. The error's text is what the prompt shows.
        f.fault = [] {
            throw DbError("disk I/O error");
        };
        f.printDirect(direct);
        f.env.prompt.expectMessage("Print Error", "disk I/O error");
        f.panel->clicked("Command20");
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(f.port->opened.isEmpty());
        QVERIFY(f.presenter.shown.empty() && f.presenter.printed.empty());
        QCOMPARE(
            test::queryRows(f.env.db(), "SELECT Itemcode FROM GRP WHERE CompN = ?", {Value(key)}),
            QStringList{"STALE"});
    }

    // Two workstations printing at once each print their own company's rows.
    void eachWorkstationPrintsItsOwnRows()
    {
        StatementPanel f;
        // A second session on the same database under another computer name, which gives it a key
        // of its own in GRP.
        test::FakeSystemInfo counter2("COUNTER2");
        std::unique_ptr<AppSession> other = f.env.workstationSession(counter2);
        auto otherPort = std::make_shared<test::CapturePort>();
        DistHooks hooks;
        hooks.port = otherPort;
        DistributionPanel theirs(*other, hooks);
        theirs.open();
        theirs.screen().setText("Combo3", "2      Abbott");
        theirs.screen().setText("DTps", "2026-03-01");
        theirs.screen().setText("DTPE", "2026-03-31");
        theirs.screen().setText("Option1", "1");
        f.printDirect(true);
        // The order matters: the second print of the first panel comes after the other workstation
        // has filled GRP, so rows not kept apart by key would mix here. The port collects both
        // prints, hence two report titles below.
        f.panel->clicked("Command20");
        theirs.clicked("Command20");
        f.panel->clicked("Command20");
        const QString port = dotMatrixPortName(f.env.session().globals);
        const QByteArray mine = f.port->bytes(port);
        const QByteArray their = otherPort->bytes(port);
        QVERIFY(mine.contains("PANADOL") && !mine.contains("BRUFEN"));
        QVERIFY(their.contains("BRUFEN") && !their.contains("PANADOL"));
        QCOMPARE(mine.count("UNIT WISE SALE REPORT"), 2);
    }

    // The text statement's group total adds the values as its rows print them, whole: two
    // items opened with 89 at 10.40 print 926 each (925.60), and their group 1852, not 1851.
    void groupTotalAddsTheWholeValuesItsRowsPrint()
    {
        StatementPanel f;
        f.env.db().exec("UPDATE stock SET Tradeprice = 10.4 WHERE ItemCode IN ('101', '102')");
        f.printDirect(true);
        f.panel->clicked("Command20");
        const QByteArray bytes = f.port->bytes(dotMatrixPortName(f.env.session().globals));
        // The figure of a line that ends before `end` (counted from 1).
        const auto figureBefore = [](const QByteArray& line, int end) {
            // Takes the characters before column end, drops the blanks and keeps the last word.
            // With end 61 that is the figure finishing at or before column 60; text that is no
            // number gives 0.
            return line.left(end - 1).trimmed().split(' ').last().toDouble();
        };
        double opening = 0;
        double closing = 0;
        QByteArray total;
        for (const QByteArray& line : bytes.split('\n')) {
            // Rows begin with the item code, so Calpol's 103 in group C is left out. Only the
            // first Group Total is kept, which is group A's, as later ones find total already
            // filled.
            if (line.startsWith("101") || line.startsWith("102")) {
                opening += figureBefore(line, 61);
                closing += figureBefore(line, 138);
            } else if (total.isEmpty() && line.startsWith("Group Total")) {
                total = line;
            }
        }
        // Checked against a fixed number first, so that rows not found, which would add up to 0,
        // cannot agree with a missing total. The closing tells the two ways of adding apart as
        // well: 96 at 10.40 is 998.40, printed 998, so two rows make 1996, where the exact 1996.80
        // would round to 1997.
        QCOMPARE(opening, 1852.0);
        QCOMPARE(figureBefore(total, 61), opening);
        QCOMPARE(figureBefore(total, 138), closing);
        VZ_VERIFY_PROMPT(f.env);
    }

    // The main road: "Unit Wise Company Sale" from the main window, the company chosen by the
    // arrow keys, direct printing, "Stock and Sale Report": the statement of two groups on the
    // port.
    void textStatementFromTheMainWindow()
    {
        test::TestEnv env;
        // The clock is set before anything asks for today, as the first start day written below is
        // taken from it.
        env.clock.set(QDateTime(QDate(2026, 3, 31), QTime(17, 0)));
        addTwoGroups(env.db());
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        frmMD md(env.session());
        md.load();
        md.Tru();
        md.resize(1200, 900);
        md.show();
        md.activateWindow();
        // Lets the window become active before keys are sent, since they go to whatever has the
        // focus.
        keys::settle();
        md.commands().run("UntComSal");
        keys::settle();
        auto* dist = qobject_cast<Dist*>(md.windows().find("Dist"));
        QVERIFY(dist);
        QCOMPARE(test::checkWindow(dist, test::visiblePart(dist)), QStringList());

        dist->control("Combo3")->setFocus();
        // Only the company is chosen. The dates are not entered, so the statement covers the
        // period the window itself sets with the clock at 31 March.
        keys::press(Qt::Key_Down);
        QCOMPARE(test::shownText(dist->control("Combo3")), QString("1      Getz Pharma"));
        dist->control("Option1")->setFocus();
        keys::press(Qt::Key_Space);
        // Makes sure the key press reached the panel's state before printing; without direct
        // printing the button would ask a question instead of writing to the port.
        QCOMPARE(dist->panel().screen().text("Option1"), QString("1"));
        dist->control("Command20")->setFocus();
        keys::press(Qt::Key_Space);
        keys::settle();
        VZ_VERIFY_PROMPT(env);
        // No capturing port is hooked in here, so the bytes come from the file and cover the whole
        // way out to the port.
        VZ_COMPARE_GOLDEN(portBytes(env), "StockSaleStatement.prn");
    }
};

VZ_TEST(StockSaleStatementsTest)
#include "tst_stock_sale_statements.moc"
