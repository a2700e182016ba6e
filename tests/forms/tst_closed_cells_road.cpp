// A cell of a document's rows that takes no input takes none by any road, on every window whose
// rows have one: the sales invoice's bonus cell while bonus entry is off, the purchase card's bonus
// cell once bonus entry is closed, the batch-expiry card's expiry cell (its month is picked in the
// month picker). "-50" brought to it by the Paste of its own menu, by a drop, by the paste keys
// or by typing leaves it as it was, without a box, and the document stores what the clerk typed
// in the cells that take input. Once "-50" stood in the invoice's bonus cell and was stored as the
// line's bonus, stock moved by the quantity only.

#include "purchase/PurchaseWindowRoad.h"
#include "sales/InvoiceWindowRoad.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

using namespace vz;
using namespace vz::test;

namespace {

enum class ClosedCell { SaleBonus, PurchaseBonus, ExpiryMonth };
enum class Road { MenuPaste, Drop, PasteKeys, Keys };

const char* cellTitle(ClosedCell cell)
{
    switch (cell) {
    case ClosedCell::SaleBonus:
        return "sale bonus cell";
    case ClosedCell::PurchaseBonus:
        return "purchase bonus cell";
    case ClosedCell::ExpiryMonth:
        return "batch-expiry price cell";
    }
    return "";
}

const char* roadTitle(Road road)
{
    switch (road) {
    case Road::MenuPaste:
        return "menu Paste";
    case Road::Drop:
        return "drop";
    case Road::PasteKeys:
        return "paste keys";
    case Road::Keys:
        return "keys";
    }
    return "";
}

const QString kForeign = QStringLiteral("-50");

// The Paste entry of a box's own menu, as Qt names or captions it.
bool isPasteAction(const QAction* action)
{
    return action->objectName() == QLatin1String("edit-paste") ||
           action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste");
}

// Right-click on the box: its menu comes up, and its Paste entry is triggered where the menu offers
// one that can be chosen. True when it did.
bool pasteByMenu(QLineEdit* box, const QString& text)
{
    QWidget* focused = keys::focused();
    QGuiApplication::clipboard()->setText(text);
    bool shown = false;
    bool offered = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        shown = true;
        for (QAction* action : menu->actions()) {
            if (isPasteAction(action) && action->isEnabled() && action->isVisible()) {
                offered = true;
                action->trigger();
                break;
            }
        }
        menu->close();
    });
    const QPoint at = box->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &event);
    keys::settle();
    if (!shown)
        qWarning("the box showed no menu");
    // The window system gives the keyboard back to the control that had it before the menu.
    if (!keys::focused() && focused && focused->isVisible()) {
        focused->window()->activateWindow();
        if (!QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }))
            qWarning("no window took the keyboard back");
        focused->setFocus(Qt::PopupFocusReason);
        keys::settle();
    }
    return offered;
}

// A text dragged from another program comes onto the box and is let go there.
void dropOn(QLineEdit* box, const QString& text)
{
    const QPoint at = box->rect().center();
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    keys::settle();
}

// Brings "-50" to the closed cell by `road`. The paste keys and typing need the keyboard in the
// cell, which no click of the clerk gives it: it is put there as a window could put it.
void bring(QLineEdit* cell, Road road)
{
    switch (road) {
    case Road::MenuPaste:
        pasteByMenu(cell, kForeign);
        return;
    case Road::Drop:
        dropOn(cell, kForeign);
        return;
    case Road::PasteKeys:
    case Road::Keys:
        cell->setFocus(Qt::OtherFocusReason);
        keys::settle();
        QCOMPARE(keys::focused(), static_cast<QWidget*>(cell));
        if (road == Road::PasteKeys)
            keys::paste(kForeign);
        else
            keys::type(kForeign);
        return;
    }
}

// A click on a cell of the rows, as the clerk moves there by the mouse.
void clickOn(QWidget* cell)
{
    QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, cell->rect().center());
    keys::settle();
}

QLineEdit* box(QWidget* widget)
{
    return qobject_cast<QLineEdit*>(widget);
}

} // namespace

Q_DECLARE_METATYPE(ClosedCell)
Q_DECLARE_METATYPE(Road)

