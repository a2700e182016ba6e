// What a return and a card moved to another supplier leave behind, on the real window: the batch
// a return names, and the place of a moved card in its new supplier's ledger.

#include "PurchaseWindowRoad.h"
#include "support/TestMain.h"

#include <QCheckBox>

using namespace vz;
using namespace vz::purchase;
using vz::test::PurchaseWindowRoad;
using vz::test::queryRows;
namespace keys = vz::test::keys;

namespace {

// The detailed window, from the code cell: A1 in `batch` at a trade price of 45, `qty` bought,
// no bonus, tax or discount, at the master's sale price.
void typeLineOfA1At45(const QString& batch, const QString& qty)
{
    keys::typeEnter("A1");
    keys::typeEnter(batch);
    keys::enter();
    keys::enter();
    keys::typeEnter("45");
    keys::typeEnter(qty);
    keys::typeEnter("0");
    keys::typeEnter("0");
    keys::typeEnter("0");
    keys::enter();
}

} // namespace

class ReturnBatchAndMovedCardRoadsTest : public QObject {
    Q_OBJECT
private slots:
    // Five units of A1's batch B6 returned to supplier 12: the item and the batch both lose them,
    // in the quantity register and the batch register; the other batch keeps its units.
    void returnLowersTheBatchItNames()
    {
        PurchaseWindowRoad f;
        Database& db = f.db();
        test::insertRow(db, "Batch",
                        {{"Itemcode", "A1"}, {"Batch", "B6"}, {"Qty", 12}, {"BSno", 3}});
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        typeLineOfA1At45("B6", "5");
        QCOMPARE(f.shown("Label6"), QString("225.00"));

        auto* tick = qobject_cast<QCheckBox*>(f.widget("Check1"));
        tick->setFocus();
        keys::press(Qt::Key_Space);
        QVERIFY(tick->isChecked());
        QTest::mouseClick(f.widget("Txt1(0)"), Qt::LeftButton);
        keys::settle();
        f.boxes.expect("Save", "Yes", "Do you want to save these records?");
        f.boxes.expect("Save", "Yes", "Do you want to save this purchase card?");
        f.boxes.expect("Return Perchase", "Yes", "Do you wnat to return the stock entered?");
        f.boxes.expect("Return", "Yes");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);

        QCOMPARE(queryRows(db, "SELECT nbr, ItemCode, Batch, Stock FROM StockReturn"),
                 QStringList{"1|A1|B6|5"});
        QCOMPARE(queryRows(db, "SELECT Stock FROM stock WHERE ItemCode = 'A1'"), QStringList{"15"});
        QCOMPARE(queryRows(db, "SELECT Batch, Qty FROM Expiry WHERE Itemcode = 'A1' ORDER BY "
                               "Batch"),
                 QStringList({"B5|8", "B6|7"}));
        QCOMPARE(queryRows(db, "SELECT Batch, Qty FROM Batch"), QStringList{"B6|7"});
        QCOMPARE(f.shown("Label20"), QString("SAVED"));
        VZ_VERIFY_IN_STEP(f);
    }

    // Card 41 of supplier 12, opened and moved to supplier 21, then paid: its ledger row goes to
    // the end of supplier 21's ledger with 21's next serial, after 21's payment of an earlier day,
    // whose running balance stays as it was.
    void movedCardTakesItsNewSuppliersNextSerial()
    {
        PurchaseWindowRoad f;
        Database& db = f.db();
        test::insertRow(db, "Topay", {{"AccNo", 21}, {"Name", "ZAHID & SONS"}, {"AMT", 1250.0}});
        test::insertRow(db, "PartyDet",
                        {{"SNO", 1},
                         {"AccNo", 21},
                         {"Dat", QDate(2025, 9, 1)},
                         {"Entry", 5},
                         {"Detail", "Opening"},
                         {"CurrAmt", 1500.0},
                         {"Debit", 1500.0},
                         {"Credit", 0.0},
                         {"Bal", 1500.0}});
        test::insertRow(db, "PartyDet",
                        {{"SNO", 2},
                         {"AccNo", 21},
                         {"Dat", QDate(2025, 9, 12)},
                         {"Entry", 6},
                         {"Detail", "Cash Paid"},
                         {"CurrAmt", 0.0},
                         {"Debit", 0.0},
                         {"Credit", 250.0},
                         {"Bal", 1250.0}});
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        typeLineOfA1At45("B7", "10");
        QCOMPARE(f.shown("Label6"), QString("450.00"));
        f.pressSave();
        VZ_VERIFY_BOXES(f.boxes);
        const char* cardRow = "SELECT AccNo, SNO, Entry FROM PartyDet WHERE Nbr = 41";
        QCOMPARE(queryRows(db, cardRow), QStringList{"12|2|7"});

        // F12, the card opened again, up to the supplier box and 21 typed over 12.
        keys::press(Qt::Key_End);
        QCOMPARE(keys::focusName(), QString("Text3"));
        keys::press(Qt::Key_F12);
        QCOMPARE(keys::focusName(), QString("Text3"));
        keys::typeEnter("41");
        QCOMPARE(f.shown("Label6"), QString("450.00"));
        keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("Txt1(0)"));
        keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("Text1"));
        keys::press(Qt::Key_Home);
        keys::press(Qt::Key_Delete);
        keys::press(Qt::Key_Delete);
        keys::typeEnter("21");
        QCOMPARE(f.shown("Text1"), QString("21"));

        // Saved, and 200 of it paid.
        f.boxes.expect("Save", "Yes", "Do you want to save these records?");
        f.boxes.expect("Save", "Yes", "Do you want to save this purchase card?");
        f.boxes.expect("Payments?", "Yes", "Do you want to Use Payment Section?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text2"));
        keys::typeEnter("200");
        VZ_VERIFY_BOXES(f.boxes);

        QCOMPARE(queryRows(db, cardRow), QStringList{"21|3|7"});
        QCOMPARE(queryRows(db, "SELECT SNO, Dat, Detail, Bal FROM PartyDet WHERE AccNo = 21 "
                               "ORDER BY SNO, Entry"),
                 QStringList({"1|2025-09-01|Opening|1500", "2|2025-09-12|Cash Paid|1250",
                              "3|2025-09-15|Card  No : 41|1500"}));
        QCOMPARE(queryRows(db, "SELECT SNO FROM PartyDet WHERE AccNo = 12"), QStringList{"1"});
        QCOMPARE(queryRows(db, "SELECT AMT FROM Topay WHERE AccNo = 21"), QStringList{"1500"});
        VZ_VERIFY_IN_STEP(f);
    }
};

VZ_TEST(ReturnBatchAndMovedCardRoadsTest)
#include "tst_return_batch_and_moved_card_roads.moc"
