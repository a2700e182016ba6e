#include "CustomerSaleFixture.h"
#include "support/SavedReturn.h"
#include "support/TestMain.h"
#include "support/WindowCheck.h"

#include <QLineEdit>
#include <QTest>

using namespace vz;
using namespace vz::distribution;
namespace keys = vz::test::keys;

namespace {

QString dmy(const QDate& day, const char* format)
{
    return QLocale::c().toString(day, QLatin1String(format));
}

} // namespace

// The panel's sales by company, customer, date, salesman and area, each run from its menu item
// by keys and read back from the report shown.
class CustomerSaleReportsTest : public QObject {
    Q_OBJECT
private slots:
    // Every customer who ever bought an item of the company, once, with his balance; a company
    // without a sale says so and shows nothing.
    void customersOfACompany_data()
    {
        QTest::addColumn<int>("downs"); // in the company list: General, Getz, Sami, Abbott
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("balance");
        // The balances as the start recounts them from the invoices.
        const QString city = "5 | City Pharmacy | Shop 1 | Lahore | 1360.00";
        const QString gulberg = "6 | Gulberg Store | Main Blvd | Lahore | 500.00";
        QTest::newRow("four-digit company") << 3 << QStringList{city, gulberg} << "1860.00";
        QTest::newRow("three-digit company") << 2 << QStringList{gulberg} << "500.00";
        QTest::newRow("no sale") << 1 << QStringList() << QString();
    }
    void customersOfACompany()
    {
        QFETCH(int, downs);
        QFETCH(QStringList, lines);
        QFETCH(QString, balance);
        test::CustomerSaleFixture f([](Database& db) {
            // Sami's only buyer is customer 6 from here on; customer 5 still buys Abbott's.
            db.exec("DELETE FROM Invoice WHERE ItemCode = 'S1' AND InvNo <> 12");
        });
        Dist* dist = f.run("custComp");
        f.choose(*dist, "Combo1", downs);
        if (lines.isEmpty())
            f.env.prompt.expectMessage("No Record", "No record Found.");
        f.press(*dist, "Command6");
        const std::vector<RenderedReport> shown = f.shownReports();
        if (lines.isEmpty()) {
            QVERIFY(shown.empty());
            QCOMPARE(f.env.prompt.transcript().value(0).icon, PromptIcon::Critical);
            return;
        }
        QCOMPARE(shown.size(), size_t(1));
        const RenderedReport& report = shown.front();
        QCOMPARE(report.name, QString("CustRep"));
        QCOMPARE(report.bandLines("Section1"), lines);
        QCOMPARE(report.texts("Label9"),
                 QStringList{"Company : " + test::shownText(dist->control("Combo1"))});
        QCOMPARE(report.texts("Label2"),
                 QStringList{QString("Total Customers      :          %1").arg(lines.size())});
        QCOMPARE(report.texts("Function2"), QStringList{balance});
    }

