// A saved invoice reopened through the End box and edited on the real window: its stock and
// stored rows change only with the save that stores the edit, and it is never left without lines.

#include "InvoiceWindowRoad.h"
#include "sales/SaleInvoiceStore.h"
#include "support/TestMain.h"

using namespace vz;
using namespace vz::sales;
using vz::test::InvoiceWindowRoad;
namespace keys = vz::test::keys;

class EditedInvoiceStockRoadTest : public QObject {
    Q_OBJECT
private slots:
    // Invoice 1 of A1 (3) and B2 (2), reopened: deleting B2's line leaves every stored figure as
    // it is, the last line cannot be deleted, and the save of the edit gives B2 its stock back
    // and keeps A1's sale.
    void deletedLinesChangeStockOnlyWithTheSave()
    {
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuAlCr";
        f.item("B2", "BRUFEN", 20, 5, 10, 1, 10, 12, 0);
        f.db().exec("update stock set OpStock = Stock, OpBonus = Bonus");
        f.openWindow();
        f.typeSaleOfA1();
        keys::typeEnter("B2");
        QCOMPARE(keys::focusName(), QString("Text5(1)"));
        keys::enter();
        keys::typeEnter("2");
        keys::typeEnter("0");
        QCOMPARE(keys::focusName(), QString("Text1(2)"));
        QCOMPARE(f.shown("Label12"), QString("53.00"));
        f.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);

        const char* stock = "SELECT ItemCode, Stock FROM stock ORDER BY ItemCode";
        const char* lines = "SELECT nbr, ItemCode, Qty FROM Invoice WHERE InvNo = 1 ORDER BY nbr";
        const char* ledger = "SELECT AccNo, CurrAmt FROM AccDet WHERE Invno = 1";
        const QStringList soldStock = {"A1|7", "B2|18"};
        const QStringList soldLines = {"1|A1|3", "2|B2|2"};
        QCOMPARE(f.rows(stock), soldStock);
        QCOMPARE(f.rows(lines), soldLines);
        QCOMPARE(f.rows(ledger), QStringList{"12|53"});

        // End, the number, then Esc to the rows and up to B2's line.
        QCOMPARE(keys::focusName(), QString("Text8"));
        keys::press(Qt::Key_Down);
        keys::press(Qt::Key_End);
        QCOMPARE(keys::focusName(), QString("Text9"));
        keys::typeEnter("1");
        QCOMPARE(f.shown("Text1(1)"), QString("B2"));
        keys::press(Qt::Key_Escape);
        QCOMPARE(keys::focusName(), QString("Text1(2)"));
        keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        f.boxes.expect("Deletion", "Yes", "Do you want to delete this row?");
        keys::press(Qt::Key_F9);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Label12"), QString("33.00"));
        QCOMPARE(f.rows(stock), soldStock);
        QCOMPARE(f.rows(lines), soldLines);

        // A1's line, the last one: refused, with the way a sale is taken back.
        if (keys::focusName() != QLatin1String("Text1(0)"))
            keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        f.boxes.expect("Can not Delete", "OK", emptiedInvoiceRefusal());
        keys::press(Qt::Key_F9);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Text1(0)"), QString("A1"));
        QCOMPARE(f.shown("Label12"), QString("33.00"));
        QCOMPARE(f.rows(stock), soldStock);
        QCOMPARE(f.rows(lines), soldLines);
        QCOMPARE(f.rows(ledger), QStringList{"12|53"});
        QCOMPARE(f.rows("SELECT COUNT(*) FROM InvPar"), QStringList{"1"});

        f.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Label40"), QString("Saved"));
        QCOMPARE(f.rows(stock), QStringList({"A1|7", "B2|20"}));
        QCOMPARE(f.rows(lines), QStringList{"1|A1|3"});
        QCOMPARE(f.rows(ledger), QStringList{"12|33"});
        VZ_VERIFY_IN_STEP(f);
    }
};

VZ_TEST(EditedInvoiceStockRoadTest)
#include "tst_edited_invoice_stock_road.moc"
