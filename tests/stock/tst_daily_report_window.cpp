/*
 * Drives the daily report window as a clerk would, with clicks and keys, and reads back its
 * labels, buttons and grids. A test pins the report day, writes invoices to the database, opens a
 * DailyReportWindow and runs the first tick by hand, since the tick sets the opening mode and
 * fills the month list. Controls are found by object name, and the window's logic is asked
 * directly for what the controls do not show, such as the mode. The day has to be pinned before
 * the window is built, because the expected dates, months and totals depend on it.
 */
#include "DailyReportFixture.h"

#include "sales/ViewerReturnStore.h"
#include "support/ReadersKeptOut.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// Looks for both the name and the class W, so a control that exists under another class counts as
// missing too. A missing control ends the program through qFatal, which is why callers use the
// pointer without a check.
template <typename W> W* control(stock::DLREP& window, const char* name)
{
    W* widget = window.findChild<W*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Asks for a plain QWidget, so labels, boxes and buttons can be read alike without the caller
// naming their class.
QString shown(stock::DLREP& window, const char* name)
{
    return shownText(control<QWidget>(window, name));
}

// The window shown and its first tick run, as a second after it opens.
void openShown(DailyReportWindow& w)
{
    // The window must be exposed and active before keys are sent, as typed keys go to the widget
    // with the focus. The tick is called directly, so a test neither waits for a timer nor depends
    // on its timing.
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    w.window->activateWindow();
    keys::settle();
    w.logic().firstTick();
    keys::settle();
}

} // namespace

// Tests that check the state before the first tick open the window themselves, and the others
// start with openShown.
class DailyReportWindowTest : public QObject {
    Q_OBJECT
private slots:
    // An item's sale typed in: the example invoice, then a return against it, then a return
    // invoice, each found again by Enter.
    void itemSaleTypedShowsItsTotals()
    {
        TestEnv env;
        pinReportDay(env);
        Database& db = env.db();
        addExampleInvoice(db);
        DailyReportWindow w(env);
        openShown(w);
        stock::DLREP& window = *w.window;

        auto* itemSale = control<QRadioButton>(window, "Option1");
        QCOMPARE(itemSale->text(), QStringLiteral("Item &Sale"));
        // A real mouse click is used here, and choosing the option must also move the focus to the
        // value box. The typing below relies on that focus.
        QTest::mouseClick(itemSale, Qt::LeftButton);
        QVERIFY(control<QRadioButton>(window, "Option1")->isChecked());
        QCOMPARE(keys::focusName(), QStringLiteral("Text1"));
        QCOMPARE(shown(window, "Label1"), QStringLiteral("Enter Item Code"));
        keys::typeEnter("1x01"); // the date filter drops letters
        QCOMPARE(shown(window, "Text1"), QStringLiteral("101"));
        QCOMPARE(shown(window, "Label2"),
                 QStringLiteral("Item code : 101    Item Name : Panadol 500"));
        QCOMPARE(shown(window, "Label3(1)"), QStringLiteral("Gross Sale :        950.00"));
        QCOMPARE(shown(window, "Label4(0)"), QStringLiteral("Gross Profit :        20.00"));
        QCOMPARE(shown(window, "Label4(2)"), QStringLiteral("Net Profit :        20.00"));
        QCOMPARE(shown(window, "Command5"), QStringLiteral("Print"));

        // The return is written to the database behind the window's back, so the labels stay as
        // they were until Enter searches again with the 101 still in the box.
        returnAgainstExample(db);
        keys::enter();
        // The gross must not sink with the return: the line now keeps 570 and the 380 taken back
        // is added again, which gives 950. Profit goes the same way, 12 + 8 = 20.
        QCOMPARE(shown(window, "Label3(1)"), QStringLiteral("Gross Sale :        950.00"));
        QCOMPARE(shown(window, "Label3(2)"), QStringLiteral("Ret Sale :        380.00"));
        QCOMPARE(shown(window, "Label4(1)"), QStringLiteral("Ret Profit :        8.00"));
        QCOMPARE(shown(window, "Label4(2)"), QStringLiteral("Net Profit :        12.00"));
        QCOMPARE(shown(window, "Label3(3)"), QStringLiteral("Net Sale :        570.00"));

        addReturnInvoice(db);
        keys::enter();
        // The return invoice adds 190 and a profit of 20 to the return side: 380 + 190 = 570 and 8
        // + 20 = 28.
        QCOMPARE(shown(window, "Label3(2)"), QStringLiteral("Ret Sale :        570.00"));
        QCOMPARE(shown(window, "Label4(1)"), QStringLiteral("Ret Profit :        28.00"));
        auto* sales = control<QueryGrid>(window, "DG");
        QCOMPARE(gridLines(sales->rows()),
                 QStringList{"1|Ali Traders|12 - March - 2024|100.00|10|10.00|1|950.00"});
        // One row is the part of invoice 1 that came back and the other is the return invoice.
        QCOMPARE(control<QueryGrid>(window, "DGRET")->rows().totalRows(), 2);
        VZ_VERIFY_PROMPT(env);
    }

