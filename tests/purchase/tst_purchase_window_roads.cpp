// The purchase entry windows' main roads as a clerk goes them: keys into the focused widget, the
// boxes answered by their buttons.

#include "PurchaseWindowRoad.h"
#include "platform/Twips.h"
#include "support/ShownStart.h"
#include "support/TestMain.h"
#include "support/WindowCheck.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>

using namespace vz;
using namespace vz::purchase;
using vz::test::PurchaseWindowRoad;
namespace keys = vz::test::keys;

namespace {

// The heading a clerk reads over a cell: the caption of the heading row over the rows whose
// middle lies over the cell.
QString headingOver(const QWidget& window, const QWidget* cell)
{
    const QRect at(cell->mapTo(&window, QPoint(0, 0)), cell->size());
    const int rowsTop = cell->parentWidget()->mapTo(&window, QPoint(0, 0)).y();
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QRect place(label->mapTo(&window, QPoint(0, 0)), label->size());
        if (label->isHidden() || place.bottom() >= rowsTop ||
            place.bottom() < rowsTop - place.height())
            continue;
        if (place.center().x() >= at.left() && place.center().x() <= at.right())
            return label->text();
    }
    return {};
}

} // namespace

class PurchaseWindowRoadsTest : public QObject {
    Q_OBJECT
private slots:
    // Ctrl+X in the code cell is the main window's Exit: the program ends at once, without a
    // question, but the line committed a moment before is in the autosave copy, and the next
    // start restores it.
    void exitKeepsTheLineJustCommitted()
    {
        PurchaseWindowRoad f;
        f.openWindow(Variant::Detailed, PurchaseWindowRoad::Host::ProgramMainWindow);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        PurchaseWindowRoad::typeLineOfA1InB7();
        QCOMPARE(f.shown("Label6"), QString("968.00"));
        QCOMPARE(keys::focusName(), QString("Txt1(1)"));
        keys::press(Qt::Key_X, Qt::ControlModifier);
        QVERIFY(f.env.appExit.requested());
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(test::queryRows(f.db(), "SELECT Code, Batch, Stock, Bon, Party FROM ChngStock"),
                 QStringList{"A1|B7|10|2|12"});

        // The next start.
        f.main.reset();
        f.openWindow(Variant::Detailed, PurchaseWindowRoad::Host::ProgramMainWindow);
        keys::press(Qt::Key_R, Qt::AltModifier);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Txt1(0)"), QString("A1"));
        QCOMPARE(f.shown("Txt6(0)"), QString("968.00"));
        QCOMPARE(f.shown("Label6"), QString("968.00"));
        QCOMPARE(f.shown("Text1"), QString("12"));
    }

    // A long item name filled in by its code and a long batch typed in: each cell, once left,
    // shows its text from the start, the part an item and a batch are known by; the status bar
    // shows the item's long company name from its start, its cut marked.
    void longNameAndBatchShowFromTheirStart()
    {
        PurchaseWindowRoad f;
        f.db().exec("UPDATE stock SET ItemName = 'AMOXIL 250MG CAPSULES BLISTER PACK OF 100' "
                    "WHERE ItemCode = 'A1'");
        f.db().exec("UPDATE company SET Name = 'GLAXOSMITHKLINE CONSUMER HEALTHCARE PAKISTAN "
                    "LIMITED' WHERE SNO = 1");
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        keys::typeEnter("A1");
        QCOMPARE(f.shown("Txt2(0)"), QString("AMOXIL 250MG CAPSULES BLISTER PACK OF 100"));
        QVERIFY(test::showsItsStart(f.widget("Txt2(0)")));
        QCOMPARE(keys::focusName(), QString("Txt11(0)"));
        keys::typeEnter("BN-2025-0731-AMX-0042");
        QVERIFY(keys::focusName() != QString("Txt11(0)"));
        QVERIFY(test::showsItsStart(f.widget("Txt11(0)")));
        auto* company = qobject_cast<QLabel*>(f.widget("SB1(4)"));
        QVERIFY2(company->text().startsWith("GLAXOSMITHKLINE CONSUMER") &&
                     company->text().endsWith(QChar(0x2026)),
                 qPrintable(company->text()));
        QVERIFY(test::showsWhole(company));
    }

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
        PurchaseWindowRoad::typeA1InB7UpToTheLastCell();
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

