/*
 * Checks the balance sheet, its printed report and the customer reports, some through real widgets
 * and some through the logic classes without a window. Each test builds its own TestEnv, inserts
 * rows straight into the database, then opens a window or logic object on the session and compares
 * grid rows, label texts and the report held by a RecordingPresenter. Rows have to be in place
 * before the sheet opens; later ones count from the next print or refresh. The larger sheet tests
 * share the figures of fillAccounts, so a change there moves their expected totals of 9475, 2350
 * and 7125.
 */
#include "CashBankFixture.h"

#include "accounts/BankStore.h"
#include "accounts/CRD.h"
#include "accounts/FrmCust.h"
#include "data/CashBook.h"
#include "platform/FlexGrid.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// An empty name or address is replaced by one built from the number, so account 12 becomes "C12"
// at "Street 12". Expected lines such as "Amount Receivable from : C12" depend on that form. Area
// 5 is the one the report tests name "North".
void addCustomer(Database& db, int accNo, double balance, const QString& name = {}, int area = 5,
                 const QString& address = {})
{
    insertRow(
        db, "customer",
        {{"AccNo", Value(accNo)},
         {"Name", Value(name.isEmpty() ? QStringLiteral("C%1").arg(accNo) : name)},
         {"Address", Value(address.isEmpty() ? QStringLiteral("Street %1").arg(accNo) : address)},
         {"City", Value("Town")},
         {"Terr", Value(area)},
         {"BALANCE", Value(balance)}});
}

// The sign runs against that of a customer: a positive AMT is money owed to the supplier and lands
// among the liabilities, a negative one among the assets. S8 at -400 is therefore expected as
// 400.00 receivable.
void addSupplier(Database& db, int accNo, double amount)
{
    insertRow(db, "Topay",
              {{"AccNo", Value(accNo)},
               {"Name", Value(QStringLiteral("S%1").arg(accNo))},
               {"AMT", Value(amount)}});
}

// The sheet values a row at Perpr times Stock, so cost is the price of one piece. A negative
// quantity is allowed and lowers the total.
void addStock(Database& db, const QString& code, double cost, double qty)
{
    insertRow(db, "stock",
              {{"ItemCode", Value(code)}, {"Perpr", Value(cost)}, {"Stock", Value(qty)}});
}

void addBankEntry(Database& db, int nbr, int bank, bool deposit, double amount)
{
    // The fields are filled by position and begin with the bank, while this helper takes the entry
    // number first. Both are int, so swapping them would compile and post to the wrong bank.
    accounts::BankEntry e{bank, nbr, cashToday(), deposit, "entry", amount};
    accounts::saveBankEntry(db, e);
}

// The figures of the example: assets 9475, liabilities 2350.
void fillAccounts(Database& db)
{
    db.exec("DELETE FROM Topay"); // the "General" supplier a new database starts with
    // The balances cover the cases of the customer side: 12 and 15 are receivable, 20 is payable
    // with its sign turned, 21 at exactly 1 is too small for a line, and 2 is a counter account
    // that stays off the sheet despite its 900.
    for (const auto& [acc, bal] :
         QList<QPair<int, double>>{{12, 4200}, {15, 300}, {20, -650}, {21, 1}, {2, 900}})
        addCustomer(db, acc, bal);
    addSupplier(db, 7, 1700);
    addSupplier(db, 8, -400);
    // 100 at 8.25 is 825, and -5 at 10 takes off 50, which leaves the 775.00 of "Stock In Hand".
    addStock(db, "A1", 8.25, 100);
    addStock(db, "B2", 10, -5);
    vz::test::addBank(db, 1, "Main Bank");
    // This bank gets no entries, so the sheet is expected to have no line for it; the first bank
    // ends at 5000 - 1200 = 3800.
    vz::test::addBank(db, 2, "City Bank");
    addBankEntry(db, 1, 1, true, 5000);
    addBankEntry(db, 2, 1, false, 1200);
}

