// The totals under the sale and purchase registers' lists add the rows as the list shows them:
// items whose discounts come to 0.5025 each are listed at 0.50, and three of them add 1.50 to
// "Total Disc:", not the 1.51 of their unrounded sum.

#include "RegisterFixture.h"

#include "report/Formatter.h"
#include "support/TestMain.h"

using namespace vz;
using namespace vz::test;

namespace {

// Three items each sold and bought once at 10.05 less 5 %, on 13 March.
void addPaisaDiscounts(Database& db)
{
    addInvoiceHeader(db, 110, 12, "Customer 12", QDate(2026, 3, 13), {{"SID", 1}});
    int nbr = 0;
    for (const char* code : {"C1", "C2", "C3"}) {
        addInvoiceLine(db, 110, ++nbr, code, QStringLiteral("Item %1").arg(code),
                       {{"Qty", 1},
                        {"Bonus", 0},
                        {"Ret", 0},
                        {"BonRet", 0},
                        {"Tradeprice", 10.05},
                        {"Disc", 5.0},
                        {"Net", 9.55},
                        {"profit", 1.55},
                        {"Cmp", 6},
                        {"Batch", "C"}});
        insertRow(db, "stcard",
                  {{"nbr", 9},
                   {"SNO", nbr},
                   {"dat", QDate(2026, 3, 13)},
                   {"Party", 7},
                   {"ItemCode", code},
                   {"ItemName", QStringLiteral("Item %1").arg(code)},
                   {"TP", 10.05},
                   {"Per", 9.55},
                   {"Stock", 1},
                   {"Bonus", 0},
                   {"Disc", 5.0},
                   {"Total", 9.55},
                   {"Cmp", 6}});
    }
}

// The sum of the column headed `heading` as the grid shows its rows.
double columnShown(const QueryGrid& grid, const QString& heading)
{
    const int column = registerHeader(grid).split(QLatin1Char('|')).indexOf(heading) + 1;
    double sum = 0;
    for (int row = 0; row < grid.rows().totalRows(); ++row)
        sum += grid.text(row, column).toDouble();
    return sum;
}

// "Show List" in the register's chosen list, then each total beside the sum of its column.
template <typename Register>
void compareTotals(const QString& untick, const QString& secondColumn, const QString& second)
{
    RegisterLogic<Register> f;
    addPaisaDiscounts(f.env.db());
    f.start();
    f.reg->clicked("Option2"); // "Grouped"
    if (!untick.isEmpty())
        f.tick(untick);
    f.shownList();
    const QueryGrid& grid = f.reg->grid();
    QCOMPARE(f.screen().text("Label2"), Formatter::money(columnShown(grid, "NetAmt")));
    QCOMPARE(f.screen().text("Label7"), Formatter::money(columnShown(grid, secondColumn)));
    QCOMPARE(f.screen().text("Label7"), second);
    VZ_VERIFY_PROMPT(f.env);
}

} // namespace

class RegisterTotalsTest : public QObject {
    Q_OBJECT
private slots:
    void totalsAddTheListedRows_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<QString>("untick"); // "With Profit" for the sales' discount
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("second");
        // The fixture's sales add 9.60 of discount and 230.40 of profit, its cards 23.00 of
        // discount (19.00 and 4.00).
        QTest::newRow("sales, grouped with discount") << true << "Check8"
                                                      << "Disc"
                                                      << "11.10";
        QTest::newRow("sales, grouped with profit") << true << QString() << "Profit1"
                                                    << "235.05";
        QTest::newRow("purchases, grouped") << false << QString() << "DVal"
                                            << "24.50";
    }
    void totalsAddTheListedRows()
    {
        QFETCH(bool, sales);
        QFETCH(QString, untick);
        QFETCH(QString, column);
        QFETCH(QString, second);
        if (sales)
            compareTotals<distribution::SaleRegister>(untick, column, second);
        else
            compareTotals<distribution::PurchaseRegister>(untick, column, second);
    }
};

VZ_TEST(RegisterTotalsTest)
#include "tst_register_totals.moc"
