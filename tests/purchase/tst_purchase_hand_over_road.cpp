// A saved card handed to a sales invoice on the real windows: across the night, the next
// morning's first invoice window, whose data check empties the work tables, still brings the
// lines back; an invoice window already open with an invoice of its own keeps them through its
// autosave, its save and its return until "&Load Unsaved Inv" brings them in.

#include "PurchaseWindowRoad.h"
#include "sales/frmInv1.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QTimer>

using namespace vz;
using namespace vz::purchase;
using vz::test::PurchaseWindowRoad;
namespace keys = vz::test::keys;

namespace {

// The invoice window as the main window opens it, into `main`; the first one of a day on an
// SQLite file offers the day's backup first.
sales::frmInv1* openInvoiceWindow(PurchaseWindowRoad& f, std::unique_ptr<QMainWindow>& main)
{
    if (f.db().dialect().isSqlite())
        f.boxes.expect("Copying data Base", "OK");
    auto* window = new sales::frmInv1(f.env.session(), f.ticks);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
    main = test::showInDocumentArea(window);
    return window;
}

QString shownIn(sales::frmInv1& window, const QString& control)
{
    return test::shownText(window.control(control));
}

// From the code cell of row `row`: A1 at the price offered, `qty` of it, no bonus, no discount.
void typeInvoiceLine(int row, const QString& qty)
{
    QCOMPARE(keys::focusName(), QString("Text1(%1)").arg(row));
    keys::typeEnter("A1");
    keys::enter();
    keys::typeEnter(qty);
    if (keys::focusName() == QString("Text4(%1)").arg(row))
        keys::enter();
    keys::typeEnter("0");
    QCOMPARE(keys::focusName(), QString("Text1(%1)").arg(row + 1));
}

// A tick of the invoice window's autosave timer.
void autosave(sales::frmInv1& window)
{
    auto* timer = window.findChild<QTimer*>("Timer2");
    QVERIFY(timer && timer->isActive());
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
}

QStringList unsavedRows(PurchaseWindowRoad& f)
{
    return test::queryRows(f.db(), "SELECT SN, Accno, Code, Stock, Disc1 FROM LastInv ORDER BY SN");
}

} // namespace

class PurchaseHandOverRoadTest : public QObject {
    Q_OBJECT
private slots:
    void handedOverLinesOutliveTheNextDaysDataCheck()
    {
        PurchaseWindowRoad f;
        // The data check runs at the first invoice window of each day.
        f.ticks.ticked << "mnuCHDT";
        std::unique_ptr<QMainWindow> invoiceMain;
        // The day's first invoice window has come and gone, leaving nothing unsaved.
        openInvoiceWindow(f, invoiceMain);
        VZ_VERIFY_BOXES(f.boxes);
        invoiceMain.reset();

        // Late in the day a card is saved and handed over.
        f.env.clock.set(QDateTime(QDate(2025, 9, 15), QTime(17, 30)));
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        f.typeLineOfA1InB7();
        QCOMPARE(f.shown("Label6"), QString("968.00"));
        f.pressSave();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Label20"), QString("SAVED"));
        QTest::mouseClick(f.widget("Command4"), Qt::LeftButton);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(test::queryRows(f.db(), "SELECT Code, Stock, Bon, STP, Net FROM LastInv"),
                 QStringList{"A1|10|2|110|1100"});
        f.main.reset();

        // The next morning's first invoice window checks the data, and the lines are still
        // there for "&Load Unsaved Inv".
        f.env.clock.set(QDateTime(QDate(2025, 9, 16), QTime(9, 0)));
        QPointer<sales::frmInv1> invoice = openInvoiceWindow(f, invoiceMain);
        VZ_VERIFY_BOXES(f.boxes);
        QTest::mouseClick(invoice->control("Command1"), Qt::LeftButton);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(shownIn(*invoice, "Text1(0)"), QString("A1"));
        QCOMPARE(shownIn(*invoice, "Text3(0)"), QString("10"));
        QCOMPARE(shownIn(*invoice, "Label12"), QString("1100.00"));
        QCOMPARE(shownIn(*invoice, "Text10"), QString("COUNTER SALE"));
        QCOMPARE(invoice->entry().state().LastLine, 1);
        const QStringList outOfStep = test::controlsOutOfStep(*invoice, invoice->entry().screen());
        QVERIFY2(outOfStep.isEmpty(), qPrintable(outOfStep.join("\n")));
    }

