// Purchase cards saved, paid, reopened and saved again on the real window, as a clerk does it:
// keys into the focused widget, the boxes answered by their buttons, the tables read back.

#include "PurchaseWindowRoad.h"
#include "data/BalanceSheet.h"
#include "support/TestMain.h"

#include <QCheckBox>

using namespace vz;
using namespace vz::purchase;
using vz::test::PurchaseWindowRoad;
using vz::test::queryRows;
namespace keys = vz::test::keys;

namespace {

QString joinedRows(Database& db, const QString& sql)
{
    return queryRows(db, sql).join(" / ");
}

// From the code cell: A1 in batch B7, `qty` bought and 2 free, tax 1.5, discount 5, and the
// expiry picked six months on. The bonus cell keeps its text when it takes the focus: over a
// committed line `bonus` is typed empty.
void typeLineOfA1(const QString& qty, const QString& bonus = "2")
{
    keys::typeEnter("A1");
    keys::typeEnter("B7");
    keys::enter();
    keys::enter();
    keys::enter();
    keys::typeEnter(qty);
    keys::typeEnter(bonus);
    keys::typeEnter("1.5");
    keys::typeEnter("5");
    keys::enter(); // the date picker
}

// The detailed window, from the code cell: A1 in batch B7 at a trade price of 45, `qty` bought,
// no tax and no discount, at the master's sale price.
void typeDetailedLineOfA1(const QString& qty, const QString& bonus = "0")
{
    keys::typeEnter("A1");
    keys::typeEnter("B7");
    keys::enter();
    keys::enter();
    keys::typeEnter("45");
    keys::typeEnter(qty);
    keys::typeEnter(bonus);
    keys::typeEnter("0");
    keys::typeEnter("0");
    keys::enter();
}

} // namespace

class PurchaseSaveRoadTest : public QObject {
    Q_OBJECT
private slots:
    // A payment with paisa: the card's ledger row takes it as typed, the supplier's balance
    // follows the ledger to the paisa (each row's balance the one before it plus its amounts),
    // the window and the balance sheet show that balance, and the day row keeps whole units.
    void paisaPaymentKeepsTheSupplierBalanceToThePaisa()
    {
        PurchaseWindowRoad f;
        f.openWindow(Variant::BatchExpiry);
        Database& db = f.db();
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        typeLineOfA1("10");
        f.pressSave();
        VZ_VERIFY_BOXES(f.boxes);
        keys::press(Qt::Key_Home);
        QCOMPARE(keys::focusName(), QString("Text2"));
        keys::typeEnter("500.40");
        QCOMPARE(joinedRows(db, "SELECT CurrAmt, Credit, Debit, Bal FROM PartyDet ORDER BY SNO"),
                 QString("1500|0|1500|1500 / 968|500.4|467.6|1967.6"));
        QCOMPARE(joinedRows(db, "SELECT AMT FROM Topay WHERE AccNo = 12"), QString("1967.6"));
        QCOMPARE(joinedRows(db, "SELECT Amount FROM PartyNet"), QString("1968"));
        QCOMPARE(f.shown("SB1(7)"), QString("1967.6"));
        QCOMPARE(f.shown("Label8"), QString("2167.6"));
        QCOMPARE(f.shown("Label5"), QString("1967.6"));
        QStringList owed;
        for (const BalanceSheetRow& row : balanceSheetRows(db))
            if (!row.asset)
                owed << QString::number(row.code) + "|" + plainNumberText(row.amount);
        QCOMPARE(owed, QStringList{"12|1967.6"});
        VZ_VERIFY_IN_STEP(f);
    }