    // Today's totals after a return in the invoice viewer: 2 of 4 units stored at a profit of
    // 24.24 came back, and the report's profits are the stored lines' to the paisa (worked out
    // again from price and cost they would be 24.23 gross and 12.11 returned).
    void todaysProfitAfterAViewerReturnIsTheStoredLines()
    {
        TestEnv env;
        pinReportDay(env);
        Database& db = env.db();
        addItem(db, "201", "Panadol 350mg Syp", 1, 40);
        addItem(db, "202", "Brufen 400", 1, 40);
        addInvoiceHeader(db, 1, 5, "Ali Traders", reportToday());
        // The stored 24.24 is deliberately not what price and cost give: 4 x (96.90 - 90.84375) is
        // 24.225. A report that worked the profit out again would therefore show a different
        // figure.
        addSaleLine(db, 1, 1, "201", "Panadol 350mg Syp",
                    {4, 0, 0, 0, 96.9, 0, 0, 90.84375, 387.6, 24.24});
        addSaleLine(db, 1, 2, "202", "Brufen 400", {10, 0, 0, 0, 100, 0, 0, 93, 1000, 70});
        // The return goes through the viewer's own store and not through a test helper, so the
        // report is checked against rows as that store leaves them. The line's profit and
        // profitBack have to agree, and with one line both are 12.12.
        sales::ViewerReturn ret;
        ret.invNo = 1;
        ret.day = reportToday();
        ret.accNo = 5;
        ret.customerName = QStringLiteral("Ali Traders");
        ret.lines.push_back({1, "201", "Panadol 350mg Syp", " ", 2, 0, 193.8, 12.12});
        ret.profitBack = 12.12;
        sales::storeViewerReturn(db, ret);
        // Confirms the starting point before the window opens: 12.12 left on the first line and 70
        // on the second. QCOMPARE compares doubles with a tolerance, so the sum need not be exact
        // in binary.
        QCOMPARE(db.scalar("SELECT SUM(profit) FROM Invoice").toDouble(), 82.12);

        DailyReportWindow w(env);
        openShown(w);
        stock::DLREP& window = *w.window;
        // Nothing has been clicked, so the totals below are those the window finds for today by
        // itself.
        QVERIFY(control<QRadioButton>(window, "Option4")->isChecked());
        // Gross is 24.24 + 70 = 94.24, and less the 12.12 returned it is 82.12, the same as the
        // sum stored in the table.
        QCOMPARE(shown(window, "Label4(0)"), QStringLiteral("Gross Profit :        94.24"));
        QCOMPARE(shown(window, "Label4(1)"), QStringLiteral("Ret Profit :        12.12"));
        QCOMPARE(shown(window, "Label4(2)"), QStringLiteral("Net Profit :        82.12"));
        // The sale is shown in whole units of money: 387.60 + 1000.00 is 1387.60, which appears as
        // 1388.00. The return in the other grid keeps its cents.
        QCOMPARE(gridLines(control<QueryGrid>(window, "DG")->rows()),
                 QStringList{"Ali Traders|1|94.24|82.12|1388.00"});
        QCOMPARE(gridLines(control<QueryGrid>(window, "DGRET")->rows()),
                 QStringList{"Ali Traders|1|12.12|193.80"});
        VZ_VERIFY_PROMPT(env);
    }