    // The customer's items of the chosen company from the start to the end date: a sale on the
    // end date counts, the next day's does not; a company code is read whole; the company box
    // emptied covers every company, whatever the digits of its code; a return saved today counts
    // against the sales.
    void customerCompanySale_data()
    {
        QTest::addColumn<int>("downs");    // -1: the company table is empty
        QTest::addColumn<int>("returned"); // units of A1 brought back today at 100
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("net");
        const QString amoxil = "A1 | Amoxil | 11 | 2 | 1 | 1 | 10 | 1 | 960.00 | 100.00 | 860.00";
        QTest::newRow("four-digit company") << 3 << 0 << QStringList{amoxil} << "860.00";
        QTest::newRow("three-digit company")
            << 2 << 0 << QStringList{"S1 | Surbex | 3 | 0 | 0 | 0 | 3 | 0 | 300.00 | 0.00 | 300.00"}
            << "300.00";
        QTest::newRow("every company")
            << -1 << 0
            << QStringList{amoxil, "K1 | Kenacort | 2 | 0 | 0 | 0 | 2 | 0 | 20.00 | 0.00 | 20.00",
                           "S1 | Surbex | 3 | 0 | 0 | 0 | 3 | 0 | 300.00 | 0.00 | 300.00"}
            << "1180.00";
        QTest::newRow("a saved return")
            << 3 << 2
            << QStringList{"A1 | Amoxil | 11 | 2 | 3 | 1 | 8 | 1 | 760.00 | 100.00 | 660.00"}
            << "660.00";
    }
    void customerCompanySale()
    {
        QFETCH(int, downs);
        QFETCH(int, returned);
        QFETCH(QStringList, lines);
        QFETCH(QString, net);
        test::CustomerSaleFixture f([downs](Database& db) {
            if (downs < 0) {
                db.exec("DELETE FROM company");
                // A company of five digits is one of every company too.
                test::insertRow(db, "stock",
                                {{"ItemCode", "K1"}, {"ItemName", "Kenacort"}, {"Cmp", 12345}});
                test::insertRow(db, "Invoice",
                                {{"InvNo", 10},
                                 {"nbr", 99},
                                 {"ItemCode", "K1"},
                                 {"ItemName", "Kenacort"},
                                 {"Qty", 2},
                                 {"Bonus", 0},
                                 {"Ret", 0},
                                 {"BonRet", 0},
                                 {"Tradeprice", 10.0},
                                 {"Disc", 0.0},
                                 {"Net", 20.0},
                                 {"Cmp", 12345}});
            }
        });
        if (returned > 0)
            test::saveSaleReturn(f.env, f.env.clock.today(), 5, "City Pharmacy",
                                 {"A1", "Amoxil", returned, 100.0});
        Dist* dist = f.run("cusComsal");
        if (downs >= 0)
            f.choose(*dist, "Combo3", downs);
        auto* code = qobject_cast<QLineEdit*>(dist->control("Text2"));
        code->setFocus();
        code->selectAll();
        keys::typeEnter("5");
        QCOMPARE(keys::focusName(), QString("Command22"));
        keys::press(Qt::Key_Space);

        const std::vector<RenderedReport> shown = f.shownReports();
        QCOMPARE(shown.size(), size_t(1));
        const RenderedReport& report = shown.front();
        QCOMPARE(report.name, QString("rptComcust"));
        QCOMPARE(report.bandLines("Section1"), lines);
        QCOMPARE(report.texts("fnNet"), QStringList{net});
        const QDate today = f.env.clock.today();
        QCOMPARE(report.texts("Label11"), QStringList{"Customer Name : City Pharmacy"});
        QCOMPARE(report.texts("Label15"),
                 QStringList{"From Date : " + dmy(today.addDays(1 - today.day()), "dd-MM-yyyy") +
                             "   To date : " + dmy(today, "dd-MM-yyyy")});
        QCOMPARE(report.texts("Label16"),
                 QStringList{"Reporting Date : " + dmy(today, "dd / MM / yyyy")});
        QVERIFY(f.env.prompt.transcript().isEmpty());
    }

    // The customer code box opens with "4": the account's name stands beside it and on the
    // report. Letters are refused as typed, and an account that does not exist is said to be
    // unknown, with nothing shown.
    void customerCodeBoxNamesAndChecksItsAccount()
    {
        test::CustomerSaleFixture f([](Database& db) {
            test::insertRow(db, "customer",
                            {{"AccNo", 4}, {"Name", "Noor Medicos"}, {"Terr", 123}});
        });
        Dist* dist = f.run("cusComsal");
        auto* code = qobject_cast<QLineEdit*>(dist->control("Text2"));
        QCOMPARE(code->text(), QString("4"));
        QCOMPARE(test::shownText(dist->control("Label18")), QString("Noor Medicos"));

        code->setFocus();
        code->selectAll();
        keys::press(Qt::Key_Delete);
        keys::type("abc");
        QCOMPARE(code->text(), QString());
        keys::type("9x9y9z99");
        QCOMPARE(code->text(), QString("99999"));
        f.env.prompt.expectMessage("Not Found", "Customer account 99999 does not exist.");
        f.press(*dist, "Command22");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.env.prompt.transcript().last().icon, PromptIcon::Warning);
        QVERIFY(f.shownReports().empty());
        QCOMPARE(keys::focusName(), QString("Text2"));
        QCOMPARE(test::shownText(dist->control("Label18")), QString());

