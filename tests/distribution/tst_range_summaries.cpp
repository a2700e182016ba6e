/*
 * Checks the figures and printouts made for a range of invoice numbers: item sums, the posting,
 * the sale summary, the balance slip and the recovery statement. Some tests call the reading
 * functions on a filled test database, some press the buttons of a desk, and the last two drive
 * the window by keys. What comes out is read from the presenter when a report is shown and from
 * the port when text is printed. The expected figures describe the same invoices 21 to 25 and the
 * return invoice -1, so a change to those rows touches many tests at once. An area filters by the
 * customer's current area in some forms and by the area stamped on the invoice in others, and the
 * rows are chosen to tell the two apart.
 */
#include "DebtorRows.h"
#include "data/ReportCommands.h"
#include "distribution/CustomerRecoverySlip.h"
#include "distribution/RangeItemSummaries.h"
#include "platform/RawPort.h"
#include "support/Golden.h"
#include "support/SavedReturn.h"
#include "support/TestMain.h"
#include "support/WindowCheck.h"

#include <QLineEdit>
#include <QTest>

using namespace vz;
using namespace vz::test::debtors;
using vz::test::salereports::typeInto;
namespace keys = vz::test::keys;

namespace {

// Puts each item into one string, so that a failing comparison shows all its figures together.
// Returned amounts are positive numbers behind a printed minus: "16+1 -2-1 =14+0" is 16 sold and 1
// bonus, less 2 and 1 returned. Fractions keep six significant digits, the default of arg, so an
// average of 135 / 14 reads 9.64286.
QStringList itemSums(const std::vector<distribution::RangeItem>& items)
{
    QStringList sums;
    for (const distribution::RangeItem& i : items) {
        sums << QString("%1 %2+%3 -%4-%5 =%6+%7 %8 %9 %10")
                    .arg(i.code)
                    .arg(i.sold)
                    .arg(i.bonus)
                    .arg(i.returned)
                    .arg(i.bonusReturned)
                    .arg(i.netQuantity)
                    .arg(i.netBonus)
                    .arg(i.gross)
                    .arg(i.average)
                    .arg(i.net);
    }
    return sums;
}

// One string per slip line: invoice, account and the customer's balance. The balance is the
// customer's, not the invoice's, so it repeats on each of his lines.
QStringList balanceSlipLineTexts(const distribution::BalanceSlip& slip)
{
    QStringList lines;
    for (const distribution::BalanceSlipLine& l : slip.lines)
        lines << QString("%1 %2 %3").arg(l.invNo).arg(l.accNo).arg(l.balance);
    return lines;
}

} // namespace

