/*
 * Drives the ledger viewer over a small March 2024 trade and checks the grids, totals, pick list,
 * reports and message boxes it produces. The first test class works through the shown window with
 * keys and clicks; the second calls the viewer directly with control names and reads the resulting
 * screen state. Both rest on the same hand-made rows, so a quantity, date or balance changed there
 * alters expected texts throughout. The usual path is a code typed, Enter to look it up, Find to
 * fill the first page, then page or date changes that fill grids again. The clock must be set
 * before the viewer opens, as its starting period is checked against fixed dates.
 */
#include "CashBankFixture.h"

#include "accounts/LGR.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/WholeValueColumns.h"
#include "support/FakeTicks.h"
#include "support/GridRows.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"
#include "support/WindowCheck.h"

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace vz;
using namespace vz::test;
using accounts::LedgerPage;
using accounts::LGR;

namespace {

// Item A1: opening 100, a card of 50 + 5, a sale of 10 + 1, a customer return of 2 and a return
// of 3 to the supplier, all in March 2024; customer 12 and supplier 7 each with a ledger row in
// February and one in March.
void addLedgerData(Database& db)
{
    // Stock is kept equal to the movements inserted below: 100 opening + 55 in on the card - 11
    // sold + 2 returned by the customer - 3 returned to the supplier = 143. Change any of those
    // quantities and this figure must follow, or the stock position check no longer agrees.
    insertRow(db, "stock",
              {{"ItemCode", "A1"},
               {"ItemName", "Aspirin"},
               {"Tradeprice", 10.0},
               {"Stock", 143},
               {"Opstock", 100},
               {"opbonus", 0}});
    // The balance equals the Bal of the customer's last AccDet row: 5000 + 110 = 5110.
    insertRow(
        db, "customer",
        {{"AccNo", 12}, {"Name", "Ali Traders"}, {"Address", "Main Bazar"}, {"BALANCE", 5110.0}});
    insertRow(db, "Saleman", {{"SID", 1}, {"Name", "BILAL"}});
    // AMT equals the Bal of the supplier's last PartyDet row, 500 + 412 = 912, and is the figure
    // the pick list shows beside the name.
    insertRow(db, "Topay", {{"AccNo", 7}, {"Name", "Karim's Pharma"}, {"AMT", 912.0}});
    insertRow(db, "stcard",
              {{"nbr", 1},
               {"SNO", 1},
               {"dat", QDate(2024, 3, 5)},
               {"Party", 7},
               {"Name", "Karim's Pharma"},
               {"ItemCode", "A1"},
               {"ItemName", "Aspirin"},
               {"Stock", 50},
               {"Bonus", 5},
               {"Total", 412.5}});
    // Dated inside the same period as the card, so the supplier's purchase and return pages each
    // have one row to show.
    insertRow(db, "StockReturn",
              {{"nbr", 1},
               {"SNO", 1},
               {"dat", QDate(2024, 3, 9)},
               {"Party", 7},
               {"ItemCode", "A1"},
               {"ItemName", "Aspirin"},
               {"Stock", 3},
               {"Bonus", 0},
               {"Total", 24.75}});
    // The invoice head carries the date, customer and salesman; the line below carries the item.
    // The two are tied by InvNo, so both are needed for a sale to appear. SID 1 is what brings
    // BILAL onto the printed report.
    insertRow(db, "InvPar",
              {{"InvNo", 101},
               {"AccNo", 12},
               {"Name", "Ali Traders"},
               {"dat", QDate(2024, 3, 6)},
               {"SID", 1}});
    // Per makes the two profit columns differ: the item's sale page expects the profit as stored,
    // 17.50, while the customer's sale page expects 17.50 - 8.25 = 9.25.
    insertRow(db, "Invoice",
              {{"InvNo", 101},
               {"ItemCode", "A1"},
               {"ItemName", "Aspirin"},
               {"Qty", 10},
               {"Bonus", 1},
               {"Ret", 0},
               {"BonRet", 0},
               {"Tradeprice", 10.0},
               {"Disc", 0.0},
               {"Stax", 0.0},
               {"Net", 100.0},
               {"profit", 17.5},
               {"Per", 8.25}});
    // The customer's return is stored as an invoice with a negative number, dated inside the
    // period on purpose. The sale pages must leave it out; if it were counted, the sale total
    // would be 100 - 20 = 80 instead of 100.
    insertRow(db, "InvPar",
              {{"InvNo", -1}, {"AccNo", 12}, {"Name", "Ali Traders"}, {"dat", QDate(2024, 3, 8)}});
    insertRow(db, "Invoice",
              {{"InvNo", -1},
               {"ItemCode", "A1"},
               {"ItemName", "Aspirin"},
               {"Qty", 0},
               {"Bonus", 0},
               {"Ret", 2},
               {"BonRet", 0},
               {"Tradeprice", 10.0},
               {"Net", -20.0},
               {"profit", 0.0}});
    // The same return again in its own table, the one the return pages depend on: tests that drop
    // this table expect those pages to fail. Its quantity and amount match the negative invoice
    // above.
    insertRow(db, "return",
              {{"dat", QDate(2024, 3, 8)},
               {"AccNo", 12},
               {"Name", "Ali Traders"},
               {"ItemCode", "A1"},
               {"ItemName", "Aspirin"},
               {"Qty", 2},
               {"Bonus", 0},
               {"Amount", 20.0}});
    // Dated before the period the viewer opens with, so it tells a ledger that ignores the dates
    // (customer) from one that keeps to them (supplier, whose opening row is also in February).
    insertRow(db, "AccDet",
              {{"NBR", 1},
               {"Accno", 12},
               {"Dat", QDate(2024, 2, 10)},
               {"Detail", "Opening"},
               {"CurrAmt", 0.0},
               {"Credit", 5000.0},
               {"Debit", 0.0},
               {"Bal", 5000.0}});
    insertRow(db, "AccDet",
              {{"NBR", 2},
               {"Accno", 12},
               {"Dat", QDate(2024, 3, 6)},
               {"Detail", "Invoice 101"},
               {"CurrAmt", 110.0},
               {"Credit", 110.0},
               {"Debit", 0.0},
               {"Bal", 5110.0}});
    insertRow(db, "PartyDet",
              {{"SNO", 1},
               {"AccNo", 7},
               {"Dat", QDate(2024, 2, 15)},
               {"Detail", "Opening"},
               {"CurrAmt", 0.0},
               {"Debit", 500.0},
               {"Credit", 0.0},
               {"Bal", 500.0}});
    insertRow(db, "PartyDet",
              {{"SNO", 2},
               {"AccNo", 7},
               {"Dat", QDate(2024, 3, 5)},
               {"Detail", "Card 1"},
               {"CurrAmt", 412.0},
               {"Debit", 412.0},
               {"Credit", 0.0},
               {"Bal", 912.0}});
}

// Lists the column widths for the failure message of the Balance check. A hidden column is written
// as -1, so it can be told from one that is shown but has no width.
QString sectionWidths(const QHeaderView* header)
{
    QStringList widths;
    for (int c = 0; c < header->count(); ++c)
        widths << QString::number(header->isSectionHidden(c) ? -1 : header->sectionSize(c));
    return widths.join(' ');
}

// The viewer window opened on the ledger data, with helpers that reach its controls by name. It
// works on the TestEnv it is given, so that must be declared first and outlive it.
struct LedgerWindow {
    explicit LedgerWindow(TestEnv& env)
    {
        // Must come before the window opens: the From date is expected to start at 1 March 2024,
        // the month of the test data. With another day the sale, card and returns would fall
        // outside the period.
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        addLedgerData(env.db());
        // The hooks take plain pointers to members of this struct, so printed reports end up in
        // the recorder that the tests read back.
        accounts::LedgerViewerHooks hooks;
        hooks.reports = &reports;
        hooks.ticks = &ticks;
        window = std::make_unique<LGR>(env.session(), std::move(hooks));
        window->open();
        window->resize(1200, 800);
        window->show();
        // The helpers send keys to whichever widget has the focus, so the window has to be active
        // and exposed before a test types anything.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        keys::settle();
    }
    QString label(const char* name) { return child<QLabel>(*window, name)->text(); }
    QString code() { return child<QLineEdit>(*window, "Text1")->text(); }
    QTabWidget* tabs(const char* name) { return child<QTabWidget>(*window, name); }
    // Each row comes back as its cells joined by '|', the heading row first. A page with no data
    // therefore has size 1, not 0, which is how the tests below check for an empty page.
    QStringList rows(LedgerPage page) { return gridRows(window->viewer().grid(page)); }
    // Selecting the old text first makes the typed text replace it, so the helper can be used
    // several times in one test. Enter then starts the lookup, which ends on Find, in the pick
    // list or back in the box.
    void typeCode(const QString& text)
    {
        auto* box = child<QLineEdit>(*window, "Text1");
        box->setFocus();
        box->selectAll();
        keys::typeEnter(text);
    }
    // Enter on a code found once, then Find by its key.
    void findCode(const QString& text)
    {
        typeCode(text);
        // The focus lands on Find only when the lookup settled on one account or item; with
        // several found it would be on the first pick row, and the Space below would go to the
        // wrong control.
        QCOMPARE(keys::focusName(), QStringLiteral("Command1"));
        keys::press(Qt::Key_Space);
    }
    QLineEdit* pickRow(int i) { return child<QLineEdit>(*window, QStringLiteral("T1(%1)").arg(i)); }
    QWidget* pickPanel() { return window->control("Pan"); }