    // Opening: today's invoices by date while "&Todays Total" stays chosen; the first tick then
    // sets today's mode and the month list; a day picked searches that day.
    void openingAndTheDatePicker()
    {
        TestEnv env;
        pinReportDay(env);
        Database& db = env.db();
        addReportInvoices(db);
        // The months are inserted newest first, so the order checked in the box below cannot come
        // from the order of insertion.
        insertRow(db, "YearRep", {{"Yr", 2024}, {"mont", 2}});
        insertRow(db, "YearRep", {{"Yr", 2023}, {"mont", 12}});
        DailyReportWindow w(env);
        // Opening and activating are called without the first tick, to catch the state between the
        // two: the mode is DateWise although the button for today is the one checked.
        w.window->open();
        w.logic().activate();
        stock::DLREP& window = *w.window;
        QCOMPARE(w.logic().mode(), stock::DailySaleMode::DateWise);
        QVERIFY(control<QRadioButton>(window, "Option4")->isChecked());
        QCOMPARE(shown(window, "Label2"), QStringLiteral("Date : 12 - March - 2024"));
        QCOMPARE(shown(window, "Text1"), QStringLiteral("12 - March - 2024"));

        openShown(w);
        // The tick changes the mode and resets the status line, and the print button is disabled
        // until an option is chosen.
        QCOMPARE(w.logic().mode(), stock::DailySaleMode::Today);
        QCOMPARE(shown(window, "Label2"), QStringLiteral("Status :"));
        QVERIFY(!control<QPushButton>(window, "Command5")->isEnabled());
        // This number is the upper end for stepping through invoices with the arrow keys. The
        // return invoice, numbered -1, has no part in it.
        QCOMPARE(w.logic().highestInvoice(), 3);
        auto* months = control<QComboBox>(window, "Combo3");
        QVERIFY(!months->isEnabled());
        // The box shows the current month as its text, while its list starts with the oldest month
        // stored in YearRep. It stays disabled because the month option is not chosen.
        QCOMPARE(months->currentText(), QStringLiteral("March ,  2024"));
        QCOMPARE(months->itemText(0), QStringLiteral("December ,  2023"));
        QCOMPARE(months->itemText(1), QStringLiteral("February ,  2024"));

        control<QRadioButton>(window, "Option3")->click();
        QVERIFY(control<QDateEdit>(window, "DTP")->isVisible());
        QCOMPARE(keys::focusName(), QStringLiteral("DTP"));
        // Setting the date is enough to search: no Enter follows, yet the text box and the grid
        // must already show the 13th.
        control<QDateEdit>(window, "DTP")->setDate(QDate(2024, 3, 13));
        QCOMPARE(shown(window, "Text1"), QStringLiteral("13 - March - 2024"));
        QCOMPARE(gridLines(control<QueryGrid>(window, "DG")->rows()),
                 QStringList{longCustomerName() + "|2|120.00|120.00|600.00"});
        VZ_VERIFY_PROMPT(env);
    }

    // A clerk who chooses the month's total before the first tick keeps it: the tick fills the
    // lists but takes back neither the mode nor the Report button.
    void optionChosenBeforeTheFirstTickStays()
    {
        TestEnv env;
        pinReportDay(env);
        addReportInvoices(env.db());
        DailyReportWindow w(env);
        // openShown is not used here because it would run the tick at once, and the click has to
        // come first.
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.window->activateWindow();
        keys::settle();
        stock::DLREP& window = *w.window;
        QTest::mouseClick(control<QRadioButton>(window, "Option5"), Qt::LeftButton);
        keys::settle();
        // The status is kept from before the tick, so the test compares it with itself and does
        // not depend on its wording.
        const QString status = shown(window, "Label2");
        w.logic().firstTick();
        keys::settle();
        QCOMPARE(w.logic().mode(), stock::DailySaleMode::Month);
        QVERIFY(control<QRadioButton>(window, "Option5")->isChecked());
        QCOMPARE(shown(window, "Label2"), status);
        auto* report = control<QPushButton>(window, "Command5");
        QVERIFY(report->isEnabled());
        QCOMPARE(report->text(), QStringLiteral("Report"));
        QVERIFY(control<QComboBox>(window, "Combo3")->isEnabled());
        VZ_VERIFY_PROMPT(env);
    }

