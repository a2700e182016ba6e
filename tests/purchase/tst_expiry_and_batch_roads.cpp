// The batch-expiry window's last two cells as a clerk meets them: the expiry month typed into
// the month picker, and the batch question of a row the clerk undoes.

#include "PurchaseWindowRoad.h"
#include "support/TestMain.h"

#include <QDateEdit>

using namespace vz;
using namespace vz::purchase;
using vz::test::PurchaseWindowRoad;
namespace keys = vz::test::keys;

namespace {

// Supplier 12, then A1 in batch B7 up to the discount: the month picker has the focus, on the
// month six months on (Mar-2026).
void typeUpToTheExpiry(PurchaseWindowRoad& f)
{
    f.openWindow(Variant::BatchExpiry);
    QTRY_COMPARE(keys::focusName(), QString("Text1"));
    keys::typeEnter("12");
    PurchaseWindowRoad::typeA1InB7UpToTheLastCell();
    QCOMPARE(keys::focusName(), QString("DTP"));
}

} // namespace

class ExpiryAndBatchRoadsTest : public QObject {
    Q_OBJECT
private slots:
    // A month typed in figures in any usual form is that month, in the cell and in the batch
    // register; a month's name still works as the picker takes it, in any case, its capitals
    // keyed with Shift as a clerk keys them.
    void typedMonthIsTheMonth_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("month");
        QTest::newRow("two-digit month") << "05-2028" << QDate(2028, 5, 1);
        QTest::newRow("one-digit month") << "5-2028" << QDate(2028, 5, 1);
        QTest::newRow("slash, two-digit year") << "05/28" << QDate(2028, 5, 1);
        QTest::newRow("a day of the month") << "30-06-2027" << QDate(2027, 6, 1);
        QTest::newRow("December") << "12-2027" << QDate(2027, 12, 1);
        QTest::newRow("month's name") << "Aug-2028" << QDate(2028, 8, 1);
        QTest::newRow("month's whole name") << "september 2027" << QDate(2027, 9, 1);
        QTest::newRow("name and year touching") << "Jan2029" << QDate(2029, 1, 1);
        QTest::newRow("name in capitals") << "SEP-2027" << QDate(2027, 9, 1);
        QTest::newRow("name in small letters") << "sep-2027" << QDate(2027, 9, 1);
        QTest::newRow("whole name in capitals") << "DECEMBER 2027" << QDate(2027, 12, 1);
        QTest::newRow("a capital first") << "Nov-2027" << QDate(2027, 11, 1);
    }
    void typedMonthIsTheMonth()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, month);
        PurchaseWindowRoad f;
        typeUpToTheExpiry(f);
        keys::typeShifted(typed);
        keys::enter();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Txt8(0)"), month.toString("MMM-yyyy"));
        QCOMPARE(keys::focusName(), QString("Txt1(1)"));
        QCOMPARE(f.window->entry().state().LineCount, 1);
        f.pressSave();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.db()
                     .scalar("SELECT Exp_Date FROM Expiry WHERE Itemcode = 'A1' AND Batch = 'B7'")
                     .toDate(),
                 month);
    }

    // Text that names no month is refused with a message that quotes it as typed; the line waits
    // for a month, neither the month shown before nor any other is taken, and a month typed next
    // is taken whole.
    void textThatIsNoMonthIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("no such day") << "31-02-2027";
        QTest::newRow("month 13") << "13-2027";
        QTest::newRow("no year") << "03";
        QTest::newRow("three-digit year") << "03-202";
        QTest::newRow("no month's name") << "Mxr-2028";
        QTest::newRow("a name in capitals, no year") << "SEP-20X7";
    }
    void textThatIsNoMonthIsRefused()
    {
        QFETCH(QString, typed);
        PurchaseWindowRoad f;
        typeUpToTheExpiry(f);
        f.boxes.expect("Expiry ?", "OK",
                       "\"" + typed +
                           "\" is no month. Type the expiry month and year, as 03-2028 or "
                           "Mar-2028, please.");
        keys::typeEnter(typed);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.window->entry().state().LineCount, 0);
        QCOMPARE(keys::focusName(), QString("DTP"));
        QCOMPARE(f.shown("Txt8(0)"), QString());

        keys::typeEnter("12-2027");
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Txt8(0)"), QString("Dec-2027"));
        QCOMPARE(f.window->entry().state().LineCount, 1);
    }

    // A row whose batch was left empty asks for the batch; once F10 has undone the row it asks
    // nothing more, wherever the focus goes, and the next line is typed as usual.
    void undoneRowAsksNoBatch()
    {
        PurchaseWindowRoad f;
        f.openWindow(Variant::BatchExpiry);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        keys::typeEnter("A1");
        const QString batch = keys::focusName();
        f.boxes.expect("Batch No ??", "OK", "Enter Batch Number, Please");
        keys::enter();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), batch);

        keys::press(Qt::Key_F10);
        QCOMPARE(keys::focusName(), QString("Txt1(0)"));
        QCOMPARE(f.shown("Txt1(0)"), QString());
        keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("Text1"));
        keys::press(Qt::Key_Down);
        QCOMPARE(keys::focusName(), QString("Txt1(0)"));
        f.widget(batch)->setFocus(Qt::MouseFocusReason);
        keys::settle();
        f.widget("Txt1(0)")->setFocus(Qt::MouseFocusReason);
        keys::settle();
        VZ_VERIFY_BOXES(f.boxes);
        QVERIFY(f.boxes.transcript().size() == 1);

        keys::typeEnter("A1");
        QCOMPARE(keys::focusName(), batch);
        keys::typeEnter("B7");
        keys::enter();
        keys::enter();
        keys::enter();
        keys::typeEnter("10");
        keys::typeEnter("2");
        keys::typeEnter("1.5");
        keys::typeEnter("5");
        keys::enter();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.window->entry().state().LineCount, 1);
        QCOMPARE(f.shown("Label6"), QString("968.00"));
    }
};

VZ_TEST(ExpiryAndBatchRoadsTest)
#include "tst_expiry_and_batch_roads.moc"
