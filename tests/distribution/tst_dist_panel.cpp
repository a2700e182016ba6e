/*
 * Drives the distribution window through its menu items and checks which frames, lists, defaults
 * and key moves result. A shared fixture fills a test database, builds the main window on it and
 * hands back the window that a menu command opens. Most tests run one or more menu items and then
 * compare either the widgets or the panel's screen state with exact expected values. Those values
 * depend on the inserted rows and on the test clock's day, so a change to the rows must be matched
 * in the tests. Two tests do without the fixture: one parses list texts directly, the other needs
 * a database with no areas.
 */
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "distribution/Dist.h"
#include "forms/WindowRegistry.h"
#include "platform/Twips.h"
#include "shell/MainCommands.h"
#include "shell/frmMD.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"
#include "support/WindowCheck.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vz;
using namespace vz::distribution;
namespace keys = vz::test::keys;

namespace {

// Areas, companies, suppliers, salesmen, today's invoices and the month summary's years.
void addPanelRows(Database& db, const QDate& today)
{
    // Leaves the two areas below as the whole table, since the load test compares complete lists.
    // They go in as 2 then 1, so the expected order 1, 2 cannot come from the order of insertion.
    db.exec("DELETE FROM Terr");
    for (const auto& [sno, area] : {std::pair{2, "Saddar"}, std::pair{1, "Model Town"}})
        test::insertRow(db, "Terr", {{"SNO", sno}, {"Area", QString(area)}});
    test::insertRow(db, "company", {{"SNO", 12}, {"Name", "Getz Pharma"}});
    test::insertRow(db, "Topay", {{"AccNo", 0}, {"Name", "Cash Purchase"}});
    test::insertRow(db, "Saleman", {{"SID", 0}, {"Name", "Counter"}});
    // These set the invoice range the load test expects: -4 is the lowest and 18 the highest, with
    // 17 between them.
    for (const int invno : {-4, 17, 18})
        test::insertRow(db, "InvPar", {{"InvNo", invno}, {"Dat", today}});
    test::insertRow(db, "InvPar", {{"InvNo", 3}, {"Dat", today.addDays(-1)}});
    // The key test expects this name after leaving Text2 with nothing typed, and an empty label
    // for code 99, so no customer 99 may be added here.
    test::insertRow(db, "customer", {{"AccNo", 4}, {"Name", "Al-Shifa Medicos"}});
    for (const int yr : {2025, 2026})
        test::insertRow(db, "YearRep", {{"Yr", yr}, {"mont", 1}});
}

// A main window on the test's database with its distribution menu at hand.
struct PanelFixture {
    // Declared before the main window because members are destroyed in reverse order: the window
    // goes first, while the session and database it was built on still exist.
    test::TestEnv env;
    std::unique_ptr<frmMD> md;

    PanelFixture()
    {
        // The rows and the start day go in before the window is created, so its load already finds
        // them.
        addPanelRows(env.db(), env.clock.today());
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        md = std::make_unique<frmMD>(env.session());
        md->load();
        md->Tru();
        md->resize(1200, 900);
        md->show();
        // Qt gives keyboard focus only within an active window, and the key tests read the focused
        // control's name.
        md->activateWindow();
        keys::settle();
    }
    // Gives null when no window is registered as "Dist" or it has another type. Callers take the
    // returned pointer again after each run instead of keeping the earlier one.
    Dist* run(const QString& item)
    {
        md->commands().run(item);
        keys::settle();
        return qobject_cast<Dist*>(md->windows().find("Dist"));
    }
};

// Visibility is asked relative to the window, so a frame counts unless it or a parent below the
// window is hidden. The sort is by text, so "Frame10" comes before "Frame3", and expected lists
// must be written in that order.
QStringList shownFrames(Dist& dist)
{
    QStringList frames;
    for (QGroupBox* box : dist.findChildren<QGroupBox*>()) {
        if (box->objectName().startsWith("Frame") && box->isVisibleTo(&dist))
            frames << box->objectName();
    }
    frames.sort();
    return frames;
}

} // namespace