        code->selectAll();
        keys::type("4");
        f.press(*dist, "Command22");
        const std::vector<RenderedReport> shown = f.shownReports();
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown.front().texts("Label11"), QStringList{"Customer Name : Noor Medicos"});
    }

    // An empty customer code box takes the focus back; a code beyond any account number is
    // refused. Either way nothing is shown.
    void customerCompanySaleWantsACustomerCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box"); // the title of the box shown, none when empty
        QTest::addColumn<QString>("focus");
        QTest::newRow("empty") << ""
                               << ""
                               << "Text2";
        QTest::newRow("blanks") << "   "
                                << ""
                                << "Text2";
        QTest::newRow("beyond 32 bits") << "3000000000"
                                        << "Number ?"
                                        << "Command22";
    }
    void customerCompanySaleWantsACustomerCode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, focus);
        test::CustomerSaleFixture f;
        Dist* dist = f.run("cusComsal");
        auto* code = qobject_cast<QLineEdit*>(dist->control("Text2"));
        code->setFocus();
        code->selectAll();
        keys::press(Qt::Key_Delete);
        keys::type(typed);
        if (!box.isEmpty())
            f.env.prompt.expectMessage(box, "Customer Code must be a whole number no larger than "
                                            "2147483647");
        f.press(*dist, "Command22");
        QCOMPARE(keys::focusName(), focus);
        QVERIFY(f.shownReports().empty());
        QCOMPARE(f.env.prompt.transcript().size(), box.isEmpty() ? 0 : 1);
    }

    // The lines and the customer summary of a company in an area, both by the whole codes: the
    // area 123 and the company 123 keep out of the four-digit ones' reports; the next day's sale
    // is left out; a customer's invoices with two addresses give two summary lines; a return
    // invoice counts against the sales.
    void dateWiseSaleAndSummary_data()
    {
        QTest::addColumn<int>("areaDowns");    // Cantt 1234, Gulberg 123, Model Town, Saddar
        QTest::addColumn<int>("companyDowns"); // General, Getz, Sami 123, Abbott 1234
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("summary");
        QTest::addColumn<QString>("total");
        QTest::newRow("four-digit area and company")
            << 0 << 3
            << QStringList{"{today} | 10 | City Pharmacy | Amoxil | 9 | 1 | 100.00 | 810.00",
                           "{today} | 14 | City Pharmacy | Amoxil | 1 | 0 | 50.00 | 50.00"}
            << QStringList{"5 | City Pharmacy | Shop 1 | Cantt | 810.00",
                           "5 | City Pharmacy | Shop 2 | Cantt | 50.00"}
            << "860.00";
        QTest::newRow("three-digit area and company")
            << 1 << 2
            << QStringList{"{yesterday} | -13 | Gulberg Store | Surbex | -1 | 0 | 100.00 | -100.00",
                           "{today} | 12 | Gulberg Store | Surbex | 4 | 0 | 100.00 | 400.00"}
            << QStringList{"6 | Gulberg Store | Main Blvd | Gulberg | 300.00"} << "300.00";
    }
    void dateWiseSaleAndSummary()
    {
        QFETCH(int, areaDowns);
        QFETCH(int, companyDowns);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, summary);
        QFETCH(QString, total);
        test::CustomerSaleFixture f;
        Dist* dist = f.run("DatSalRep");
        f.choose(*dist, "Combo7", areaDowns);
        f.choose(*dist, "Combo9", companyDowns);
        f.press(*dist, "Command28");
        f.press(*dist, "Command17");

        const std::vector<RenderedReport> shown = f.shownReports();
        QCOMPARE(shown.size(), size_t(2));
        const QDate today = f.env.clock.today();
        const QString from = dmy(today.addDays(1 - today.day()), "dd/MM/yyyy");
        const QString area = test::shownText(dist->control("Combo7"));
        const QString company = test::shownText(dist->control("Combo9"));
        const RenderedReport& list = shown.at(0);
        QCOMPARE(list.name, QString("rptDateSale"));
        for (QString& line : lines) {
            line.replace("{today}", dmy(today, "dd-MM-yyyy"));
            line.replace("{yesterday}", dmy(today.addDays(-1), "dd-MM-yyyy"));
        }
        QCOMPARE(list.bandLines("Section1"), lines);
        QCOMPARE(list.texts("fnNet"), QStringList{total});
        QCOMPARE(list.texts("Label9"),
                 QStringList{"From : " + from + "  To: " + dmy(today, "dd/MM/yyyy") +
                             ",  Area : " + area + ",   Company : " + company});

        const RenderedReport& byCustomer = shown.at(1);
        QCOMPARE(byCustomer.name, QString("rptCustSaleSumm"));
        QCOMPARE(byCustomer.bandLines("Section1"), summary);
        QCOMPARE(byCustomer.texts("fnSale"), QStringList{total});
        QCOMPARE(byCustomer.texts("Label2"), QStringList{"Company : " + company});
        QCOMPARE(byCustomer.texts("Label3"), QStringList{"Area : " + area});
        QCOMPARE(byCustomer.texts("lblTitle"), QStringList{"SALE INVOICE"});
    }

    // One line per invoice of the salesman in the period with its total, a return invoice's
    // negative; a five-digit code is read whole, and the next day's invoice is left out.
    void salesmanInvoices_data()
    {
        QTest::addColumn<int>("downs"); // Counter 0, Bashir 1234, Kamran 12345
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("total");
        QTest::newRow("four digits") << 1 << "Bashir"
                                     << QStringList{"{today} | 10 | 5 | City Pharmacy | 1110.00",
                                                    "{today} | 14 | 5 | City Pharmacy | 50.00"}
                                     << "1160.00";
        QTest::newRow("five digits, a return")
            << 2 << "Kamran"
            << QStringList{"{yesterday} | -13 | 6 | Gulberg Store | -100.00",
                           "{today} | 12 | 6 | Gulberg Store | 500.00"}
            << "400.00";
    }
    void salesmanInvoices()
    {
        QFETCH(int, downs);
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        test::CustomerSaleFixture f;
        Dist* dist = f.run("mnuSMInv");
        f.choose(*dist, "Combo10", downs);
        f.press(*dist, "Command16");

        const std::vector<RenderedReport> shown = f.shownReports();
        QCOMPARE(shown.size(), size_t(1));
        const RenderedReport& report = shown.front();
        QCOMPARE(report.name, QString("rptSalesmanInv"));
        const QDate today = f.env.clock.today();
        for (QString& line : lines) {
            line.replace("{today}", dmy(today, "dd-MMM-yyyy"));
            line.replace("{yesterday}", dmy(today.addDays(-1), "dd-MMM-yyyy"));
        }
        QCOMPARE(report.bandLines("Section1"), lines);
        QCOMPARE(report.texts("fnNet"), QStringList{total});
        QCOMPARE(report.texts("Label2"),
                 QStringList{"From Date # : " + dmy(today.addDays(1 - today.day()), "dd-MMM-yyyy") +
                             " To : " + dmy(today, "dd-MMM-yyyy") + ", Salesman : " + name});
    }

    // Every invoice of the area's customers whatever its date, a return invoice negative; a
    // three-digit area keeps out of the four-digit one's report.
    void areaInvoices_data()
    {
        QTest::addColumn<int>("downs"); // Cantt 1234, Gulberg 123, Model Town, Saddar
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("customers");
        QTest::newRow("four digits")
            << 0
            << QStringList{"City Pharmacy | 10 | 1110.00", "City Pharmacy | 11 | 500.00",
                           "City Pharmacy | 14 | 50.00"}
            << "1660.00"
            << "1";
        QTest::newRow("three digits")
            << 1 << QStringList{"Gulberg Store | -13 | -100.00", "Gulberg Store | 12 | 500.00"}
            << "400.00"
            << "1";
        QTest::newRow("no customer") << 3 << QStringList() << "0.00"
                                     << "0";
    }
    void areaInvoices()
    {
        QFETCH(int, downs);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        QFETCH(QString, customers);
        test::CustomerSaleFixture f;
        Dist* dist = f.run("TodArInv");
        QCOMPARE(test::checkWindow(dist, test::visiblePart(dist)), QStringList());
        f.choose(*dist, "Combo5", downs);
        f.press(*dist, "Command8");

        const std::vector<RenderedReport> shown = f.shownReports();
        QCOMPARE(shown.size(), size_t(1));
        const RenderedReport& report = shown.front();
        QCOMPARE(report.name, QString("TodayCust"));
        QCOMPARE(report.bandLines("Section1"), lines);
        QCOMPARE(report.texts("fnSM"), QStringList{total});
        QCOMPARE(report.texts("lblCustomers"), QStringList{customers});
        QCOMPARE(report.texts("lblArea"),
                 QStringList{"AREA NAME : " + test::shownText(dist->control("Combo5"))});
    }
};

VZ_TEST(CustomerSaleReportsTest)
#include "tst_customer_sale_reports.moc"