class ClosedCellsRoadTest : public QObject {
    Q_OBJECT
private slots:
    void closedCellTakesNothingByAnyRoad_data()
    {
        QTest::addColumn<ClosedCell>("cell");
        QTest::addColumn<Road>("road");
        for (const ClosedCell cell :
             {ClosedCell::SaleBonus, ClosedCell::PurchaseBonus, ClosedCell::ExpiryMonth})
            for (const Road road : {Road::MenuPaste, Road::Drop, Road::PasteKeys, Road::Keys})
                QTest::addRow("%s, %s", cellTitle(cell), roadTitle(road)) << cell << road;
    }
    void closedCellTakesNothingByAnyRoad()
    {
        QFETCH(ClosedCell, cell);
        QFETCH(Road, road);
        switch (cell) {
        case ClosedCell::SaleBonus:
            saleBonus(road);
            break;
        case ClosedCell::PurchaseBonus:
            purchaseBonus(road);
            break;
        case ClosedCell::ExpiryMonth:
            expiryMonth(road);
            break;
        }
    }

private:
    // Bonus entry off: customer 12, A1 at its price, the focus in the quantity. "-50" brought to
    // the bonus cell stays out; 3 and a discount of 10 are typed, and the saved invoice holds a
    // line of 3 with no bonus, stock going down by 3.
    void saleBonus(Road road)
    {
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuAlCr"; // the save asks nothing of the credit
        QVERIFY(!f.ticks.isTicked("mnuBonSt"));
        f.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        keys::typeEnter("A1");
        keys::enter(); // the price offered
        QCOMPARE(keys::focusName(), QString("Text3(0)"));

        QLineEdit* bonus = box(f.widget("Text4(0)"));
        QVERIFY(bonus);
        const QString before = bonus->text();
        bring(bonus, road);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(bonus->text(), before);

        if (keys::focusName() != QLatin1String("Text3(0)"))
            clickOn(f.widget("Text3(0)"));
        QCOMPARE(keys::focusName(), QString("Text3(0)"));
        keys::typeEnter("3");
        QCOMPARE(keys::focusName(), QString("Text7(0)"));
        keys::typeEnter("10");
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        QCOMPARE(bonus->text(), QString("0")); // the commit's own figure for an empty bonus
        f.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);

        QCOMPARE(f.rows("SELECT ItemCode, Qty, Bonus FROM Invoice"), QStringList{"A1|3|0"});
        QCOMPARE(f.rows("SELECT Stock, Bonus FROM stock WHERE ItemCode = 'A1'"),
                 QStringList{"7|0"});
    }

    // Bonus entry on as the card opens, then stopped from the menu while it stands open: the entry
    // row's bonus cell takes nothing more. A1 in batch B7, 10 bought, tax 1.5, discount 5; the
    // card stores the line with no bonus and the stock grows by 10.
    void purchaseBonus(Road road)
    {
        PurchaseWindowRoad f;
        QVERIFY(f.ticks.isTicked("mnuBonSt"));
        f.openWindow(purchase::Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        f.ticks.ticked.remove("mnuBonSt");
        keys::typeEnter("A1");
        keys::typeEnter("B7");
        keys::enter(); // retail
        keys::enter(); // company discount
        keys::enter(); // TP
        keys::typeEnter("10");
        QCOMPARE(keys::focusName(), QString("Txt12(0)"));

        QLineEdit* bonus = box(f.widget("Txt7(0)"));
        QVERIFY(bonus);
        const QString before = bonus->text();
        bring(bonus, road);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(bonus->text(), before);

        if (keys::focusName() != QLatin1String("Txt12(0)"))
            clickOn(f.widget("Txt12(0)"));
        QCOMPARE(keys::focusName(), QString("Txt12(0)"));
        keys::typeEnter("1.5");
        keys::typeEnter("5");
        keys::enter(); // the sale price offered: the commit
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.window->entry().state().LineCount, 1);
        f.pressSave();
        VZ_VERIFY_BOXES(f.boxes);

        QCOMPARE(queryRows(f.db(), "SELECT Stock, Bonus FROM stcard WHERE ItemCode = 'A1' AND "
                                   "nbr <> 40"),
                 QStringList{"10|0"});
        QCOMPARE(queryRows(f.db(), "SELECT Stock FROM stock WHERE ItemCode = 'A1'"),
                 QStringList{"30"});
    }

    // The batch-expiry card up to its last cell: the month picker stands open over the empty
    // expiry cell. "-50" brought to the cell stays out; a click on the cell goes back to the
    // picker, March 2028 is typed there, and the batch register holds that month.
    void expiryMonth(Road road)
    {
        PurchaseWindowRoad f;
        f.openWindow(purchase::Variant::BatchExpiry);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        PurchaseWindowRoad::typeA1InB7UpToTheLastCell();
        QCOMPARE(keys::focusName(), QString("DTP"));

        QLineEdit* expiry = box(f.widget("Txt8(0)"));
        QVERIFY(expiry);
        QCOMPARE(expiry->text(), QString());
        bring(expiry, road);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(expiry->text(), QString());

        if (keys::focusName() != QLatin1String("DTP"))
            clickOn(expiry);
        QCOMPARE(keys::focusName(), QString("DTP"));
        keys::typeEnter("03-2028");
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(expiry->text(), QString("Mar-2028"));
        QCOMPARE(f.window->entry().state().LineCount, 1);
        f.pressSave();
        VZ_VERIFY_BOXES(f.boxes);

        QCOMPARE(f.db()
                     .scalar("SELECT Exp_Date FROM Expiry WHERE Itemcode = 'A1' AND Batch = 'B7'")
                     .toDate(),
                 QDate(2028, 3, 1));
        QCOMPARE(queryRows(f.db(), "SELECT Stock, Bonus FROM stcard WHERE ItemCode = 'A1' AND "
                                   "nbr <> 40"),
                 QStringList{"10|2"});
    }
};

VZ_TEST(ClosedCellsRoadTest)
#include "tst_closed_cells_road.moc"
