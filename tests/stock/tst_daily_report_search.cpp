/*
 * Checks what stock::searchDailySale works out from invoice rows put straight into a test
 * database. The search hands back the totals as numbers, a status line that may be absent, and SQL
 * with parameters for two grids, which a test loads into a QueryRowsModel itself before it
 * compares rows. Qt Test calls a function ending in _data first and then the function of the same
 * name once per row. Each test builds its own TestEnv and fills it before it searches, so a new
 * test has to add the rows it needs.
 */
#include "DailyReportFixture.h"

#include "report/Formatter.h"
#include "stock/DailySaleSearch.h"
#include "support/TestMain.h"

#include <QTest>

// Lets LineFigures travel in a QVariant as a data column of the tests below. The macro has to
// stand outside any namespace, which is why the type is written with its full name ahead of the
// using directives.
Q_DECLARE_METATYPE(vz::test::LineFigures)

using namespace vz;
using namespace vz::test;
using stock::DailySaleMode;

namespace {

// Totals are compared as money text, so a binary remainder in a double fails no test while a
// difference of one cent does. The order here and the order in the expected strings have to change
// together.
QString figures(const stock::SaleTotals& t)
{
    return QStringList{Formatter::money(t.grossSale),  Formatter::money(t.grossProfit),
                       Formatter::money(t.returnSale), Formatter::money(t.returnProfit),
                       Formatter::money(t.netSale()),  Formatter::money(t.netProfit())}
        .join(QLatin1Char(' '));
}

} // namespace

class DailyReportSearchTest : public QObject {
    Q_OBJECT
private slots:
    // Gross sale, gross profit, return sale, return profit, net sale, net profit of one line, as
    // the invoice search adds it up.
    void lineAddsToTotals_data()
    {
        QTest::addColumn<int>("invNo");
        QTest::addColumn<LineFigures>("sold");
        QTest::addColumn<QString>("expected");
        // A unit sells at 100 less 10 plus 5, which is 95, so 10 units make 950. The profit leaves
        // the 5 out but bears the free unit's cost: 10 x 90 less 11 x 80 is 20.
        QTest::newRow("sold with a free unit")
            << 1 << LineFigures{10, 1, 0, 0, 100, 10, 5, 80, 950, 20}
            << "950.00 20.00 0.00 0.00 950.00 20.00";
        // The viewer kept the 6 units' amount and took the 4 units' share (8) off the profit.
        QTest::newRow("4 and the free unit returned against it")
            << 1 << LineFigures{10, 1, 4, 1, 100, 10, 5, 80, 570, 12}
            << "950.00 20.00 380.00 8.00 570.00 12.00";
        // 4 units at a stored profit of 24.24, 2 returned: the line keeps 12.12; worked out
        // again, 2 x (96.90 - 90.84375) would be 12.11.
        QTest::newRow("a return's profit is the stored share, to the paisa")
            << 1 << LineFigures{4, 0, 2, 0, 96.9, 0, 0, 90.84375, 193.8, 12.12}
            << "387.60 24.24 193.80 12.12 193.80 12.12";
        // The stored amount, not the unrounded 3 x 11.42684.
        QTest::newRow("the stored amount, to the paisa")
            << 1 << LineFigures{3, 0, 0, 0, 12.34, 7.4, 0, 10, 34.28, 4.28}
            << "34.28 4.28 0.00 0.00 34.28 4.28";
        // The 2 units at 95 are stored as 190, and with nothing sold the net is 0 less 190. A
        // negative invoice number therefore puts the line's figures wholly on the return side.
        QTest::newRow("a return invoice's line counts by its stored figures")
            << -1 << LineFigures{0, 0, 2, 0, 100, 10, 5, 80, 190, 20}
            << "0.00 0.00 190.00 20.00 -190.00 -20.00";
        // With 3 sold and 5 returned the return side stays at zero and the gross is simply the
        // stored 300 and 60, so a line like this cannot push the gross above what is stored.
        QTest::newRow("more returned than sold adds no return")
            << 1 << LineFigures{3, 0, 5, 0, 100, 0, 0, 80, 300, 60}
            << "300.00 60.00 0.00 0.00 300.00 60.00";
        QTest::newRow("nothing sold nor returned")
            << 1 << LineFigures{0, 0, 0, 0, 100, 10, 5, 80, 0, 0}
            << "0.00 0.00 0.00 0.00 0.00 0.00";
        // The stored amount and profit are both 0 here, so there is nothing left to take a share
        // of. The expected gross comes from price and cost instead: 10 x 100 is 1000 and 10 x (100
        // - 80) is 200, and the return cancels both.
        QTest::newRow("a whole-invoice return zeroes the stored figures only")
            << 1 << LineFigures{10, 0, 10, 0, 100, 0, 0, 80, 0, 0}
            << "1000.00 200.00 1000.00 200.00 0.00 0.00";
    }
    // The invoice holds just this one line, so the totals of the whole search are the line's own
    // contribution.
    void lineAddsToTotals()
    {
        QFETCH(int, invNo);
        QFETCH(LineFigures, sold);
        QFETCH(QString, expected);
        TestEnv env;
        addSaleLine(env.db(), invNo, 1, "101", "Panadol 500", sold);
        const stock::DailySaleResult found = stock::searchDailySale(
            env.db(), {DailySaleMode::InvoiceView, QString::number(invNo), {}});
        QCOMPARE(figures(found.totals), expected);
    }

