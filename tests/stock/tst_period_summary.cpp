/*
 * Checks the period summary of sales, returns, purchases and purchase returns against a known set
 * of documents. A test fills the fixture's database, opens the summary, which shows today at once,
 * and then acts through clicked(), doubleClicked() and dateChosen() with control names. Results
 * are read back as '|'-joined grid rows, label texts and figures, so one string comparison covers
 * a whole row. The printed sales report is read from the fixture's presenter, and message boxes
 * are announced to its prompt before the click that raises them.
 */
#include "PeriodSummaryFixture.h"

#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// Option1 picks the period and acts at once; Option2 picks the view, which waits for the next
// showing.
const QString kToday = "Option1(0)";
const QString kThisMonth = "Option1(1)";
const QString kDateWise = "Option1(2)";
const QString kDetail = "Option2(1)";

// Headings as gridHeader() joins them. The summary view adds a date column once the period can
// span several days; the detail lines carry their date in both cases.
const QString kTodaySales = "Name|Invoice No|Gross Prof|Net Profit|Invoice Total";
const QString kTodayReturns = "Name|Invoice No|Return Profit|Total Return";
const QString kRangeSales = "Date:|Name|Inv No|Gross Prof|Profit|Total";
const QString kRangeReturns = "Date:|Name|Inv No|Return Prof|Total";
const QString kSaleLines = "invno|Name|Dated|Code|I-Name|Qty|Bon|TP|Disc|Stax|Net";
const QString kReturnLines = "invno|Name|Dated|Code|ItemName|Ret|BR|TP|Disc|Stax|Net";
const QString kCardLines = "Nbr|Dated|Itemcode|ItemName|STP|Stock|Bonus|Total";
// The supplier's name appears only in the detail view of a month or a date range; today's detail
// keeps kCardLines.
const QString kNamedCardLines = "Nbr|Name|Dated|Itemcode|ItemName|STP|Stock|Bonus|Total";

// The summary tab's figures: gross, return and net sale and profit, then gross, return and net
// purchase.
QString summaryFigures(const PeriodSummaryFixture& f)
{
    QStringList figures;
    // The order is that of the expected strings, not of the indexes. gridsAndTotalsOfEachPeriod()
    // splits the same string and picks parts by position, so a change here must be made there and
    // in each data row.
    for (int index : {4, 12, 14, 5, 13, 15, 11, 21, 24})
        figures << f.figure(index);
    return figures.join('|');
}

} // namespace

class PeriodSummaryTest : public QObject {
    Q_OBJECT
private slots:
    // The opening shows today's summary of a day without documents.
    void dayWithoutInvoicesShowsZeros()
    {
        PeriodSummaryFixture f;
        f.open();
        // The fixture's today is 14 March 2026; the pickers start at the first of that month and
        // at today.
        QCOMPARE(f.text("DTP1"), QString("2026-03-01"));
        QCOMPARE(f.text("DtP2"), QString("2026-03-14"));
        QCOMPARE(f.text("Label3"), QString("March 14, 2026"));
        QCOMPARE(f.text("Label4"), QString("Today Sale Report"));
        QCOMPARE(f.text("Label7"), QString("Today Purchase Report"));
        QCOMPARE(f.figure(0), QString("Gross Sale :        0.00"));
        QCOMPARE(f.figure(1), QString("Gross Profit :        0.00"));
        QCOMPARE(f.figure(2), QString("Ret Sale :        0.00"));
        QCOMPARE(f.figure(3), QString("Ret Profit :        0.00"));
        QCOMPARE(f.text("Label5"), QString("0.00"));
        QCOMPARE(f.text("Label6"), QString("0.00"));
        // The last figure, the net purchase, is shown without decimals when it is whole, hence "0"
        // beside the "0.00" of the others.
        QCOMPARE(summaryFigures(f), QString("0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0"));
        QCOMPARE(gridHeader(f.summary->sales()), kTodaySales);
        QCOMPARE(gridHeader(f.summary->returns()), kTodayReturns);
        QCOMPARE(gridHeader(f.summary->purchases()), kCardLines);
        for (QueryGrid* grid : {&f.summary->sales(), &f.summary->returns(), &f.summary->purchases(),
                                &f.summary->purchaseReturns()})
            QCOMPARE(grid->rows().totalRows(), 0);
        VZ_VERIFY_PROMPT(f.env);
    }

