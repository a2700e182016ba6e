// The short purchase window's line and save as a clerk meets them with figures beyond what money
// and quantities are kept in: each refused by name and limit, nothing stored.

#include "PurchaseWindowRoad.h"
#include "support/TestMain.h"

#include <QLineEdit>

using namespace vz;
using namespace vz::purchase;
using vz::test::PurchaseWindowRoad;
using vz::test::queryRows;
namespace keys = vz::test::keys;

namespace {

const QString kLimit = "999,999,999,999.99";

// Supplier 12, then A1 at `cost`, `qty` bought and none free, sold at `price`: Enter in the sale
// price cell commits the line.
void typeShortLine(const QString& cost, const QString& qty, const QString& price)
{
    keys::typeEnter("A1");
    keys::press(Qt::Key_Left); // back to the cost cell
    QVERIFY(keys::focusName().startsWith("Txt3("));
    keys::typeEnter(cost);
    keys::typeEnter(qty);
    keys::typeEnter("0");
    keys::typeEnter(price);
}

void openShortWindow(PurchaseWindowRoad& f)
{
    f.openWindow(Variant::Short);
    QTRY_COMPARE(keys::focusName(), QString("Text1"));
    keys::typeEnter("12");
    QCOMPARE(keys::focusName(), QString("Txt1(0)"));
}

} // namespace