    // The recorder and the ticks are declared ahead of the window because members are destroyed in
    // reverse order: the window, which holds pointers to both, goes first.
    RecordingPresenter reports;
    FakeTicks ticks;
    std::unique_ptr<LGR> window;
};

} // namespace

// Tests through the real window, with focus, keys and layout. QTest runs each private slot as a
// test, and each builds its own environment and window, so rows added or tables dropped in one do
// not reach the next.
class LedgerViewerTest : public QObject {
    Q_OBJECT
private slots:
    // The item's sales of the period are its lines on the period's invoices, however the invoices
    // are numbered: one numbered before the period's others counts, one numbered among them but
    // dated outside does not, and a return's negative number never does.
    void itemSalesOfThePeriodWhateverTheirNumbers()
    {
        TestEnv env;
        LedgerWindow lgr(env);
        // Adds a one-line sale to customer 12, head and line together. Rows may be added after the
        // window has opened, since the page is read only when Find is pressed.
        const auto sale = [&](int invNo, const QDate& day, int qty, double net, double profit) {
            insertRow(env.db(), "InvPar",
                      {{"InvNo", invNo}, {"AccNo", 12}, {"Name", "Ali Traders"}, {"dat", day}});
            insertRow(env.db(), "Invoice",
                      {{"InvNo", invNo},
                       {"ItemCode", "A1"},
                       {"ItemName", "Aspirin"},
                       {"Qty", qty},
                       {"Bonus", 0},
                       {"Ret", 0},
                       {"BonRet", 0},
                       {"Net", net},
                       {"profit", profit}});
        };
        // Number 90 lies below 101 but is dated inside the period, so it must count; 95 lies
        // between the two counted numbers but is dated in February, so it must not. A filter on a
        // range of numbers from 90 to 101 would wrongly take in 95.
        sale(90, QDate(2024, 3, 10), 3, 30.0, 5.0);
        sale(95, QDate(2024, 2, 20), 7, 70.0, 9.0);
        lgr.findCode("A1");
        // The rows come by date, not by number: 101 of 6 March stands before 90 of 10 March. The
        // last column is quantity plus bonus, 10 + 1 = 11, not money.
        QCOMPARE(lgr.rows(LedgerPage::ItemSale),
                 QStringList({"Dated|Inv No|Name|Profit|Qty|Bonus|Total",
                              "06-03-2024|101|Ali Traders|17.50|10|1|11",
                              "10-03-2024|90|Ali Traders|5.00|3|0|3"}));
        // The totals add Net and profit, not the Total column: 100 + 30 = 130.00 and 17.50 + 5 =
        // 22.50. Invoice 95 would have made them 200.00 and 31.50.
        QCOMPARE(lgr.label("Label6"), QStringLiteral("Total :         130.00"));
        QCOMPARE(lgr.label("Label16"), QStringLiteral("Profit Total :    22.50"));
        VZ_VERIFY_PROMPT(env);
    }

