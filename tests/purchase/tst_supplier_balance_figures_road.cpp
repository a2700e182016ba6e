// The supplier's balance figures of the purchase entry window, driven with keys: the balance
// beside "Paid:" (`Label8`, with the opening amount of the supplier's day row) and the net balance
// are the stored figures after every save that moves them, a return being entered lowers the
// net balance by its amount, a reopened card shows the balances of its ledger row, and no figure
// shows a binary tail.

#include "PurchaseWindowRoad.h"
#include "data/Balances.h"
#include "support/TestMain.h"

#include <QCheckBox>

using namespace vz;
using namespace vz::purchase;
using vz::test::PurchaseWindowRoad;
using vz::test::queryRows;
namespace keys = vz::test::keys;

namespace {

// Supplier 12 of the fixture with paisa: 1,500 less 0.60 paid is 1,499.40 stored, and an opening
// amount of 0.50 on its day row.
void supplierWithPaisa(Database& db)
{
    test::insertRow(db, "PartyDet",
                    {{"SNO", 2},
                     {"AccNo", 12},
                     {"Dat", QDate(2025, 9, 2)},
                     {"Entry", 2},
                     {"Detail", "Paid"},
                     {"CurrAmt", 0.0},
                     {"Debit", 0.0},
                     {"Credit", 0.6}});
    RecalcSupplierBalance(db, 12);
    db.exec("UPDATE PartyNet SET Op = 0.5 WHERE AccNo = 12");
}

double storedBalance(Database& db)
{
    return db.scalar("SELECT AMT FROM Topay WHERE AccNo = 12").numberOr(-1);
}

// The stored balance with the opening amount of the supplier's latest day row, as "0.00".
QString storedWithOpening(Database& db)
{
    const double op =
        db.scalar("SELECT Op FROM PartyNet WHERE AccNo = 12 ORDER BY Dat DESC").numberOr(0);
    return QString::number(storedBalance(db) + op, 'f', 2);
}

// A shown figure as "0.00", so that "531.4" and "531.40" read alike and a rounded one does not.
QString asCents(const QString& shown)
{
    bool ok = false;
    const double v = shown.toDouble(&ok);
    return ok ? QString::number(v, 'f', 2) : shown;
}

// How the return is ticked on the road.
enum class ReturnRoad { TickBeforeLine, TickAfterLine, F7BeforeLine };

// Ticks the return box with the mouse and puts the cursor back into the first code cell.
void clickReturnTick(PurchaseWindowRoad& f)
{
    auto* tick = qobject_cast<QCheckBox*>(f.widget("Check1"));
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));
    keys::settle();
    QTest::mouseClick(f.widget("Txt1(0)"), Qt::LeftButton);
    keys::settle();
}

// From the code cell: `units` of A1 from batch B6 at `price`, without bonus, tax or discount, up
// to the line's last cell.
void typeA1InB6UpToTheLastCell(const QString& price, const QString& units)
{
    keys::typeEnter("A1");
    keys::typeEnter("B6");
    keys::enter(); // retail
    keys::enter(); // company discount
    keys::typeEnter(price);
    keys::typeEnter(units);
    keys::typeEnter("0");
    keys::typeEnter("0");
    keys::typeEnter("0");
}

// Supplier 12 with paisa (supplierWithPaisa), and its card of the line of A1 in B7 (968.00) saved
// in the detailed window with 466.15 of it paid on the card: 1,499.40 + 968 - 466.15 leaves
// 2,001.25 owed.
void saveCardPaidInPart(PurchaseWindowRoad& f)
{
    supplierWithPaisa(f.db());
    f.saveDetailedCardOf12ForPayment();
    QCOMPARE(asCents(f.shown("Label8")), storedWithOpening(f.db()));
    QCOMPARE(keys::focusName(), QString("Text2"));
    keys::typeEnter("466.15");
    VZ_VERIFY_BOXES(f.boxes);
    QCOMPARE(queryRows(f.db(), "SELECT CurrAmt, Credit, Debit, Bal FROM PartyDet WHERE Loc = 1"),
             QStringList{"968|466.15|501.85|2001.25"});
}

} // namespace

Q_DECLARE_METATYPE(ReturnRoad)

