/*
 * Tests of the invoice window's commands, run on the InvoiceEntry object without a window. Each
 * test sets its hooks on SaleFixture before open, then clicks controls by name and checks the
 * screen state, the entry's state, the database or the recorded report. Hooks stand in for the
 * surroundings: the section gate, closing the window and showing reports. Questions are answered
 * by the scripted prompt, which must be told of them before the click.
 */
#include "SaleFixture.h"
#include "data/InfoStore.h"
#include "report/Formatter.h"
#include "support/RecordingPresenter.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::sales;
using vz::test::SaleFixture;

namespace {

// Not simply the opposite of profitPanelsHidden: with only some of the panels visible both return
// false, so a half-finished toggle fails either check. The two lists of panels must stay the same.
bool profitPanelsShown(InvoiceEntry& e)
{
    for (int panel : {3, 4, 9, 10, 11, 12, 13, 14}) {
        if (!e.screen().control(sbg1(panel)).visible)
            return false;
    }
    return true;
}

bool profitPanelsHidden(InvoiceEntry& e)
{
    for (int panel : {3, 4, 9, 10, 11, 12, 13, 14}) {
        if (e.screen().control(sbg1(panel)).visible)
            return false;
    }
    return true;
}

// Committed but unsaved lines on the window, as far as the exit asks.
void unsavedLines(InvoiceEntry& e, int lines, bool saved)
{
    // Sets just the two values the exit looks at; no line is really entered, so this is no basis
    // for testing a save.
    e.state().LastLine = lines;
    e.state().InvSaved = saved;
}

} // namespace

class WindowCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void profitPanelClicks()
    {
        SaleFixture f;
        QStringList gates;
        // Records the request and shows nothing, so any panel that appears was shown by the entry
        // itself.
        f.hooks.sectionGate = [&gates](const QString& code, const QString& caption) {
            gates << code + "/" + caption;
        };
        auto& e = f.open();
        e.hideProfitPanels();

        // A status panel toggles the panels without the gate.
        e.clicked(sbg1(16));
        QVERIFY(profitPanelsShown(e));
        // Panel 16 is the switch and not one of the toggled panels; if it were hidden with them,
        // there would be nothing left to click.
        QVERIFY(e.screen().control(sbg1(16)).visible);
        e.clicked(sbg1(16));
        QVERIFY(profitPanelsHidden(e));
        QVERIFY(e.screen().control(sbg1(16)).visible);

        // Label2 hides the panels again after each total, so every pass starts hidden and proves
        // its own label.
        for (const char* total : {"Label25(0)", "Label25(1)", "Label25(2)"}) {
            e.clicked(total);
            QVERIFY2(profitPanelsShown(e), total);
            e.clicked("Label2");
            QVERIFY(profitPanelsHidden(e));
        }

        // The name and address labels only open the gate; it shows the panels itself.
        e.clicked("Label3(0)");
        e.clicked("Label3(1)");
        QCOMPARE(gates, QStringList({"QPYATD8/Show Profit", "QPYATD8/Show Profit"}));
        QVERIFY(profitPanelsHidden(e));
        VZ_VERIFY_PROMPT(f.env);
    }

    void datePicker()
    {
        SaleFixture f;
        auto& e = f.open();
        QVERIFY(!e.screen().control("DTP").visible);
        e.doubleClicked("Label14");
        QVERIFY(e.screen().control("DTP").visible);
        // Choosing a date does three things at once: it rewrites the label day first, so 5 January
        // becomes 05 - 01 - 2026, stores the date in the state and closes the picker.
        e.invoiceDateChosen(QDate(2026, 1, 5));
        QCOMPARE(f.text("Label14"), QString("05 - 01 - 2026"));
        QCOMPARE(e.state().InvDate, QDate(2026, 1, 5));
        QVERIFY(!e.screen().control("DTP").visible);

        // The picker is opened anew for each control, since a closer tried on a closed picker
        // would prove nothing.
        for (const char* closer : {"Frm3", "DTP", "Label2"}) {
            e.doubleClicked("Label14");
            e.clicked(closer);
            QVERIFY2(!e.screen().control("DTP").visible, closer);
        }

        // A saved invoice reopened for editing keeps its date.
        e.state().EditingOldInv = true;
        // The loop above left the picker closed, so finding it hidden here means that the double
        // click did not open it.
        e.doubleClicked("Label14");
        QVERIFY(!e.screen().control("DTP").visible);
    }

    void exit_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("closed");
        // An invoice without lines is not marked as saved either, but has nothing to lose, so the
        // exit does not ask.
        QTest::newRow("no lines") << 0 << false << false << false << true;
        QTest::newRow("saved lines") << 3 << true << false << false << true;
        QTest::newRow("unsaved, No") << 3 << false << true << false << false;
        QTest::newRow("unsaved, Yes") << 3 << false << true << true << true;
    }
    void exit()
    {
        QFETCH(int, lines);
        QFETCH(bool, saved);
        QFETCH(bool, asked);
        QFETCH(bool, answerYes);
        QFETCH(bool, closed);
        SaleFixture f;
        int closes = 0;
        // Counts calls instead of setting a flag, so closing twice would fail as well.
        f.hooks.close = [&closes] {
            ++closes;
        };
        auto& e = f.open();
        unsavedLines(e, lines, saved);
        if (asked) {
            f.env.prompt.expectAsk("NOT Saved !", answerYes ? PromptAnswer::Yes : PromptAnswer::No,
                                   "This invoice is not saved. Do you want to exit?");
        }
        e.clicked("Command2");
        QCOMPARE(closes, closed ? 1 : 0);
        // Neither answer touches the lines: after No the user goes on with the same invoice.
        QCOMPARE(e.state().LastLine, lines);
        VZ_VERIFY_PROMPT(f.env);
    }

    void trackingSaleBox()
    {
        SaleFixture f;
        auto& e = f.open();
        // Reads the database afresh at each call, and the word NULL sets a value never stored
        // apart from a stored 0.
        auto stored = [&f] {
            return InfoStore(f.db()).read(InfoRow::UseTrackingSale).textOr("NULL");
        };
        // The value is put in the box first because the click handler stores what the box holds at
        // that moment.
        f.type("Check1", "1");
        e.clicked("Check1");
        QCOMPARE(stored(), QString("1"));
        f.type("Check1", "0");
        e.clicked("Check1");
        QCOMPARE(stored(), QString("0"));
    }

    void accountStatement_data()
    {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("lines");
        // The opening 500.00 and the charge of 300.00 make the balance of 800.00. The first ledger
        // row has no date or detail, so its line is shorter.
        QTest::newRow("page printer")
            << ""
            << "AccDetail"
            << QStringList{"500.00 | 500.00 | 0.00 | 1",
                           "05 - February - 2026 | Inv # 7 | 300.00 | 300.00 | 800.00 | 300.00 | 2"};
        // The tick selects the thermal layout, which drops the trailing columns of the page layout
        // and shortens the date.
        QTest::newRow("thermal print 2")
            << "mnuTherm2"
            << "AccDetTh"
            << QStringList{"500.00 | 0.00", "05-Feb-2026 | Inv # 7 | 300.00 | 300.00 | 800.00"};
    }
    void accountStatement()
    {
        QFETCH(QString, tick);
        QFETCH(QString, layout);
        QFETCH(QStringList, lines);
        SaleFixture f;
        test::RecordingPresenter presenter;
        f.hooks.reports = &presenter;
        if (!tick.isEmpty())
            f.ticks.ticked << tick;
        test::insertRow(f.db(), "AccDet",
                        {{"NBR", 2},
                         {"AccNo", 12},
                         {"Dat", QDate(2026, 2, 5)},
                         {"Detail", "Inv # 7"},
                         {"CurrAmt", 300.0},
                         {"Credit", 0.0},
                         {"Debit", 300.0},
                         {"Bal", 800.0}});
        // A row of another account: if the statement did not filter by account number, it would
        // add a third line.
        test::insertRow(f.db(), "AccDet",
                        {{"NBR", 3}, {"AccNo", 13}, {"Detail", "other account"}, {"Debit", 9.0}});
        auto& e = f.open();
        f.type("Text8", "12");
        f.type("Text10", "KHAN TRADERS");
        e.clicked("Command10");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(presenter.shown.size(), size_t(1));
        const RenderedReport& shown = presenter.last();
        QCOMPARE(shown.name, layout);
        QStringList expected = lines;
        expected.replaceInStrings("DATE", Formatter::format(QDate(2026, 2, 5), QString()));
        // Empty cells of the first ledger row print nothing.
        QCOMPARE(shown.bandLines("Section1"), expected);
        QCOMPARE(shown.texts("Label11"), QStringList{"Name: KHAN TRADERS"});
        // Only the account number and the name were typed, so the address has to come from the
        // stored account.
        QCOMPARE(shown.texts("Label15"), QStringList{"Address : MAIN ROAD LAHORE"});
        QCOMPARE(shown.texts("Label12"), QStringList{"500.00"});
        QCOMPARE(shown.texts("Function2"), QStringList{"300.00"});
        // The invoice's row charges its 300 as its credit, its payment in its debit: the credits
        // less the debits lead to the closing balance.
        QCOMPARE(shown.texts("Function1"), QStringList{"800.00"});
    }

    // An account with no ledger rows still gets its statement, with no lines and an opening
    // balance of 0.00, rather than a message or no report.
    void statementOfAnAccountWithoutLedger()
    {
        SaleFixture f;
        test::RecordingPresenter presenter;
        f.hooks.reports = &presenter;
        auto& e = f.open();
        f.type("Text8", "1");
        e.clicked("Command10");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(presenter.last().bandLines("Section1"), QStringList{});
        QCOMPARE(presenter.last().texts("Label12"), QStringList{"0.00"});
    }

    void cleanInvoiceData()
    {
        SaleFixture f;
        Database& db = f.db();
        // Clears the fixture's own items so that the final query returns just the three rows
        // below.
        db.exec("DELETE FROM stock");
        // Two spaces and 60 letters. Trimming before cutting leaves 49 letters; cutting to 49
        // first and trimming afterwards would leave 47.
        const QString longName = "  " + QString(60, 'N');
        test::insertRow(db, "stock",
                        {{"ItemCode", "B1"},
                         {"ItemName", longName},
                         {"Batch", QString(55, 'B')},
                         {"Tradeprice", -5.0},
                         {"Stax", 1.234},
                         {"Cmp", 2}});
        test::insertRow(db, "stock",
                        {{"ItemCode", "B2"},
                         {"ItemName", "  ASPIRIN  "},
                         {"Batch", " b7 "},
                         {"Tradeprice", 12.345},
                         {"retail", 14.0},
                         {"STP", 13.456},
                         {"cdisc", 2.5}});
        // Names only the key, so the other columns hold whatever the table gives them, and the
        // clean-up has to fill in the rest.
        db.exec("INSERT INTO stock (ItemCode) VALUES ('B3')");
        test::insertRow(
            db, "InvPar",
            {{"InvNo", 9}, {"Name", " ALI "}, {"Address", "  MALL RD"}, {"City", "X  "}});
        auto& e = f.open();
        e.CleanInvoiceData();

        QCOMPARE(test::queryRows(db, "SELECT Name, Address, City FROM InvPar WHERE InvNo = 9"),
                 QStringList{"ALI|MALL RD|X"});
        const QString columns = "ItemName, Batch, Tradeprice, Bonp, Stax, Disc, OpBonus, OpStock, "
                                "Stock, Bonus, Cmp, Retail, STP, cdisc";
        // A negative or missing trade price becomes 1, as do a missing retail and STP; a missing
        // cdisc becomes 10, a missing name Unknown, a missing batch one space, and the other
        // missing numbers 0. Values present are kept but rounded to two places: 1.234 to 1.23,
        // 12.345 to 12.35 and 13.456 to 13.46.
        QCOMPARE(
            test::queryRows(db, "SELECT " + columns + " FROM stock ORDER BY ItemCode"),
            // The long name is cut to 49; the batch, a key, stays whole.
            QStringList({QString(49, 'N') + "|" + QString(55, 'B') + "|1|0|1.23|0|0|0|0|0|2|1|1|10",
                         "ASPIRIN| b7 |12.35|0|0|0|0|0|0|0|0|14|13.46|2.5",
                         "Unknown| |1|0|0|0|0|0|0|0|0|1|1|10"}));
    }
};

VZ_TEST(WindowCommandsTest)
#include "tst_window_commands.moc"
