#include "SaleReportRows.h"
#include "support/SavedReturn.h"
#include "support/TestMain.h"
#include "support/WindowCheck.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTest>

using namespace vz;
using namespace vz::test::salereports;
namespace keys = vz::test::keys;

namespace {

// Chooses a list's item by arrow keys, as the list takes no typing.
void chooseByKeys(QWidget* list, int downs)
{
    list->setFocus();
    for (int i = 0; i < downs; ++i)
        keys::press(Qt::Key_Down);
}

// Presses a button from the keyboard.
void pressByKeys(QWidget* button)
{
    button->setFocus();
    keys::press(Qt::Key_Space);
    keys::settle();
}

void setPeriod(distribution::Dist& dist, const QDate& from, const QDate& to)
{
    qobject_cast<QDateEdit*>(dist.control("DTps"))->setDate(from);
    qobject_cast<QDateEdit*>(dist.control("DTPE"))->setDate(to);
}

} // namespace

// The period stock sale of a company and the two supplier reports of the distribution panel.
class StockSaleReportsTest : public QObject {
    Q_OBJECT
private slots:
    // The period includes its last day; a day alone lists that day's sales.
    void stockSaleListsThePeriodThroughItsLastDay_data()
    {
        QTest::addColumn<int>("fromBack"); // days before the pinned day
        QTest::addColumn<int>("toBack");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("total");
        QTest::newRow("two days")
            << 2 << 1
            << QStringList{"Panadol | G1 | 15 | 1 | 3 | 125.00 | 100 | 5 | 5.00",
                           "Brufen | G2 | 0 | 3 | 0 | 0.00 | 0 | 0 | 0.00"}
            << "125.00";
        QTest::newRow("one day with a return")
            << 1 << 1
            << QStringList{"Panadol | G1 | 5 | 0 | 3 | 30.00 | 100 | 5 | 0.00",
                           "Brufen | G2 | 0 | 3 | 0 | 0.00 | 0 | 0 | 0.00"}
            << "30.00";
        QTest::newRow("the pinned day")
            << 0 << 0 << QStringList{"Panadol | G1 | 1 | 0 | 0 | 10.00 | 100 | 5 | 0.00"}
            << "10.00";
        QTest::newRow("a day without sales") << 3 << 3 << QStringList{} << "0.00";
    }
    void stockSaleListsThePeriodThroughItsLastDay()
    {
        QFETCH(int, fromBack);
        QFETCH(int, toBack);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        SaleReportDesk desk("SalStk");
        desk.screen().setText("Combo3", "12      Getz Pharma");
        desk.screen().setText("DTps", day(desk.env, fromBack).toString(Qt::ISODate));
        desk.screen().setText("DTPE", day(desk.env, toBack).toString(Qt::ISODate));
        desk.press("Command10");
        QCOMPARE(desk.presenter.shown.size(), size_t(1));
        const RenderedReport& r = desk.presenter.last();
        QCOMPARE(r.bandLines("Section1"), lines);
        QCOMPARE(r.texts("fnNet"), QStringList{total});
        VZ_VERIFY_PROMPT(desk.env);
    }

    // A return saved by the return store counts against the sales: 10 sold and 4 brought back
    // at 1,810.82 are 6 sold for 10,864.92, as the sale register says.
    void stockSaleCountsASavedReturnAgainstTheSales()
    {
        SaleReportDesk desk("SalStk");
        Database& db = desk.env.db();
        test::addItem(db, "G3", "Calpol", 12, 0, 0, {{"Tradeprice", 1810.82}});
        test::addInvoiceHeader(db, 4, 4, "Al-Shifa Medicos", day(desk.env), {{"Terr", 1}});
        addLine(db, 4, 1, "G3", "Calpol", 12,
                {{"Qty", 10}, {"Tradeprice", 1810.82}, {"Net", 18108.2}});
        test::saveSaleReturn(desk.env, day(desk.env), 4, "Al-Shifa Medicos",
                             {"G3", "Calpol", 4, 1810.82});
        desk.screen().setText("Combo3", "12      Getz Pharma");
        desk.screen().setText("DTps", day(desk.env).toString(Qt::ISODate));
        desk.screen().setText("DTPE", day(desk.env).toString(Qt::ISODate));
        desk.press("Command10");
        QCOMPARE(desk.presenter.shown.size(), size_t(1));
        const RenderedReport& r = desk.presenter.last();
        QCOMPARE(r.texts("Text2"), (QStringList{"G1", "G3"}));
        QCOMPARE(r.texts("Text6"), (QStringList{"10.00", "10864.92"}));
        QCOMPARE(r.texts("fnNet"), QStringList{"10874.92"});
        VZ_VERIFY_PROMPT(desk.env);
    }