    // An item without a sale price: the sale price cell opens on 0.00 and waits for the price.
    // Enter on 0.00 is refused with a word (a sale price of 0 is no price, and is never asked
    // as a price below cost that Yes would store); the typed price then commits the line.
    void detailedSalePriceWaitsForItsPrice()
    {
        PurchaseWindowRoad f;
        f.env.db().exec("UPDATE stock SET STP = 0 WHERE ItemCode = 'A1'");
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        PurchaseWindowRoad::typeA1InB7UpToTheLastCell();
        QCOMPARE(keys::focusName(), QString("Txt8(0)"));
        QCOMPARE(f.shown("Txt8(0)"), QString("0.00"));
        f.boxes.expect("Sale Price", "OK", "Enter the sale price of the item, please.");
        keys::enter();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.window->entry().state().LineCount, 0);
        QCOMPARE(keys::focusName(), QString("Txt8(0)"));
        keys::typeEnter("110");
        QCOMPARE(f.shown("Label6"), QString("968.00"));
        QCOMPARE(f.window->entry().lines()[0][Col::Price], QString("110.00"));
        VZ_VERIFY_BOXES(f.boxes);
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
        PurchaseWindowRoad::typeA1InB7UpToTheLastCell();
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

    // A clerk reads the heading over the cell he is in and types what it asks for: A1 in batch
    // B7, ten bought, two free, tax 1.5, discount 5, the offered prices and expiry taken. Each
    // heading stands over its own cell, the discount's and the expiry's too, so the line is the
    // one he meant.
    void batchExpiryLineTypedByItsHeadings()
    {
        PurchaseWindowRoad f;
        f.openWindow(Variant::BatchExpiry);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        const QHash<QString, QString> asked = {
            {"Code", "A1"},  {"Batch No", "B7"}, {"Retail", ""},  {"Cp Dis", ""}, {"TP", ""},
            {"Stock", "10"}, {"Bon", "2"},       {"STax", "1.5"}, {"Disc", "5"},  {"Expiry", ""}};
        for (int cell = 0; cell < asked.size(); ++cell) {
            const QString heading = headingOver(*f.window, f.widget(keys::focusName()));
            QVERIFY2(asked.contains(heading),
                     qPrintable(keys::focusName() + " lies under \"" + heading + "\""));
            keys::typeEnter(asked.value(heading));
        }
        QCOMPARE(f.shown("Txt8(0)"), QString("Mar-2026"));
        QCOMPARE(f.shown("Txt5(0)"), QString("5.00"));
        QCOMPARE(f.shown("Label6"), QString("968.00"));
        QCOMPARE(keys::focusName(), QString("Txt1(1)"));
    }

    // The short window: supplier 12, A1 at a cost of 80, ten bought, sold at 100: a line of 800.00
    // with a margin of 20.00 kept in the discount column.
    void shortLineOfA1()
    {
        PurchaseWindowRoad f;
        f.openWindow(Variant::Short);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        QCOMPARE(f.shown("Label13"), QString("AL-NOOR TRADERS ( MAIN ROAD )"));
        QCOMPARE(keys::focusName(), QString("Txt1(0)"));

        keys::typeEnter("A1");
        QCOMPARE(f.shown("Txt2(0)"), QString("Panadol"));
        QCOMPARE(keys::focusName(), QString("Txt4(0)"));
        VZ_VERIFY_IN_STEP(f);

        keys::press(Qt::Key_Left); // back to the cost cell, its text selected
        QCOMPARE(keys::focusName(), QString("Txt3(0)"));
        keys::typeEnter("80");
        QCOMPARE(f.shown("Txt3(0)"), QString("80"));
        QCOMPARE(keys::focusName(), QString("Txt4(0)"));
        keys::typeEnter("10");
        QCOMPARE(keys::focusName(), QString("Txt7(0)"));
        keys::typeEnter("0");
        QCOMPARE(keys::focusName(), QString("Txt8(0)"));
        keys::typeEnter("100");

        QCOMPARE(f.shown("Txt6(0)"), QString("800.00"));
        QCOMPARE(f.shown("Txt8(0)"), QString("100.00"));
        QCOMPARE(f.shown("Label6"), QString("800.00"));
        QCOMPARE(f.shown("Label5"), QString("2300"));
        QCOMPARE(f.shown("Label4"), QString("Items : 1"));
        const CardLine& line = f.window->entry().lines()[0];
        QCOMPARE(line[Col::Total], QString("800.00"));
        QCOMPARE(line[Col::Disc], QString("20.00"));
        QCOMPARE(line[Col::TP], QString("80.00"));
        QCOMPARE(line[Col::Qty], QString("10"));
        QCOMPARE(keys::focusName(), QString("Txt1(1)"));
        VZ_VERIFY_BOXES(f.boxes);
        VZ_VERIFY_IN_STEP(f);
    }