// Turns a grid into "number|text|amount" strings that can be compared as one list. Row 0 holds the
// headings and is passed over, so an empty side gives an empty list.
QStringList sheetRows(FlexGrid& grid)
{
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r)
        rows << grid.text(r, 1) + "|" + grid.text(r, 2) + "|" + grid.text(r, 3);
    return rows;
}

// Opens the sheet without showing it, which is enough for labels, grids and clicks sent by code.
// The window's hooks hold a pointer to reports, so reports is declared first: members are
// destroyed in reverse order and the window goes before it.
struct SheetWindow {
    explicit SheetWindow(TestEnv& env)
    {
        accounts::BalanceSheetHooks hooks;
        hooks.reports = &reports;
        window = std::make_unique<accounts::CRD>(env.session(), std::move(hooks));
        window->open();
    }
    QString label(const char* name) { return child<QLabel>(*window, QLatin1String(name))->text(); }
    RecordingPresenter reports;
    std::unique_ptr<accounts::CRD> window;
};

} // namespace

class BalanceSheetTest : public QObject {
    Q_OBJECT
private slots:
    void sheetListsBothSidesWithTotals()
    {
        TestEnv env;
        // The inserted bank entries are dated cashToday(), so the session's clock is put on the
        // same day.
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        Database& db = env.db();
        fillAccounts(db);
        SheetWindow sheet(env);
        // Banks come first, then stock under number 0, then customers, then suppliers that owe
        // money. The lines add up to 3800 + 775 + 4200 + 300 + 400 = 9475.
        QCOMPARE(sheetRows(sheet.window->sheet().assets()),
                 QStringList({"1|Bank Balance  (Main Bank) |3800.00", "0|Stock In Hand|775.00",
                              "12|Amount Receivable from : C12|4200.00",
                              "15|Amount Receivable from : C15|300.00",
                              "8|Amount Receivable from  :   S8|400.00"}));
        QCOMPARE(
            sheetRows(sheet.window->sheet().liabilities()),
            QStringList({"20|Amount Payable to : C20|650.00", "7|Amount Payable to : S7|1700.00"}));
        // The liabilities are 650 + 1700 = 2350, and the net is 9475 - 2350 = 7125.
        QCOMPARE(sheet.label("Label20"), QStringLiteral("Assets : 9475.00"));
        QCOMPARE(sheet.label("Label21"), QStringLiteral("Liab : 2350.00"));
        QCOMPARE(sheet.label("Label22"), QStringLiteral("Net : 7125.00"));

        // Print: fresh rows and their own net, a balance posted since the refresh in both.
        addCustomer(db, 30, 50);
        child<QPushButton>(*sheet.window, "Command2")->click();
        const RenderedReport& report = sheet.reports.last();
        // The five assets and two liabilities listed above, and the line for customer 30.
        QCOMPARE(report.bandLines("Section1").size(), 8);
        // In print a liability carries a minus sign, unlike in the window's grid. That is why the
        // plain sum of the Text4 amounts below has to equal the net.
        QVERIFY(report.bandLines("Section1")
                    .contains("Liability | 7 | Amount Payable to : S7 | -1700.00"));
        double printed = 0;
        for (const QString& amount : report.texts("Text4"))
            printed += amount.toDouble();
        // The 7125 of before plus the 50 of customer 30.
        QCOMPARE(printed, 7175.0);
        QCOMPARE(reportText(report, "Label4"), QStringLiteral("Net : 7175.00"));
        child<QPushButton>(*sheet.window, "Command9")->click();
        QCOMPARE(sheet.label("Label22"), QStringLiteral("Net : 7175.00"));

        // The month summary reads the same assets.
        UpdateMonthSummary(db, cashToday(), false);
        // The summary stores the assets alone, with no liabilities taken off: 9475 + 50 = 9525.
        // Year and month in the query are those of cashToday().
        QCOMPARE(db.scalar("SELECT Assets FROM YearRep WHERE Yr = 2024 AND mont = 3").toDouble(),
                 9525.0);
        VZ_VERIFY_PROMPT(env);
    }