class SupplierBalanceFiguresRoadTest : public QObject {
    Q_OBJECT
private slots:
    // While a return is entered its amount comes off the net balance, whichever way the tick
    // came before or after the line; once saved, the balance beside "Paid:" and the net balance
    // are what the supplier's rows hold.
    void returnShowsTheStoredBalances_data()
    {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<ReturnRoad>("road");
        QTest::newRow("detailed, ticked first") << Variant::Detailed << ReturnRoad::TickBeforeLine;
        QTest::newRow("detailed, ticked after the line")
            << Variant::Detailed << ReturnRoad::TickAfterLine;
        QTest::newRow("batch and expiry, F7") << Variant::BatchExpiry << ReturnRoad::F7BeforeLine;
    }
    void returnShowsTheStoredBalances()
    {
        QFETCH(Variant, variant);
        QFETCH(ReturnRoad, road);
        PurchaseWindowRoad f;
        Database& db = f.db();
        supplierWithPaisa(db);
        f.openWindow(variant);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        QCOMPARE(asCents(f.shown("Label8")), QString("1499.90"));
        if (road == ReturnRoad::TickBeforeLine)
            clickReturnTick(f);
        if (road == ReturnRoad::F7BeforeLine)
            keys::press(Qt::Key_F7);
        QVERIFY(keys::focusName().startsWith("Txt1("));
        // Five of A1 from batch B6 at 100.
        typeA1InB6UpToTheLastCell("100", "5");
        if (variant == Variant::BatchExpiry) {
            QCOMPARE(keys::focusName(), QString("DTP"));
            keys::typeEnter("03-2027");
        } else {
            keys::enter(); // the sale price offered: the commit
        }
        if (road == ReturnRoad::TickAfterLine)
            clickReturnTick(f);
        QVERIFY(qobject_cast<QCheckBox*>(f.widget("Check1"))->isChecked());
        QCOMPARE(f.shown("Label6"), QString("500.00"));
        // 1,499.40 owed less the return.
        QCOMPARE(asCents(f.shown("Label5")), QString("999.40"));

        f.boxes.expect("Save", "Yes", "Do you want to save these records?");
        f.boxes.expect("Save", "Yes", "Do you want to save this purchase card?");
        f.boxes.expect("Return Perchase", "Yes", "Do you wnat to return the stock entered?");
        if (variant == Variant::Detailed)
            f.boxes.expect("Return", "No"); // set against what the supplier is owed
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(queryRows(db, "SELECT COUNT(*) FROM StockReturn"), QStringList{"1"});
        const double stored = storedBalance(db);
        QCOMPARE(stored, variant == Variant::Detailed ? 999.4 : 1499.4);
        QCOMPARE(asCents(f.shown("Label8")), storedWithOpening(db));
        QCOMPARE(asCents(f.shown("Label5")), QString::number(stored, 'f', 2));
        VZ_VERIFY_IN_STEP(f);
    }

    // A part payment on the card: the balance beside "Paid:" is the stored balance with the
    // opening amount, to the paisa, as choosing the supplier again shows it; panel 7 and the net
    // balance are the stored balance. 1,499.40 + 968 - 466.15 leaves 2,001.25 owed.
    void paymentShowsTheStoredBalances()
    {
        PurchaseWindowRoad f;
        Database& db = f.db();
        saveCardPaidInPart(f);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(storedBalance(db), 2001.25);
        QCOMPARE(asCents(f.shown("Label8")), QString("2001.75"));
        QCOMPARE(asCents(f.shown("Label8")), storedWithOpening(db));
        QCOMPARE(asCents(f.shown("SB1(7)")), QString("2001.25"));
        QCOMPARE(asCents(f.shown("Label5")), QString("2001.25"));
        VZ_VERIFY_IN_STEP(f);

        // Chosen again, the supplier shows the same figure.
        f.window->entry().setFocus("Text1");
        keys::settle();
        keys::enter();
        QCOMPARE(asCents(f.shown("Label8")), QString("2001.75"));
    }

    // A return being entered shows its net balance as money is shown, without a binary tail:
    // 1,499.40 owed less 45.10 is "1454.3", never "1454.3000000000002".
    void returnBeforeItsSaveShowsNoBinaryTail()
    {
        PurchaseWindowRoad f;
        supplierWithPaisa(f.db());
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        QCOMPARE(f.shown("SB1(7)"), QString("1499.4"));
        clickReturnTick(f);
        typeA1InB6UpToTheLastCell("45.10", "1");
        keys::enter(); // the sale price offered: the commit
        QCOMPARE(f.shown("Label6"), QString("45.10"));
        QCOMPARE(f.shown("Label5"), QString("1454.3"));
        VZ_VERIFY_IN_STEP(f);
    }

    // A saved card reopened through the End box shows the supplier's balance as the card's
    // ledger row holds it, whatever was posted since: panel 7 the balance before the row and the
    // net balance the one after it, to the paisa; the balance beside "Paid:" is the one stored
    // now. 1,499.40 + 968 - 466.15 left 2,001.25 owed; 100.10 paid later leaves 1,901.15.
    void reopenedCardShowsItsLedgerBalances()
    {
        PurchaseWindowRoad f;
        Database& db = f.db();
        saveCardPaidInPart(f);
        if (QTest::currentTestFailed())
            return;
        test::insertRow(db, "PartyDet",
                        {{"SNO", 4},
                         {"AccNo", 12},
                         {"Dat", f.env.clock.today()},
                         {"Entry", 4},
                         {"Detail", "Paid"},
                         {"CurrAmt", 0.0},
                         {"Debit", 0.0},
                         {"Credit", 100.1}});
        RecalcSupplierBalance(db, 12);
        QCOMPARE(storedBalance(db), 1901.15);

        // A new card, and the saved one's number in the End box.
        keys::press(Qt::Key_End);
        QCOMPARE(keys::focusName(), QString("Text3"));
        keys::press(Qt::Key_F12);
        QCOMPARE(keys::focusName(), QString("Text3"));
        keys::typeEnter("41");
        QCOMPARE(f.shown("Label6"), QString("968.00"));
        QCOMPARE(f.shown("Text2"), QString("466.15"));
        QCOMPARE(f.shown("SB1(7)"), QString("1499.4"));
        QCOMPARE(f.shown("Label5"), QString("2001.25"));
        QCOMPARE(asCents(f.shown("Label8")), storedWithOpening(db));
        VZ_VERIFY_IN_STEP(f);
    }
};

VZ_TEST(SupplierBalanceFiguresRoadTest)
#include "tst_supplier_balance_figures_road.moc"
