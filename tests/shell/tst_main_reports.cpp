/*
 * Runs the Report menu's handlers on a test database and checks the reports, printer port bytes,
 * prompts and gate requests that come out. Each test builds its own Fixture, so no rows, ticked
 * options or captured output pass from one test to another. Rows, options, print style and
 * expected prompts have to be in place before a handler is called, because it reads and asks
 * during the call. Reports land in the recording presenter and are read back by layout control or
 * band, while the daily sale's text form goes to the capturing port instead.
 */
#include "data/InfoStore.h"
#include "report/LayoutLoader.h"
#include "report/ReportPainter.h"
#include "report/ReportPresenter.h"
#include "shell/MainReports.h"
#include "shell/OptionsModel.h"
#include "support/CapturePort.h"
#include "support/CutTexts.h"
#include "support/Golden.h"
#include "support/RecordingPresenter.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowStatements.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace vz;

namespace {

// The fixture sets no clock of its own, so this date has to agree with the day of the test
// environment: the daily sale tests expect invoices of this date to count as today's, and the year
// report tests expect 2026, month 3, as the running month.
const QDate kToday(2026, 3, 14);

// The Report menu's handlers on a fresh database, with what they show and print kept.
struct Fixture {
    // Member order matters: `options` and `reports` are built from the session, and `reports` is
    // also handed `options`, `presenter` and `port`. It therefore stands last, to be built after
    // them and destroyed before them.
    test::TestEnv env;
    test::RecordingPresenter presenter;
    test::CapturePort port;
    OptionsModel options{env.session()};
    // Codes passed to the gate callback, in the order asked for. The callback only notes the code
    // and lets nothing through, so a gated report stays unshown until a test calls the showing
    // method itself.
    QStringList gates;
    // The callback captures `this`, so a Fixture must stay where it was built; a copied or moved
    // one would still write to the old object's `gates`.
    MainReports reports{env.session(), options, presenter, port,
                        [this](const QString& code, const QString&) {
                            gates << code;
                        }};

    // Set after `reports` has been built, yet the tests find this name in the printed heading, so
    // the handlers must take it from the session when they run and not at construction.
    Fixture() { env.session().globals.businessName = "Vaza Traders"; }
    Database& db() { return env.db(); }

    // Writes one stock row with the same fixed prices for each item. Perpr 8 plus Stax 1 makes a
    // cost of 9 a unit, on which the expected amounts rest: 5 in stock and 1 bonus give 9 * 6 =
    // 54. Changing a price here changes the totals expected in stockSums() and companyWise().
    void item(const QString& code, const QString& name, int cmp, int stock, int bonus,
              int minQty = 0)
    {
        test::insertRow(db(), "stock",
                        {{"ItemCode", code},
                         {"ItemName", name},
                         {"Cmp", cmp},
                         {"Stock", stock},
                         {"Bonus", bonus},
                         {"MinQty", minQty},
                         {"Tradeprice", 10.0},
                         {"Perpr", 8.0},
                         {"STP", 9.0},
                         {"Stax", 1.0}});
    }
    // An invoice needs a row in both tables: InvPar holds its date and customer, Invoice its
    // amounts, tied by InvNo. A negative `invNo` marks a return.
    void invoice(int invNo, const QDate& date, const QString& name, double net, double profit)
    {
        test::insertRow(db(), "InvPar", {{"InvNo", invNo}, {"dat", date}, {"Name", name}});
        test::insertRow(db(), "Invoice", {{"InvNo", invNo}, {"Net", net}, {"profit", profit}});
    }
    // The report presented last. Tests that expect no report look at `presenter.shown` instead of
    // calling this.
    const RenderedReport& shown() const { return presenter.last(); }
};

// Prints straight to a printer whose page is A5, narrower than the reports' A4 layouts.
class A5PrinterPresenter final : public ReportPresenter {
public:
    // PDF output to a file lets the painter meet a real page size without a printer being
    // installed. `printed` goes up only after print() has returned normally, so a print given up
    // by an exception is not counted.
    void present(const RenderedReport& report) override
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("out.pdf"));
        printer.setPageSize(QPageSize(QPageSize::A5));
        printer.setPageOrientation(QPageLayout::Portrait);
        ReportPainter::print(report, printer);
        ++printed;
    }
    void printDirect(const RenderedReport& report, int) override { present(report); }
    // Holds the PDF and removes it, with the directory, when the presenter goes.
    QTemporaryDir dir;
    int printed = 0;
};

} // namespace