    // A month of a busy shop: the cents of totals far above 100,000 stay exact.
    void totalsKeepTheCentsOfLargeSums()
    {
        TestEnv env;
        env.db().exec("INSERT INTO Invoice (InvNo, nbr, Qty, Tradeprice, Stax, Per, Net, profit) "
                      "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < "
                      "20000) SELECT 1, k, 1, 12.34, 0.01, 10, 12.35, 2.34 FROM n");
        const stock::DailySaleResult found =
            stock::searchDailySale(env.db(), {DailySaleMode::InvoiceView, "1", {}});
        QCOMPARE(Formatter::money(found.totals.grossSale), QStringLiteral("247000.00"));
        QCOMPARE(Formatter::money(found.totals.grossProfit), QStringLiteral("46800.00"));
    }

    // Each mode over the same invoices: the status line (empty: unchanged), the totals and both
    // grids.
    void searchFindsTheModesLines_data()
    {
        // The number is cast straight to DailySaleMode in the test, so these rows depend on the
        // enum's values as well as on the search.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QStringList>("sales");
        QTest::addColumn<QStringList>("returns");
        const QString returnRow = "Ali Traders|-1|20.00|190.00";
        const QString returnedRow = "Ali Traders|1|8.00|380.00";
        // Gross sale is 950 + 600 and the returns are 380 + 190. The sales grid shows what is left
        // of invoice 1 (6 units, 570) and the returns grid the 4 units taken back, while invoice
        // -1 appears among the returns alone.
        QTest::newRow("item, return invoice not among the sales")
            << 1 << "101"
            << "Item code : 101    Item Name : Panadol 500"
            << "1550.00 140.00 570.00 28.00 980.00 112.00"
            << QStringList{"1|Ali Traders|12 - March - 2024|100.00|6|10.00|1|570.00",
                           "2|" + longCustomerName() + "|13 - March - 2024|100.00|6|0.00|0|600.00"}
            << QStringList{"-1|Ali Traders|12 - March - 2024|100.00|2|10.00|0|190.00",
                           "1|Ali Traders|12 - March - 2024|100.00|4|10.00|1|380.00"};
        // The leading number decides the rows found, so they equal those of "101", but the status
        // line repeats the text just as it was typed.
        QTest::newRow("item by the number a text begins with")
            << 1 << "00101 pcs"
            << "Item code : 00101 pcs    Item Name : Panadol 500"
            << "1550.00 140.00 570.00 28.00 980.00 112.00"
            << QStringList{"1|Ali Traders|12 - March - 2024|100.00|6|10.00|1|570.00",
                           "2|" + longCustomerName() + "|13 - March - 2024|100.00|6|0.00|0|600.00"}
            << QStringList{"-1|Ali Traders|12 - March - 2024|100.00|2|10.00|0|190.00",
                           "1|Ali Traders|12 - March - 2024|100.00|4|10.00|1|380.00"};
        // No line found leaves the status unchanged. An unknown customer below differs: there the
        // status is written and says so.
        QTest::newRow("item without lines")
            << 1 << "999" << QString() << "0.00 0.00 0.00 0.00 0.00 0.00" << QStringList()
            << QStringList();
        // Invoice 1 counts as a whole 1221.00 here, while its lines add up to 1220.56 in the
        // invoice row further down. The gross sale is 1221 + 100 = 1321, with the February invoice
        // included.
        QTest::newRow("customer, every date and sign")
            << 2 << "5"
            << "Ac/No : 5   Customer Name : Ali Traders  (Main Road Lahore)"
            << "1321.00 110.56 570.00 28.00 751.00 82.56"
            << QStringList{"12 - 03 - 2024|1|90.56|82.56|1221.00",
                           "20 - 02 - 2024|3|20.00|20.00|100.00"}
            << QStringList{"12 - 03 - 2024|-1|20.00|190.00", "12 - 03 - 2024|1|8.00|380.00"};
        QTest::newRow("customer not found")
            << 2 << "99"
            << "Ac/No : 99   Customer Name : ( NOT Found )"
            << "0.00 0.00 0.00 0.00 0.00 0.00" << QStringList() << QStringList();
        // The text must not be cut down to account 5, which exists and would bring up another
        // customer's sales.
        QTest::newRow("customer number with a fraction finds none")
            << 2 << "5.5"
            << "Ac/No : 5.5   Customer Name : ( NOT Found )"
            << "0.00 0.00 0.00 0.00 0.00 0.00" << QStringList() << QStringList();
        QTest::newRow("day") << 3 << "12 - March - 2024"
                             << "Date : 12 - March - 2024"
                             << "1221.00 90.56 570.00 28.00 651.00 62.56"
                             << QStringList{"Ali Traders|1|90.56|82.56|1221.00"}
                             << QStringList{returnRow, returnedRow};
        QTest::newRow("day without invoices")
            << 4 << "01 - January - 2024"
            << "Date : 01 - January - 2024 : (Records NOT Found )"
            << "0.00 0.00 0.00 0.00 0.00 0.00" << QStringList() << QStringList();
        // The value is empty because this mode takes its month from the date handed to the search,
        // which the test sets to 31 March. Invoice 3 of February stays out: 1221 + 600 = 1821.
        QTest::newRow("month") << 5 << QString() << QString()
                               << "1821.00 210.56 570.00 28.00 1251.00 182.56"
                               << QStringList{"12-March-2024|Ali Traders|1|90.56|82.56|1221.00",
                                              "13-March-2024|" + longCustomerName() +
                                                  "|2|120.00|120.00|600.00"}
                               << QStringList{"12-March-2024|Ali Traders|-1|20.00|190.00",
                                              "12-March-2024|Ali Traders|1|8.00|380.00"};
        // The total of the sales grid is expected as 570 and not 570.00, unlike the money in the
        // returns grid, so this mode's formats differ between the two grids.
        QTest::newRow("invoice") << 6 << "1" << QString()
                                 << "1220.56 90.56 380.00 8.00 840.56 82.56"
                                 << QStringList{"101|Panadol 500|100.00|6|10.00|1|570",
                                                "102|Brufen 400|55.50|5|2.50|0|270.56"}
                                 << QStringList{"101|Panadol 500|100.00|4|10.00|1|380.00"};
        QTest::newRow("invoice number that is no number")
            << 6 << "abc" << QString() << "0.00 0.00 0.00 0.00 0.00 0.00" << QStringList()
            << QStringList();
    }
    void searchFindsTheModesLines()
    {
        QFETCH(int, mode);
        QFETCH(QString, value);
        QFETCH(QString, status);
        QFETCH(QString, totals);
        QFETCH(QStringList, sales);
        QFETCH(QStringList, returns);
        TestEnv env;
        Database& db = env.db();
        addReportInvoices(db);

        // The same date goes to every mode, and the rows that are not for a month find their lines
        // by the value alone.
        const stock::DailySaleResult found =
            stock::searchDailySale(db, {DailySaleMode(mode), value, QDate(2024, 3, 31)});
        // An absent status is compared as an empty string, which is how the data rows write
        // "unchanged".
        QCOMPARE(found.status.value_or(QString()), status);
        QCOMPARE(figures(found.totals), totals);
        // One model serves both queries. The formats belong to a mode and a grid, so they are set
        // again before the second load.
        QueryRowsModel grid;
        grid.setFormats(stock::salesGridShape(DailySaleMode(mode)).formats);
        grid.load(db, found.sales.sql, found.sales.params);
        QCOMPARE(gridLines(grid), sales);
        grid.setFormats(stock::returnsGridShape(DailySaleMode(mode)).formats);
        grid.load(db, found.returns.sql, found.returns.params);
        QCOMPARE(gridLines(grid), returns);
    }

    // The grids' headings are the columns' names as written, on either database.
    void gridHeadingsAreTheColumnNames()
    {
        TestEnv env;
        Database& db = env.db();
        addReportInvoices(db);
        const stock::DailySaleResult item =
            stock::searchDailySale(db, {DailySaleMode::ItemSale, "101", {}});
        QueryRowsModel grid;
        // No formats are set because only the headings are compared. They come from the query's
        // own column names, so their capitals, spaces and the colon in "Date:" must survive the
        // database.
        grid.load(db, item.sales.sql, item.sales.params);
        QCOMPARE(gridHeaders(grid), QStringList({"invno", "Name", "Dated", "Trade Price",
                                                 "Quantity", "Discount", "Bonus", "Total"}));
        const stock::DailySaleResult month =
            stock::searchDailySale(db, {DailySaleMode::Month, {}, reportToday()});
        grid.load(db, month.returns.sql, month.returns.params);
        QCOMPARE(gridHeaders(grid),
                 QStringList({"Date:", "Name", "Inv No", "Return Prof", "Total"}));
    }
};

// The class carries Q_OBJECT but is defined in a source file, so the moc output has to be included
// here, after the class is complete.
VZ_TEST(DailyReportSearchTest)
#include "tst_daily_report_search.moc"