    // A click into the year of "Enter Date" picks the year: the digits typed next replace it.
    void clickedDatePartTakesTypedDigits()
    {
        TestEnv env;
        pinReportDay(env);
        addReportInvoices(env.db());
        DailyReportWindow w(env);
        w.window->open();
        openShown(w);
        control<QRadioButton>(*w.window, "Option3")->click();
        auto* picker = control<QDateEdit>(*w.window, "DTP");
        QVERIFY(picker->isVisible());
        picker->setDate(QDate(2024, 3, 13));
        auto* text = picker->findChild<QLineEdit*>();
        const QString shownDate = text->text();
        QCOMPARE(shownDate, QStringLiteral("13 - March - 2024"));
        // Between the year's second and third digits.
        text->setCursorPosition(shownDate.indexOf(QStringLiteral("2024")) + 2);
        const QPoint point(text->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
        // The caret goes back to the day before the click, so the year can be the current section
        // only if the click itself chose it.
        text->setCursorPosition(0);
        QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, point);
        keys::settle();
        QCOMPARE(picker->currentSection(), QDateTimeEdit::YearSection);
        // The four digits must replace the year as a whole and leave day and month alone, which
        // turns 13 March 2024 into 13 March 2023.
        keys::type("2023");
        QCOMPARE(picker->date(), QDate(2023, 3, 13));
    }

    // Up and Down step through the invoices within 1 and the highest number; every key searches
    // with the number from before its character.
    void invoiceModeStepsByArrows()
    {
        TestEnv env;
        pinReportDay(env);
        addReportInvoices(env.db());
        DailyReportWindow w(env);
        openShown(w);
        stock::DLREP& window = *w.window;
        control<QRadioButton>(window, "Option6")->click();
        QCOMPARE(keys::focusName(), QStringLiteral("Text1"));
        auto* sales = control<QueryGrid>(window, "DG");
        // Up goes down in number and stops at 1. Two presses of Down then reach 3, the highest
        // invoice, and a third one changes nothing.
        keys::press(Qt::Key_Up);
        QCOMPARE(shown(window, "Text1"), QStringLiteral("1"));
        QCOMPARE(sales->rows().totalRows(), 2);
        keys::press(Qt::Key_Down);
        keys::press(Qt::Key_Down);
        QCOMPARE(shown(window, "Text1"), QStringLiteral("3"));
        keys::press(Qt::Key_Down);
        QCOMPARE(shown(window, "Text1"), QStringLiteral("3"));
        // End puts the caret behind the 3, so the typed 2 makes 32 and not 23.
        keys::press(Qt::Key_End);
        keys::type("2");
        QCOMPARE(shown(window, "Text1"), QStringLiteral("32"));
        // The box already reads 32, but the grid shows the line of invoice 3, because the search
        // ran on the text before the 2 was added.
        QCOMPARE(gridLines(sales->rows()), QStringList{"102|Brufen 400|50.00|2|0.00|0|100.00"});
        // Up takes one from the number in the box even above the highest invoice: 32 becomes 31.
        // This search uses the new number, and since no invoice 31 exists the grid is empty.
        keys::press(Qt::Key_Up);
        QCOMPARE(shown(window, "Text1"), QStringLiteral("31"));
        QCOMPARE(sales->rows().totalRows(), 0);
        VZ_VERIFY_PROMPT(env);
    }

