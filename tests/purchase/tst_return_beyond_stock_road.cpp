// A purchase return that sends back more than there is, on the real window with its boxes
// scripted: a line beyond its batch is refused in every window, a line beyond the item's stock is
// asked about as a sale beyond the stock is, and nothing is stored until the answers let it; and
// the net balance that a return leaves in the batch-expiry window is the stored one.

#include "PurchaseWindowRoad.h"
#include "support/TestMain.h"

#include <QCheckBox>

using namespace vz;
using namespace vz::purchase;
using vz::test::PurchaseWindowRoad;
using vz::test::queryRows;
namespace keys = vz::test::keys;

namespace {

const QString kReturnBatchRefusal =
    QStringLiteral("The existing stock has only %1 Items in this Batch. Do you Can not continue?");
const QString kReturnStockQuestion =
    QStringLiteral("The existing stock has only %1 items + %2 Bonus. Do yuou want to continue?");

// A1 holds 1,956 units, and its batch B6 1,968 in both batch registers.
void a1HeldIn1968OfB6(Database& db)
{
    db.exec("UPDATE stock SET Stock = 1956, OpStock = 1956 WHERE ItemCode = 'A1'");
    db.exec("UPDATE Expiry SET Qty = 1968 WHERE Itemcode = 'A1' AND Batch = 'B6'");
    test::insertRow(db, "Batch", {{"Itemcode", "A1"}, {"Batch", "B6"}, {"Qty", 1968}, {"BSno", 2}});
}

// The detailed window, from the code cell: A1 in batch B6 at a trade price of 45, `qty` returned,
// no bonus, tax or discount, at the master's sale price.
void typeReturnOfA1InB6(const QString& qty)
{
    keys::typeEnter("A1");
    keys::typeEnter("B6");
    keys::enter();
    keys::enter();
    keys::typeEnter("45");
    keys::typeEnter(qty);
    keys::typeEnter("0");
    keys::typeEnter("0");
    keys::typeEnter("0");
    keys::enter();
}

// The batch-expiry window, from the code cell: A1 in batch B6 at a trade price of 100, `qty`
// returned, no bonus, tax or discount, expiring in March 2027.
void typeExpiryReturnOfA1InB6(const QString& qty)
{
    keys::typeEnter("A1");
    keys::typeEnter("B6");
    keys::enter();
    keys::enter();
    keys::typeEnter("100");
    keys::typeEnter(qty);
    keys::typeEnter("0");
    keys::typeEnter("0");
    keys::typeEnter("0");
    QCOMPARE(keys::focusName(), QString("DTP"));
    keys::typeEnter("03-2027");
}

// The two questions of F5, both answered Yes.
void expectBothSaveQuestions(PurchaseWindowRoad& f)
{
    f.env.prompt.expectAsk("Save", PromptAnswer::Yes, "Do you want to save these records?");
    f.env.prompt.expectAsk("Save", PromptAnswer::Yes, "Do you want to save this purchase card?");
}

// Nothing of a return is stored: no return row, the stock, the batch registers and the supplier as
// they were.
void verifyNoReturnStored(PurchaseWindowRoad& f, const QString& batchUnits)
{
    Database& db = f.db();
    QCOMPARE(queryRows(db, "SELECT COUNT(*) FROM StockReturn"), QStringList{"0"});
    QCOMPARE(queryRows(db, "SELECT Stock FROM stock WHERE ItemCode = 'A1'"),
             QStringList{f.window->entry().profile().variant == Variant::Detailed ? "1956" : "20"});
    QCOMPARE(queryRows(db, "SELECT Qty FROM Expiry WHERE Itemcode = 'A1' AND Batch = 'B6'"),
             QStringList{batchUnits});
    QCOMPARE(queryRows(db, "SELECT COUNT(*) FROM PartyDet WHERE Detail LIKE 'Amount Recvd%'"),
             QStringList{"0"});
    QCOMPARE(queryRows(db, "SELECT AMT FROM Topay WHERE AccNo = 12"), QStringList{"1500"});
    QVERIFY(!f.window->entry().state().CardSaved);
}

} // namespace