// The distribution panel: the frames of each menu item at their places, the lists and defaults of
// the load, and the keys of its boxes.
class DistPanelTest : public QObject {
    Q_OBJECT
private slots:
    void menuItemsShowTheirFramesAtTheirPlaces_data()
    {
        // The rows that show Frame24 have one top fewer than frames, because tops cover just the
        // frames the panel table places. UntComSal, for instance, shows four frames and gives
        // three tops.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("frames"); // with the printer option when it stays
        QTest::addColumn<QList<int>>("tops");    // of the frames placed, in the table's order
        QTest::newRow("Unit Wise Company Sale")
            << "UntComSal" << QStringList{"Frame10", "Frame14", "Frame24", "Frame3"}
            << QList<int>{800, 2200, 3700};
        QTest::newRow("Sale and Return Details")
            << "mnuSaleRET" << QStringList{"Frame10", "Frame13", "Frame3"}
            << QList<int>{600, 2200, 4200};
        QTest::newRow("Area Wise Due Amounts")
            << "ArDuAmt" << QStringList{"Frame1", "Frame22", "Frame24"} << QList<int>{200, 5155};
        QTest::newRow("AreaWise Recovery Slips")
            << "areRecSlip" << QStringList{"Frame1", "Frame21", "Frame24"} << QList<int>{200, 5055};
    }
    void menuItemsShowTheirFramesAtTheirPlaces()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, frames);
        QFETCH(QList<int>, tops);
        PanelFixture f;
        Dist* dist = f.run(item);
        QVERIFY(dist);
        QCOMPARE(shownFrames(*dist), frames);
        const DistPanel* panel = findDistPanel(item);
        // Goes by the table's order, not the sorted order of the names above, so each top must
        // stand at its frame's index in the table. Tops are in twips and every placed frame shares
        // the left edge 3800; both are converted because pos() is in pixels.
        for (size_t i = 0; i < panel->frames.size(); ++i) {
            const QWidget* frame = dist->control(panel->frames[i].name);
            QCOMPARE(frame->pos(), QPoint(twipsToPixels(3800), twipsToPixels(tops.at(int(i)))));
        }
        QVERIFY(dist->control("Command1")->isVisibleTo(dist));
        QCOMPARE(test::checkWindow(dist, test::visiblePart(dist)), QStringList());
    }

    // Another menu item loads the panel afresh: what was typed is gone, and the customer-based
    // panel's changes with it.
    void eachMenuItemStartsFromTheDefaults()
    {
        PanelFixture f;
        Dist* dist = f.run("mnuCustBased");
        QCOMPARE(shownFrames(*dist), QStringList({"Frame2", "Frame3"}));
        QCOMPARE(dist->control("Frame2")->width(), dist->control("Frame3")->width());
        QCOMPARE(test::shownText(dist->control("Frame2")), QString("Company"));
        QVERIFY(!dist->control("Command6")->isVisibleTo(dist));

        dist = f.run("custComp");
        // The second menu item must not leave a second window registered beside the first.
        QCOMPARE(f.md->windows().count("Dist"), 1);
        QCOMPARE(shownFrames(*dist), QStringList({"Frame2", "Frame24"}));
        QCOMPARE(test::shownText(dist->control("Frame2")), QString("Customer of a compnay"));
        QVERIFY(dist->control("Command6")->isVisibleTo(dist));
    }

    void theLoadFillsTheListsAndDefaults()
    {
        PanelFixture f;
        Dist* dist = f.run("StkInvSum");
        const forms::ScreenState& s = dist->panel().screen();
        const QDate today = f.env.clock.today();
        QCOMPARE(s.text("DTps"), QDate(today.year(), today.month(), 1).toString(Qt::ISODate));
        QCOMPARE(s.text("DTPE"), today.toString(Qt::ISODate));
        // Today's lowest and highest invoice numbers, the return invoice's included.
        QCOMPARE(s.text("Text12"), QString("-4"));
        QCOMPARE(s.text("Text13"), QString("18"));
        QCOMPARE(s.text("Text1"), QString("-4"));
        QCOMPARE(s.text("Text3"), QString("18"));
        QCOMPARE(test::shownText(dist->control("Combo3")), QString("0      General"));
        QCOMPARE(s.control("Combo3").entries.value(),
                 QStringList({"0      General", "12      Getz Pharma"}));
        // Both lists come from the same area rows, but Combo5 keeps the names as stored while
        // List1 shows them in capitals.
        QCOMPARE(s.control("Combo5").entries.value(),
                 QStringList({"1   Model Town", "2   Saddar"}));
        QCOMPARE(s.control("List1").entries.value(), QStringList({"1   MODEL TOWN", "2   SADDAR"}));
        QCOMPARE(s.text("Combo4"), QString("2026"));
        QCOMPARE(s.text("Combo6"), QString("A"));
        QCOMPARE(s.text("Combo8"), QString("Z"));
        QCOMPARE(s.text("Option2"), QString("1"));
        // Code 0 is a real choice here, distinct from the empty optional that means no code.
        QCOMPARE(dist->panel().codeOf("Combo3"), std::optional<qint32>(0));
    }

    // The invoice boxes take digits only and Enter moves on; the company list changes only by a
    // choice (arrow keys); a customer's name shows when its code's box is left.
    void keysOfTheBoxes()
    {
        PanelFixture f;
        Dist* dist = f.run("StkInvSum");
        auto* from = qobject_cast<QLineEdit*>(dist->control("Text12"));
        from->setFocus();
        // Selecting first makes the typing replace the default -4; of "2a5" the letter is dropped
        // and 25 stays.
        from->selectAll();
        keys::type("2a5");
        QCOMPARE(from->text(), QString("25"));
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text13"));
        keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("Text12"));

        dist->control("Combo3")->setFocus();
        // The letter must change nothing, so the one Down step goes from the first entry, code 0,
        // to the second, code 12.
        keys::type("x");
        keys::press(Qt::Key_Down);
        QCOMPARE(test::shownText(dist->control("Combo3")), QString("12      Getz Pharma"));
        QCOMPARE(dist->panel().codeOf("Combo3"), std::optional<qint32>(12));

        dist = f.run("cusComsal");
        dist->control("Text2")->setFocus();
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Command22"));
        QCOMPARE(test::shownText(dist->control("Label18")), QString("Al-Shifa Medicos"));
        dist->control("Text2")->setFocus();
        qobject_cast<QLineEdit*>(dist->control("Text2"))->selectAll();
        keys::type("99");
        // Moving the focus away is what triggers the name lookup; code 99 finds nobody and the
        // earlier name is cleared.
        dist->control("DTps")->setFocus();
        keys::settle();
        QCOMPARE(test::shownText(dist->control("Label18")), QString());
    }

    // The list item's whole leading number is its code, however many digits it has.
    void leadingNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code"); // -1: none
        QTest::newRow("one digit") << "0      Non" << 0;
        QTest::newRow("four digits") << "1234      Abbott" << 1234;
        QTest::newRow("five digits") << "12345      Abbott" << 12345;
        QTest::newRow("area") << "41   SADDAR" << 41;
        QTest::newRow("blank") << "" << -1;
        QTest::newRow("name only") << "Abbott" << -1;
    }
    void leadingNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        // The -1 stands for an empty optional, which keeps "no number" apart from the valid code 0
        // in the first row.
        const std::optional<qint32> read = DistributionPanel::leadingNumber(text);
        QCOMPARE(read.value_or(-1), code);
    }

    // An empty area table ends the load: no list filled, the printer option as designed.
    void anEmptyAreaTableEndsTheLoad()
    {
        // The window is built directly here because the fixture would insert areas.
        test::TestEnv env;
        env.db().exec("DELETE FROM Terr");
        Dist dist(env.session(), {});
        dist.open();
        // A list that was never set and one set to nothing both count as unfilled.
        QVERIFY(dist.panel().screen().control("Combo3").entries.value_or(QStringList()).isEmpty());
        QVERIFY(dist.panel().screen().isEmpty("DTps") ||
                dist.panel().screen().text("DTps") != env.clock.today().toString(Qt::ISODate));
    }

    // Every panel of the menu passes the window check.
    void everyPanelPassesTheWindowCheck()
    {
        // One main window serves all the panels in turn, so each is checked after the ones before
        // it have been loaded. The menu item is put before the findings to tell which panel
        // failed.
        PanelFixture f;
        for (const DistPanel& panel : distPanelTable()) {
            Dist* dist = f.run(panel.item);
            QVERIFY(dist);
            const QStringList findings = test::checkWindow(dist, test::visiblePart(dist));
            QVERIFY2(findings.isEmpty(), qPrintable(panel.item + ": " + findings.join("; ")));
        }
    }
};

VZ_TEST(DistPanelTest)
#include "tst_dist_panel.moc"