    // The month's search runs beside the window: while another workstation holds the invoice
    // lines against every reader (PostgreSQL: SQLite keeps no reader out), the window's thread
    // serves its events under the wait, and once the other lets go the totals and both grids are
    // the month's stored lines.
    void monthSearchRunsBesideTheWindow()
    {
        TestEnv env;
        pinReportDay(env);
        addReportInvoices(env.db());
        DailyReportWindow w(env);
        openShown(w);
        stock::DLREP& window = *w.window;
        // The hold is taken after the window has opened and ticked, so it is the month's search
        // that runs into it. It is given the prompt as well, since the wait is shown there.
        const ReadersKeptOut other(env.db(), env.prompt, "Invoice");
        // The click returns only when the search is done, so everything below can be checked
        // without waiting again.
        control<QRadioButton>(window, "Option5")->click();
        if (other.held())
            QVERIFY2(other.letGo(), "the window's thread served no event while the search waited");
        // The count starts with the test, so this also proves that opening the window and its
        // first tick showed no wait.
        QCOMPARE(env.prompt.waits().size(), 1);
        QCOMPARE(env.prompt.waits().first().title, QString("Daily Report"));
        // The net figures follow from the others: 210.56 - 28.00 = 182.56 and 1821.00 - 570.00 =
        // 1251.00.
        const QList<std::pair<const char*, const char*>> labels = {
            {"Label4(0)", "Gross Profit :        210.56"},
            {"Label4(1)", "Ret Profit :        28.00"},
            {"Label4(2)", "Net Profit :        182.56"},
            {"Label3(1)", "Gross Sale :        1821.00"},
            {"Label3(2)", "Ret Sale :        570.00"},
            {"Label3(3)", "Net Sale :        1251.00"}};
        for (const auto& [label, text] : labels)
            QCOMPARE(shown(window, label), QString(text));
        // The extra parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(gridLines(w.logic().salesGrid().rows()),
                 (QStringList{"12-March-2024|Ali Traders|1|90.56|82.56|1221.00",
                              "13-March-2024|" + longCustomerName() + "|2|120.00|120.00|600.00"}));
        QCOMPARE(gridLines(w.logic().returnsGrid().rows()),
                 (QStringList{"12-March-2024|Ali Traders|-1|20.00|190.00",
                              "12-March-2024|Ali Traders|1|8.00|380.00"}));
        VZ_VERIFY_PROMPT(env);
    }

    // The month box searches the month picked; a text that names no month means this month.
    void monthBoxAndCalculator()
    {
        TestEnv env;
        pinReportDay(env);
        addReportInvoices(env.db());
        // The month box gets just this entry, so index 0 below is February.
        insertRow(env.db(), "YearRep", {{"Yr", 2024}, {"mont", 2}});
        DailyReportWindow w(env);
        openShown(w);
        stock::DLREP& window = *w.window;
        control<QRadioButton>(window, "Option5")->click();
        QCOMPARE(shown(window, "Command5"), QStringLiteral("Report"));
        auto* months = control<QComboBox>(window, "Combo3");
        QVERIFY(months->isEnabled());
        QCOMPARE(shown(window, "Label3(1)"), QStringLiteral("Gross Sale :        1821.00"));
        // The month picked from its list.
        months->setCurrentIndex(0);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test sends the signal itself to set off the search.
        emit months->activated(0);
        keys::settle();
        QCOMPARE(months->currentText(), QStringLiteral("February ,  2024"));
        QCOMPARE(shown(window, "Label3(1)"), QStringLiteral("Gross Sale :        100.00"));
        // Editing the text is followed by a click on Command1 to search. The total returning from
        // February's 100 to March's 1821 shows that the text was read as the pinned month.
        months->setEditText(QStringLiteral("no month"));
        control<QPushButton>(window, "Command1")->click();
        QCOMPARE(shown(window, "Label3(1)"), QStringLiteral("Gross Sale :        1821.00"));

        // The shell is told to fail and the message is announced before the click, as the click
        // raises the message at once. The call is recorded although it failed, and exactly one is
        // expected.
        env.systemShell.succeeds = false;
        env.prompt.expectMessage("Calculater Missing", "Calculater missing");
        control<QPushButton>(window, "Command3")->click();
        QCOMPARE(env.systemShell.calls, QStringList{"startCalculator"});
        VZ_VERIFY_PROMPT(env);
    }
};

VZ_TEST(DailyReportWindowTest)
#include "tst_daily_report_window.moc"