    // One pass through the four pages of the item tab, then the report, then a date change. The
    // order matters: the later From date empties the sale page, so it comes after the report has
    // been printed from it.
    void itemLedgerRoad()
    {
        TestEnv env;
        LedgerWindow lgr(env);
        QCOMPARE(child<QDateEdit>(*lgr.window, "DTP1")->date(), QDate(2024, 3, 1));
        // Find stays off until a lookup has succeeded.
        QVERIFY(!child<QPushButton>(*lgr.window, "Command1")->isEnabled());

        // Characters that would break a statement never reach the box.
        lgr.findCode("A'*&;:\"/,1");
        QCOMPARE(lgr.code(), QStringLiteral("A1"));
        QCOMPARE(lgr.label("Label2"), QStringLiteral("Aspirin"));
        QCOMPARE(lgr.rows(LedgerPage::ItemSale),
                 QStringList({"Dated|Inv No|Name|Profit|Qty|Bonus|Total",
                              "06-03-2024|101|Ali Traders|17.50|10|1|11"}));
        QCOMPARE(lgr.label("Label6"), QStringLiteral("Total :         100.00"));
        QCOMPARE(lgr.label("Label16"), QStringLiteral("Profit Total :    17.50"));
        // The name column as designed; it gives the figures beside it the room they need.
        QCOMPARE(WholeValueColumns::of(&lgr.window->viewer().grid(LedgerPage::ItemSale))
                     ->designedWidth(3),
                 twipsToPixels(5370));

        lgr.tabs("SSTS")->setCurrentIndex(1);
        QCOMPARE(lgr.rows(LedgerPage::ItemPurchase),
                 QStringList({"Dated|Card No|Name|Qty|Bonus|Total",
                              "05-03-2024|1|Karim's Pharma|50|5|55"}));
        // The profit total belongs to the sale page, so its text must be gone once the purchases
        // are shown.
        QCOMPARE(lgr.label("Label16"), QString());
        lgr.tabs("SSTS")->setCurrentIndex(2);
        QCOMPARE(lgr.rows(LedgerPage::ItemReturn),
                 QStringList({"Dated|Acc No|Name|Qty|Bonus|Total|Amount",
                              "08-03-2024|12|Ali Traders|2|0|2|20.00"}));
        // The label still gives the net of the sale, 100.00, and not the 20.00 of the return
        // listed on this page.
        QCOMPARE(lgr.label("Label6"), QStringLiteral("Total :         100.00"));

        // The stock position covers all dates, and agrees with the net stock of the item.
        lgr.tabs("SSTS")->setCurrentIndex(3);
        QVERIFY(child<QFrame>(*lgr.window, "Frame3")->isVisible());
        QCOMPARE(lgr.label("Label7"), QStringLiteral("Aspirin"));
        // Read in the order of the sum: opening, bought, sold, returned by the customer, returned
        // to the supplier, and last the position, 100 + 55 - 11 + 2 - 3 = 143.
        const QStringList figures = {lgr.label("Label11"), lgr.label("Label12"),
                                     lgr.label("Label13"), lgr.label("Label14"),
                                     lgr.label("Label15"), lgr.label("Label10")};
        QCOMPARE(figures, QStringList({"100", "55", "11", "2", "3", "143"}));
        // Asks the database view for the same figure by a separate road, so a mistake in the
        // page's own sum cannot hide behind a matching label.
        QCOMPARE(
            env.db().scalar("SELECT NQTy + NBon FROM QNetStock WHERE Itemcode = 'A1'").toLong(),
            100 + 55 - 11 + 2 - 3);

        // Its sales on the report, from the first page.
        lgr.tabs("SSTS")->setCurrentIndex(0);
        child<QPushButton>(*lgr.window, "Command5")->click();
        const RenderedReport& r = lgr.reports.last();
        QCOMPARE(r.name, QStringLiteral("rptSrchSummary"));
        QCOMPARE(reportText(r, "Label1"),
                 QStringLiteral("Item : A1 - Aspirin   ( From : 01-03-2024  To : 12-03-2024"));
        // The line brings together three tables: date, number and customer from the invoice head,
        // 11 as 10 sold + 1 bonus from the invoice line, and the salesman's name from his number.
        const QStringList line = {reportText(r, "Text1"), reportText(r, "Text2"),
                                  reportText(r, "Text3"), reportText(r, "Text4"),
                                  reportText(r, "Text7"), reportText(r, "Text8")};
        QCOMPARE(line, QStringList({"06-03-2024", "101", "12", "Ali Traders", "11", "BILAL"}));
        QCOMPARE(reportText(r, "Function3"), QStringLiteral("11"));

        // A later From date refills the first page: the sale is left out.
        child<QDateEdit>(*lgr.window, "DTP1")->setDate(QDate(2024, 3, 7));
        // The sale is of 6 March and the period now starts on the 7th, so only the heading is
        // left.
        QCOMPARE(lgr.rows(LedgerPage::ItemSale).size(), 1);
        QCOMPARE(lgr.label("Label6"), QStringLiteral("Total :         0.00"));
        VZ_VERIFY_PROMPT(env);
    }