// Methods ending in `_data` supply the rows for the test of the same name, which Qt Test runs once
// per row; the names and types in QFETCH must match the columns added there.
class MainReportsTest : public QObject {
    Q_OBJECT
private slots:
    void stockAmountDetails_data()
    {
        // Option to tick before the report; empty leaves the options as they are.
        QTest::addColumn<QString>("thermalItem");
        QTest::addColumn<QString>("layout");
        // The item name sits in a different control in each layout: Text2 on StockRep, Text1 on
        // StockRepTh.
        QTest::addColumn<QString>("nameBox");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("laser: stocked items by name") << ""
                                                      << "StockRep"
                                                      << "Text2" << QStringList{"Alpha", "Beta"};
        // Zeta, with nothing in stock, appears here but not on the laser report. The order Beta,
        // Zeta, Alpha is that of codes 1, 2, 3, which is not alphabetical, so a wrong sort would
        // show.
        QTest::newRow("thermal: every item by code")
            << "mnuThermal"
            << "StockRepTh"
            << "Text1" << QStringList{"Beta", "Zeta", "Alpha"};
        QTest::newRow("thermal short") << "mnuThShort"
                                       << "StockRepTh"
                                       << "Text1" << QStringList{"Beta", "Zeta", "Alpha"};
    }
    void stockAmountDetails()
    {
        QFETCH(QString, thermalItem);
        QFETCH(QString, layout);
        QFETCH(QString, nameBox);
        QFETCH(QStringList, names);
        Fixture f;
        f.item("1", "Beta", 1, 5, 1);
        f.item("2", "Zeta", 1, 0, 0);
        f.item("3", "Alpha", 1, 2, 0);
        if (!thermalItem.isEmpty())
            f.options.setTicked(thermalItem);
        f.reports.stockAmountDetails();
        QCOMPARE(f.shown().name, layout);
        QCOMPARE(f.shown().texts(nameBox), names);
        // The count follows the rows listed, not the rows stored: 2 on the laser layout, 3 on the
        // thermal one.
        QCOMPARE(f.shown().texts("fnCount"), QStringList{QString::number(names.size())});
        QCOMPARE(f.shown().texts("Lbcomp"), QStringList{"Vaza Traders"});
        VZ_VERIFY_PROMPT(f.env);
    }

    // A long item name wraps onto further lines of its row and a scanned code shows whole:
    // neither is cut at its column's edge.
    void stockDetailsShowLongNamesAndCodesWhole()
    {
        Fixture f;
        const QString name = "Paracetamol Suspension 120mg/5ml Strawberry 450ml";
        f.item("1234567890123", name, 1, 5, 1);
        f.reports.stockAmountDetails();
        QCOMPARE(f.shown().name, QString("StockRep"));
        QCOMPARE(f.shown().texts("Text1"), QStringList{"1234567890123"});
        // Line breaks and spaces are taken out of both sides, so the check holds wherever the name
        // was wrapped and fails only when characters are lost or changed.
        QCOMPARE(f.shown().texts("Text2").join("").remove('\n').remove(' '),
                 QString(name).remove(' '));
        // Limited to the code and name columns, the two this test fills with long values.
        const QStringList cut = test::cutTexts(f.shown(), {"Text1", "Text2"});
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }

    void stockSums()
    {
        Fixture f;
        f.item("1", "Beta", 1, 5, 1);
        f.item("3", "Alpha", 1, 2, 0);
        f.reports.stockAmountDetails();
        // Cost (perpr + stax) * (stock + bonus): 9 * 2 + 9 * 6; sale (stax + STP) the same.
        QCOMPARE(f.shown().texts("fnAmount"), QStringList{"72.00"});
        // Bonus units are left out of this figure though the amount includes them: 5 + 2 = 7,
        // while the amount is worked on 6 + 2 = 8 units.
        QCOMPARE(f.shown().texts("fnStock"), QStringList{"7"});
        QCOMPARE(f.shown().texts("lblPage"), QStringList{" Page No: 1"});
    }

