// A saved card opened on the real window shows its figures as amounts; the return tick, however
// it is ticked, decides what the save writes, and cannot turn an opened card into the other kind.

#include "PurchaseWindowRoad.h"
#include "data/Balances.h"
#include "support/TestMain.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>

using namespace vz;
using namespace vz::purchase;
using vz::test::PurchaseWindowRoad;
using vz::test::queryRows;
namespace keys = vz::test::keys;

namespace {

// Card 50 of supplier 12: A1 with a company discount of 25 on a retail of 120, and Z9 without
// retail price or batch.
void storeCard50(Database& db, const QString& table = QStringLiteral("stcard"))
{
    // The total follows from the other cells: 10 at 100 less 5 per cent is 950, and 1.5 tax on 12
    // units makes 968. TP 100 and Per 79.5 differ, so a test can tell which of the two a window
    // shows.
    test::Row first = {{"nbr", 50},    {"SNO", 1},         {"dat", QDate(2025, 9, 10)},
                       {"Party", 12},  {"ItemCode", "A1"}, {"ItemName", "Panadol"},
                       {"TP", 100.0},  {"Stock", 10},      {"Bonus", 2},
                       {"Disc", 5.0},  {"cdisc", 25.0},    {"Stax", 1.5},
                       {"STP", 110.0}, {"retail", 120.0},  {"Total", 968.0},
                       {"Cmp", 1},     {"Batch", "B7"},    {"Exp_Date", QDate(2026, 3, 1)},
                       {"Per", 79.5}};
    // Batch and Exp_Date are left out, so the line stores no value for them. A cdisc of 20 beside
    // a retail of 0 lets the opened card be checked for blank discount and retail cells.
    test::Row second = {{"nbr", 50},   {"SNO", 2},         {"dat", QDate(2025, 9, 10)},
                        {"Party", 12}, {"ItemCode", "Z9"}, {"ItemName", "Other"},
                        {"TP", 40.0},  {"Stock", 1},       {"Bonus", 0},
                        {"Disc", 0.0}, {"cdisc", 20.0},    {"Stax", 0.0},
                        {"STP", 45.0}, {"retail", 0.0},    {"Total", 40.0},
                        {"Cmp", 1},    {"Per", 40.0}};
    // The prior cost and prior units go into stcard rows; rows for StockReturn are inserted
    // without them.
    if (table == QLatin1String("stcard")) {
        first << test::Row{{"fcst", 50.0}, {"fst", 20}};
        second << test::Row{{"fcst", 40.0}, {"fst", 0}};
    }
    test::insertRow(db, table, first);
    test::insertRow(db, table, second);
}

// From the supplier box of a window without lines: to the card number box, and the card opened.
void openCard(const QString& number)
{
    // End leads from the supplier box to the card number box. The focus check in between keeps the
    // number from being typed into some other box.
    keys::press(Qt::Key_End);
    QCOMPARE(keys::focusName(), QString("Text3"));
    keys::typeEnter(number);
}

QCheckBox* returnTick(const PurchaseWindowRoad& f)
{
    return qobject_cast<QCheckBox*>(f.widget("Check1"));
}

// The ways a clerk, or an accessibility client, ticks the return box.
enum class Tick { Space, Accessibility, Click };

// Each way enters the check box by a different door: a key event, the accessible action interface
// or a mouse event. The tests run the same expectations over all three.
void tickReturn(const PurchaseWindowRoad& f, Tick how)
{
    QCheckBox* tick = returnTick(f);
    switch (how) {
    case Tick::Space:
        // A key press goes to the widget with the focus, so the tick has to take it first.
        tick->setFocus();
        keys::press(Qt::Key_Space);
        break;
    case Tick::Accessibility: {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(tick);
        QVERIFY(face && face->actionInterface());
        face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        keys::settle();
        break;
    }
    case Tick::Click:
        // The point lies near the left edge at mid-height, over the indicator. The middle of a
        // wide check box can fall beyond its label, where a click does nothing.
        QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));
        keys::settle();
        break;
    }
}

// Back into the grid as a clerk gets there from the tick: a click on a code cell.
void backToTheGrid(const PurchaseWindowRoad& f)
{
    QTest::mouseClick(f.widget("Txt1(0)"), Qt::LeftButton);
    keys::settle();
    // The row is left open on purpose of the check: what matters to the F5 that follows is that
    // the focus is in a code cell.
    QVERIFY(keys::focusName().startsWith("Txt1("));
}

} // namespace

// QTest::addColumn and QFETCH carry the value through Qt's meta-type system. The declaration has
// to stand outside the namespaces and before the class that uses the type.
Q_DECLARE_METATYPE(Tick)