    void batchExpiryCardSavedPaidAndReopened()
    {
        PurchaseWindowRoad f;
        f.openWindow(Variant::BatchExpiry);
        Database& db = f.db();
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        typeLineOfA1("10");
        QCOMPARE(f.shown("Label6"), QString("968.00"));

        f.pressSave();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Label20"), QString("SAVED"));
        QCOMPARE(f.shown("Label10"), QString("Card # : 41"));
        QCOMPARE(joinedRows(db, "SELECT nbr, SNO, Stock, Bonus, TP, STP, Total, ROUND(CAST(Per AS "
                                "NUMERIC), 4), Party, "
                                "Exp_Date, fcst, fst FROM stcard WHERE nbr = 41"),
                 QString("41|1|10|2|100|100|968|79.17|12|2026-03-01|50|20"));
        QCOMPARE(joinedRows(db,
                            "SELECT Stock, Bonus, Perpr, ItemName, Bonp, Exp_Date FROM stock WHERE "
                            "ItemCode = 'A1'"),
                 QString("30|2|60.94|Panadol|83.33|2026-03-01"));
        QCOMPARE(joinedRows(
                     db, "SELECT Qty, BSno, ROUND(CAST(Cst AS NUMERIC), 4), STP, Card FROM Expiry "
                         "WHERE Batch = "
                         "'B7'"),
                 QString("12|3|79.17|100|41"));
        QCOMPARE(joinedRows(db, "SELECT Qty, BSno FROM Batch WHERE Batch = 'B7'"), QString("12|4"));
        QCOMPARE(joinedRows(db, "SELECT Amount FROM CashPaid WHERE cardno = 41"), QString("968"));
        QCOMPARE(joinedRows(db,
                            "SELECT SNO, Entry, Loc, Nbr, Detail, CurrAmt, Credit, Debit, Bal FROM "
                            "PartyDet WHERE Nbr = 41"),
                 QString("2|2|1|41|Card # : 41|968|968|0|1500"));
        QCOMPARE(joinedRows(db, "SELECT AMT FROM Topay WHERE AccNo = 12"), QString("1500"));
        QCOMPARE(joinedRows(db, "SELECT Dat, Amount, Op FROM PartyNet"),
                 QString("2025-09-15|1500|200"));
        QCOMPARE(joinedRows(db, "SELECT COUNT(*) FROM ChngStock"), QString("0"));
        VZ_VERIFY_IN_STEP(f);

        // The payment: 500 of 968 paid, 468 left due.
        QCOMPARE(keys::focusName(), QString("Txt1(1)"));
        keys::press(Qt::Key_Home);
        QCOMPARE(keys::focusName(), QString("Text2"));
        keys::typeEnter("500");
        QCOMPARE(joinedRows(db, "SELECT CurrAmt, Credit, Debit FROM PartyDet WHERE Nbr = 41"),
                 QString("968|500|468"));
        QCOMPARE(joinedRows(db, "SELECT AMT FROM Topay WHERE AccNo = 12"), QString("1968"));
        QCOMPARE(joinedRows(db, "SELECT Amount FROM PartyNet"), QString("1968"));
        QCOMPARE(joinedRows(db, "SELECT Amount FROM CashPaid WHERE cardno = 41"), QString("500"));
        QCOMPARE(f.shown("SB1(7)"), QString("1968"));
        QCOMPARE(f.shown("Label8"), QString("2168"));
        QCOMPARE(f.shown("Text2"), QString("Payments"));
        keys::press(Qt::Key_Home);
        f.boxes.expect("Already Saved", "OK", "The amount is alreadey saved for this Card");
        keys::enter();
        VZ_VERIFY_BOXES(f.boxes);
        VZ_VERIFY_IN_STEP(f);

        // Reopened: the card's line, what it left due, the amount paid.
        keys::press(Qt::Key_End);
        QCOMPARE(keys::focusName(), QString("Text3"));
        keys::press(Qt::Key_F12);
        QCOMPARE(keys::focusName(), QString("Text1"));
        keys::press(Qt::Key_End);
        QCOMPARE(keys::focusName(), QString("Text3"));
        keys::typeEnter("41");
        QCOMPARE(f.window->entry().state().LineCount, 1);
        QCOMPARE(f.shown("Txt8(0)"), QString("Mar-2026"));
        QCOMPARE(f.shown("Label6"), QString("968.00"));
        QCOMPARE(f.shown("SB1(7)"), QString("1500"));
        QCOMPARE(f.shown("Text2"), QString("500"));
        QCOMPARE(f.window->entry().state().LoadedCardDue, 468.0);
        QCOMPARE(keys::focusName(), QString("Txt1(1)"));
        VZ_VERIFY_IN_STEP(f);

        // Eight bought instead of ten, saved again under the same number.
        keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("Txt1(0)"));
        typeLineOfA1("8", "");
        QCOMPARE(f.shown("Label6"), QString("775.00"));
        f.pressSave();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(joinedRows(db, "SELECT nbr, Stock, Total, fcst, fst FROM stcard WHERE nbr = 41"),
                 QString("41|8|775|50|20"));
        QCOMPARE(joinedRows(db, "SELECT Qty FROM Expiry WHERE Batch = 'B7'"), QString("10"));
        QCOMPARE(joinedRows(db, "SELECT Qty FROM Batch WHERE Batch = 'B7'"), QString("10"));
        QCOMPARE(joinedRows(db, "SELECT Stock, Perpr FROM stock WHERE ItemCode = 'A1'"),
                 QString("28|60.94"));
        // The 500 paid stays paid; the rest of the lower total stays due.
        QCOMPARE(joinedRows(
                     db, "SELECT SNO, Entry, CurrAmt, Credit, Debit FROM PartyDet WHERE Nbr = 41"),
                 QString("2|2|775|500|275"));
        QCOMPARE(joinedRows(db, "SELECT Amount FROM CashPaid WHERE cardno = 41"), QString("500"));
        QCOMPARE(joinedRows(db, "SELECT AMT FROM Topay WHERE AccNo = 12"), QString("1775"));
        QCOMPARE(f.shown("Text2"), QString("500"));
        QCOMPARE(f.shown("Label20"), QString("SAVED"));
        VZ_VERIFY_IN_STEP(f);