    // An invoice window open with an invoice of its own while a card is handed over: its next
    // autosave, its save or its return leaves the card's lines, which "&Load Unsaved Inv" then
    // brings in.
    void handedOverLinesOutlastTheInvoiceWindowAlreadyOpen_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("autosave") << "autosave";
        QTest::newRow("save") << "save";
        QTest::newRow("return") << "return";
    }
    void handedOverLinesOutlastTheInvoiceWindowAlreadyOpen()
    {
        QFETCH(QString, road);
        PurchaseWindowRoad f;
        f.ticks.ticked << "mnuAlCr";
        test::insertRow(f.db(), "customer",
                        {{"AccNo", 12}, {"Name", "KHAN TRADERS"}, {"BALANCE", 0.0}});
        std::unique_ptr<QMainWindow> invoiceMain;
        QPointer<sales::frmInv1> invoice = openInvoiceWindow(f, invoiceMain);
        VZ_VERIFY_BOXES(f.boxes);

        // The invoice in progress: customer 12, two of A1 (returned on the return road).
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        if (road == "return") {
            f.boxes.expect("Return Stock", "OK", "Invoice will be returned");
            keys::press(Qt::Key_F7);
            VZ_VERIFY_BOXES(f.boxes);
        }
        typeInvoiceLine(0, "2");
        autosave(*invoice);
        QCOMPARE(unsavedRows(f), QStringList{"1|12|A1|2|NULL"});

        // Meanwhile a card is saved and handed over on the purchase window.
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        f.typeLineOfA1InB7();
        f.pressSave();
        VZ_VERIFY_BOXES(f.boxes);
        QTest::mouseClick(f.widget("Command4"), Qt::LeftButton);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(unsavedRows(f), (QStringList{"1|12|A1|2|NULL", "2|12|A1|10|1"}));

        // Back on the invoice window.
        QApplication::setActiveWindow(invoiceMain.get());
        keys::settle();
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        if (road == "autosave") {
            // Another line, and the next autosave rewrites the invoice's copy around the card's
            // lines, which follow it.
            typeInvoiceLine(1, "3");
            autosave(*invoice);
            QCOMPARE(unsavedRows(f),
                     (QStringList{"1|12|A1|2|NULL", "2|12|A1|3|NULL", "3|12|A1|10|1"}));
        }
        f.boxes.expect("NOT Saved", "Yes");
        if (road == "return") {
            f.boxes.expect("Return Invoice", "Yes");
            f.boxes.expect("Direct Return OR Debit", "No");
        }
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(test::queryRows(f.db(), "SELECT COUNT(*) FROM InvPar"), QStringList{"1"});
        QCOMPARE(unsavedRows(f).size(), 1);
        QVERIFY(unsavedRows(f).first().endsWith("|12|A1|10|1"));

        // A new invoice, and the lines waiting come in. The save waited beside the window, where
        // the window system's pending activations (of the purchase window clicked before) came
        // through: the invoice window is made the active one again.
        QApplication::setActiveWindow(invoiceMain.get());
        invoice->control("Text1(0)")->setFocus();
        keys::settle();
        keys::press(Qt::Key_F12);
        QVERIFY(invoice->control("Command1")->isEnabled());
        QTest::mouseClick(invoice->control("Command1"), Qt::LeftButton);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(invoice->entry().state().LastLine, 1);
        QCOMPARE(shownIn(*invoice, "Text1(0)"), QString("A1"));
        QCOMPARE(shownIn(*invoice, "Text3(0)"), QString("10"));
        QCOMPARE(shownIn(*invoice, "Text8"), QString("12"));
        // Loaded, they are the window's own lines: nothing waits any more.
        QCOMPARE(test::queryRows(f.db(), "SELECT COUNT(*) FROM LastInv WHERE Disc1 = 1"),
                 QStringList{"0"});
    }

    // A code longer than 20 characters whose first 20 are another item's code: the handed line
    // keeps the whole code, batch and name, and the invoice sells the item that was bought.
    void aLongCodeIsHandedOverWholeAndSellsTheItemBought()
    {
        PurchaseWindowRoad f;
        const QString shortCode = "ABCDEFGHIJKLMNOPQRST";    // 20 characters
        const QString longCode = shortCode + "UVWXY";        // 25 characters
        const QString longBatch = "BATCH-2025-09-0001-LONG"; // 23 characters
        const QString longName = "AMOXICILLIN CLAVULANATE 625MG FILM COATED TABLETS X20"; // 53
        f.item(shortCode, "SHORT");
        f.item(longCode, longName);
        f.db().exec("UPDATE stock SET Stock = 100, OpStock = 100 WHERE ItemCode = ?",
                    {Value(shortCode)});
        f.db().exec("UPDATE stock SET Stock = 0, OpStock = 0 WHERE ItemCode = ?",
                    {Value(longCode)});

        // Three bought on a card of the detailed window, saved and handed over.
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        keys::typeEnter(longCode);
        keys::typeEnter(longBatch);
        keys::enter(); // retail
        keys::enter(); // company discount
        keys::enter(); // TP
        keys::typeEnter("3");
        keys::typeEnter("0");
        keys::typeEnter("1.5");
        keys::typeEnter("5");
        keys::enter(); // the sale price offered, 110: the commit
        f.pressSave();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Label20"), QString("SAVED"));
        QCOMPARE(test::queryRows(f.db(), "SELECT ItemCode, Stock FROM stock ORDER BY ItemCode"),
                 (QStringList{"A1|20", shortCode + "|100", longCode + "|3"}));
        QTest::mouseClick(f.widget("Command4"), Qt::LeftButton);
        VZ_VERIFY_BOXES(f.boxes);
        // The name as the card shows it (Proper Case), whole.
        const QString shownName = "Amoxicillin clavulanate 625mg film coated tablets x20";
        QCOMPARE(test::queryRows(f.db(), "SELECT Code, Name, Batch, Stock FROM LastInv"),
                 QStringList{longCode + "|" + shownName + "|" + longBatch + "|3"});
        f.main.reset();

        // The invoice window loads the line and sells it.
        std::unique_ptr<QMainWindow> invoiceMain;
        QPointer<sales::frmInv1> invoice = openInvoiceWindow(f, invoiceMain);
        VZ_VERIFY_BOXES(f.boxes);
        QTest::mouseClick(invoice->control("Command1"), Qt::LeftButton);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(shownIn(*invoice, "Text1(0)"), longCode);
        QCOMPARE(shownIn(*invoice, "Text3(0)"), QString("3"));
        f.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(test::queryRows(f.db(), "SELECT ItemCode, Batch, Qty FROM Invoice"),
                 QStringList{longCode + "|" + longBatch + "|3"});
        // The item bought is sold; the other keeps its hundred.
        QCOMPARE(test::queryRows(f.db(), "SELECT ItemCode, Stock FROM stock ORDER BY ItemCode"),
                 (QStringList{"A1|20", shortCode + "|100", longCode + "|0"}));
    }
};

VZ_TEST(PurchaseHandOverRoadTest)
#include "tst_purchase_hand_over_road.moc"
