// The invoice window with figures beyond what money is kept in, as a clerk types them: the price
// cell, the line, the invoice's total and the amount received are refused by name and limit, and
// the database keeps what it held.

#include "InvoiceWindowRoad.h"
#include "data/Money.h"
#include "sales/SaleInvoiceStore.h"
#include "sales/SaleReturnStore.h"
#include "support/TestMain.h"

using namespace vz;
using namespace vz::sales;
using vz::test::InvoiceWindowRoad;
namespace keys = vz::test::keys;

namespace {

const QString kLimit = "999,999,999,999.99";

QString beyond(const QString& what)
{
    return what + " can not be more than " + kLimit + ".";
}

// The account, then A1 with the price typed over the one offered: the quantity cell is next.
void typeAccountAndPrice(InvoiceWindowRoad& f, const QString& price)
{
    QTRY_COMPARE(keys::focusName(), QString("Text8"));
    keys::typeEnter("12");
    keys::typeEnter("A1");
    QCOMPARE(keys::focusName(), QString("Text5(0)"));
    Q_UNUSED(f);
    keys::typeEnter(price);
}

} // namespace

class InvoiceMoneyLimitsTest : public QObject {
    Q_OBJECT
private slots:
    // A price beyond the limit is refused at the price cell; a line whose amount passes it is
    // refused at its commit. The line waits in the price cell, and nothing is stored.
    void priceOrLineBeyondTheLimitIsRefused_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("qty"); // "" when the price cell refuses
        QTest::addColumn<QString>("message");
        QTest::newRow("price of 20 digits") << QString(20, '9') << "" << beyond("The price");
        QTest::newRow("price of 23 nines") << QString(23, '9') << "" << beyond("The price");
        QTest::newRow("price of 13 digits") << "1000000000000"
                                            << "" << beyond("The price");
        QTest::newRow("line of two at 12 digits") << "999999999999"
                                                  << "2" << beyond("The line's amount");
    }
    void priceOrLineBeyondTheLimitIsRefused()
    {
        QFETCH(QString, price);
        QFETCH(QString, qty);
        QFETCH(QString, message);
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuAlCr";
        f.openWindow();
        VZ_VERIFY_BOXES(f.boxes);
        if (qty.isEmpty()) {
            f.boxes.expect("Amount ?", "OK", message);
            typeAccountAndPrice(f, price);
        } else {
            typeAccountAndPrice(f, price);
            QCOMPARE(keys::focusName(), QString("Text3(0)"));
            keys::typeEnter(qty);
            QCOMPARE(keys::focusName(), QString("Text7(0)"));
            f.boxes.expect("Amount ?", "OK", message);
            keys::typeEnter("0");
        }
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text5(0)"));
        QCOMPARE(f.window->entry().state().LastLine, 0);

        // A price within the limit goes on.
        keys::typeEnter("11");
        QCOMPARE(keys::focusName(), QString("Text3(0)"));
        VZ_VERIFY_BOXES(f.boxes);
    }

    // Lines within the limit whose total passes it: the save is refused naming the limit, and
    // the invoice, the ledger and the stock stay as they were.
    void invoiceTotalBeyondTheLimitIsRefusedAtTheSave()
    {
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuAlCr";
        f.openWindow();
        typeAccountAndPrice(f, "600000000000");
        keys::typeEnter("1");
        keys::typeEnter("0");
        keys::typeEnter("A1");
        keys::typeEnter("600000000000");
        keys::typeEnter("1");
        keys::typeEnter("0");
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.window->entry().state().LastLine, 2);
        const QStringList ledger = f.rows("SELECT * FROM AccDet ORDER BY NBR");
        const QStringList items = f.rows("SELECT * FROM stock ORDER BY ItemCode");
        f.boxes.expect("NOT Saved", "Yes");
        f.boxes.expect("ErrorInformation", "OK");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QVERIFY2(f.boxes.transcript().last().text.startsWith(beyond("The invoice's total")),
                 qPrintable(f.boxes.transcript().last().text));
        QCOMPARE(f.rows("SELECT COUNT(*) FROM InvPar"), QStringList{"0"});
        QCOMPARE(f.rows("SELECT * FROM AccDet ORDER BY NBR"), ledger);
        QCOMPARE(f.rows("SELECT * FROM stock ORDER BY ItemCode"), items);
        QCOMPARE(f.balanceOf(12), 500.0);
    }

    // The amount received typed after the save: beyond the limit it is refused and nothing is
    // posted; the customer's balance keeps its paisa. An amount that fits is posted.
    void receivedAmountBeyondTheLimitIsRefused_data()
    {
        QTest::addColumn<QString>("received");
        QTest::newRow("23 nines") << QString(23, '9');
        QTest::newRow("13 digits") << "1000000000000";
    }
    void receivedAmountBeyondTheLimitIsRefused()
    {
        QFETCH(QString, received);
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuPerm";
        f.db().exec("UPDATE AccDet SET credit = 453337.21, CurrAmt = 0 WHERE AccNo = 12");
        f.db().exec("UPDATE customer SET BALANCE = 453337.21 WHERE AccNo = 12");
        f.openWindow();
        f.typeSaleOfA1();
        f.saveTakingTheAmountNow();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text11"));
        const QStringList ledger = f.rows("SELECT * FROM AccDet ORDER BY NBR");
        const double balance = f.balanceOf(12);
        f.boxes.expect("Amount ?", "OK", beyond("The amount received"));
        keys::typeEnter(received);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text11"));
        QCOMPARE(f.rows("SELECT * FROM AccDet ORDER BY NBR"), ledger);
        QCOMPARE(f.balanceOf(12), balance);

        keys::typeEnter("20");
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows("SELECT Rec FROM InvPar WHERE InvNo = 1"), QStringList{"20"});
        QCOMPARE(QString::number(f.balanceOf(12), 'f', 2), QString("453350.21"));
    }

    // The stores refuse what no window should hand them: a sale or a return whose price, line
    // amount or total passes the limit, and an amount received beyond it. Nothing is written.
    void storesRefuseAmountsBeyondTheLimit_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("total");
        QTest::newRow("invoice, price") << "invoice" << 1e13 << 10.0;
        QTest::newRow("invoice, total") << "invoice" << 10.0 << 1e12;
        QTest::newRow("return, price") << "return" << 1e23 << 10.0;
        QTest::newRow("return, total") << "return" << 10.0 << -1e12;
        QTest::newRow("amount received") << "received" << 10.0 << 1e23;
    }
    void storesRefuseAmountsBeyondTheLimit()
    {
        QFETCH(QString, document);
        QFETCH(double, price);
        QFETCH(double, total);
        InvoiceWindowRoad f;
        SaleLine line;
        line.code = "A1";
        line.name = "PANADOL";
        line.qty = 1;
        line.price = price;
        line.net = price;
        const auto books = [&f] {
            return f.rows("SELECT * FROM InvPar") + f.rows("SELECT * FROM Invoice") +
                   f.rows("SELECT * FROM AccDet ORDER BY NBR") +
                   f.rows("SELECT AccNo, BALANCE FROM customer ORDER BY AccNo");
        };
        const QStringList before = books();
        if (document == "invoice") {
            SaleInvoice invoice;
            invoice.accNo = 12;
            invoice.total = total;
            invoice.lines = {line};
            QVERIFY_THROWS_EXCEPTION(AmountLimitError, saveSaleInvoice(f.db(), invoice));
        } else if (document == "return") {
            SaleReturn ret;
            ret.accNo = 12;
            ret.amount = total;
            ret.lines = {line};
            QVERIFY_THROWS_EXCEPTION(AmountLimitError, saveSaleReturn(f.db(), ret));
        } else {
            QVERIFY_THROWS_EXCEPTION(AmountLimitError,
                                     postReceivedAmount(f.db(), 1, 12, 12, 33.0, total));
        }
        QCOMPARE(books(), before);
    }

    // A return brings its units back to stock: one that would take the item's stock past the
    // quantity limit is refused, and nothing is stored.
    void returnBeyondTheStockLimitIsRefused()
    {
        InvoiceWindowRoad f;
        f.db().exec("UPDATE stock SET Stock = 2147483640, Bonus = 0 WHERE ItemCode = 'A1'");
        SaleLine line;
        line.code = "A1";
        line.name = "PANADOL";
        line.qty = 5;
        line.bonus = 3;
        line.price = 10;
        line.net = 50;
        SaleReturn ret;
        ret.accNo = 12;
        ret.amount = 50;
        ret.lines = {line};
        const QStringList before = f.rows("SELECT * FROM Invoice") + f.rows("SELECT * FROM stock");
        try {
            saveSaleReturn(f.db(), ret);
            QFAIL("the return was stored");
        } catch (const ValueError& refused) {
            QCOMPARE(QString::fromStdString(refused.what()),
                     QString("The stock of item A1 would be more than 2147483647 units."));
        }
        QCOMPARE(f.rows("SELECT * FROM Invoice") + f.rows("SELECT * FROM stock"), before);
    }
};

VZ_TEST(InvoiceMoneyLimitsTest)
#include "tst_invoice_money_limits.moc"