class PurchaseOpenedCardAndReturnTickTest : public QObject {
    Q_OBJECT
private slots:
    void openedCardShowsItsFiguresAsAmounts_data()
    {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<QStringList>("shown"); // "cell=text"
        // Row 0 is the full line and row 1 the sparse one: its stored cdisc of 20 shows as blank
        // along with the retail of 0. The empty Txt1(2) shows that no third line was loaded.
        const QStringList common = {
            "Txt3(0)=100.00", "Txt4(0)=10",      "Txt5(0)=5.00", "Txt6(0)=968.00", "Txt7(0)=2",
            "Txt9(0)=25.00",  "Txt10(0)=120.00", "Txt11(0)=B7",  "Txt12(0)=1.50",  "Txt13(0)=1",
            "Txt6(1)=40.00",  "Txt9(1)=",        "Txt10(1)=",    "Txt11(1)=  ",    "Txt1(2)="};
        QTest::newRow("detailed") << Variant::Detailed
                                  << common + QStringList({"Txt8(0)=110.00", "Txt8(1)=45.00"});
        // Column Txt8 changes its meaning with the variant: the detailed window shows the sale
        // price there, this one the expiry month, Mar-2026 from the stored 2026-03-01.
        QTest::newRow("batch and expiry")
            << Variant::BatchExpiry << common + QStringList({"Txt8(0)=Mar-2026"});
        // Txt3 shows the stored Per here, 79.50, where the other two variants show the TP of
        // 100.00.
        QTest::newRow("short") << Variant::Short
                               << QStringList({"Txt3(0)=79.50", "Txt4(0)=10", "Txt6(0)=968.00",
                                               "Txt7(0)=2", "Txt8(0)=110.00", "Txt13(0)=1",
                                               "Txt3(1)=40.00", "Txt8(1)=45.00"});
    }
    void openedCardShowsItsFiguresAsAmounts()
    {
        QFETCH(Variant, variant);
        QFETCH(QStringList, shown);
        PurchaseWindowRoad f;
        storeCard50(f.db());
        f.openWindow(variant);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        openCard("50");
        QCOMPARE(f.window->entry().state().LineCount, 2);
        // The two lines fill rows 0 and 1, so the cursor waits in the first free row, 2.
        QCOMPARE(keys::focusName(), QString("Txt1(2)"));
        for (const QString& expected : shown) {
            // The text before the first '=' names the cell. Comparing the rebuilt pair rather than
            // the bare text makes a failure name the cell too.
            const QString cell = expected.section('=', 0, 0);
            QCOMPARE(cell + "=" + f.shown(cell), expected);
        }
        // The card's total is the sum of its lines, 968 + 40.
        QCOMPARE(f.shown("Label6"), QString("1008.00"));
        QCOMPARE(f.shown("Label4"), QString("Items : 2"));
        VZ_VERIFY_BOXES(f.boxes);
        VZ_VERIFY_IN_STEP(f);
    }

    void returnTickedAnyWayIsSavedAsAReturn_data()
    {
        QTest::addColumn<Tick>("how");
        QTest::newRow("Space on the focused tick") << Tick::Space;
        QTest::newRow("accessibility action") << Tick::Accessibility;
        QTest::newRow("click") << Tick::Click;
    }
    void returnTickedAnyWayIsSavedAsAReturn()
    {
        QFETCH(Tick, how);
        PurchaseWindowRoad f;
        Database& db = f.db();
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        PurchaseWindowRoad::typeLineOfA1InB7();
        // Purchase cards end at 40 in the fixture, so a new one is offered 41. Ticking switches to
        // the returns' own series, which is still empty.
        QCOMPARE(f.shown("Label10"), QString("Card # : 41"));

        tickReturn(f, how);
        QVERIFY(returnTick(f)->isChecked());
        // The widget and the entry's copy of the tick are both checked: a way of ticking that
        // reached just one of them would let the box and the save disagree.
        QCOMPARE(f.window->entry().screen().text("Check1"), QString("1"));
        QCOMPARE(f.shown("Label10"), QString("Card # : 1")); // the next return's number

        backToTheGrid(f);
        // The answers are lined up before F5 because the boxes open while the key press is still
        // being handled. The payment question is not among them, as a return does not ask it.
        f.boxes.expect("Save", "Yes", "Do you want to save these records?");
        f.boxes.expect("Save", "Yes", "Do you want to save this purchase card?");
        f.boxes.expect("Return Perchase", "Yes", "Do you wnat to return the stock entered?");
        // Yes takes the amount as received directly; returnCreditShowsTheStoredNetBalance()
        // answers No and goes through the supplier's credit.
        f.boxes.expect("Return", "Yes");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(queryRows(db, "SELECT nbr, ItemCode, Stock, Party FROM StockReturn"),
                 QStringList{"1|A1|10|12"});
        // Card 40 was there before, so no purchase card was written beside the return.
        QCOMPARE(queryRows(db, "SELECT DISTINCT nbr FROM stcard"), QStringList{"40"});
        QCOMPARE(f.shown("Label20"), QString("SAVED"));
        VZ_VERIFY_IN_STEP(f);
    }