    // The short window's code cell takes a whole item code of 25 characters, as the item card
    // and the detailed window do, and the line bought is that item, not the one whose code is
    // its first 22 characters.
    void shortWindowTakesAWholeLongCode()
    {
        PurchaseWindowRoad f;
        const QString longCode = "ABCDEFGHIJKLMNOPQRSTUVWXY";
        f.item(longCode.left(22), "CUT");
        f.item(longCode, "WHOLE");
        f.openWindow(Variant::Short);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        QCOMPARE(keys::focusName(), QString("Txt1(0)"));
        keys::type(longCode);
        QCOMPARE(f.shown("Txt1(0)"), longCode);
        keys::enter();
        QCOMPARE(f.shown("Txt2(0)"), QString("Whole"));
        QCOMPARE(f.shown("Txt1(0)"), longCode);
        VZ_VERIFY_BOXES(f.boxes);
    }

    // The short window's company cell searches on Enter even when empty; the list opens under the
    // cursor row's cost cell and Enter in it picks the company and goes on to the cost cell.
    void shortEmptyCompanySearches()
    {
        PurchaseWindowRoad f;
        f.openWindow(Variant::Short);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        keys::typeEnter("N1");
        QCOMPARE(keys::focusName(), QString("Txt2(0)"));
        keys::typeEnter("nova");
        QCOMPARE(f.shown("Txt2(0)"), QString("Nova"));
        QCOMPARE(keys::focusName(), QString("Txt13(0)"));
        keys::enter();
        QCOMPARE(keys::focusName(), QString("List1"));
        auto* list = qobject_cast<QListWidget*>(f.widget("List1"));
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QString("0    \tGeneral"));
        QCOMPARE(list->y(), f.widget("Txt3(0)")->y() + twipsToPixels(40));
        keys::press(Qt::Key_Down);
        keys::enter();
        QVERIFY(!list->isVisible());
        QCOMPARE(f.shown("Txt13(0)"), QString("0"));
        QCOMPARE(f.shown("SB1(4)"), QString("General"));
        QCOMPARE(keys::focusName(), QString("Txt3(0)"));
        VZ_VERIFY_BOXES(f.boxes);
        VZ_VERIFY_IN_STEP(f);
    }

    // A second point typed into a price cell does not reach the box; once the first is erased a
    // point may be typed again (the cell's text holds one point at most, whatever was typed).
    void secondPointNotShown()
    {
        PurchaseWindowRoad f;
        f.openWindow(Variant::Short);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        keys::typeEnter("A1");
        keys::press(Qt::Key_Left);
        QCOMPARE(keys::focusName(), QString("Txt3(0)"));
        keys::type("8..5.");
        QCOMPARE(f.shown("Txt3(0)"), QString("8.5"));
        keys::press(Qt::Key_Backspace);
        keys::press(Qt::Key_Backspace);
        keys::type(".2");
        QCOMPARE(f.shown("Txt3(0)"), QString("8.2"));
        VZ_VERIFY_IN_STEP(f);
    }

    // F7 in the batch-expiry window's code cell ticks the return box on screen; the focus stays.
    void batchExpiryF7TicksReturn()
    {
        PurchaseWindowRoad f;
        f.openWindow(Variant::BatchExpiry);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        QCOMPARE(keys::focusName(), QString("Txt1(0)"));
        auto* tick = qobject_cast<QCheckBox*>(f.widget("Check1"));
        QVERIFY(tick && !tick->isChecked());
        keys::press(Qt::Key_F7);
        QVERIFY(tick->isChecked());
        keys::press(Qt::Key_F7);
        QVERIFY(tick->isChecked());
        QCOMPARE(keys::focusName(), QString("Txt1(0)"));
        VZ_VERIFY_BOXES(f.boxes);
    }
};

VZ_TEST(PurchaseWindowRoadsTest)
#include "tst_purchase_window_roads.moc"
