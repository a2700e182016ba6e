// A saved card handed to a sales invoice on the real windows, across the night: the purchase
// window hands its lines over, and the next morning's first invoice window, whose data check
// empties the work tables, still brings them back.

#include "PurchaseWindowRoad.h"
#include "sales/frmInv1.h"
#include "support/TestMain.h"

#include <QPushButton>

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
};

VZ_TEST(PurchaseHandOverRoadTest)
#include "tst_purchase_hand_over_road.moc"
