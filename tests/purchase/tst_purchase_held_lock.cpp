// A purchase card saved while another workstation holds the database: the clerk is told on
// both engines alike, nothing is stored, and the same card saves once the lock is gone.

#include "PurchaseWindowRoad.h"
#include "support/HeldLock.h"
#include "support/TestMain.h"

using namespace vz;
using namespace vz::purchase;
using vz::test::PurchaseWindowRoad;
using vz::test::queryRows;
namespace keys = vz::test::keys;

// One card is typed on the real window and saved twice, first against a lock held on stcard and
// then without it, so the second save shows that the refused one left the typed lines usable.
class PurchaseHeldLockTest : public QObject {
    Q_OBJECT
private slots:
    void saveUnderAHeldLockIsToldAndStoresNothing()
    {
        PurchaseWindowRoad f;
        f.openWindow(Variant::Detailed);
        Database& db = f.db();
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        f.typeLineOfA1InB7();
        QCOMPARE(f.shown("Label6"), QString("968.00"));

        {
            // The inner block sets how long the lock lives: it is taken after the typing and ends
            // before the second pressSave(), which would otherwise meet it again.
            test::HeldLock lock(db, "stcard");
            f.pressSave("Error Information", "OK");
            VZ_VERIFY_BOXES(f.boxes);
            const QString told = f.boxes.transcript().last().text;
            QVERIFY2(told.startsWith("database is locked"), qPrintable(told));
            QVERIFY2(told.contains("The record may not be saved"), qPrintable(told));
        }
        QCOMPARE(f.shown("Label20"), QString("NOT SAVED"));
        // Card 41 is the number the second save takes, and 20 is A1's stock before the purchase,
        // so neither half of the refused save was kept.
        QCOMPARE(queryRows(db, "SELECT COUNT(*) FROM stcard WHERE nbr = 41"), QStringList{"0"});
        QCOMPARE(queryRows(db, "SELECT Stock FROM stock WHERE ItemCode = 'A1'"), QStringList{"20"});

        f.pressSave();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Label20"), QString("SAVED"));
        QCOMPARE(queryRows(db, "SELECT Stock, Bonus FROM stcard WHERE nbr = 41"),
                 QStringList{"10|2"});
        VZ_VERIFY_IN_STEP(f);
    }
};

VZ_TEST(PurchaseHeldLockTest)
#include "tst_purchase_held_lock.moc"