    // The stock in hand is worth its rows to the paisa, as every other line and the totals are:
    // 100 at 8.37 and 10 at 20.658 make 1043.58, not 1044.
    void stockInHandToThePaisa()
    {
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        Database& db = env.db();
        db.exec("DELETE FROM Topay");
        addStock(db, "A1", 8.37, 100);
        addStock(db, "B2", 20.658, 10);
        addCustomer(db, 12, 250.25);
        SheetWindow sheet(env);
        // 100 at 8.37 is 837.00 and 10 at 20.658 is 206.58. No bank is added here, so the stock
        // line comes first.
        QCOMPARE(
            sheetRows(sheet.window->sheet().assets()),
            QStringList({"0|Stock In Hand|1043.58", "12|Amount Receivable from : C12|250.25"}));
        QCOMPARE(sheet.label("Label20"), QStringLiteral("Assets : 1293.83"));
        QCOMPARE(sheet.label("Label22"), QStringLiteral("Net : 1293.83"));
        child<QPushButton>(*sheet.window, "Command2")->click();
        // With no supplier and no customer in credit the report has just the two asset amounts,
        // and they keep their paisa in print as well.
        QCOMPARE(sheet.reports.last().texts("Text4"), QStringList({"1043.58", "250.25"}));
        // The month summary's assets are the sheet's.
        UpdateMonthSummary(db, cashToday(), false);
        QCOMPARE(db.scalar("SELECT Assets FROM YearRep WHERE Yr = 2024 AND mont = 3").toDouble(),
                 1293.83);
        VZ_VERIFY_PROMPT(env);
    }

    // Qt Test calls this before the test of the same name and runs that test once for each row.
    // The values must have the exact column types, hence 1.0 for a double; a plain string literal
    // is stored as a QString.
    void edgesOfTheSides_data()
    {
        QTest::addColumn<int>("customerOrSupplier"); // 0 customer 12, 1 supplier 9, 2 customer 3
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("assets");
        QTest::addColumn<QString>("liabilities");
        // A balance of 1 either way is still too small to be listed, for customers and suppliers
        // alike, and adds nothing to the totals. At 2.5 the line appears and counts in full.
        QTest::newRow("customer 1") << 0 << 1.0 << "Assets : 0.00"
                                    << "Liab : 0.00";
        QTest::newRow("customer -1") << 0 << -1.0 << "Assets : 0.00"
                                     << "Liab : 0.00";
        QTest::newRow("customer 2.5 totals its paisa") << 0 << 2.5 << "Assets : 2.50"
                                                       << "Liab : 0.00";
        QTest::newRow("supplier 1") << 1 << 1.0 << "Assets : 0.00"
                                    << "Liab : 0.00";
        QTest::newRow("supplier -1") << 1 << -1.0 << "Assets : 0.00"
                                     << "Liab : 0.00";
        QTest::newRow("supplier 2.5 totals its paisa") << 1 << 2.5 << "Assets : 0.00"
                                                       << "Liab : 2.50";
        // Customer 3 is left out whatever its balance, as account 2 is in fillAccounts.
        QTest::newRow("counter account") << 2 << 900.0 << "Assets : 0.00"
                                         << "Liab : 0.00";
        // An overdrawn bank stays on the asset side and lowers its total; it does not move to the
        // liabilities.
        QTest::newRow("negative bank") << 3 << -300.0 << "Assets : -300.00"
                                       << "Liab : 0.00";
    }
    void edgesOfTheSides()
    {
        QFETCH(int, customerOrSupplier);
        QFETCH(double, balance);
        QFETCH(QString, assets);
        QFETCH(QString, liabilities);
        TestEnv env;
        Database& db = env.db();
        db.exec("DELETE FROM Topay");
        if (customerOrSupplier == 0)
            addCustomer(db, 12, balance);
        else if (customerOrSupplier == 1)
            addSupplier(db, 9, balance);
        else if (customerOrSupplier == 2)
            addCustomer(db, 3, balance);
        else {
            vz::test::addBank(db, 1, "Main Bank");
            // The row's balance is negative, so turning its sign gives a withdrawal of 300 from a
            // bank that has no deposits.
            addBankEntry(db, 1, 1, false, -balance);
        }
        SheetWindow sheet(env);
        QCOMPARE(sheet.label("Label20"), assets);
        QCOMPARE(sheet.label("Label21"), liabilities);
        // The row count includes the heading: 2 means one line and 1 means none. Of these rows
        // only the customer at 2.5 makes an asset line. The bank row is skipped because its
        // negative balance does have a line.
        if (customerOrSupplier != 3)
            QCOMPARE(sheet.window->sheet().assets().rows(),
                     balance > 2 && customerOrSupplier == 0 ? 2 : 1);
    }

