/*
 * Drives the item search of the item master window and checks the eight-row picker it opens: which
 * items are offered and in what order, how Up and Down scroll, and how the picker closes. Each
 * test fills its own TestEnv, opens the window and enters a search in Txt1. The first test works
 * through the window's screen object; the others show the window and send key presses, so that
 * focus can be followed on the widgets.
 */
#include "ItemMasterFixture.h"

#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::test;
using stock::ItemPicker;

namespace {

// The codes the picker's eight rows show, "" for a hidden row.
QStringList pickerRows(ItemMasterWindow& w)
{
    QStringList codes;
    for (int row = 0; row < ItemPicker::kRows; ++row) {
        const QString box = ItemPicker::codeBox(row);
        // A hidden row counts as empty even if its box still holds text, so leftovers in a box
        // cannot fail a comparison.
        codes << (w.screen().control(box).visible ? w.text(box) : QString());
    }
    return codes;
}

void addNineItems(Database& db)
{
    // Nine is one more than the rows, the least that makes the list scroll. Single digits keep the
    // order by name equal to the order of k.
    for (int k = 1; k <= 9; ++k)
        addItem(db, QStringLiteral("P%1").arg(k), QStringLiteral("Pill %1").arg(k), 7, k, 0,
                {{"Tradeprice", 1.5 * k}});
}

} // namespace

class ItemMasterPickerTest : public QObject {
    Q_OBJECT
private slots:
    // A code that names one item and begins the names of others: all of them, by name.
    void searchOffersCodeAndNameMatchesByName()
    {
        TestEnv env;
        Database& db = env.db();
        // AB matches by its code alone, X2 and X1 by their names alone, X3 by neither. They are
        // added out of name order, so the expected ABC, ABD, Zinc proves the sort.
        addItem(db, "AB", "Zinc", 7, 4, 0, {{"Tradeprice", 2.0}});
        addItem(db, "X2", "ABD tablets", 7, 1, 0);
        addItem(db, "X1", "ABC syrup", 7, 1, 0);
        addItem(db, "X3", "Other", 7, 1, 0);
        ItemMasterWindow w(env);
        w.open();
        w.type("Txt1", "AB");
        w.enter("Txt1");
        QCOMPARE(pickerRows(w), QStringList({"X1", "X2", "AB", "", "", "", "", ""}));
        QCOMPARE(w.text("L1(2)"), QStringLiteral("ZINC"));
        QCOMPARE(w.text("L2(2)"), QStringLiteral(" 2.00"));
        QCOMPARE(w.text("L3(2)"), QStringLiteral(" 4"));
        QVERIFY(w.screen().control(ItemPicker::kPanel).visible);
        QCOMPARE(ItemPicker::panelHeight(3), 1200);
        QCOMPARE(w.screen().focus(), QStringLiteral("T1(0)"));
        QCOMPARE(w.screen().control("L1(0)").fore, forms::VbColour::Blue);
        QCOMPARE(w.screen().control("L1(1)").back, 16761024);
    }

    // Nine results through the shown window's keys: eight rows, Down scrolls on row 7, Up on
    // row 0, nothing past either end; Enter loads the highlighted item.
    void nineResultsScrollByKeys()
    {
        TestEnv env;
        addNineItems(env.db());
        ItemMasterWindow w(env);
        w.open();
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        keys::typeEnter("Pill");
        QCOMPARE(keys::focusName(), QStringLiteral("T1(0)"));
        QCOMPARE(pickerRows(w), QStringList({"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"}));
        QCOMPARE(w.widget<QWidget>(ItemPicker::kPanel)->height(), twipsToPixels(2815));
        for (int k = 0; k < 7; ++k)
            keys::press(Qt::Key_Down);
        QCOMPARE(keys::focusName(), QStringLiteral("T1(7)"));
        keys::press(Qt::Key_Down);
        QCOMPARE(keys::focusName(), QStringLiteral("T1(7)"));
        QCOMPARE(pickerRows(w), QStringList({"P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"}));
        // The list now starts at item 1, so row 7 holds item 8; highlighted() counts items from 0,
        // not rows.
        keys::press(Qt::Key_Down); // the last item
        QCOMPARE(w.logic().picker().highlighted(), 8);
        QCOMPARE(pickerRows(w).first(), QStringLiteral("P2"));

        // Seven steps bring the highlight from row 7 to row 0 without scrolling, so P2 is still on
        // top; the next Up brings P1 back.
        for (int k = 0; k < 7; ++k)
            keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QStringLiteral("T1(0)"));
        QCOMPARE(shownText(w.widget<QLineEdit>("T1(0)")), QStringLiteral("P2"));
        keys::press(Qt::Key_Up);
        QCOMPARE(pickerRows(w), QStringList({"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"}));
        keys::press(Qt::Key_Up); // the first item
        QCOMPARE(w.logic().picker().highlighted(), 0);

        // From item 0 two steps reach item 2, P3, whose price is 1.5 * 3 = 4.50.
        keys::press(Qt::Key_Down);
        keys::press(Qt::Key_Down);
        keys::enter();
        QCOMPARE(keys::focusName(), QStringLiteral("Txt2"));
        QCOMPARE(shownText(w.widget<QLineEdit>("Txt1")), QStringLiteral("P3"));
        QCOMPARE(shownText(w.widget<QLineEdit>("Txt11")), QStringLiteral("4.50"));
        QVERIFY(!w.widget<QWidget>(ItemPicker::kPanel)->isVisible());
    }

    void escapeOrAnotherKeyClosesWithoutLoading_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("a letter") << int(Qt::Key_K);
    }
    void escapeOrAnotherKeyClosesWithoutLoading()
    {
        QFETCH(int, key);
        TestEnv env;
        addNineItems(env.db());
        ItemMasterWindow w(env);
        w.open();
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        keys::typeEnter("Pill");
        keys::press(Qt::Key_Down);
        keys::press(key);
        QCOMPARE(keys::focusName(), QStringLiteral("Txt1"));
        QVERIFY(!w.widget<QWidget>(ItemPicker::kPanel)->isVisible());
        QVERIFY(!w.logic().picker().isOpen());
        QCOMPARE(w.text("Txt2"), QString());
        // The search text stays as typed: the letter closes the picker and is not added to it.
        QCOMPARE(shownText(w.widget<QLineEdit>("Txt1")), QStringLiteral("Pill"));
    }
};

VZ_TEST(ItemMasterPickerTest)
#include "tst_item_master_picker.moc"