    // From the menu item by keys: the company by the arrow keys, the button by the space bar;
    // the report shows in the main window with its title and business header.
    void stockSaleFromTheMenuShowsTheChosenCompany()
    {
        SaleReportMain f;
        distribution::Dist* dist = f.run("SalStk");
        QVERIFY(dist);
        QCOMPARE(test::checkWindow(dist, test::visiblePart(dist)), QStringList());
        chooseByKeys(dist->control("Combo3"), 2);
        QCOMPARE(test::shownText(dist->control("Combo3")), QString("12      Getz Pharma"));
        setPeriod(*dist, day(f.env, 2), day(f.env, 2));
        pressByKeys(dist->control("Command10"));
        const RenderedReport* r = f.shownReport();
        QVERIFY(r);
        QCOMPARE(r->texts("Label1"), QStringList{"STOCK SALE REPORT"});
        QCOMPARE(r->texts("Lbcomp"), QStringList{f.env.session().globals.businessName});
        QCOMPARE(r->bandLines("Section1"),
                 QStringList{"Panadol | G1 | 10 | 1 | 0 | 95.00 | 100 | 5 | 5.00"});
        QCOMPARE(r->texts("fnNet"), QStringList{"95.00"});
        VZ_VERIFY_PROMPT(f.env);
    }

    // "Supplier Stock Position": every item of the supplier, out of stock too, valued at trade
    // price, with the total in the footer.
    void supplierStockPositionListsEveryItemOfTheSupplier()
    {
        SaleReportMain f;
        distribution::Dist* dist = f.run("mnuSupll");
        QVERIFY(dist);
        chooseByKeys(dist->control("Combo2"), 1);
        pressByKeys(dist->control("Command18"));
        const RenderedReport* r = f.shownReport();
        QVERIFY(r);
        QCOMPARE(r->name, QString("rptSupSt"));
        QCOMPARE(r->texts("Label1"), QStringList{"Supplier : 5      Ali Traders"});
        QCOMPARE(r->bandLines("Section1"), (QStringList{"G1 | Panadol | 10.00 | 105 | 1050.00",
                                                        "G2 | Brufen | 20.00 | 0 | 0.00"}));
        QCOMPARE(r->texts("Label6"), QStringList{"1050.00"});
        VZ_VERIFY_PROMPT(f.env);
    }

    // "Sale of a Party": the period's lines of the supplier's items, both ends included; bonus
    // goes out at the discounted trade price as sold quantities do, returns come off.
    void supplierSaleRecordListsThePeriodsLines()
    {
        SaleReportMain f;
        distribution::Dist* dist = f.run("mnuPartSal");
        QVERIFY(dist);
        QCOMPARE(test::checkWindow(dist, test::visiblePart(dist)), QStringList());
        chooseByKeys(dist->control("Combo2"), 1);
        setPeriod(*dist, day(f.env, 2), day(f.env, 1));
        pressByKeys(dist->control("Command18"));
        const RenderedReport* r = f.shownReport();
        QVERIFY(r);
        QCOMPARE(r->name, QString("rptSupSal"));
        const auto dmy = [&](int back) {
            return day(f.env, back).toString("dd-MM-yyyy");
        };
        QCOMPARE(r->texts("Label2"),
                 QStringList{QString("From : %1   To : %2").arg(dmy(2), dmy(1))});
        QCOMPARE(r->bandLines("Section1"),
                 (QStringList{dmy(2) + " | 1 | G1 | Panadol | 10.00 | 11 | 0 | 104.50",
                              dmy(1) + " | -1 | G1 | Panadol | 10.00 | 0 | 3 | -30.00",
                              dmy(1) + " | 2 | G1 | Panadol | 10.00 | 5 | 0 | 50.00",
                              dmy(1) + " | 2 | G2 | Brufen | 20.00 | 3 | 0 | 60.00"}));
        VZ_VERIFY_PROMPT(f.env);
    }

    // With no company or supplier to choose (empty lists) the buttons show nothing.
    void emptyListsShowNothing()
    {
        SaleReportDesk desk("SalStk");
        desk.screen().setText("Combo3", QString());
        desk.press("Command10");
        desk.screen().setText("Combo2", QString());
        desk.press("Command18");
        QVERIFY(desk.presenter.shown.empty());
        VZ_VERIFY_PROMPT(desk.env);
    }
};

VZ_TEST(StockSaleReportsTest)
#include "tst_stock_sale_reports.moc"