    // The window shown: its grids on their tabs, Print by the mouse, Refresh by its key.
    void sheetRoad()
    {
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        fillAccounts(env.db());
        SheetWindow sheet(env);
        sheet.window->show();
        // Key presses go to the focus widget of the active window, so the window has to be active
        // and exposed before keys are sent.
        QApplication::setActiveWindow(sheet.window.get());
        QVERIFY(QTest::qWaitForWindowExposed(sheet.window.get()));
        QVERIFY(sheet.window->sheet().assets().isVisible());
        // A page of a tab widget is visible only while its tab is current, so the liabilities grid
        // can be checked only after this switch.
        child<QTabWidget>(*sheet.window, "SST")->setCurrentIndex(1);
        QVERIFY(sheet.window->sheet().liabilities().isVisible());
        QVERIFY(child<QLabel>(*sheet.window, "Label21")->isVisible());

        QTest::mouseClick(child<QPushButton>(*sheet.window, "Command2"), Qt::LeftButton);
        QCOMPARE(sheet.reports.last().name, QStringLiteral("rptBalSheet"));
        // The focus has to remain on the print button, because the Tab below counts from there to
        // reach Command9.
        QCOMPARE(keys::focusName(), QStringLiteral("Command2"));
        addCustomer(env.db(), 30, 50);
        keys::press(Qt::Key_Tab);
        QCOMPARE(keys::focusName(), QStringLiteral("Command9"));
        keys::press(Qt::Key_Space);
        QCOMPARE(sheet.label("Label22"), QStringLiteral("Net : 7175.00"));
        VZ_VERIFY_PROMPT(env);
    }

    // The opening passes a failing refresh over; "Refresh" shows it, and the totals stay.
    void failingRefresh()
    {
        TestEnv env;
        fillAccounts(env.db());
        RecordingPresenter reports;
        bool closed = false;
        accounts::BalanceSheetHooks hooks;
        hooks.reports = &reports;
        hooks.close = [&closed] {
            closed = true;
        };
        // The logic class is driven without a window here. It takes the place of the widget by
        // control names, and the hooks stand for what the window would do.
        accounts::BalanceSheet sheet(env.session(), std::move(hooks));
        sheet.open();
        QCOMPARE(sheet.screen().text("Label22"), QStringLiteral("Net : 7125.00"));
        // The bank balances are read from this table, so from here on both refreshing and printing
        // fail.
        env.db().exec("DROP TABLE BStat");
        env.prompt.expectMessage("Print Error");
        sheet.clicked("Command9");
        QCOMPARE(sheet.screen().text("Label22"), QStringLiteral("Net : 7125.00"));
        env.prompt.expectMessage("Print Error");
        sheet.clicked("Command2");
        // A print that fails while reading its rows must not hand a half-filled report to the
        // presenter.
        QVERIFY(reports.shown.empty());
        VZ_VERIFY_PROMPT(env);

        // A second sheet opened on the damaged database: no message is expected, and its total
        // stays at 0.
        accounts::BalanceSheet broken(env.session(), {});
        broken.open();
        QCOMPARE(broken.AssetsTotal, 0.0);
        VZ_VERIFY_PROMPT(env);
        sheet.clicked("Command1");
        QVERIFY(closed);
    }
};