    // Each period and view: the headings, the four grids and the totals. A return invoice counts
    // in the returns alone and is no sale; an invoice returned in full through the invoice viewer
    // counts 0 and is listed among the returns with its units.
    void gridsAndTotalsOfEachPeriod_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<bool>("detail");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("sales");   // header, then rows
        QTest::addColumn<QStringList>("returns"); // header, then rows
        QTest::addColumn<QStringList>("purchases");
        QTest::addColumn<QStringList>("purchaseReturns");
        QTest::addColumn<QString>("figures");
        const QDate first(2026, 3, 1);
        const QDate today = PeriodSummaryFixture::today();
        // Gross sale is 208.00 + 48.00 = 256.00, returns 21.60 + 48.00 = 69.60, net 186.40. Profit
        // runs the same way: 34.00 + 12.00 = 46.00, less 3.60 + 12.00 = 15.60, leaves 30.40.
        // Invoice 102 stands on both sides at its full 48.00, so it cancels out in the net.
        // Purchases are 950.00 + 152.50 = 1102.50, less 30.50, which gives 1072.
        QTest::newRow("today, summary")
            << kToday << false << first << today << "Today Sale Report"
            << QStringList{kTodaySales, "Ali Traders|101|34.00|34.00|208.00",
                           "Bilal Store|102|12.00|0.00|48.00"}
            << QStringList{kTodayReturns, "Ali Traders|-3|3.60|21.60",
                           "Bilal Store|102|12.00|48.00"}
            << QStringList{kCardLines, "7|14-Mar-2026|A1|Amoxil|9.50|100|5|950.00",
                           "7|14-Mar-2026|B2|Brufen|15.25|10|0|152.50"}
            << QStringList{kCardLines, "3|14-Mar-2026|B2|Brufen|15.25|2|0|30.50"}
            << "256.00|69.60|186.40|46.00|15.60|30.40|1102.50|30.50|1072";
        // The figures equal those of the summary view, but they are not the sum of the Net column.
        // Invoice 101 has lines of 108.00 + 100.25 = 208.25 and counts with its charged 208.00;
        // the line of invoice 102 shows 0.00 after its return, yet the invoice still counts 48.00
        // in the gross sale. Discount is a percentage: 10 * 12.00 less 10 % is 108.00, and the
        // bonus unit is not charged.
        QTest::newRow("today, detail")
            << kToday << true << first << today << "Today Sale Report"
            << QStringList{kSaleLines,
                           "101|Ali Traders|14-Mar-2026|A1|Amoxil|10|1|12.00|10|0|108.00",
                           "101|Ali Traders|14-Mar-2026|B2|Brufen|5|0|20.00|0|0.5|100.25",
                           "102|Bilal Store|14-Mar-2026|A1|Amoxil|4|0|12.00|0|0|0.00"}
            << QStringList{kReturnLines,
                           "-3|Ali Traders|14-Mar-2026|A1|Amoxil|2|1|12.00|10|0|21.60",
                           "102|Bilal Store|14-Mar-2026|A1|Amoxil|4|0|12.00|0|0|0.00"}
            << QStringList{kCardLines, "7|14-Mar-2026|A1|Amoxil|9.50|100|5|950.00",
                           "7|14-Mar-2026|B2|Brufen|15.25|10|0|152.50"}
            << QStringList{kCardLines, "3|14-Mar-2026|B2|Brufen|15.25|2|0|30.50"}
            << "256.00|69.60|186.40|46.00|15.60|30.40|1102.50|30.50|1072";
        // Invoice 90 of 5 March and card 6 of 2 March join today's documents: 256.00 + 1000.00 =
        // 1256.00 in sales, 46.00 + 200.00 = 246.00 in profit and 1102.50 + 400.00 = 1502.50 in
        // purchases. The returns are unchanged.
        QTest::newRow("this month, summary")
            << kThisMonth << false << first << today << "This Month Sale Report"
            << QStringList{kRangeSales, "05-March-2026|Chand Medical|90|200.00|200.00|1000.00",
                           "14-March-2026|Ali Traders|101|34.00|34.00|208.00",
                           "14-March-2026|Bilal Store|102|12.00|0.00|48.00"}
            << QStringList{kRangeReturns, "14-March-2026|Ali Traders|-3|3.60|21.60",
                           "14-March-2026|Bilal Store|102|12.00|48.00"}
            << QStringList{kCardLines, "6|02-Mar-2026|C3|Calpol|800.00|1|0|400.00",
                           "7|14-Mar-2026|A1|Amoxil|9.50|100|5|950.00",
                           "7|14-Mar-2026|B2|Brufen|15.25|10|0|152.50"}
            << QStringList{kCardLines, "3|14-Mar-2026|B2|Brufen|15.25|2|0|30.50"}
            << "1256.00|69.60|1186.40|246.00|15.60|230.40|1502.50|30.50|1472";
        QTest::newRow("this month, detail: the card's name")
            << kThisMonth << true << first << today << "This Month Sale Report"
            << QStringList{kSaleLines,
                           "90|Chand Medical|05-Mar-2026|C3|Calpol|1|0|1000.00|0|0|1000.00",
                           "101|Ali Traders|14-Mar-2026|A1|Amoxil|10|1|12.00|10|0|108.00",
                           "101|Ali Traders|14-Mar-2026|B2|Brufen|5|0|20.00|0|0.5|100.25",
                           "102|Bilal Store|14-Mar-2026|A1|Amoxil|4|0|12.00|0|0|0.00"}
            << QStringList{kReturnLines,
                           "-3|Ali Traders|14-Mar-2026|A1|Amoxil|2|1|12.00|10|0|21.60",
                           "102|Bilal Store|14-Mar-2026|A1|Amoxil|4|0|12.00|0|0|0.00"}
            << QStringList{kNamedCardLines, "6|Noor Pharma|02-Mar-2026|C3|Calpol|800.00|1|0|400.00",
                           "7|Karim Pharma|14-Mar-2026|A1|Amoxil|9.50|100|5|950.00",
                           "7|Karim Pharma|14-Mar-2026|B2|Brufen|15.25|10|0|152.50"}
            << QStringList{kNamedCardLines, "3|Karim Pharma|14-Mar-2026|B2|Brufen|15.25|2|0|30.50"}
            << "1256.00|69.60|1186.40|246.00|15.60|230.40|1502.50|30.50|1472";
        // Invoice 80 lies on the first day and invoice 90 on the last, so losing either end would
        // change the 5000.00 + 1000.00 = 6000.00. The start in February also shows that the range
        // may cross a month.
        QTest::newRow("date wise: both ends included")
            << kDateWise << false << QDate(2026, 2, 28) << QDate(2026, 3, 5)
            << "Date wise Sale Report"
            << QStringList{kRangeSales, "28-February-2026|Chand Medical|80|700.00|700.00|5000.00",
                           "05-March-2026|Chand Medical|90|200.00|200.00|1000.00"}
            << QStringList{kRangeReturns}
            << QStringList{kCardLines, "6|02-Mar-2026|C3|Calpol|800.00|1|0|400.00"}
            << QStringList{kCardLines} << "6000.00|0.00|6000.00|900.00|0.00|900.00|400.00|0.00|400";
        // The dates are not swapped: the grids keep their detail headings but have no rows, and
        // the totals fall to zero.
        QTest::newRow("date wise: start after the end finds nothing")
            << kDateWise << true << today << first << "Date wise Sale Report"
            << QStringList{kSaleLines} << QStringList{kReturnLines} << QStringList{kNamedCardLines}
            << QStringList{kNamedCardLines} << "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0";
    }
    void gridsAndTotalsOfEachPeriod()
    {
        QFETCH(QString, period);
        QFETCH(bool, detail);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, heading);
        QFETCH(QStringList, sales);
        QFETCH(QStringList, returns);
        QFETCH(QStringList, purchases);
        QFETCH(QStringList, purchaseReturns);
        QFETCH(QString, figures);
        PeriodSummaryFixture f;
        f.addMonthOfDocuments();
        stock::PeriodSummary& s = f.open();
        // Dates and view come before the period because the click on the period is what shows
        // them. For today and this month the dates passed are the ones the pickers open with.
        s.dateChosen("DTP1", from);
        s.dateChosen("DtP2", to);
        if (detail)
            s.clicked(kDetail);
        s.clicked(period);
        QCOMPARE(f.text("Label4"), heading);
        // Putting the heading in front of the rows lets one comparison catch a wrong column set as
        // well as a wrong row.
        const auto shown = [](const QueryGrid& grid) {
            return QStringList{gridHeader(grid)} + gridRows(grid);
        };
        QCOMPARE(shown(s.sales()), sales);
        QCOMPARE(shown(s.returns()), returns);
        QCOMPARE(shown(s.purchases()), purchases);
        QCOMPARE(shown(s.purchaseReturns()), purchaseReturns);
        QCOMPARE(summaryFigures(f), figures);
        // The labels must repeat the figures of the tab: parts 0 and 4 are gross sale and return
        // profit, parts 6 and 7 gross purchase and purchase return.
        const QStringList parts = figures.split('|');
        QCOMPARE(f.figure(0), "Gross Sale :        " + parts[0]);
        QCOMPARE(f.figure(3), "Ret Profit :        " + parts[4]);
        QCOMPARE(f.text("Label5"), parts[6]);
        QCOMPARE(f.text("Label6"), parts[7]);
        VZ_VERIFY_PROMPT(f.env);
    }

    // The totals are kept in double precision: a single float would lose the cents of a month's
    // figures in the millions.
    void totalsKeepTheirCents()
    {
        PeriodSummaryFixture f;
        const QDate today = PeriodSummaryFixture::today();
        // The lines add up to 1234567.90, which the invoice charges as 1234568.00; the profit of
        // 234567.90 is not rounded.
        addSaleInvoice(f.db(), 1, 12, "Ali Traders", today,
                       {{"A1", "Amoxil", 1, 0, 0, 0, 0, 0, 0, 0, 1234567.89, 234567.89},
                        {"A1", "Amoxil", 1, 0, 0, 0, 0, 0, 0, 0, 0.01, 0.01}});
        // The negative number makes this a return, with its units in the fifth field instead of
        // the third. It credits 1234567.89 + 0.03 = 1234567.92, so the net sale is 0.08 and the
        // net profit 234567.90 - 234567.92 = -0.02. Near 1.2 million a float moves in steps of
        // 0.125 and could not hold the .92.
        addSaleInvoice(f.db(), -1, 12, "Ali Traders", today,
                       {{"A1", "Amoxil", 0, 0, 1, 0, 0, 0, 0, 0, 1234567.89, 234567.89},
                        {"A1", "Amoxil", 0, 0, 1, 0, 0, 0, 0, 0, 0.03, 0.03}});
        f.open();
        // The sale charged its whole total; the return credited its lines to the paisa.
        QCOMPARE(summaryFigures(f), QString("1234568.00|1234567.92|0.08|234567.90|234567.92|-0.02|"
                                            "0.00|0.00|0"));
        // QCOMPARE allows doubles a tiny relative difference, so noise from the addition passes
        // while a lost cent does not.
        QCOMPARE(f.summary->totals().grossSale, 1234568.0);
        QCOMPARE(f.summary->totals().returnSale, 1234567.92);
    }

    // Choosing the view changes nothing until "Sho&w"; a period option shows at once, with the
    // date pickers only for "&Date wise".
    void viewTakesEffectAtShow()
    {
        PeriodSummaryFixture f;
        f.addMonthOfDocuments();
        stock::PeriodSummary& s = f.open();
        QVERIFY(!s.screen().control("DTP1").visible);
        // view() changes at once, but the grid keeps the heading and the two invoice rows of the
        // summary.
        s.clicked(kDetail);
        QCOMPARE(s.view(), stock::SummaryView::Detail);
        QCOMPARE(gridHeader(s.sales()), kTodaySales);
        QCOMPARE(gridRows(s.sales()).size(), 2);
        // "Sho&w" reads again in the chosen view: two lines of invoice 101 and one of 102.
        s.clicked("Command1");
        QCOMPARE(gridHeader(s.sales()), kSaleLines);
        QCOMPARE(gridRows(s.sales()).size(), 3);

        // No "Sho&w" is needed here, and the detail view stays chosen: the line of invoice 90
        // joins today's three.
        s.clicked(kDateWise);
        QVERIFY(s.screen().control("DTP1").visible);
        QVERIFY(s.screen().control("DtP2").visible);
        QCOMPARE(f.text(kDateWise), QString("1"));
        QCOMPARE(f.text(kToday), QString("0"));
        QCOMPARE(gridRows(s.sales()).size(), 4); // 1 to 14 March
        // The new start leaves out invoice 90 of 5 March, but the fourth row goes only at the next
        // "Sho&w".
        s.dateChosen("DTP1", QDate(2026, 3, 6));
        QCOMPARE(gridRows(s.sales()).size(), 4);
        s.clicked("Command1");
        QCOMPARE(gridRows(s.sales()).size(), 3);
        // The month is not cut at the 6 March chosen before, so invoice 90 is back.
        s.clicked(kThisMonth);
        QVERIFY(!s.screen().control("DTP1").visible);
        QCOMPARE(f.text("Label7"), QString("This Month Report"));
        QCOMPARE(gridRows(s.sales()).size(), 4);
    }

    // "Hide" and "Show" of the sale figures, and the grids' bold font.
    void togglesOfFiguresAndFonts()
    {
        PeriodSummaryFixture f;
        stock::PeriodSummary& s = f.open();
        // Indexes 0 to 3 are hidden and 4 stays. The caption names what the next click will do, so
        // it reads "Show" while the figures are hidden.
        s.clicked("Label9");
        for (int index = 0; index <= 3; ++index)
            QVERIFY(!s.screen().control(QString("Label2(%1)").arg(index)).visible);
        QVERIFY(s.screen().control("Label2(4)").visible);
        QCOMPARE(f.text("Label9"), QString("Show"));
        s.clicked("Label9");
        QVERIFY(s.screen().control("Label2(0)").visible);
        QCOMPARE(f.text("Label9"), QString("Hide"));

        // The sales grid switches its font on a single click, the other three on a double click.
        // Each keeps its own state: the sales grid, switched back here, must stay plain when the
        // others turn bold.
        s.clicked("DG");
        QVERIFY(s.sales().isBold());
        s.clicked("DG");
        QVERIFY(!s.sales().isBold());
        for (const char* grid : {"DGRET", "MSP", "MSPR"})
            s.doubleClicked(grid);
        QVERIFY(s.returns().isBold());
        QVERIFY(s.purchases().isBold());
        QVERIFY(s.purchaseReturns().isBold());
        QVERIFY(!s.sales().isBold());
        s.clicked("Command2");
        QCOMPARE(f.closed, 1);
    }

    // The report lists the ordinary invoices of the chosen period at what they charged (invoice
    // 102, taken back whole in the viewer, at its 48.00), whatever the view, under the period's
    // heading, with the sum of their totals.
    void salesReportOfThePeriod_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("total");
        // Return invoice -3 is not listed and nothing is taken off for invoice 102, so the total
        // is the gross 208.00 + 48.00 = 256.00.
        QTest::newRow("today") << kToday << "Today :14-Mar-2026"
                               << QStringList{"14-March-2026 | 12 | Ali Traders | 101 | 208.00",
                                              "14-March-2026 | 2 | Bilal Store | 102 | 48.00"}
                               << "256.00";
        QTest::newRow("this month")
            << kThisMonth << "This Month : Mar-2026"
            << QStringList{"05-March-2026 | 30 | Chand Medical | 90 | 1000.00",
                           "14-March-2026 | 12 | Ali Traders | 101 | 208.00",
                           "14-March-2026 | 2 | Bilal Store | 102 | 48.00"}
            << "1256.00";
        // The heading takes its dates from the pickers, and the end of 5 March leaves only invoice
        // 90.
        QTest::newRow("date wise")
            << kDateWise << "From : 01/03/2026  To : 05/03/2026"
            << QStringList{"05-March-2026 | 30 | Chand Medical | 90 | 1000.00"} << "1000.00";
    }
    void salesReportOfThePeriod()
    {
        QFETCH(QString, period);
        QFETCH(QString, heading);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        PeriodSummaryFixture f;
        f.addMonthOfDocuments();
        stock::PeriodSummary& s = f.open();
        // The same dates are set for each row, though only "date wise" may use them: the other two
        // still list the invoices of 14 March.
        s.dateChosen("DTP1", QDate(2026, 3, 1));
        s.dateChosen("DtP2", QDate(2026, 3, 5));
        s.clicked(period);
        s.clicked(kDetail); // the view does not matter
        s.clicked("Command4");
        QCOMPARE(f.presenter.shown.size(), size_t(1));
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(r.texts("Label1"), QStringList{heading});
        QCOMPARE(r.texts("Label2"), QStringList{"SALES REPORT"});
        QCOMPARE(r.texts("Lbcomp"), QStringList{"Vaza Traders"});
        QCOMPARE(r.bandLines("Section1"), lines);
        QCOMPARE(r.texts("fnTotal"), QStringList{total});
        VZ_VERIFY_PROMPT(f.env);
    }

    // A report that cannot be read ends in the report failure box; nothing is shown.
    void salesReportFailureIsReported()
    {
        PeriodSummaryFixture f;
        stock::PeriodSummary& s = f.open();
        // The table goes only after open(), which has already read it for today's summary.
        // SQLite's DROP TABLE has no CASCADE; on the other database it also removes what depends
        // on the table.
        f.db().exec(QString("DROP TABLE InvPar") + (f.db().dialect().isSqlite() ? "" : " CASCADE"));
        f.env.prompt.expectMessage("Print Error");
        s.clicked("Command4");
        QVERIFY(f.presenter.shown.empty());
        // A showing that fails is reported the same way and leaves the window open.
        f.env.prompt.expectMessage("Print Error");
        // "Sho&w" needs the dropped table too, so it raises a second box, which needs its own
        // expectation.
        s.clicked("Command1");
        QCOMPARE(f.closed, 0);
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(PeriodSummaryTest)
#include "tst_period_summary.moc"