class ReturnBeyondStockRoadTest : public QObject {
    Q_OBJECT
private slots:
    // 2,000 units of A1's batch B6, which holds 1,968, returned on the detailed card: refused,
    // nothing stored, the line kept with the focus on its quantity. Corrected to 1,960, within the
    // batch but beyond the stock of 1,956: asked; No stores nothing, Yes stores the return.
    void detailedReturnBeyondItsBatchOrStock()
    {
        PurchaseWindowRoad f{PurchaseWindowRoad::ScriptedBoxes{}};
        Database& db = f.db();
        a1HeldIn1968OfB6(db);
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        typeReturnOfA1InB6("2000");
        QCOMPARE(f.shown("Label6"), QString("90000.00"));
        auto* tick = qobject_cast<QCheckBox*>(f.widget("Check1"));
        tick->setFocus();
        keys::press(Qt::Key_Space);
        QVERIFY(tick->isChecked());
        QTest::mouseClick(f.widget("Txt1(0)"), Qt::LeftButton);
        keys::settle();

        expectBothSaveQuestions(f);
        f.env.prompt.expectMessage("Insufficient Stock", kReturnBatchRefusal.arg(1968));
        keys::press(Qt::Key_F5);
        VZ_VERIFY_PROMPT(f.env);
        verifyNoReturnStored(f, "1968");
        QCOMPARE(queryRows(db, "SELECT Qty FROM Batch"), QStringList{"1968"});
        QCOMPARE(keys::focusName(), QString("Txt4(0)"));
        QCOMPARE(f.window->entry().state().LineCount, 1);

        // The quantity corrected where the focus stands, the line committed again.
        keys::typeEnter("1960");
        keys::enter();
        keys::enter();
        keys::enter();
        keys::enter();
        QCOMPARE(f.window->entry().lines().at(0, Col::Qty), QString("1960"));
        QCOMPARE(f.shown("Label6"), QString("88200.00"));
        QTest::mouseClick(f.widget("Txt1(0)"), Qt::LeftButton);
        keys::settle();

        expectBothSaveQuestions(f);
        f.env.prompt.expectAsk("Insufficient Stock", PromptAnswer::No,
                               kReturnStockQuestion.arg(1956).arg(0));
        keys::press(Qt::Key_F5);
        VZ_VERIFY_PROMPT(f.env);
        verifyNoReturnStored(f, "1968");
        QCOMPARE(keys::focusName(), QString("Txt4(0)"));

        // Saved from the code cell again, going on beyond the stock.
        QTest::mouseClick(f.widget("Txt1(0)"), Qt::LeftButton);
        keys::settle();
        expectBothSaveQuestions(f);
        f.env.prompt.expectAsk("Insufficient Stock", PromptAnswer::Yes,
                               kReturnStockQuestion.arg(1956).arg(0));
        f.env.prompt.expectAsk("Return Perchase", PromptAnswer::Yes,
                               "Do you wnat to return the stock entered?");
        f.env.prompt.expectAsk("Return", PromptAnswer::No);
        keys::press(Qt::Key_F5);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(queryRows(db, "SELECT nbr, ItemCode, Batch, Stock FROM StockReturn"),
                 QStringList{"1|A1|B6|1960"});
        QCOMPARE(queryRows(db, "SELECT Stock FROM stock WHERE ItemCode = 'A1'"), QStringList{"-4"});
        QCOMPARE(queryRows(db, "SELECT Qty FROM Expiry WHERE Itemcode = 'A1' AND Batch = 'B6'"),
                 QStringList{"8"});
        QCOMPARE(queryRows(db, "SELECT Qty FROM Batch"), QStringList{"8"});
        QCOMPARE(queryRows(db, "SELECT AMT FROM Topay WHERE AccNo = 12"), QStringList{"-86700"});
        QCOMPARE(f.shown("Label5"), QString("-86700"));
        QCOMPARE(f.shown("Label20"), QString("SAVED"));
        VZ_VERIFY_IN_STEP(f);
    }