    // The limit is inclusive. With a minimum of 5, Below has 1 and is listed, Equal has 4 and 1
    // bonus, exactly 5, and is listed, and Above has 6 and is not.
    void shortListIncludesItemsAtTheirMinimum()
    {
        Fixture f;
        f.item("1", "Below", 1, 1, 0, 5);
        f.item("2", "Equal", 1, 4, 1, 5);
        f.item("3", "Above", 1, 6, 0, 5);
        f.reports.shortListed();
        QCOMPARE(f.shown().texts("Text2"), QStringList({"Below", "Equal"}));
    }

    void totalStockAndCompanyList()
    {
        Fixture f;
        test::insertRow(f.db(), "company", {{"SNO", 1}, {"Name", "Zed Pharma"}});
        test::insertRow(f.db(), "company", {{"SNO", 2}, {"Name", "Abbot"}});
        test::insertRow(f.db(), "company", {{"SNO", 3}, {"Name", "No Items"}});
        f.item("1", "A", 1, 1, 0);
        f.item("2", "B", 1, 1, 0);
        f.item("3", "C", 2, 1, 0);
        f.reports.companyList();
        // Each line reads number, name, items. Companies come by name, so number 2 leads, and
        // company 3 is dropped because no stock row carries its number.
        QCOMPARE(f.shown().bandLines("Section1"),
                 QStringList({"2 | Abbot | 1", "1 | Zed Pharma | 2"}));
        // Items over the listed companies, 1 + 2 = 3, beside a count of the 2 companies
        // themselves.
        QCOMPARE(f.shown().texts("fnItems"), QStringList{"3"});
        QCOMPARE(f.shown().texts("fnCount"), QStringList{"2"});
        f.reports.totalStock();
        QCOMPARE(f.shown().name, QString("TotStk"));
        QCOMPARE(f.shown().texts("Text1"), QStringList({"1", "2", "3"}));
    }

    // Period 1 has a sale of 5.0 but no invoices and is still left out, so the invoice count
    // decides and not the amount.
    void closingOmitsPeriodsWithoutInvoices()
    {
        Fixture f;
        test::insertRow(f.db(), "closing", {{"SNO", 1}, {"Invoices", 0}, {"Sale", 5.0}});
        test::insertRow(f.db(), "closing", {{"SNO", 2}, {"Invoices", 12}, {"Sale", 900.0}});
        f.reports.closingReport();
        QCOMPARE(f.shown().texts("Text7"), QStringList{"2"});
        QVERIFY(f.shown().texts("lblDate").isEmpty());
    }

    // Cities come in alphabetical order, each with its own total and count: Multan has 100.00 +
    // 60.50 = 160.50 from 2 customers, and Lahore's 40.00 brings the grand total to 200.50.
    void customersGroupedByCity()
    {
        Fixture f;
        f.db().exec("DELETE FROM customer"); // these three only
        test::insertRow(f.db(), "customer",
                        {{"AccNo", 1}, {"Name", "Ali"}, {"City", "Multan"}, {"BALANCE", 100.0}});
        test::insertRow(f.db(), "customer",
                        {{"AccNo", 2}, {"Name", "Bilal"}, {"City", "Lahore"}, {"BALANCE", 40.0}});
        test::insertRow(f.db(), "customer",
                        {{"AccNo", 3}, {"Name", "Chand"}, {"City", "Multan"}, {"BALANCE", 60.5}});
        f.reports.areaCustomers();
        QCOMPARE(f.shown().texts("txtCity"), QStringList({"Lahore", "Multan"}));
        QCOMPARE(f.shown().texts("fnCityTotal"), QStringList({"40.00", "160.50"}));
        QCOMPARE(f.shown().texts("fnCityCount"), QStringList({"1", "2"}));
        QCOMPARE(f.shown().texts("fnTotal"), QStringList{"200.50"});
    }

    void companyWise()
    {
        Fixture f;
        f.item("1", "Zinc", 9, 3, 0);
        f.item("2", "Amox", 9, 1, 1);
        // An answer that is not a number ends the command without a report. Each answer is queued
        // before its call because companyWise() asks for it while running.
        f.env.prompt.expectInput("Company Report", QString("abc"));
        f.reports.companyWise();
        QVERIFY(f.presenter.shown.empty());
        f.env.prompt.expectInput("Company Report", QString("9"));
        f.reports.companyWise();
        // No company row with number 9 exists here, so the name stays blank and the items are
        // listed all the same.
        QCOMPARE(f.shown().texts("lblCompany"), QStringList{"Code : 9     Comp Name : "});
        QCOMPARE(f.shown().texts("Text2"), QStringList({"Amox", "Zinc"}));
        QCOMPARE(f.shown().texts("fnTotal"), QStringList{"45.00"}); // 9 * 2 + 9 * 3
        VZ_VERIFY_PROMPT(f.env);
    }