    // The code box takes an item code whole, however long the item card let it be: the code
    // typed finds its own item, not the one its first twenty characters name.
    void longItemCodeIsTakenWhole()
    {
        TestEnv env;
        LedgerWindow lgr(env);
        const QString twenty = "ABCDEFGHIJKLMNOPQRST";
        // The shorter code is exactly the first twenty characters of the longer one. A box that
        // cut the text would still find one item and move on to Find, so only the code and name
        // checked below show which item was taken.
        insertRow(env.db(), "stock", {{"ItemCode", twenty}, {"ItemName", "Twenty Letters"}});
        insertRow(env.db(), "stock",
                  {{"ItemCode", twenty + "UVWXY"}, {"ItemName", "Twenty Five Letters"}});
        lgr.findCode(twenty + "UVWXY");
        QCOMPARE(lgr.code(), twenty + "UVWXY");
        QCOMPARE(lgr.label("Label2"), QStringLiteral("Twenty Five Letters"));
        VZ_VERIFY_PROMPT(env);
    }

    void customerLedgerRoad()
    {
        TestEnv env;
        // The last step answers a message box on the screen with BoxAnswerer, so the boxes must be
        // real ones here.
        env.useRealBoxes();
        LedgerWindow lgr(env);
        lgr.tabs("SST")->setCurrentIndex(1); // opens on "&6-Return", for no account
        QCOMPARE(keys::focusName(), QStringLiteral("Text1"));
        // Only the heading: no code has been typed yet.
        QCOMPARE(lgr.rows(LedgerPage::CustomerReturn).size(), 1);

        lgr.findCode("12");
        // Find was pressed with the second page showing, and moves to the first page as it fills
        // it.
        QCOMPARE(lgr.tabs("SSTC")->currentIndex(), 0);
        QCOMPARE(lgr.rows(LedgerPage::CustomerSale),
                 QStringList(
                     {"Dated|invno|ItemName|Profit|Total", "06-03-2024|101|Aspirin|9.25|100.00"}));
        lgr.tabs("SSTC")->setCurrentIndex(1);
        QCOMPARE(lgr.rows(LedgerPage::CustomerReturn),
                 QStringList(
                     {"Dated|itemName|Qty|Bonus|Total|Amount", "08-03-2024|Aspirin|2|0|2|20.00"}));
        QCOMPARE(lgr.window->viewer().grid(LedgerPage::CustomerReturn).colWidth(3),
                 twipsToPixels(735));
        // The account ledger shows every row, whatever the dates.
        lgr.tabs("SSTC")->setCurrentIndex(2);
        QCOMPARE(lgr.rows(LedgerPage::CustomerLedger),
                 QStringList({"Date:|Detail|CurrAmt|Credit|Debit|Balance",
                              "10 - February - 2024|Opening|0.00|5000.00|0.00|5000.00",
                              "06 - March - 2024|Invoice 101|110.00|110.00|0.00|5110.00"}));
        // The report takes over both ledger rows, including the February one from before the
        // period; Text5 holds the balance of each row in turn.
        child<QPushButton>(*lgr.window, "Command3")->click();
        QCOMPARE(lgr.reports.last().name, QStringLiteral("AccDetail"));
        QCOMPARE(reportText(lgr.reports.last(), "Label11"), QStringLiteral("Name: Ali Traders"));
        QCOMPARE(lgr.reports.last().texts("Text5"), QStringList({"5000.00", "5110.00"}));

        // A date change refills the first page.
        child<QDateEdit>(*lgr.window, "DTP2")->setDate(QDate(2024, 3, 5));
        // The ledger page was showing, so index 0 proves the change of date moved back to the
        // sales. The sale of 6 March is past the new To date, which leaves the heading alone.
        QCOMPARE(lgr.tabs("SSTC")->currentIndex(), 0);
        QCOMPARE(lgr.rows(LedgerPage::CustomerSale).size(), 1);

        // A page that cannot be read ends with the box.
        env.db().exec("DROP TABLE \"return\"");
        // The expected box has to be set up before the tab is changed: the page is read during
        // that call, and a modal box would hold the test until something answers it.
        BoxAnswerer boxes;
        boxes.expect("Wait", "OK", "Your Sale - Return gives 0");
        lgr.tabs("SSTC")->setCurrentIndex(1);
        VZ_VERIFY_BOXES(boxes);
    }