    // 15 units returned from a batch that holds 10, while the item holds 12, in each window:
    // refused before any question, nothing stored, the quantity kept for correction. The short
    // window's lines name the blank batch, which bounds them as any batch does.
    void returnBeyondItsBatchIsRefusedInEveryWindow_data()
    {
        QTest::addColumn<int>("variant");
        QTest::newRow("detailed") << int(Variant::Detailed);
        QTest::newRow("batch expiry") << int(Variant::BatchExpiry);
        QTest::newRow("short") << int(Variant::Short);
    }
    void returnBeyondItsBatchIsRefusedInEveryWindow()
    {
        QFETCH(int, variant);
        PurchaseWindowRoad f{PurchaseWindowRoad::ScriptedBoxes{}};
        Database& db = f.db();
        const QString batch = Variant(variant) == Variant::Short ? " " : "B6";
        db.exec("UPDATE stock SET Stock = 12, OpStock = 12 WHERE ItemCode = 'A1'");
        if (Variant(variant) == Variant::Short)
            test::insertRow(db, "Expiry",
                            {{"Itemcode", "A1"}, {"Batch", batch}, {"Qty", 10}, {"BSno", 3}});
        else
            db.exec("UPDATE Expiry SET Qty = 10 WHERE Itemcode = 'A1' AND Batch = 'B6'");
        test::insertRow(db, "Batch",
                        {{"Itemcode", "A1"}, {"Batch", batch}, {"Qty", 10}, {"BSno", 1}});
        f.openWindow(Variant(variant));
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        QString quantityCell = "Txt4(0)";
        if (Variant(variant) == Variant::BatchExpiry) {
            keys::press(Qt::Key_F7);
            typeExpiryReturnOfA1InB6("15");
        } else {
            if (Variant(variant) == Variant::Short) {
                keys::typeEnter("A1");
                keys::press(Qt::Key_Left); // back to the cost cell
                keys::typeEnter("45");
                keys::typeEnter("15");
                keys::typeEnter("0");
                keys::typeEnter("110");
            } else {
                typeReturnOfA1InB6("15");
            }
            auto* tick = qobject_cast<QCheckBox*>(f.widget("Check1"));
            tick->setFocus();
            keys::press(Qt::Key_Space);
            QTest::mouseClick(f.widget("Txt1(0)"), Qt::LeftButton);
            keys::settle();
        }
        QVERIFY(qobject_cast<QCheckBox*>(f.widget("Check1"))->isChecked());
        QCOMPARE(f.window->entry().state().LineCount, 1);

        expectBothSaveQuestions(f);
        f.env.prompt.expectMessage("Insufficient Stock", kReturnBatchRefusal.arg(10));
        keys::press(Qt::Key_F5);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(queryRows(db, "SELECT COUNT(*) FROM StockReturn"), QStringList{"0"});
        QCOMPARE(queryRows(db, "SELECT Qty FROM Expiry WHERE Itemcode = 'A1' AND Batch = ?",
                           {Value(batch)}),
                 QStringList{"10"});
        QCOMPARE(queryRows(db, "SELECT Qty FROM Batch"), QStringList{"10"});
        QCOMPARE(queryRows(db, "SELECT Stock FROM stock WHERE ItemCode = 'A1'"), QStringList{"12"});
        QCOMPARE(queryRows(db, "SELECT AMT FROM Topay WHERE AccNo = 12"), QStringList{"1500"});
        QVERIFY(!f.window->entry().state().CardSaved);
        QCOMPARE(keys::focusName(), quantityCell);
        QCOMPARE(f.shown(quantityCell), QString("15"));
    }

    // The batch-expiry window: 13 units of batch B6, which holds 12, refused and nothing stored.
    void batchExpiryReturnBeyondItsBatchIsRefused()
    {
        PurchaseWindowRoad f{PurchaseWindowRoad::ScriptedBoxes{}};
        f.openWindow(Variant::BatchExpiry);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        keys::press(Qt::Key_F7);
        QVERIFY(qobject_cast<QCheckBox*>(f.widget("Check1"))->isChecked());
        typeExpiryReturnOfA1InB6("13");
        QCOMPARE(f.window->entry().state().LineCount, 1);

        expectBothSaveQuestions(f);
        f.env.prompt.expectMessage("Insufficient Stock", kReturnBatchRefusal.arg(12));
        keys::press(Qt::Key_F5);
        VZ_VERIFY_PROMPT(f.env);
        verifyNoReturnStored(f, "12");
        QCOMPARE(keys::focusName(), QString("Txt4(0)"));
        QCOMPARE(f.shown("Txt4(0)"), QString("13"));
    }

    // A return in the batch-expiry window credits no supplier: the net balance it leaves is the
    // balance stored, not the balance with the return counted as bought.
    void batchExpiryReturnLeavesTheStoredNetBalance()
    {
        PurchaseWindowRoad f{PurchaseWindowRoad::ScriptedBoxes{}};
        Database& db = f.db();
        f.openWindow(Variant::BatchExpiry);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        keys::press(Qt::Key_F7);
        typeExpiryReturnOfA1InB6("5");
        QCOMPARE(f.shown("Label6"), QString("500.00"));

        expectBothSaveQuestions(f);
        f.env.prompt.expectAsk("Return Perchase", PromptAnswer::Yes,
                               "Do you wnat to return the stock entered?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(queryRows(db, "SELECT nbr, ItemCode, Batch, Stock FROM StockReturn"),
                 QStringList{"1|A1|B6|5"});
        QCOMPARE(queryRows(db, "SELECT Qty FROM Expiry WHERE Itemcode = 'A1' AND Batch = 'B6'"),
                 QStringList{"7"});
        QCOMPARE(queryRows(db, "SELECT AMT FROM Topay WHERE AccNo = 12"), QStringList{"1500"});
        QCOMPARE(f.shown("Label14"), QString("Net Balance:"));
        QCOMPARE(f.shown("Label5"), QString("1500"));
        QCOMPARE(f.shown("Label20"), QString("SAVED"));
        VZ_VERIFY_IN_STEP(f);
    }
};

VZ_TEST(ReturnBeyondStockRoadTest)
#include "tst_return_beyond_stock_road.moc"