    // A long name goes on in a second line of its column and stops a character short of the
    // batch beside it.
    void companyWiseNamesKeepOutOfTheBatchColumn()
    {
        Fixture f;
        f.item("1", "Amoxicillin 250mg Capsules Forte", 9, 3, 0);
        f.db().exec("UPDATE stock SET BATCH = 'B-2041'");
        f.env.prompt.expectInput("Company Report", QString("9"));
        f.reports.companyWise();
        VZ_VERIFY_PROMPT(f.env);
        const RenderedReport& report = f.shown();
        // simplified() turns each line break into a single space, so equality also shows that the
        // name was broken between words and not inside one.
        QCOMPARE(report.texts("Text2").value(0).simplified(),
                 QString("Amoxicillin 250mg Capsules Forte"));
        QCOMPARE(report.texts("Text3"), QStringList{"B-2041"});
        const QStringList cut = test::cutTexts(report);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        // Boxes of the name and batch on the first page; with one item there is one of each. If
        // the batch were not found its rectangle would stay null, with its left edge at 0, and the
        // distance check below would fail.
        QRect name;
        QRect batch;
        for (const RenderedItem& item : report.pages().front().items) {
            if (item.band == "Section1" && item.control == "Text2")
                name = item.rect;
            if (item.band == "Section1" && item.control == "Text3")
                batch = item.rect;
        }
        const ReportFont font = LayoutLoader::load("CompStock").control("Text2").font;
        const QFontMetricsF metrics(ReportPainter::fontOf(font));
        // Measures the text with the breaks it already holds. No word wrap flag is passed, so a
        // line too long for its box runs on to the right and is caught by the check that follows.
        const QRectF ink = metrics.boundingRect(QRectF(name), Qt::AlignLeft | Qt::AlignTop,
                                                report.texts("Text2").value(0));
        // Asks for the width of a `0` between the end of the widest line and the batch column, so
        // merely not overlapping is not enough.
        QVERIFY2(ink.right() + metrics.horizontalAdvance('0') <= batch.left(),
                 qPrintable(QString("%1 %2").arg(ink.right()).arg(batch.left())));
    }