    // Figures of ten digits and more and the longest dates show whole in the account ledger: the
    // detail column gives them its room.
    void accountLedgerShowsWholeFigures()
    {
        TestEnv env;
        LedgerWindow lgr(env);
        // Dated well after the period, yet expected as the last row, since the customer's ledger
        // takes no notice of the dates. September is the longest month name, so this row has the
        // widest date as well as twelve-digit figures.
        insertRow(env.db(), "AccDet",
                  {{"NBR", 3},
                   {"Accno", 12},
                   {"Dat", QDate(2024, 9, 30)},
                   {"Detail", "Invoice 30615 of the September stock"},
                   {"CurrAmt", 5910725000.75},
                   {"Credit", 123456789012.99},
                   {"Debit", 0.0},
                   {"Bal", 123456789012.99}});
        lgr.tabs("SST")->setCurrentIndex(1);
        lgr.findCode("12");
        lgr.tabs("SSTC")->setCurrentIndex(2);
        keys::settle();
        QCOMPARE(lgr.rows(LedgerPage::CustomerLedger).last(),
                 QStringLiteral("30 - September - 2024|Invoice 30615 of the September "
                                "stock|5910725000.75|123456789012.99|0.00|123456789012.99"));
        // Keeps only the complaints that name this grid, so text cut elsewhere in the window does
        // not fail this test.
        const QStringList cut = checkWindow(lgr.window.get(), visiblePart(lgr.window.get()))
                                    .filter(QRegularExpression("^MSCL:"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }

    // A ledger of many rows with the figures of a year's trade, the longest dates and short
    // details: the Balance column lies whole inside the grid, its heading too, with no scrolling,
    // in the window as the main window shows it.
    void ledgerBalanceStaysInView_data()
    {
        // Each row of data names the table to fill, the main tab, the account code, the inner tab
        // that holds the ledger page and the grid on it. One test body can thus check both
        // ledgers.
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<QString>("grid");
        QTest::newRow("customer 7-Account Ledger") << "AccDet" << 1 << "12"
                                                   << "SSTC"
                                                   << "MSCL";
        QTest::newRow("supplier Ledger") << "PartyDet" << 2 << "7"
                                         << "SSTP"
                                         << "MSSL";
    }
    void ledgerBalanceStaysInView()
    {
        QFETCH(QString, table);
        QFETCH(int, tab);
        QFETCH(QString, code);
        QFETCH(QString, pages);
        QFETCH(QString, grid);
        TestEnv env;
        LedgerWindow lgr(env);
        lgr.window->resize(1366, 660);
        // The two tables differ in the name of their row number and in the account they belong to;
        // the other columns are the same.
        const bool customer = table == QLatin1String("AccDet");
        for (int row = 0; row < 60; ++row) {
            // Numbering starts at 10 to keep clear of rows 1 and 2 already there. The balances run
            // from -317710.50 to -317769.50, so the minus sign needs room too.
            insertRow(env.db(), table,
                      {{customer ? "NBR" : "SNO", 10 + row},
                       {"AccNo", customer ? 12 : 7},
                       {"Dat", QDate(2024, 9, 30)},
                       {"Detail", row % 2 ? "Cash" : "Inv#30615"},
                       {"CurrAmt", 89252706.75},
                       {"Credit", 317710.5},
                       {"Debit", 4789252.25},
                       {"Bal", -317710.5 - row}});
        }
        // The dates are widened to the whole of 2024 because the supplier's ledger keeps to them
        // and the rows are of September. This is done before Find and before the ledger page is
        // chosen, since a date change with a code in the box goes back to the first page.
        lgr.tabs("SST")->setCurrentIndex(tab);
        child<QDateEdit>(*lgr.window, "DTP1")->setDate(QDate(2024, 1, 1));
        child<QDateEdit>(*lgr.window, "DTP2")->setDate(QDate(2024, 12, 31));
        lgr.findCode(code);
        lgr.tabs(qPrintable(pages))->setCurrentIndex(2);
        keys::settle();
        auto* view = child<QTableView>(*lgr.window, qPrintable(grid));
        QVERIFY(view->isVisible());
        // Makes sure the rows really arrived, and in such number that the grid has to scroll down;
        // a short list would leave the columns more width than a year's ledger does.
        QCOMPARE(view->model()->rowCount() > 40, true);
        const int last = view->model()->columnCount() - 1;
        // Row 0 of the model holds the headings, so this confirms that the last column is the
        // Balance before its place is measured.
        QCOMPARE(view->model()->index(0, last).data().toString(), QString("Balance"));
        const QHeaderView* header = view->horizontalHeader();
        // The right edge is the column's position plus its width, both in pixels of the viewport.
        // It must not pass the viewport's own width, or the user would have to scroll sideways to
        // read the balance.
        QVERIFY2(
            header->sectionViewportPosition(last) + header->sectionSize(last) <=
                view->viewport()->width(),
            qPrintable(QStringLiteral("Balance ends at %1 of %2 (%3)")
                           .arg(header->sectionViewportPosition(last) + header->sectionSize(last))
                           .arg(view->viewport()->width())
                           .arg(sectionWidths(header))));
        const QStringList cut = checkWindow(lgr.window.get(), visiblePart(lgr.window.get()))
                                    .filter(QRegularExpression("^" + grid + ":"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }

    void supplierLedgerRoad()
    {
        TestEnv env;
        LedgerWindow lgr(env);
        // The supplier tab opens on its second page, which is what lets the next check tell
        // "nothing filled" (still 1) from a refill (back to 0).
        lgr.tabs("SST")->setCurrentIndex(2);
        // With the box empty a date change fills nothing: the tab stays on its second page.
        child<QDateEdit>(*lgr.window, "DTP2")->setDate(QDate(2024, 3, 11));
        QCOMPARE(lgr.tabs("SSTP")->currentIndex(), 1);
        // A name finds supplier 0 ("General", as a new database has it) too: two rows.
        QCOMPARE(queryRows(env.db(), "SELECT Name FROM Topay WHERE AccNo = 0"),
                 QStringList{"General"});
        lgr.typeCode("Karim");
        QVERIFY(lgr.pickPanel()->isVisible());
        // Only one supplier is called Karim, but number 0 is offered with him, so the search does
        // not settle on one and the pick list opens.
        QCOMPARE(lgr.window->viewer().pickList().count(), 2);
        QCOMPARE(lgr.pickRow(0)->text(), QStringLiteral("0"));
        QCOMPARE(child<QLabel>(*lgr.window, "L3(1)")->text(), QStringLiteral("912 "));
        // Two rows of 350 twips and 150 over make 850 twips for the panel.
        QCOMPARE(lgr.pickPanel()->height(), twipsToPixels(2 * 350 + 150));
        // The highlight starts on supplier 0, so one step down reaches supplier 7.
        keys::press(Qt::Key_Down);
        keys::enter();
        QCOMPARE(lgr.code(), QStringLiteral("7"));
        // A name taken from the pick list is shown with a leading space; one found straight from
        // its code, as with Aspirin, has none.
        QCOMPARE(lgr.label("Label2"), QStringLiteral(" Karim's Pharma"));
        QCOMPARE(keys::focusName(), QStringLiteral("Command1"));
        keys::press(Qt::Key_Space);

        QCOMPARE(lgr.rows(LedgerPage::SupplierPurchase),
                 QStringList({"Dated|Card No|Code|Name|Stock|Bonus|Amount",
                              "05-03-2024|1|A1|Aspirin|50|5|412.50"}));
        lgr.tabs("SSTP")->setCurrentIndex(1);
        QCOMPARE(lgr.rows(LedgerPage::SupplierReturn).mid(1),
                 QStringList({"09-03-2024|1|A1|Aspirin|3|0|24.75"}));
        // The supplier's ledger: only the rows within the dates.
        lgr.tabs("SSTP")->setCurrentIndex(2);
        // The opening of 15 February is left out as a row, but its 500 is still in the stored
        // balance: 500 + 412 = 912.
        QCOMPARE(lgr.rows(LedgerPage::SupplierLedger),
                 QStringList({"Date:|Detail|CurrAmt|Credit|Debit|Balance",
                              "05 - March - 2024|Card 1|412.00|0.00|412.00|912.00"}));
        child<QDateEdit>(*lgr.window, "DTP1")->setDate(QDate(2024, 3, 6));
        // Here the box holds a code, so the date change does refill and goes back to the first
        // page. The card of 5 March is now before the From date and drops out.
        QCOMPARE(lgr.tabs("SSTP")->currentIndex(), 0);
        QCOMPARE(lgr.rows(LedgerPage::SupplierPurchase).size(), 1);
        VZ_VERIFY_PROMPT(env);
    }

    void twelveRowPickList()
    {
        TestEnv env;
        LedgerWindow lgr(env);
        for (int i = 1; i <= 12; ++i) {
            // Padding to two digits keeps the codes in order as text: I01 to I12, and not I1, I10,
            // I11, I12, I2.
            const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            insertRow(env.db(), "stock",
                      {{"ItemCode", "I" + n}, {"ItemName", "Item " + n}, {"Stock", i}});
        }
        // The first and eighth rows tell how far the list has scrolled, and the focus tells which
        // visible row is highlighted. Together they pin down the whole state after each key.
        const auto shown = [&] {
            return QStringList({lgr.pickRow(0)->text(), lgr.pickRow(7)->text(), keys::focusName()});
        };
        lgr.typeCode("item");
        // A full list of eight rows has its own height: 8 * 350 + 150 would give 2950 twips, not
        // 2815.
        QCOMPARE(lgr.pickPanel()->height(), twipsToPixels(2815));
        QVERIFY(lgr.pickRow(7)->isVisible());
        QCOMPARE(shown(), QStringList({"I01", "I08", "T1(0)"}));
        // Seven steps take the highlight from the first visible row to the eighth without
        // scrolling; the next step down moves the list by one and leaves the highlight at the
        // bottom.
        for (int i = 0; i < 7; ++i)
            keys::press(Qt::Key_Down);
        QCOMPARE(shown(), QStringList({"I01", "I08", "T1(7)"}));
        keys::press(Qt::Key_Down);
        QCOMPARE(shown(), QStringList({"I02", "I09", "T1(7)"}));
        // Going up works the same way: the highlight climbs to the top row first, and only the
        // step after that scrolls back.
        for (int i = 0; i < 7; ++i)
            keys::press(Qt::Key_Up);
        QCOMPARE(shown(), QStringList({"I02", "I09", "T1(0)"}));
        keys::press(Qt::Key_Up);
        QCOMPARE(shown(), QStringList({"I01", "I08", "T1(0)"}));
        // Of the eleven steps, seven move the highlight down and four scroll. With twelve items
        // and eight rows, 12 - 8 = 4 is as far as the list can go, so the first row shows I05 and
        // the last I12.
        for (int i = 0; i < 11; ++i)
            keys::press(Qt::Key_Down);
        QCOMPARE(shown(), QStringList({"I05", "I12", "T1(7)"}));
        keys::press(Qt::Key_Down); // the last row: nothing moves
        QCOMPARE(shown(), QStringList({"I05", "I12", "T1(7)"}));
        keys::enter();
        QCOMPARE(lgr.code(), QStringLiteral("I12"));
        QCOMPARE(lgr.label("Label2"), QStringLiteral(" Item 12"));
        QVERIFY(!lgr.pickPanel()->isVisible());
        QCOMPARE(keys::focusName(), QStringLiteral("Command1"));

        // Escape gives up the list and leaves the code box as typed.
        lgr.typeCode("Item 1");
        // Items 10, 11 and 12 contain the text; Item 01 does not, because of the padding zero.
        QCOMPARE(lgr.window->viewer().pickList().count(), 3);
        keys::press(Qt::Key_Escape);
        QVERIFY(!lgr.pickPanel()->isVisible());
        QCOMPARE(lgr.window->viewer().pickList().count(), 0);
        QCOMPARE(keys::focusName(), QStringLiteral("Text1"));
        QCOMPARE(lgr.code(), QStringLiteral("Item 1"));

        // Nothing found: the text is selected for typing again, Find is off.
        lgr.typeCode("%");
        // The selected text shows that the sign did reach the box. As a LIKE wildcard it would
        // match every item, but it is expected to find nothing.
        QCOMPARE(keys::focusName(), QStringLiteral("Text1"));
        QVERIFY(child<QLineEdit>(*lgr.window, "Text1")->hasSelectedText());
        QVERIFY(!child<QPushButton>(*lgr.window, "Command1")->isEnabled());
        QCOMPARE(lgr.label("Label2"), QString());
        VZ_VERIFY_PROMPT(env);
    }
};

// The viewer's logic driven by control names, without its window.
class LedgerViewerLogicTest : public QObject {
    Q_OBJECT
private slots:
    // Two suppliers found by a name: the pick rows offer both, the arrow moves the highlight, Enter
    // takes the row and Find fills the supplier's first page.
    void pickListOffersTheFoundRows()
    {
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        addLedgerData(env.db());
        // Without hooks: this test prints nothing and shows no window, and reads the results from
        // the screen state instead.
        accounts::LedgerViewer viewer(env.session(), {});
        viewer.open();
        forms::ScreenState& screen = viewer.screen();
        // The screen state holds a date as year-month-day text and a tab as the text of its index,
        // so "1" below means the supplier tab starts on its second page.
        QCOMPARE(screen.text("DTP1"), QStringLiteral("2024-03-01"));
        QCOMPARE(screen.text("SSTP"), QStringLiteral("1"));
        QVERIFY(!screen.control("Command1").enabled);

        viewer.textTyped("SST", "2");
        viewer.textTyped("Text1", "Karim");
        // A result of 0 means the key was used up and does not reach the box. The quote is dropped
        // that way, and Enter gives the same result after starting the lookup.
        QCOMPARE(viewer.keyPress("Text1", '\''), 0);
        QCOMPARE(viewer.keyPress("Text1", 13), 0);
        QVERIFY(screen.control("Pan").visible);
        // The logic gives the height in twips; the window test compares the same 850 after turning
        // it into pixels.
        QCOMPARE(viewer.pickPanelHeight(), 2 * 350 + 150);
        QCOMPARE(QStringList({screen.text("T1(0)"), screen.text("T1(1)"), screen.text("L3(1)")}),
                 QStringList({"0", "7", "912 "}));
        QVERIFY(!screen.control("T1(2)").visible);
        QCOMPARE(screen.focus(), QStringLiteral("T1(0)"));
        // White marks the highlighted row and blue the others. The step down must recolour the row
        // it leaves as well as the one it reaches, with the row's labels following its code field.
        QCOMPARE(screen.control("T1(0)").back, forms::VbColour::White);

        QVERIFY(viewer.keyDown("T1(0)", Qt::Key_Down));
        QCOMPARE(screen.focus(), QStringLiteral("T1(1)"));
        QCOMPARE(screen.control("T1(0)").back, forms::VbColour::Blue);
        QCOMPARE(screen.control("L1(1)").back, forms::VbColour::White);
        viewer.clicked("L1(0)"); // no pick row: the highlight stays
        viewer.clicked("T1(0)");
        QCOMPARE(screen.focus(), QStringLiteral("T1(1)"));
        QVERIFY(viewer.keyDown("T1(1)", Qt::Key_Return));
        QCOMPARE(screen.text("Text1"), QStringLiteral("7"));
        QCOMPARE(screen.text("Label2"), QStringLiteral(" Karim's Pharma"));
        // Closing the list hides the rows as well as the panel, so a later search with fewer
        // results starts with none of them left showing.
        QVERIFY(!screen.control("Pan").visible);
        QVERIFY(!screen.control("T1(0)").visible);
        QVERIFY(screen.control("Command1").enabled);
        QCOMPARE(screen.focus(), QStringLiteral("Command1"));

        viewer.clicked("Command1");
        QCOMPARE(screen.text("SSTP"), QStringLiteral("0"));
        QCOMPARE(gridRows(viewer.grid(LedgerPage::SupplierPurchase)).mid(1),
                 QStringList{"05-03-2024|1|A1|Aspirin|50|5|412.50"});
        // A later To date than the card leaves it in; an earlier one leaves it out.
        viewer.dateChosen("DTP2", QDate(2024, 3, 4));
        // The count includes the heading: the card of 5 March is past the new To date, so no data
        // row is left.
        QCOMPARE(viewer.grid(LedgerPage::SupplierPurchase).rows(), 1);
        VZ_VERIFY_PROMPT(env);
    }

    // The code box is lit while it has the focus; Enter on the From date goes on to the To date,
    // and on the To date to Find only when Find is on.
    void focusLightsTheCodeBoxAndEnterMovesOn()
    {
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        accounts::LedgerViewer viewer(env.session(), {});
        viewer.open();
        forms::ScreenState& screen = viewer.screen();
        QCOMPARE(screen.focus(), QStringLiteral("Text1"));
        // The two colour numbers are the lit box and, after the focus has gone to the From date,
        // the unlit one.
        QCOMPARE(screen.control("Text1").back, 12632064);
        viewer.focusArrived("DTP1");
        QCOMPARE(screen.control("Text1").back, 8421376);
        QCOMPARE(viewer.keyPress("DTP1", 13), 0);
        QCOMPARE(screen.focus(), QStringLiteral("DTP2"));
        QCOMPARE(viewer.keyPress("DTP2", 13), 0);
        // No code has been looked up, so Find is off and Enter on the To date goes round to the
        // code box, which lights up again.
        QCOMPARE(screen.focus(), QStringLiteral("Text1"));
        QCOMPARE(screen.control("Text1").back, 12632064);
        // Enter in an empty code box finds nothing and asks nothing.
        QCOMPARE(viewer.keyPress("Text1", 13), 0);
        QCOMPARE(viewer.pickList().count(), 0);
        VZ_VERIFY_PROMPT(env);
    }

    // A customer page that cannot be read ends with the "Wait" box; the item tab passes its
    // failures over.
    void unreadablePages()
    {
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        addLedgerData(env.db());
        env.db().exec("DROP TABLE \"return\"");
        accounts::LedgerViewer viewer(env.session(), {});
        viewer.open();
        // The code is only typed, with no Enter and no Find; choosing a page is enough to read it
        // for the code in the box.
        viewer.textTyped("Text1", "A1");
        viewer.textTyped("SSTS", "2");
        // The total of the sale is there although the table for the returns is gone, so the failed
        // read neither stops the page nor clears the label.
        QCOMPARE(viewer.screen().text("Label6"), QStringLiteral("Total :         100.00"));
        VZ_VERIFY_PROMPT(env);
        // The customer tab opens on its return page.
        env.prompt.expectMessage("Wait", "Your Sale - Return gives 0");
        viewer.textTyped("SST", "1");
        VZ_VERIFY_PROMPT(env);
    }
};

// Both classes carry Q_OBJECT inside a .cpp file, so the moc output has to be included here, after
// their definitions; without it the program would not link.
VZ_TEST(LedgerViewerTest)
VZ_TEST(LedgerViewerLogicTest)
#include "tst_ledger_viewer.moc"
