// The invoice window worked by keyboard alone: Tab round its controls, F10 in a line's cells.

#include "InvoiceWindowRoad.h"
#include "support/TabWalkCheck.h"
#include "support/TestMain.h"

#include <QRegularExpression>

using namespace vz;
using vz::test::InvoiceWindowRoad;
namespace keys = vz::test::keys;

class InvoiceKeyboardRoadsTest : public QObject {
    Q_OBJECT
private slots:
    // Tab reaches every control a clerk can use, its buttons and ticks too, and comes back round,
    // on a blank invoice and once lines are in: it leaves the rows for the boxes below them.
    void tabReachesEveryControl_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("blank") << 0;
        QTest::newRow("one line") << 1;
        QTest::newRow("two lines") << 2;
    }
    void tabReachesEveryControl()
    {
        QFETCH(int, lines);
        InvoiceWindowRoad f;
        f.openWindow();
        if (lines > 0)
            f.typeSaleOfA1();
        if (lines > 1) {
            keys::typeEnter("A1");
            keys::enter();
            keys::typeEnter("1");
            keys::typeEnter("0");
            QCOMPARE(keys::focusName(), QString("Text1(2)"));
        }
        // The received box takes the focus once the invoice is saved: Tab passes it before.
        const QStringList findings =
            test::checkTabWalk(f.window).filter(QRegularExpression("^(?!Text11: )"));
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join('\n')));
        VZ_VERIFY_BOXES(f.boxes);
    }

    // F10 in the price cell of the entry row drops the item looked up there: the focus goes back
    // to the row's code cell, and the next code typed is taken as a code, not as a price.
    void f10DropsTheLookedUpItemBackToItsCode()
    {
        InvoiceWindowRoad f;
        f.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        keys::typeEnter("A1");
        QCOMPARE(keys::focusName(), QString("Text5(0)"));
        keys::press(Qt::Key_F10);
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        keys::typeEnter("A1");
        QCOMPARE(keys::focusName(), QString("Text5(0)"));
        QCOMPARE(f.shown("Text2(0)"), QString("PANADOL"));
        QCOMPARE(f.shown("Text5(0)"), QString("10.00"));
        keys::enter();
        keys::typeEnter("3");
        keys::typeEnter("10");
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        QCOMPARE(f.shown("Text3(0)"), QString("3"));
        QCOMPARE(f.shown("Label12"), QString("33.00"));
        VZ_VERIFY_BOXES(f.boxes);
    }
};

VZ_TEST(InvoiceKeyboardRoadsTest)
#include "tst_invoice_keyboard_roads.moc"
