// The detailed purchase window's cells as a clerk fills them by keys and by every paste road:
// the priced cells take one point and no minus, the quantity and bonus take whole numbers, and a
// refused paste leaves a cell as it was, so that what is typed next is stored as typed.

#include "PurchaseWindowRoad.h"
#include "forms/BoxForm.h"
#include "forms/PastedText.h"
#include "support/TestMain.h"

#include <QLineEdit>

using namespace vz;
using namespace vz::purchase;
using vz::test::PurchaseWindowRoad;
namespace keys = vz::test::keys;

namespace {

// The cells of the detailed window's line from the retail price on, in their Enter order, with
// what a clerk types in each (empty: the offered figure taken by Enter).
const QList<QPair<QString, QString>> kLineFromRetail = {
    {"Txt10(0)", ""}, {"Txt9(0)", ""},     {"Txt3(0)", ""}, {"Txt4(0)", "10"},
    {"Txt7(0)", "2"}, {"Txt12(0)", "1.5"}, {"Txt5(0)", "5"}};

// Supplier 12, A1 in batch B7: the focus waits in the retail price.
void reachRetail(PurchaseWindowRoad& f)
{
    f.openWindow(Variant::Detailed);
    QTRY_COMPARE(keys::focusName(), QString("Text1"));
    keys::typeEnter("12");
    keys::typeEnter("A1");
    keys::typeEnter("B7");
    QCOMPARE(keys::focusName(), QString("Txt10(0)"));
}

QLineEdit* focusedBox()
{
    return qobject_cast<QLineEdit*>(keys::focused());
}

double stored(PurchaseWindowRoad& f, const QString& column)
{
    return f.db()
        .scalar(QString("SELECT %1 FROM stcard WHERE ItemCode = 'A1' AND nbr <> 40").arg(column))
        .numberOr(-1);
}

} // namespace