    // Each report of the menu reads what grows with the data beside the window, under the box of
    // its work where it prepares something first; the window's connections run no statement but
    // the print style's lookup.
    void reportsReadBesideTheWindow_data()
    {
        // `command` picks the handler in the test body, `waits` lists the titles of the waiting
        // boxes in the order shown, and `lookups` is the number of statements allowed on the
        // window's connections.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("waits");
        QTest::addColumn<int>("lookups");
        QTest::newRow("stock amount details") << "Stk" << QStringList{} << 0;
        QTest::newRow("area wise customers") << "AreaCustomer" << QStringList{"Report"} << 0;
        QTest::newRow("company wise report") << "CompRep" << QStringList{"Company Report"} << 0;
        QTest::newRow("year report") << "YearRepo" << QStringList{"Year Report"} << 0;
        // Both daily sale rows allow one statement, the lookup of the print style that decides
        // between page and text.
        QTest::newRow("daily sale as report") << "mnuDailySale" << QStringList{} << 1;
        QTest::newRow("daily sale as text")
            << "text" << QStringList{"Daily Sale", "Daily Sale"} << 1;
    }
    void reportsReadBesideTheWindow()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, waits);
        QFETCH(int, lookups);
        Fixture f;
        f.item("1", "Zinc", 9, 3, 0);
        f.invoice(7, kToday, "Ali", 120.4, 10.6);
        test::insertRow(f.db(), "customer", {{"AccNo", 4}, {"Name", "Ali"}, {"City", "Multan"}});
        // Style "0" sends the daily sale to the port as text and "1" makes it a page report. The
        // other commands are given "1" as well, and their rows allow no lookup of it.
        InfoStore(f.db()).write(InfoRow::InvoicePrintStyle, Value(command == "text" ? "0" : "1"));
        // Made after the rows and the print style are written, so that the count covers the report
        // and not the test's own preparation.
        const test::WindowStatements window(f.env.session());
        if (command == "Stk")
            f.reports.stockAmountDetails();
        else if (command == "AreaCustomer")
            f.reports.areaCustomers();
        else if (command == "CompRep") {
            f.env.prompt.expectInput("Company Report", QString("9"));
            f.reports.companyWise();
        } else if (command == "YearRepo")
            f.reports.yearReport();
        else
            f.reports.dailySale();
        QCOMPARE(window.run(), quint64(lookups));
        QStringList shownWaits;
        for (const test::ScriptedPrompt::Waited& wait : f.env.prompt.waits())
            shownWaits << wait.title;
        QCOMPARE(shownWaits, waits);
        // Text output leaves its trace in the port's bytes; the other commands must present
        // exactly one report, so one shown twice fails too.
        if (command == "text")
            QVERIFY(!f.port.bytes("LPT1").isEmpty());
        else
            QCOMPARE(f.presenter.shown.size(), size_t(1));
        VZ_VERIFY_PROMPT(f.env);
    }

    // With YrRp1 ticked, yearReport() asks the gate for "Year" and stops there, leaving nothing
    // shown.
    void yearReportBehindTheGate()
    {
        Fixture f;
        f.options.setTicked("YrRp1");
        f.reports.yearReport();
        QCOMPARE(f.gates, QStringList{"Year"});
        QVERIFY(f.presenter.shown.empty());
    }

    void yearReportGroupsMonthsByYear()
    {
        Fixture f;
        for (int month : {1, 2})
            test::insertRow(f.db(), "YearRep",
                            {{"Yr", 2025},
                             {"mont", month},
                             {"Sale", 100.0},
                             {"csale", 50.0},
                             {"profit", 10.0},
                             {"cprofit", 5.0},
                             {"Exp", 3.0},
                             {"Assets", 0.0},
                             {"Liab", 0.0}});
        f.reports.yearReport();
        QVERIFY(f.gates.isEmpty());
        // Only the first group is checked, since the running month adds a 2026 group after 2025.
        QCOMPARE(f.shown().texts("txtYr").first(), QString("2025"));
        // Both months add sale and csale: 2 * (100 + 50) = 300.
        QCOMPARE(f.shown().texts("fnYrSal").first(), QString("300"));
        // Net profit takes the expenses off both profits: 2 * (10 + 5 - 3) = 24.
        QCOMPARE(f.shown().texts("fnYrNetp").first(), QString("24"));
        QCOMPARE(f.shown().texts("Label1"), QStringList{"YearSale and profit Report"});
    }

    // A month without a stored row shows whole, worked as the report is shown: its liabilities
    // are printed at once, and the net assets with them; no row is stored.
    void yearReportFirstRunInAMonthShowsItsLiabilities()
    {
        Fixture f;
        test::insertRow(f.db(), "Topay", {{"AccNo", 7}, {"Name", "Getz"}, {"AMT", 95428957.0}});
        // A negative Topay amount counts as an asset: 1000 from the customer and 50 from here make
        // the 1050 expected below, while only the positive amount is a liability. Net assets are
        // then 1050 - 95428957 = -95427907.
        test::insertRow(f.db(), "Topay", {{"AccNo", 8}, {"Name", "Owed"}, {"AMT", -50.0}});
        test::insertRow(f.db(), "customer", {{"AccNo", 4}, {"Name", "Ali"}, {"BALANCE", 1000.0}});
        // Shows that the table starts empty, so the same count after the report proves that the
        // report added no row.
        QCOMPARE(f.db().scalar("SELECT COUNT(*) FROM YearRep").toLong(), qint64(0));
        f.reports.yearReport();
        QCOMPARE(f.shown().bandLines("Section1"),
                 QStringList{"3 | 0 | 0 | 0 | 1050 | 95428957 | -95427907 | 0"});
        QCOMPARE(f.shown().texts("txtYr"), QStringList{"2026"});
        QCOMPARE(f.db().scalar("SELECT COUNT(*) FROM YearRep").toLong(), qint64(0));
        VZ_VERIFY_PROMPT(f.env);
    }

    // The running month's stored row (the day's first steps leave one of zeros) shows the month
    // as it stands now, with what a closing moved into the row, among the stored months in
    // order; the stored rows are left as they were. Through the gate the same.
    void yearReportShowsTheRunningMonthWithoutStoringIt_data()
    {
        QTest::addColumn<bool>("gated");
        QTest::newRow("open") << false;
        QTest::newRow("behind the gate") << true;
    }
    void yearReportShowsTheRunningMonthWithoutStoringIt()
    {
        QFETCH(bool, gated);
        Fixture f;
        const auto month = [&](int year, int mont, double sale, double profit, double csale) {
            test::insertRow(f.db(), "YearRep",
                            {{"Yr", year},
                             {"mont", mont},
                             {"Sale", sale},
                             {"profit", profit},
                             {"csale", csale},
                             {"cprofit", 0.0},
                             {"Exp", 0.0},
                             {"Assets", 0.0},
                             {"Liab", 0.0}});
        };
        // Months go in as 4, 3, 2, so the ascending order expected below has to come from the
        // report and not from the order of insertion.
        month(2026, 4, 1.0, 1.0, 0.0); // a month ahead, as a clock set wrong once left it
        month(2026, 3, 0.0, 0.0, 40.0);
        month(2026, 2, 700.0, 70.0, 0.0);
        f.invoice(11, kToday, "Ali", 500.0, 80.0);
        // The amounts are stored positive; the negative number alone makes the report subtract
        // them.
        f.invoice(-2, kToday, "Ali", 100.0, 20.0); // a return lowers the month
        test::insertRow(f.db(), "Expenses", {{"SNO", 1}, {"dat", kToday}, {"Amount", 30.0}});
        const QString rows = "SELECT Yr, mont, Sale, profit, csale, Exp FROM YearRep ORDER BY mont";
        // Taken after the test's own inserts and just before the report, so a difference found at
        // the end can only come from the report.
        const QStringList stored = test::queryRows(f.db(), rows);
        if (gated) {
            f.options.setTicked("YrRp1");
            f.reports.yearReport();
            QCOMPARE(f.gates, QStringList{"Year"});
            // The fixture's gate only records the request, so the test goes on to the showing step
            // itself. The checks after this branch are shared by both rows.
            f.reports.showYearReport();
        } else {
            f.reports.yearReport();
        }
        // Month, sale (with what a closing moved into the row), profit, net profit, ...
        const QStringList lines = f.shown().bandLines("Section1");
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines.at(0).startsWith("2 | 700 | 70 | 70 |"), qPrintable(lines.at(0)));
        // Sale is 500 - 100 from the invoices plus 40 of csale, 440; profit is 80 - 20 = 60; net
        // profit is 60 less the 30 of expenses. Only the start of each line is compared, leaving
        // the later columns out of this test.
        QVERIFY2(lines.at(1).startsWith("3 | 440 | 60 | 30 |"), qPrintable(lines.at(1)));
        QVERIFY2(lines.at(2).startsWith("4 | 1 | 1 | 1 |"), qPrintable(lines.at(2)));
        QCOMPARE(test::queryRows(f.db(), rows), stored);
        VZ_VERIFY_PROMPT(f.env);
    }

    void errorsBecomeMessages()
    {
        Fixture f;
        // Dropping the table makes the report's own query fail. The failure has to end as a "Print
        // Error" message, with no exception reaching the caller and no half-made report shown.
        f.db().exec("drop table closing");
        f.env.prompt.expectMessage("Print Error");
        f.reports.closingReport();
        QVERIFY(f.presenter.shown.empty());
        VZ_VERIFY_PROMPT(f.env);
    }

    void reportWiderThanThePrintersPage()
    {
        Fixture f;
        f.item("1", "Beta", 1, 5, 1);
        A5PrinterPresenter a5;
        // A second MainReports on the same session and options, differing in its presenter. Its
        // gate callback is empty, so it must not be used for a gated year report.
        MainReports reports{f.env.session(), f.options, a5, f.port, {}};
        f.env.prompt.expectMessage("Printer Page !!",
                                   "Report size is not fit to print on the page selected in "
                                   "printer driver. Needs A4 size portrait page in printer drive.");
        reports.stockAmountDetails();
        // Zero means that no print ran to its end; the message alone would not show that.
        QCOMPARE(a5.printed, 0);
        VZ_VERIFY_PROMPT(f.env);
    }

    // A port that will not open, or that opens and then refuses every write: the owner is told,
    // and nothing else is shown in the printout's place.
    void dailySaleOnAPortThatFails_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("told");
        QTest::newRow("will not open") << false << "The printer port LPT1 cannot be opened.";
        QTest::newRow("refuses every write")
            << true << "The printer port LPT1 did not take the whole printout.";
    }
    void dailySaleOnAPortThatFails()
    {
        QFETCH(bool, opens);
        QFETCH(QString, told);
        Fixture f;
        InfoStore(f.db()).write(InfoRow::InvoicePrintStyle, Value("0"));
        // The port number becomes the name, 1 giving LPT1, which must match the name put on the
        // failing list below.
        f.env.session().globals.dotMatrixPort = 1;
        (opens ? f.port.refusingWrites : f.port.refused) << "LPT1";
        f.invoice(7, kToday, "Ali", 10, 1);
        f.env.prompt.expectMessage("Print Error", told);
        f.reports.dailySale();
        // Tells the two failures apart: a port that refuses writes has been opened once, while one
        // that will not open is never recorded as opened.
        QCOMPARE(f.port.opened, opens ? QStringList{"LPT1"} : QStringList());
        QVERIFY(f.port.bytes("LPT1").isEmpty());
        QVERIFY(f.presenter.shown.empty());
        VZ_VERIFY_PROMPT(f.env);
    }

    void dailySaleAsReport()
    {
        Fixture f;
        InfoStore(f.db()).write(InfoRow::InvoicePrintStyle, Value("1"));
        f.invoice(7, kToday, "Ali", 120.4, 10.6);
        f.invoice(8, kToday.addDays(-1), "Old", 50, 5);
        f.invoice(-9, kToday, "Return", -20, -2);
        f.reports.dailySale();
        // Only invoice 7 remains: 8 is dated the day before and -9 is a return. Amounts are
        // rounded to whole numbers, 120.4 to 120 and 10.6 to 11.
        QCOMPARE(f.shown().bandLines("Section1"), QStringList{"7 | 14-Mar-2026 | Ali | 120 | 11"});
        QVERIFY(f.port.opened.isEmpty());
    }

    // On a page style the footer adds the invoices as their rows show them, whole: 10.45 and
    // 10.45 show as 10 and 10 and total 20, not 21; their profits of 1.45 show 1 and 1, total 2.
    void dailySaleFooterAddsTheRowsAsShown()
    {
        // Adding first and rounding afterwards would give 20.90, shown as 21, and 2.90, shown as
        // 3, which would not agree with the rows above the footer.
        Fixture f;
        InfoStore(f.db()).write(InfoRow::InvoicePrintStyle, Value("1"));
        f.invoice(7, kToday, "Ali", 10.45, 1.45);
        f.invoice(8, kToday, "Bilal", 10.45, 1.45);
        f.reports.dailySale();
        QCOMPARE(
            f.shown().bandLines("Section1"),
            QStringList({"7 | 14-Mar-2026 | Ali | 10 | 1", "8 | 14-Mar-2026 | Bilal | 10 | 1"}));
        QCOMPARE(f.shown().bandLines("Section5"), QStringList{"20 | 2"});
    }

    void dailySaleAsTextMatchesGolden()
    {
        Fixture f;
        InfoStore(f.db()).write(InfoRow::InvoicePrintStyle, Value("0"));
        // A port other than 1 shows that the number is really used: the text must arrive at LPT3.
        f.env.session().globals.dotMatrixPort = 3;
        f.invoice(7, kToday, "Ali Medical Store", 1520.5, 130.25);
        // A second Invoice row under the same InvPar row, so that invoice 7 has two amounts,
        // 1520.5 and 100.0, behind one header.
        test::insertRow(f.db(), "Invoice", {{"InvNo", 7}, {"Net", 100.0}, {"profit", 9.0}});
        // A loss, so that the text also has to set a negative profit.
        f.invoice(12, kToday, "Bilal", 75, -4.5);
        f.reports.dailySale();
        QVERIFY(f.presenter.shown.empty());
        QCOMPARE(f.port.opened, QStringList{"LPT3"});
        VZ_COMPARE_GOLDEN(f.port.bytes("LPT3"), "daily_sale.prn");
    }
};

VZ_TEST(MainReportsTest)
#include "tst_main_reports.moc"