        // A new card by F12: the payments box no longer shows what the last card paid.
        keys::press(Qt::Key_End);
        QCOMPARE(keys::focusName(), QString("Text3"));
        keys::press(Qt::Key_F12);
        QCOMPARE(f.shown("Text2"), QString("Payments"));
        QCOMPARE(f.shown("Label8"), QString("0"));
        VZ_VERIFY_BOXES(f.boxes);
        VZ_VERIFY_IN_STEP(f);
    }

    // The detailed window: a card of 3150 with 1000 paid, opened, a quantity changed (2970) and
    // saved again with the payment section declined: the 1000 stays paid, 1970 stays due.
    void reopenedCardSavedAgainKeepsWhatWasPaid()
    {
        PurchaseWindowRoad f;
        Database& db = f.db();
        test::insertRow(db, "Topay", {{"AccNo", 13}, {"Name", "ZAHID & SONS"}, {"AMT", 0.0}});
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("13");
        typeDetailedLineOfA1("70");
        QCOMPARE(f.shown("Label6"), QString("3150.00"));

        // Saved, and 1000 paid in the payment section.
        f.boxes.expect("Save", "Yes", "Do you want to save these records?");
        f.boxes.expect("Save", "Yes", "Do you want to save this purchase card?");
        f.boxes.expect("Payments?", "Yes", "Do you want to Use Payment Section?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text2"));
        keys::typeEnter("1000");
        QCOMPARE(joinedRows(db, "SELECT CurrAmt, Debit, Credit FROM PartyDet WHERE Nbr = 41"),
                 QString("3150|2150|1000"));
        QCOMPARE(joinedRows(db, "SELECT AMT FROM Topay WHERE AccNo = 13"), QString("2150"));
        QCOMPARE(joinedRows(db, "SELECT Amount FROM CashPaid WHERE cardno = 41"), QString("1000"));
        VZ_VERIFY_IN_STEP(f);

        // F12, and the card opened again: 1000 shown as paid.
        keys::press(Qt::Key_End);
        QCOMPARE(keys::focusName(), QString("Text3"));
        keys::press(Qt::Key_F12);
        QCOMPARE(f.shown("Label6"), QString("0.00"));
        QCOMPARE(keys::focusName(), QString("Text3"));
        keys::typeEnter("41");
        QCOMPARE(f.shown("Label6"), QString("3150.00"));
        QCOMPARE(f.shown("Text2"), QString("1000"));
        QCOMPARE(f.shown("SB1(7)"), QString("0"));
        VZ_VERIFY_IN_STEP(f);

        // 66 bought instead of 70, saved again, the payment section declined.
        keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("Txt1(0)"));
        typeDetailedLineOfA1("66", "");
        QCOMPARE(f.shown("Label6"), QString("2970.00"));
        f.pressSave();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(joinedRows(db, "SELECT nbr, Stock, Total FROM stcard WHERE nbr = 41"),
                 QString("41|66|2970"));
        QCOMPARE(joinedRows(db, "SELECT CurrAmt, Debit, Credit FROM PartyDet WHERE Nbr = 41"),
                 QString("2970|1970|1000"));
        QCOMPARE(joinedRows(db, "SELECT AMT FROM Topay WHERE AccNo = 13"), QString("1970"));
        QCOMPARE(joinedRows(db, "SELECT Amount FROM CashPaid WHERE cardno = 41"), QString("1000"));
        QCOMPARE(f.shown("Text2"), QString("1000"));
        QCOMPARE(f.shown("Label20"), QString("SAVED"));
        VZ_VERIFY_IN_STEP(f);
    }
};

VZ_TEST(PurchaseSaveRoadTest)
#include "tst_purchase_save_road.moc"