class CardLimitsRoadTest : public QObject {
    Q_OBJECT
private slots:
    // A cost or sale price beyond the limit of money, a line whose amount passes it, and a
    // quantity that takes the item's stock past the quantity limit: the line is refused in the
    // cell that holds the figure, and nothing reaches the card.
    void lineBeyondTheLimitsIsRefused_data()
    {
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        const QString beyond = " can not be more than " + kLimit + ".";
        QTest::newRow("cost of 13 digits") << "1000000000000"
                                           << "1"
                                           << "1000000000001"
                                           << "Amount ?"
                                           << "Cost P" + beyond << "Txt3(0)";
        QTest::newRow("sale price of 13 digits") << "80"
                                                 << "1"
                                                 << "1000000000000"
                                                 << "Amount ?"
                                                 << "Sale. Price" + beyond << "Txt8(0)";
        QTest::newRow("sale price of 23 nines") << "80"
                                                << "1" << QString(23, '9') << "Amount ?"
                                                << "Sale. Price" + beyond << "Txt8(0)";
        QTest::newRow("line of 2.1e20") << "99999999999"
                                        << "2147483000"
                                        << "100000000000"
                                        << "Amount ?"
                                        << "The line's amount" + beyond << "Txt4(0)";
        QTest::newRow("stock beyond the quantity limit")
            << "1"
            << "2147483640"
            << "2"
            << "Quantity ?"
            << "The stock of item A1 would be more than 2147483647 units."
            << "Txt4(0)";
    }
    void lineBeyondTheLimitsIsRefused()
    {
        QFETCH(QString, cost);
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, cell);
        PurchaseWindowRoad f;
        openShortWindow(f);
        const QStringList cards = queryRows(f.db(), "SELECT * FROM stcard");
        f.boxes.expect(title, "OK", text);
        typeShortLine(cost, qty, price);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), cell);
        QCOMPARE(f.window->entry().state().LineCount, 0);
        QCOMPARE(queryRows(f.db(), "SELECT * FROM stcard"), cards);
        QCOMPARE(queryRows(f.db(), "SELECT Stock FROM stock WHERE ItemCode = 'A1'"),
                 QStringList{"20"});
    }

    // The detailed window's cells take a figure whole however long it is: the TP and quantity
    // typed and the line's total it reckons are shown and worked as they are, and a TP beyond
    // the limit of money is refused by name and limit instead of being cut to the cell's length.
    void detailedCellsTakeTheirFiguresWhole_data()
    {
        QTest::addColumn<QString>("tp");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("total"); // empty: the TP is refused
        QTest::newRow("TP with paisa") << "12500.75"
                                       << "360"
                                       << "4500270.00";
        QTest::newRow("total of ten figures") << "1197529.99"
                                              << "1"
                                              << "1197529.99";
        QTest::newRow("quantity of ten figures") << "1"
                                                 << "2147478338"
                                                 << "2147478338.00";
        QTest::newRow("TP of 13 digits") << "1000000000000"
                                         << "1" << QString();
    }
    void detailedCellsTakeTheirFiguresWhole()
    {
        QFETCH(QString, tp);
        QFETCH(QString, qty);
        QFETCH(QString, total);
        PurchaseWindowRoad f;
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        keys::typeEnter("A1");
        keys::typeEnter("B7");
        keys::enter(); // retail
        keys::enter(); // company discount
        QCOMPARE(keys::focusName(), QString("Txt3(0)"));
        qobject_cast<QLineEdit*>(keys::focused())->selectAll();
        keys::type(tp);
        QCOMPARE(f.shown("Txt3(0)"), tp);
        keys::enter();
        keys::typeEnter(qty);
        QCOMPARE(f.shown("Txt4(0)"), qty);
        keys::typeEnter("0"); // bonus
        keys::typeEnter("0"); // tax
        if (total.isEmpty())
            f.boxes.expect("Amount ?", "OK", "TP can not be more than " + kLimit + ".");
        keys::typeEnter("0");        // discount
        keys::typeEnter("99999999"); // the sale price: the commit
        VZ_VERIFY_BOXES(f.boxes);
        if (total.isEmpty()) {
            QCOMPARE(keys::focusName(), QString("Txt3(0)"));
            QCOMPARE(f.window->entry().state().LineCount, 0);
            return;
        }
        QCOMPARE(f.window->entry().state().LineCount, 1);
        QCOMPARE(f.shown("Txt6(0)"), total);
        f.pressSave();
        VZ_VERIFY_BOXES(f.boxes);
        const auto stored = [&f](const char* sql) {
            return QString::number(f.db().scalar(sql).toDouble(), 'f', 2);
        };
        QCOMPARE(stored("SELECT TP FROM stcard WHERE ItemCode = 'A1' AND nbr <> 40"),
                 QString::number(tp.toDouble(), 'f', 2));
        QCOMPARE(stored("SELECT Stock FROM stcard WHERE ItemCode = 'A1' AND nbr <> 40"),
                 QString::number(qty.toDouble(), 'f', 2));
    }

    // Figures at the limit are kept to the paisa, in the card line and the item master.
    void figuresAtTheLimitAreKeptToThePaisa()
    {
        PurchaseWindowRoad f;
        openShortWindow(f);
        typeShortLine("999999999998.99", "1", "999999999999.99");
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.window->entry().state().LineCount, 1);
        QCOMPARE(f.shown("Label6"), QString("999999999998.99"));
        f.pressSave("Credit?", "No");
        VZ_VERIFY_BOXES(f.boxes);
        const auto stored = [&f](const char* sql) {
            return QString::number(f.db().scalar(sql).toDouble(), 'f', 2);
        };
        QCOMPARE(stored("SELECT TP FROM stcard WHERE ItemCode = 'A1' AND nbr <> 40"),
                 QString("999999999999.99"));
        QCOMPARE(stored("SELECT STP FROM stock WHERE ItemCode = 'A1'"), QString("999999999999.99"));
    }

    // Two lines within the limit whose total passes it: the save is refused with the limit
    // named, and nothing of the card is stored.
    void cardTotalBeyondTheLimitIsRefusedAtTheSave()
    {
        PurchaseWindowRoad f;
        openShortWindow(f);
        typeShortLine("600000000000", "1", "600000000001");
        typeShortLine("600000000000", "1", "600000000001");
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.window->entry().state().LineCount, 2);
        const QStringList cards = queryRows(f.db(), "SELECT * FROM stcard");
        const QStringList items = queryRows(f.db(), "SELECT * FROM stock ORDER BY ItemCode");
        const QStringList ledger = queryRows(f.db(), "SELECT * FROM PartyDet ORDER BY AccNo, SNO");
        f.pressSave("Error Information", "OK");
        VZ_VERIFY_BOXES(f.boxes);
        QVERIFY2(f.boxes.transcript().last().text.startsWith(
                     "The card's total can not be more than " + kLimit + "."),
                 qPrintable(f.boxes.transcript().last().text));
        QCOMPARE(queryRows(f.db(), "SELECT * FROM stcard"), cards);
        QCOMPARE(queryRows(f.db(), "SELECT * FROM stock ORDER BY ItemCode"), items);
        QCOMPARE(queryRows(f.db(), "SELECT * FROM PartyDet ORDER BY AccNo, SNO"), ledger);
    }

    // The detailed window's payment box after the save: an amount paid beyond the limit is
    // refused by name and limit and nothing is posted; one that fits is.
    void paymentBeyondTheLimitIsRefused()
    {
        PurchaseWindowRoad f;
        f.saveDetailedCardOf12ForPayment();
        QCOMPARE(keys::focusName(), QString("Text2"));
        const auto books = [&f] {
            return queryRows(f.db(), "SELECT * FROM CashPaid") +
                   queryRows(f.db(), "SELECT * FROM PartyDet ORDER BY AccNo, SNO") +
                   queryRows(f.db(), "SELECT AccNo, AMT FROM Topay ORDER BY AccNo");
        };
        const QStringList before = books();
        f.boxes.expect("Amount ?", "OK", "The amount paid can not be more than " + kLimit + ".");
        keys::typeEnter(QString(23, '9'));
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text2"));
        QCOMPARE(books(), before);

        keys::typeEnter("500");
        VZ_VERIFY_BOXES(f.boxes);
        QVERIFY(books() != before);
    }
};

VZ_TEST(CardLimitsRoadTest)
#include "tst_card_limits_road.moc"