// The item sums of an invoice range and the customers' recovery slip of a range.
class RangeSummariesTest : public QObject {
    Q_OBJECT
private slots:
    // Items whose returns equal their sales are left out; the area is the customer's current
    // one; a return invoice in the range counts against the sales.
    void itemsOfTheRange_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("area"); // -1: every area
        QTest::addColumn<QStringList>("items");
        // The average is the net divided by the net quantity: 195 / 4 = 48.75 for A1 and 155 / 16
        // = 9.6875 for P1. Bonus units stay out of the divisor.
        QTest::newRow("21 to 25") << 21 << 25 << -1
                                  << QStringList{"A1 4+0 -0-0 =4+0 200 48.75 195",
                                                 "P1 16+1 -0-0 =16+1 160 9.6875 155"};
        // The customer's current area gives 3 of A1 here. The posting of the same range for area
        // 1, which goes by the invoice's stamp, gives 1.
        QTest::newRow("customers of area 1")
            << 21 << 25 << 1
            << QStringList{"A1 3+0 -0-0 =3+0 150 50 150", "P1 10+1 -0-0 =10+1 100 9.5 95"};
        // Return invoices have negative numbers, so the range has to begin at -1 to take this one
        // in. It lowers P1 from 16+1 to 14+0, the gross from 160 to 140 and the net from 155 to
        // 135.
        QTest::newRow("with the return invoice")
            << -1 << 25 << -1
            << QStringList{"A1 4+0 -0-0 =4+0 200 48.75 195", "P1 16+1 -2-1 =14+0 140 9.64286 135"};
        QTest::newRow("an empty range") << 30 << 40 << -1 << QStringList{};
    }
    // Runs once per row, each time on a database of its own, so no row sees what another one left
    // behind.
    void itemsOfTheRange()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, area);
        QFETCH(QStringList, items);
        test::TestEnv env;
        addDebtorRows(env.db(), env.clock.today());
        // An empty optional means no filter at all. The -1 of the table stands for it because 0 is
        // itself a possible area number.
        const std::optional<qint32> customerArea =
            area < 0 ? std::nullopt : std::optional<qint32>(area);
        QCOMPARE(itemSums(distribution::readRangeItems(env.db(), first, last, customerArea)),
                 items);
    }

    // A return saved by the return store within the range counts against the sales, in the
    // text form's figures and in the posting's report form.
    void aSavedReturnInTheRangeCountsAgainstTheSales()
    {
        DebtorDesk desk("invSumr");
        // The rows already hold return invoice -1, so the store gives this one the next number
        // down, -2. The ranges below begin at -2 to reach it.
        QCOMPARE(test::saveSaleReturn(desk.env, desk.env.clock.today(), 10, "Ghani Medical",
                                      {"P1", "Panadol", 1, 10.0}),
                 -2);
        // Both returns count: P1 loses 2 and 1 bonus by invoice -1 and 1 more by invoice -2,
        // leaving 13 at a net of 125, on average 9.61538.
        QCOMPARE(
            itemSums(distribution::readRangeItems(desk.env.db(), -2, 25, std::nullopt)),
            (QStringList{"A1 4+0 -0-0 =4+0 200 48.75 195", "P1 16+1 -3-1 =13+0 130 9.61538 125"}));
        desk.env.db().exec("INSERT INTO Terr (SNO, Area) VALUES (0, 'General')");
        desk.printDirect(false);
        desk.setRange("-2", "25");
        desk.press("Command15");
        QCOMPARE(int(desk.presenter.shown.size()), 1);
        const RenderedReport& posting = desk.presenter.last();
        QCOMPARE(posting.texts("Text11"), (QStringList{"195.00", "125.00"}));
        // The two footer fields are joined into one list and compared together: gross 200 + 130 =
        // 330 and net 195 + 125 = 320.
        QCOMPARE(posting.texts("fnGross") + posting.texts("fnNetS"),
                 (QStringList{"330.00", "320.00"}));
        VZ_VERIFY_PROMPT(desk.env);
    }

    // A return invoice's total in the recovery statement stands below zero, beside the amount
    // the return store records as paid back.
    void recoveryStatementOfASavedReturn()
    {
        DebtorDesk desk("custRecSl");
        QCOMPARE(test::saveSaleReturn(desk.env, desk.env.clock.today(), 7, "D'Souza Chemist",
                                      {"A1", "Augmentin", 1, 50.0}),
                 -2);
        // First and last are the same number, so the statement holds the saved return alone and
        // its texts are lists of one entry.
        desk.setRange("-2", "-2");
        desk.press("Command11");
        QCOMPARE(int(desk.presenter.shown.size()), 1);
        const RenderedReport& r = desk.presenter.last();
        QCOMPARE(r.name, QString("PRS"));
        QCOMPARE(r.texts("Text1"), QStringList{"-2"});
        // One unit at 50.00 was returned and paid back in full: total -50.00, received -50.00, and
        // so 0.00 left open.
        QCOMPARE(r.texts("Text4") + r.texts("Text5") + r.texts("Text6"),
                 (QStringList{"-50.00", "-50.00", "0.00"}));
        VZ_VERIFY_PROMPT(desk.env);
    }

    // "Inv Tot" is what the bill charged, its whole total, not the sum of its lines: a bill of
    // lines worth 99.96 paid in full shows nothing open and the balance before it as it was.
    void recoveryStatementCountsWhatABillCharged()
    {
        DebtorDesk desk("custRecSl");
        Database& db = desk.env.db();
        test::addInvoiceHeader(db, 30, 8, "Eastern Medical", desk.env.clock.today(),
                               {{"Terr", 3}, {"Rec", 100.0}});
        // The two lines come to 60.00 + 39.96 = 99.96 against 100.00 received. A statement that
        // added up the lines would show -0.04 open instead of 0.00.
        addLine(db, 30, 1, "A1", "Augmentin", 7, {{"Qty", 1}, {"Tradeprice", 60.0}, {"Net", 60.0}});
        addLine(db, 30, 2, "P1", "Panadol", 12, {{"Qty", 4}, {"Tradeprice", 9.99}, {"Net", 39.96}});
        desk.setRange("30", "30");
        desk.press("Command11");
        QCOMPARE(int(desk.presenter.shown.size()), 1);
        const RenderedReport& r = desk.presenter.last();
        // In order: the invoice's total, the amount received, what is open, and the customer's
        // balance before the invoice.
        QCOMPARE(r.texts("Text4") + r.texts("Text5") + r.texts("Text6") + r.texts("Text7"),
                 (QStringList{"100.00", "100.00", "0.00", "1200.00"}));
        QCOMPARE(r.texts("fnNet") + r.texts("fnbal"), (QStringList{"100.00", "0.00"}));
        VZ_VERIFY_PROMPT(desk.env);
    }

    // The text forms byte for byte: the posting with every column, and the short summary with
    // the sold quantity.
    void textFormsPrintTheGoldenBytes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("golden");
        QTest::newRow("posting") << "Command15"
                                 << "range_posting.prn";
        QTest::newRow("sale summary") << "Command32"
                                      << "range_sale_summary.prn";
    }
    void textFormsPrintTheGoldenBytes()
    {
        QFETCH(QString, button);
        QFETCH(QString, golden);
        DebtorDesk desk("invSumr");
        // Sends the posting and the sale summary to the port as text; with false the same buttons
        // show a report in the presenter.
        desk.printDirect(true);
        desk.setRange("21", "25");
        desk.press(button);
        // The list has a single entry, so the port must have been opened once, not once per page
        // or per item.
        QCOMPARE(desk.port->opened, QStringList{"LPT1"});
        VZ_COMPARE_GOLDEN(desk.port->bytes("LPT1"), golden);
        VZ_VERIFY_PROMPT(desk.env);
    }

    // An area that no customer of the range is in: the message and nothing printed.
    void textFormWithoutItemsSaysSo()
    {
        DebtorDesk desk("invSumr");
        desk.printDirect(true);
        // Invoice 23 is stamped with area 3, yet nothing is found: the text form goes by the
        // customer's current area, and no customer of the range has area 3 now.
        desk.setRange("21", "25", "3");
        // The message appears while the button is being handled, so it has to be expected before
        // the press.
        desk.env.prompt.expectMessage("Record ?", "No Record Found");
        desk.press("Command32");
        QVERIFY(desk.port->opened.isEmpty());
        VZ_VERIFY_PROMPT(desk.env);
    }

    // The report forms filter on the area stamped on the invoice, 0 to 100 when none is typed;
    // the sale summary's quantity is the net quantity.
    void reportFormsReadTheInvoicesArea_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("territory");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QStringList>("totals");
        // The totals are gross and net over both items: 200 + 160 = 360 and 195 + 155 = 350.
        QTest::newRow("posting, every area")
            << "Command15"
            << ""
            << "Posting"
            << "Territory Name : General" << QStringList{"A1", "P1"} << QStringList{"4", "16"}
            << QStringList{"360.00", "350.00"};
        // Only invoices stamped with area 1 count, 1 of A1 and 10 of P1. The gross is 1 x 50 + 10
        // x 10 = 150.
        QTest::newRow("posting, area 1")
            << "Command15"
            << "1"
            << "Posting"
            << "Territory Name : Model Town" << QStringList{"A1", "P1"} << QStringList{"1", "10"}
            << QStringList{"150.00", "140.00"};
        // This layout's first total is a quantity, not money: 4 + 14 = 18. The net is 195 + 135 =
        // 330, with the return taken off.
        QTest::newRow("sale summary with the return")
            << "Command32"
            << ""
            << "rptSSum"
            << "Territory Name : General" << QStringList{"A1", "P1"} << QStringList{"4", "14"}
            << QStringList{"18", "330.00"};
    }
    void reportFormsReadTheInvoicesArea()
    {
        QFETCH(QString, button);
        QFETCH(QString, area);
        QFETCH(QString, layout);
        QFETCH(QString, territory);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, quantities);
        QFETCH(QStringList, totals);
        DebtorDesk desk("invSumr");
        // With no area typed the heading takes its name from area 0, and this row supplies
        // "General". The recovery statement is run without such a row and its heading ends after
        // the colon.
        desk.env.db().exec("INSERT INTO Terr (SNO, Area) VALUES (0, 'General')");
        desk.printDirect(false);
        // The sale summary starts at -1 so that the return invoice falls inside the range; the
        // heading checked below must show the same start.
        desk.setRange(layout == "rptSSum" ? "-1" : "21", "25", area);
        desk.press(button);
        // A failed comparison leaves the test at once, so the last report is asked for only after
        // one is known to have been shown. The cast gives both sides the same type, which QCOMPARE
        // requires.
        QCOMPARE(int(desk.presenter.shown.size()), 1);
        const RenderedReport& r = desk.presenter.last();
        QCOMPARE(r.name, layout);
        QCOMPARE(r.texts("Label11"), QStringList{territory});
        QCOMPARE(r.texts("Label15"), QStringList{QString("Starting Inv.# : %1   Ending Inv. # : 25")
                                                     .arg(layout == "rptSSum" ? "-1" : "21")});
        QCOMPARE(r.texts("Label16"),
                 QStringList{"Date : " + desk.env.clock.today().toString("dd / MM / yyyy")});
        QCOMPARE(r.texts("Text1"), codes);
        QCOMPARE(r.texts("Text3"), quantities);
        // The layouts share the net total but differ in the other footer field, so each is read by
        // its own names.
        if (layout == "Posting")
            QCOMPARE(r.texts("fnGross") + r.texts("fnNetS"), totals);
        else
            QCOMPARE(r.texts("fnNS") + r.texts("fnNetS"), totals);
        VZ_VERIFY_PROMPT(desk.env);
    }

    // An empty invoice box takes the focus and nothing is shown.
    void reportFormsNeedBothBoxes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("focus");
        // Four buttons with either box empty make eight rows, each naming the box that must
        // receive the focus.
        for (const char* button : {"Command15", "Command32", "Command11", "Command12"}) {
            QTest::newRow(qPrintable(QString(button) + " first")) << button << ""
                                                                  << "25"
                                                                  << "Text12";
            QTest::newRow(qPrintable(QString(button) + " last")) << button << "21"
                                                                 << ""
                                                                 << "Text13";
        }
    }
    void reportFormsNeedBothBoxes()
    {
        QFETCH(QString, button);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, focus);
        DebtorDesk desk("custRecSl");
        desk.printDirect(false);
        desk.setRange(first, last);
        // The focus starts on a button, away from both boxes, so finding it in one of them
        // afterwards proves that the press moved it.
        desk.screen().placeFocus("Command1");
        desk.press(button);
        QCOMPARE(desk.screen().focus(), focus);
        QVERIFY(desk.presenter.shown.empty());
        QVERIFY(desk.port->opened.isEmpty());
        VZ_VERIFY_PROMPT(desk.env);
    }

    // Lines per invoice of a customer who owes, his balance counted once in the total; an owing
    // customer after one who owes nothing still prints; the invoice's own area filters.
    void balanceSlipLines_data()
    {
        QTest::addColumn<int>("area"); // -1: every area
        QTest::addColumn<int>("invoices");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<double>("total");
        // Invoice 21 counts among the five but has no line, as its customer owes nothing. Customer
        // 7 has three lines of 500 and enters the total once: 500 + 300.4 = 800.4.
        QTest::newRow("every area")
            << -1 << 5 << QStringList{"22 7 500", "23 9 300.4", "24 7 500", "25 7 500"} << 800.4;
        // Invoice 25 is missing although it belongs to customer 7, because the slip goes by the
        // invoice's own area. The recovery statement for area 2 does list it.
        QTest::newRow("area 2") << 2 << 2 << QStringList{"22 7 500", "24 7 500"} << 500.0;
        QTest::newRow("area 3, the invoice's own") << 3 << 1 << QStringList{"23 9 300.4"} << 300.4;
    }
    // The count of invoices is checked apart from the lines, since it includes invoices whose
    // customers owe nothing.
    void balanceSlipLines()
    {
        QFETCH(int, area);
        QFETCH(int, invoices);
        QFETCH(QStringList, lines);
        QFETCH(double, total);
        test::TestEnv env;
        addDebtorRows(env.db(), env.clock.today());
        const distribution::BalanceSlip slip = distribution::readBalanceSlip(
            env.db(), 21, 25, area < 0 ? std::nullopt : std::optional<qint32>(area));
        QCOMPARE(slip.invoices, invoices);
        QCOMPARE(balanceSlipLineTexts(slip), lines);
        QCOMPARE(slip.total, total);
    }

    void balanceSummaryPrintsTheGoldenBytes()
    {
        DebtorDesk desk("custRecSl");
        // The number of feed lines is part of the printed bytes. The test from the menu compares
        // with the same golden file and must use the same number, range and area.
        desk.env.session().globals.feedLinesAfterBill = 2;
        desk.printDirect(false); // the slip always goes to the port
        desk.setRange("21", "25", "2");
        desk.press("Command12");
        QCOMPARE(desk.port->opened, QStringList{"LPT1"});
        VZ_COMPARE_GOLDEN(desk.port->bytes("LPT1"), "balance_summary.prn");
        VZ_VERIFY_PROMPT(desk.env);
    }

    // No invoice in the range, or no customer of it who owes: the message, nothing printed.
    void balanceSummaryRefusals_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // The two refusals differ in title and in the spelling of the text, and both are compared
        // exactly as they stand.
        QTest::newRow("no invoice") << "30"
                                    << "40"
                                    << ""
                                    << "No record Found";
        // Invoice 21 exists, so the first refusal does not apply; its customer has no balance,
        // which leads to the second.
        QTest::newRow("nobody owes") << "21"
                                     << "21"
                                     << "No record"
                                     << "No record found";
    }
    void balanceSummaryRefusals()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, title);
        QFETCH(QString, text);
        DebtorDesk desk("custRecSl");
        desk.setRange(first, last);
        desk.env.prompt.expectMessage(title, text);
        desk.press("Command12");
        QVERIFY(desk.port->opened.isEmpty());
        VZ_VERIFY_PROMPT(desk.env);
    }

    // The recovery statement: only invoices with a received amount, the balances before and
    // after, and the customer's current area as the filter.
    void recoveryStatementRows_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("territory");
        QTest::addColumn<QStringList>("invoices");
        QTest::addColumn<QStringList>("previous");
        QTest::addColumn<QStringList>("totals");
        // Invoice 21 is listed with 0.00 received: without it, in area 2, the received sum stays
        // 100.00. Its 95.00 open and -95.00 before cancel out, so the final balance is 1500.00 in
        // both rows.
        QTest::newRow("every area")
            << ""
            << "Territory Name : " << QStringList{"21", "22", "24", "25"}
            << QStringList{"-95.00", "550.00", "490.00", "455.00"}
            << QStringList{"200.00", "100.00", "100.00", "1400.00", "1500.00"};
        // The final 1500.00 is customer 7's balance of 500 taken once for each of his three
        // invoices, unlike the balance slip, which counts him once. The columns add up as 105 -
        // 100 = 5 and 1495 + 5 = 1500.
        QTest::newRow("area 2") << "2"
                                << "Territory Name : Saddar" << QStringList{"22", "24", "25"}
                                << QStringList{"550.00", "490.00", "455.00"}
                                << QStringList{"105.00", "100.00", "5.00", "1495.00", "1500.00"};
    }
    void recoveryStatementRows()
    {
        QFETCH(QString, area);
        QFETCH(QString, territory);
        QFETCH(QStringList, invoices);
        QFETCH(QStringList, previous);
        QFETCH(QStringList, totals);
        DebtorDesk desk("custRecSl");
        desk.setRange("21", "25", area);
        desk.press("Command11");
        QCOMPARE(int(desk.presenter.shown.size()), 1);
        const RenderedReport& r = desk.presenter.last();
        QCOMPARE(r.name, QString("PRS"));
        QCOMPARE(r.texts("Label11"), QStringList{territory});
        QCOMPARE(r.texts("Text1"), invoices);
        QCOMPARE(r.texts("Text7"), previous);
        // The five footer totals in order: invoiced, received, open, balance before and balance
        // after. The last must equal the two before it added together.
        QCOMPARE(r.texts("fnNet") + r.texts("fnRec") + r.texts("fnbal") + r.texts("fnPrevBal") +
                     r.texts("fnBALANCE"),
                 totals);
        VZ_VERIFY_PROMPT(desk.env);
    }

    // From "Invoices Summary" by keys: the range typed box to box, the text option, "Sale
    // Summary" pressed with the space bar: the port's bytes.
    void saleSummaryFromTheMenu()
    {
        DebtorMain f;
        distribution::Dist* dist = f.run("invSumr");
        QVERIFY(dist);
        QCOMPARE(test::checkWindow(dist, test::visiblePart(dist)), QStringList());
        // The text option has to be chosen before the summary is pressed, or a report would be
        // shown and the port would receive nothing.
        dist->control("Option1")->setFocus();
        keys::press(Qt::Key_Space);
        QCOMPARE(dist->panel().screen().text("Option1"), QString("1"));
        typeInto(dist->control("Text12"), "21");
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text13"));
        // Selecting the whole text makes the typed 25 replace whatever the box holds instead of
        // being added to it.
        qobject_cast<QLineEdit*>(dist->control("Text13"))->selectAll();
        keys::type("25");
        dist->control("Command32")->setFocus();
        keys::press(Qt::Key_Space);
        keys::settle();
        // The same golden file as for the button pressed on the desk, so the keys must lead to
        // exactly the same bytes.
        VZ_COMPARE_GOLDEN(f.printed(), "range_sale_summary.prn");
        VZ_VERIFY_PROMPT(f.env);
    }

    // From "Customer Recovery Slip" by keys: range and area typed, "Balance Summary".
    void balanceSummaryFromTheMenu()
    {
        DebtorMain f;
        f.env.session().globals.feedLinesAfterBill = 2;
        distribution::Dist* dist = f.run("custRecSl");
        QVERIFY(dist);
        QCOMPARE(test::checkWindow(dist, test::visiblePart(dist)), QStringList());
        // No text option is chosen here, because the balance summary goes to the port whichever
        // form is set.
        typeInto(dist->control("Text12"), "21");
        keys::enter();
        qobject_cast<QLineEdit*>(dist->control("Text13"))->selectAll();
        keys::type("25");
        keys::enter();
        // Enter in the second invoice box must lead to the area box, since the 2 is typed into
        // whatever has the focus.
        QCOMPARE(keys::focusName(), QString("Text14"));
        keys::type("2");
        dist->control("Command12")->setFocus();
        keys::press(Qt::Key_Space);
        keys::settle();
        VZ_COMPARE_GOLDEN(f.printed(), "balance_summary.prn");
        VZ_VERIFY_PROMPT(f.env);
    }
};

// The class is declared in a source file and uses Q_OBJECT, so the generated moc code has to be
// included after it, as below.
VZ_TEST(RangeSummariesTest)
#include "tst_range_summaries.moc"
