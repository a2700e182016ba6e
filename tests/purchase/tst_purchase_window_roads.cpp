// The purchase entry windows' main roads as a clerk goes them: keys into the focused widget, the
// boxes answered by their buttons.

#include "PurchaseWindowRoad.h"
#include "support/TestMain.h"

#include <QDateEdit>

using namespace vz;
using namespace vz::purchase;
using vz::test::PurchaseWindowRoad;
namespace keys = vz::test::keys;

class PurchaseWindowRoadsTest : public QObject {
    Q_OBJECT
private slots:
    // Supplier 12, then A1 in the new batch B7: ten bought, two free, a line of 968.00.
    void detailedLineOfA1()
    {
        PurchaseWindowRoad f;
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        QCOMPARE(f.shown("Label13"), QString("AL-NOOR TRADERS ( MAIN ROAD )"));
        QCOMPARE(f.shown("SB1(7)"), QString("1500"));
        QCOMPARE(f.shown("Label8"), QString("1700"));
        QCOMPARE(keys::focusName(), QString("Txt1(0)"));

        keys::typeEnter("A1");
        QCOMPARE(f.shown("Txt3(0)"), QString("100.00"));
        QCOMPARE(f.shown("Txt8(0)"), QString("50.00"));
        QCOMPARE(f.shown("Label7"), QString("C.Price"));
        QCOMPARE(f.shown("SB1(5)"), QString("Qty: 20"));
        QCOMPARE(keys::focusName(), QString("Txt11(0)"));
        VZ_VERIFY_IN_STEP(f);

        keys::typeEnter("B7");
        keys::enter(); // retail
        keys::enter(); // company discount
        QCOMPARE(f.shown("Txt3(0)"), QString("100.00"));
        keys::enter(); // TP
        keys::typeEnter("10");
        keys::typeEnter("2");
        keys::typeEnter("1.5");
        keys::typeEnter("5");
        QCOMPARE(keys::focusName(), QString("Txt8(0)"));
        QCOMPARE(f.shown("Txt8(0)"), QString("110.00"));
        keys::enter();

        QCOMPARE(f.shown("Txt6(0)"), QString("968.00"));
        QCOMPARE(f.shown("Label6"), QString("968.00"));
        QCOMPARE(f.shown("Label5"), QString("2468"));
        QCOMPARE(f.shown("Label4"), QString("Items : 1"));
        QCOMPARE(f.shown("Label20"), QString("NOT SAVED"));
        const CardLine& line = f.window->entry().lines()[0];
        QCOMPARE(line[Col::PriorCost], QString("50"));
        QCOMPARE(line[Col::PriorUnits], QString("20"));
        QCOMPARE(keys::focusName(), QString("Txt1(1)"));
        VZ_VERIFY_BOXES(f.boxes);
        VZ_VERIFY_IN_STEP(f);
    }

    // A sale price of 75 is below the unit cost: the question is answered No and nothing is kept.
    void detailedSaleBelowCostRefused()
    {
        PurchaseWindowRoad f;
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        keys::typeEnter("A1");
        keys::typeEnter("B7");
        keys::enter();
        keys::enter();
        keys::enter();
        keys::typeEnter("10");
        keys::typeEnter("2");
        keys::typeEnter("1.5");
        keys::typeEnter("5");
        keys::type("75");
        f.boxes.expect("Lesser STP", "No",
                       "Sale TP should not be less than Cost Price. Correct it Please\r\n"
                       "Average Cost Price = 79.17");
        keys::enter();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.window->entry().state().LineCount, 0);
        QCOMPARE(f.shown("Label6"), QString("0.00"));
        QCOMPARE(f.shown("Txt6(0)"), QString(""));
        QCOMPARE(keys::focusName(), QString("Txt8(0)"));
        VZ_VERIFY_IN_STEP(f);
    }

    // The batch-expiry window: Enter in the discount cell opens the date picker six months on;
    // Enter in it writes the month and commits the line.
    void batchExpiryLineOfA1()
    {
        PurchaseWindowRoad f;
        f.openWindow(Variant::BatchExpiry);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        keys::typeEnter("A1");
        keys::typeEnter("B7");
        keys::enter();
        keys::enter();
        keys::enter();
        keys::typeEnter("10");
        keys::typeEnter("2");
        keys::typeEnter("1.5");
        keys::typeEnter("5");
        QCOMPARE(f.window->entry().screen().focus(), QString("DTP"));
        QVERIFY(f.widget("DTP")->isVisible() && f.widget("DTP")->hasFocus());
        QCOMPARE(qobject_cast<QDateEdit*>(f.widget("DTP"))->date(), QDate(2026, 3, 15));
        keys::enter();
        QCOMPARE(f.shown("Txt8(0)"), QString("Mar-2026"));
        QCOMPARE(f.shown("Label6"), QString("968.00"));
        QCOMPARE(keys::focusName(), QString("Txt1(1)"));
        VZ_VERIFY_BOXES(f.boxes);
        VZ_VERIFY_IN_STEP(f);
    }
};

VZ_TEST(PurchaseWindowRoadsTest)
#include "tst_purchase_window_roads.moc"