    // A return credited to a supplier whose stored balance carries paisa: while the lines are
    // typed, before the tick, the net balance counts them as bought; once saved, the window shows
    // the balance the ledger holds, and every ledger row's balance is the one before it plus its
    // amounts.
    void returnCreditShowsTheStoredNetBalance()
    {
        PurchaseWindowRoad f;
        Database& db = f.db();
        test::insertRow(db, "PartyDet",
                        {{"SNO", 2},
                         {"AccNo", 12},
                         {"Dat", QDate(2025, 9, 2)},
                         {"Entry", 2},
                         {"Detail", "Paid"},
                         {"CurrAmt", 0.0},
                         {"Debit", 0.0},
                         {"Credit", 0.6}});
        // The inserted row carries no balance of its own. The recalculation walks it into the
        // ledger and the supplier's balance, 1500 - 0.6 = 1499.4, before the window reads them.
        RecalcSupplierBalance(db, 12);
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        QCOMPARE(f.shown("SB1(7)"), QString("1499.4"));
        QCOMPARE(f.shown("Label8"), QString("1699.4"));
        PurchaseWindowRoad::typeLineOfA1InB7();
        // Not yet ticked, the line adds to the balance: 1499.4 + 968 = 2467.4.
        QCOMPARE(f.shown("Label5"), QString("2467.4"));

        tickReturn(f, Tick::Click);
        backToTheGrid(f);
        f.boxes.expect("Save", "Yes", "Do you want to save these records?");
        f.boxes.expect("Save", "Yes", "Do you want to save this purchase card?");
        f.boxes.expect("Return Perchase", "Yes", "Do you wnat to return the stock entered?");
        // No credits the amount to the supplier, which is what writes the third ledger row.
        f.boxes.expect("Return", "No");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        // The last balance is 1499.4 - 968 = 531.4. The supplier's stored balance and both figures
        // on the window must agree with it, paisa included.
        QCOMPARE(queryRows(db, "SELECT CurrAmt, Credit, Debit, Bal FROM PartyDet ORDER BY SNO"),
                 QStringList({"1500|0|1500|1500", "0|0.6|0|1499.4", "0|968|0|531.4"}));
        QCOMPARE(queryRows(db, "SELECT AMT FROM Topay WHERE AccNo = 12"), QStringList{"531.4"});
        QCOMPARE(f.shown("Label5"), QString("531.4"));
        QCOMPARE(f.shown("SB1(7)"), QString("531.4"));
        VZ_VERIFY_IN_STEP(f);
    }

    // An opened purchase card stays a purchase card: the tick springs back, and the save
    // writes the card again, leaving the return of the same number alone.
    void openedPurchaseCardRefusesTheReturnTick_data()
    {
        // The same three ways of ticking serve here, so a way added there is tried on an opened
        // card as well.
        returnTickedAnyWayIsSavedAsAReturn_data();
    }
    void openedPurchaseCardRefusesTheReturnTick()
    {
        QFETCH(Tick, how);
        PurchaseWindowRoad f;
        Database& db = f.db();
        storeCard50(db);
        // A return with the card's own number stands ready to be overwritten, should the save take
        // the card for a return.
        storeCard50(db, "StockReturn");
        const QStringList returnBefore =
            queryRows(db, "SELECT * FROM StockReturn ORDER BY nbr, SNO");
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        openCard("50");
        QCOMPARE(f.shown("Label10"), QString("Card # : 50"));

        tickReturn(f, how);
        // The refusal has to show in three places: the widget, the entry's copy of the tick and
        // the card number, which stays 50 instead of moving to the returns' series.
        QVERIFY(!returnTick(f)->isChecked());
        QCOMPARE(f.window->entry().screen().text("Check1"), QString("0"));
        QCOMPARE(f.shown("Label10"), QString("Card # : 50"));

        backToTheGrid(f);
        f.boxes.expect("Save", "Yes", "Do you want to save these records?");
        f.boxes.expect("Save", "Yes", "Do you want to save this purchase card?");
        // The payment question belongs to the purchase road; together with the absence of the
        // return questions it shows which road the save took.
        f.boxes.expect("Payments?", "No");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(queryRows(db, "SELECT * FROM StockReturn ORDER BY nbr, SNO"), returnBefore);
        // Both lines are present once with their old quantities, so the save replaced the card's
        // rows instead of adding to them.
        QCOMPARE(queryRows(db, "SELECT nbr, SNO, ItemCode, Stock FROM stcard WHERE nbr = 50 "
                               "ORDER BY SNO"),
                 QStringList({"50|1|A1|10", "50|2|Z9|1"}));
        VZ_VERIFY_IN_STEP(f);
    }
};

VZ_TEST(PurchaseOpenedCardAndReturnTickTest)
#include "tst_purchase_opened_card_and_return_tick.moc"