class CardCellFormsRoadTest : public QObject {
    Q_OBJECT
private slots:
    // A paste refused in a priced cell (its text holds a point before what makes it refused)
    // leaves the cell and its window as they were: the point typed next is taken, 2.50 stays
    // 2.50 (never 250), and the card stores it.
    void refusedPasteLeavesTheNextPointTyped_data()
    {
        QTest::addColumn<keys::PasteRoad>("road");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("column");
        const QList<QPair<QString, QString>> cells = {
            {"Txt10(0)", "retail"}, {"Txt3(0)", "TP"}, {"Txt12(0)", "Stax"}, {"Txt5(0)", "Disc"}};
        for (const keys::PasteRoad road : keys::pasteRoads())
            for (const auto& [cell, column] : cells)
                QTest::addRow("%s, %s", keys::roadName(road), qPrintable(column))
                    << road << cell << column;
    }
    void refusedPasteLeavesTheNextPointTyped()
    {
        QFETCH(keys::PasteRoad, road);
        QFETCH(QString, cell);
        QFETCH(QString, column);
        PurchaseWindowRoad f;
        reachRetail(f);
        for (const auto& [at, typed] : kLineFromRetail) {
            QCOMPARE(keys::focusName(), at);
            QLineEdit* box = focusedBox();
            QVERIFY(box);
            if (at != cell) {
                if (!typed.isEmpty()) {
                    box->selectAll();
                    keys::type(typed);
                }
                keys::enter();
                continue;
            }
            box->selectAll();
            const QString before = box->text();
            f.boxes.expect("Paste ?", "OK", forms::pasteRefusal("1.5x"));
            keys::pasteBy(road, "1.5x");
            VZ_VERIFY_BOXES(f.boxes);
            QCOMPARE(box->text(), before);
            box->selectAll();
            keys::type("2.50");
            QCOMPARE(box->text(), QString("2.50"));
            keys::enter();
        }
        keys::enter(); // the sale price offered: the commit
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.window->entry().state().LineCount, 1);
        f.pressSave();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(stored(f, column), 2.5);
    }

    // A minus pasted into a cell that takes none, by any road, is refused and the cell kept; the
    // discount, which takes a minus, takes it.
    void minusMeetsTheCellsForm_data()
    {
        QTest::addColumn<keys::PasteRoad>("road");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("taken");
        for (const keys::PasteRoad road : keys::pasteRoads()) {
            QTest::addRow("%s, TP", keys::roadName(road)) << road << "Txt3(0)"
                                                          << "TP" << false;
            QTest::addRow("%s, retail", keys::roadName(road)) << road << "Txt10(0)"
                                                              << "retail" << false;
            QTest::addRow("%s, discount", keys::roadName(road)) << road << "Txt5(0)"
                                                                << "Disc" << true;
        }
    }
    void minusMeetsTheCellsForm()
    {
        QFETCH(keys::PasteRoad, road);
        QFETCH(QString, cell);
        QFETCH(QString, column);
        QFETCH(bool, taken);
        PurchaseWindowRoad f;
        reachRetail(f);
        for (const auto& [at, typed] : kLineFromRetail) {
            QCOMPARE(keys::focusName(), at);
            QLineEdit* box = focusedBox();
            QVERIFY(box);
            box->selectAll();
            if (at == cell) {
                keys::press(Qt::Key_Backspace); // the offered figure cleared first
                const QString before = box->text();
                if (!taken)
                    f.boxes.expect("Paste ?", "OK", forms::pasteRefusal("-3"));
                keys::pasteBy(road, "-3");
                VZ_VERIFY_BOXES(f.boxes);
                QCOMPARE(box->text(), taken ? QString("-3") : before);
                if (!taken) {
                    box->selectAll();
                    keys::type("3");
                }
            } else if (!typed.isEmpty()) {
                keys::type(typed);
            }
            keys::enter();
        }
        keys::enter(); // the sale price offered: the commit
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.window->entry().state().LineCount, 1);
        f.pressSave();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(stored(f, column), taken ? -3.0 : 3.0);
    }

    // A point typed into the quantity or the bonus is refused with a word, the cell keeping what
    // was typed before it (12.50 once became a quantity of 1250 without a word); a point pasted
    // is refused by the paste's message. The card stores the whole numbers typed.
    void pointInAWholeCellIsRefusedWithAWord_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("pasted");
        QTest::newRow("quantity typed") << "Txt4(0)"
                                        << "Qty"
                                        << "Stock" << false;
        QTest::newRow("bonus typed") << "Txt7(0)"
                                     << "Bon"
                                     << "Bonus" << false;
        QTest::newRow("quantity pasted") << "Txt4(0)"
                                         << "Qty"
                                         << "Stock" << true;
        QTest::newRow("bonus pasted") << "Txt7(0)"
                                      << "Bon"
                                      << "Bonus" << true;
    }
    void pointInAWholeCellIsRefusedWithAWord()
    {
        QFETCH(QString, cell);
        QFETCH(QString, heading);
        QFETCH(QString, column);
        QFETCH(bool, pasted);
        PurchaseWindowRoad f;
        reachRetail(f);
        for (const auto& [at, typed] : kLineFromRetail) {
            QCOMPARE(keys::focusName(), at);
            QLineEdit* box = focusedBox();
            QVERIFY(box);
            box->selectAll();
            if (at == cell) {
                keys::type("12");
                if (pasted) {
                    f.boxes.expect("Paste ?", "OK", forms::pasteRefusal(".50"));
                    keys::paste(".50");
                } else {
                    f.boxes.expect("Number ?", "OK", forms::wholeNumberPointRefusal(heading));
                    keys::type(".");
                }
                VZ_VERIFY_BOXES(f.boxes);
                QCOMPARE(box->text(), QString("12"));
            } else if (!typed.isEmpty()) {
                keys::type(typed);
            }
            keys::enter();
        }
        keys::enter(); // the sale price offered: the commit
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.window->entry().state().LineCount, 1);
        f.pressSave();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(stored(f, column), 12.0);
    }
};

VZ_TEST(CardCellFormsRoadTest)
#include "tst_card_cell_forms_road.moc"