class CustomerReportsTest : public QObject {
    Q_OBJECT
private slots:
    void reportsFollowTheChoices_data()
    {
        QTest::addColumn<QString>("area"); // "" for all areas
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QString>("caption");
        // The expected accounts are in printed order, so a row checks sorting and filtering
        // together. Sorted by name, the zero balance of account 15 comes last.
        QTest::newRow("all by name")
            << ""
            << "Option1"
            << "Option3"
            << "Command1" << QStringList{"2", "12", "20", "15"} << "All Areas";
        QTest::newRow("positive by code")
            << ""
            << "Option2"
            << "Option4"
            << "Command1" << QStringList{"2", "12"} << "All Areas,      Balace >";
        // Area 5 holds three of the customers, but only account 20 is at or below zero.
        QTest::newRow("area 5 negative by address")
            << "North"
            << "Option6"
            << "Option5"
            << "Command3" << QStringList{"20"} << "Area Allocation : 5      North,      Balace <=0";
        QTest::newRow("area 6 all")
            << "South"
            << "Option2"
            << "Option3"
            << "Command3" << QStringList{"15"} << "Area Allocation : 6      South";
    }
    void reportsFollowTheChoices()
    {
        QFETCH(QString, area);
        QFETCH(QString, order);
        QFETCH(QString, status);
        QFETCH(QString, button);
        QFETCH(QStringList, accounts);
        QFETCH(QString, caption);
        TestEnv env;
        Database& db = env.db();
        // Only the customers below, counter account 2 among them.
        db.exec("DELETE FROM customer");
        insertRow(db, "Terr", {{"SNO", Value(5)}, {"Area", Value("North")}});
        insertRow(db, "Terr", {{"SNO", Value(6)}, {"Area", Value("South")}});
        // Names, codes and addresses sort differently: by name 2, 12, 20, 15, by code 2, 12, 15,
        // 20, and by address 15, 20, 12, 2. A report that used the wrong order would show it when
        // nothing is filtered out.
        addCustomer(db, 2, 900, "Ahmad", 5, "D street");
        addCustomer(db, 12, 4200, "Bilal", 5, "C street");
        addCustomer(db, 20, -650, "Farid", 5, "B street");
        addCustomer(db, 15, 0, "Zahid", 6, "A street");
        RecordingPresenter reports;
        accounts::FrmCust dialog(env.session(), &reports);
        auto* areas = child<QComboBox>(dialog, "Combo1");
        QCOMPARE(areas->currentText(), QStringLiteral("-1     All Areas"));
        // The entries read "5      North", number first, so the area is found by the end of the
        // text. An empty area leaves the box on "All Areas".
        if (!area.isEmpty())
            areas->setCurrentIndex(areas->findText(area, Qt::MatchEndsWith));
        child<QRadioButton>(dialog, order)->click();
        child<QRadioButton>(dialog, status)->click();
        child<QPushButton>(dialog, button)->click();
        const RenderedReport& report = reports.last();
        QStringList shown;
        // The first column of a printed line is the account number.
        for (const QString& line : report.bandLines("Section1"))
            shown << line.section(" | ", 0, 0);
        QCOMPARE(shown, accounts);
        QCOMPARE(reportText(report, "Label9"), caption);
        QCOMPARE(reportText(report, "Function1"), QString::number(accounts.size()));
        VZ_VERIFY_PROMPT(env);
    }

    // The choices by the dialog's logic: one option of each group, typed characters ignored in
    // the area box, and the dialog closed before the report shows.
    void choicesAndClosingFirst()
    {
        TestEnv env;
        Database& db = env.db();
        db.exec("DELETE FROM Terr"); // the general area a new database starts with
        insertRow(db, "Terr", {{"SNO", Value(6)}, {"Area", Value("South")}});
        insertRow(db, "Terr", {{"SNO", Value(5)}, {"Area", Value("North")}});
        addCustomer(db, 20, -650, "Farid", 5);
        addCustomer(db, 21, 0, "Ghani", 5);
        addCustomer(db, 22, 10, "Hamid", 5);
        RecordingPresenter reports;
        int shownAtClose = -1;
        // The closing callback notes how many reports had been shown by then; -1 means it has not
        // run.
        accounts::CustomerReports dialog(env.session(), &reports,
                                         [&] { shownAtClose = int(reports.shown.size()); });
        // The areas were inserted as 6, then 5, and come back sorted by number with "All Areas" at
        // the end.
        QCOMPARE(dialog.areaEntries(),
                 QStringList({"5      North", "6      South", "-1     All Areas"}));
        QCOMPARE(dialog.screen().text("Combo1"), QStringLiteral("-1     All Areas"));
        // A result of 0 swallows the typed character.
        QCOMPARE(dialog.keyPress("Combo1", 'S'), 0);
        dialog.clicked("Option5");
        dialog.clicked("Option2");
        const auto ticks = [&dialog] {
            QString shown;
            for (const char* option :
                 {"Option1", "Option2", "Option6", "Option3", "Option4", "Option5"})
                shown += dialog.screen().text(QLatin1String(option));
            return shown;
        };
        // One digit for each option in the order listed above: the first three are the sort order,
        // the last three the balance choice. "010001" is Option2 with Option5, so a click in one
        // group leaves the other alone.
        QCOMPARE(ticks(), QStringLiteral("010001"));
        QVERIFY(!dialog.keyDown("Combo1", Qt::Key_Down));
        dialog.textTyped("Combo1", "5      North");
        dialog.clicked("Command3");
        // The count was still 0 at closing, so the dialog closed before the report was shown.
        QCOMPARE(shownAtClose, 0);
        const RenderedReport& report = reports.last();
        QCOMPARE(report.name, QStringLiteral("CustAreaRep"));
        QStringList shown;
        for (const QString& line : report.bandLines("Section1"))
            shown << line.section(" | ", 0, 0);
        // Account 21 at zero belongs to the "<=0" choice; account 22 at 10 does not.
        QCOMPARE(shown, QStringList({"20", "21"}));
        QCOMPARE(reportText(report, "Label9"),
                 QStringLiteral("Area Allocation : 5      North,      Balace <=0"));
        shownAtClose = -1;
        QVERIFY(dialog.keyDown("Option1", Qt::Key_Escape)); // Escape closes, showing nothing
        // Still the one report from before, so Escape added none.
        QCOMPARE(shownAtClose, 1);
        VZ_VERIFY_PROMPT(env);
    }

    // The dialog shown: the keys choose the options, the area box ignores typing, and Enter on
    // "General Report" shows the report.
    void dialogRoad()
    {
        TestEnv env;
        Database& db = env.db();
        insertRow(db, "Terr", {{"SNO", Value(5)}, {"Area", Value("North")}});
        addCustomer(db, 12, 4200, "Bilal", 5);
        addCustomer(db, 2, 900, "Ahmad", 5);
        addCustomer(db, 20, -650, "Farid", 5);
        RecordingPresenter reports;
        accounts::FrmCust dialog(env.session(), &reports);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        child<QComboBox>(dialog, "Combo1")->setFocus();
        keys::type("N");
        QCOMPARE(child<QComboBox>(dialog, "Combo1")->currentText(),
                 QStringLiteral("-1     All Areas"));
        child<QRadioButton>(dialog, "Option1")->setFocus();
        // An arrow key within a group of radio buttons moves the focus and checks the button it
        // reaches.
        keys::press(Qt::Key_Down); // "Code"
        QVERIFY(child<QRadioButton>(dialog, "Option2")->isChecked());
        child<QRadioButton>(dialog, "Option3")->setFocus();
        keys::press(Qt::Key_Down); // "Positive Balance"
        QVERIFY(child<QRadioButton>(dialog, "Option4")->isChecked());
        child<QPushButton>(dialog, "Command1")->setFocus();
        keys::press(Qt::Key_Space);
        QStringList shown;
        for (const QString& line : reports.last().bandLines("Section1"))
            shown << line.section(" | ", 0, 0);
        QCOMPARE(shown, QStringList({"2", "12"}));
        QCOMPARE(reportText(reports.last(), "Label9"), QStringLiteral("All Areas,      Balace >"));
        QVERIFY(!dialog.isVisible());
        VZ_VERIFY_PROMPT(env);
    }
};

// Q_OBJECT classes defined in a .cpp need their moc output included in the same file, after the
// classes.
VZ_TEST(BalanceSheetTest)
VZ_TEST(CustomerReportsTest)
#include "tst_balance_sheet.moc"
