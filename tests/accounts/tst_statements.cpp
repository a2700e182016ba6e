// The customer and supplier statements and the supplier balance list.

#include "PartyFixture.h"
#include "accounts/frmSuppAccRep.h"
#include "data/Statements.h"
#include "support/Golden.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vz;
using namespace vz::accounts;
using vz::test::PartyFixture;

namespace {

// Entry 3 saved: 12 received 2000.
void postReceipt(PartyFixture& f)
{
    auto& e = f.open(customerLedger());
    f.stage(12, 1, "Cash received", 0, 2000);
    // The answer is scripted before the click, because the click on Command1 is what asks the
    // question.
    f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
    e.clicked("Command1");
}

} // namespace

// Qt Test runs the private slots in order, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test body builds its own PartyFixture and adds what it needs again,
// so none leans on what another posted.
class StatementsTest : public QObject {
    Q_OBJECT
private slots:
    void customerStatementOnPage()
    {
        PartyFixture f;
        postReceipt(f);
        PrintCustomerStatement(f.env.session(), f.ticks, f.presenter, 12, "Ali Traders");
        VZ_VERIFY_PROMPT(f.env);
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(r.name, QString("AccDetail"));
        // The last balance is the receipt at work: 6200.00 - 2000.00 = 4200.00.
        QCOMPARE(r.texts("Text5"), QStringList({"5000.00", "6200.00", "4200.00"}));
        QCOMPARE(r.texts("Text7"), QStringList({"1", "2", "3"}));
        QCOMPARE(r.texts("Text1").first(), QString("01 - March - 2024"));
        // The two totals must agree with the closing balance: 6200.00 - 2000.00 = 4200.00, which
        // is also the value expected in Label12.
        QCOMPARE(r.texts("Function1"), QStringList{"6200.00"});
        QCOMPARE(r.texts("Function2"), QStringList{"2000.00"});
        QCOMPARE(r.texts("Label12"), QStringList{"4200.00"});
        QCOMPARE(r.texts("Label11"), QStringList{"Name: Ali Traders"});
        QCOMPARE(r.texts("Label15"), QStringList{"Address : Main Bazar Lahore"});
        // The checks above point at one wrong value; the golden text then holds the whole rendered
        // page, so a change of layout or wording shows here too.
        VZ_COMPARE_GOLDEN(r.dump().toUtf8(), "AccDetail.txt");
    }

    void customerStatementOnRoll_data()
    {
        // All three rows run against the same expectations and the same golden file, so the three
        // ticks must give identical output.
        QTest::addColumn<QString>("tick");
        QTest::newRow("thermal 1") << "mnuThermal";
        QTest::newRow("thermal 2") << "mnuTherm2";
        QTest::newRow("thermal short") << "mnuThShort";
    }
    void customerStatementOnRoll()
    {
        QFETCH(QString, tick);
        PartyFixture f;
        postReceipt(f);
        // The tick is added before printing, since the print call takes the ticks to work with.
        // The page test above adds none and gets AccDetail instead of AccDetTh.
        f.ticks.ticked << tick;
        PrintCustomerStatement(f.env.session(), f.ticks, f.presenter, 12, "Ali Traders");
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(r.name, QString("AccDetTh"));
        const QStringList lines = r.bandLines("Section1");
        QCOMPARE(lines.size(), 3);
        // The receipt is the third line, after the two already in the ledger, and carries the same
        // closing balance as the page layout.
        QCOMPARE(lines.last(), QString("12-Mar-2024 | Cash received | 0.00 | 2000.00 | 4200.00"));
        QCOMPARE(r.texts("Label12"), QStringList{"4200.00"});
        // A roll, not a sheet: the page is as narrow as the layout.
        QVERIFY(r.pageTwips.width() < 5000);
        VZ_COMPARE_GOLDEN(r.dump().toUtf8(), "AccDetTh.txt");
    }

    // No ledger rows: headers, no lines, the stored balance in the footer.
    void accountWithoutLedger()
    {
        PartyFixture f;
        // The row gives no address, so the label checked last holds its prefix alone. The balance
        // of 75 has no ledger row behind it and can only come from the customer row.
        test::insertRow(f.db(), "customer", {{"AccNo", 30}, {"Name", "New"}, {"BALANCE", 75.0}});
        PrintCustomerStatement(f.env.session(), f.ticks, f.presenter, 30, "New");
        const RenderedReport& r = f.presenter.last();
        QVERIFY(r.bandLines("Section1").isEmpty());
        QCOMPARE(r.texts("Label12"), QStringList{"75.00"});
        QCOMPARE(r.texts("Label15"), QStringList{"Address : "});
    }

    void supplierStatement()
    {
        PartyFixture f;
        PrintSupplierStatement(f.env.session(), f.presenter, 7, "Karim's Pharma");
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(r.name, QString("PartyDetail"));
        // The balance is part of the label's text here, where the customer statement has a label
        // for the amount alone.
        QCOMPARE(r.texts("Label7"), QStringList{"Net Balance : 3500.00"});
        QCOMPARE(r.texts("Text6"), QStringList({"1", "2"}));
        VZ_COMPARE_GOLDEN(r.dump().toUtf8(), "PartyDetail.txt");
    }

    void supplierBalances_data()
    {
        // The status travels as an int and is cast back in the test, so the enum needs no metatype
        // of its own for the column.
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("listed");
        // The suppliers cover each sign once: 0 has nothing owing, 7 has 3500 and 8 has -20. That
        // gives each of the six choices a different list, so two mixed-up filters cannot both
        // pass.
        QTest::newRow("all") << int(BalanceStatus::All) << QStringList{"0", "7", "8"};
        QTest::newRow("greater than zero") << int(BalanceStatus::AboveZero) << QStringList{"7"};
        QTest::newRow("less than zero") << int(BalanceStatus::BelowZero) << QStringList{"8"};
        QTest::newRow("zero only") << int(BalanceStatus::Zero) << QStringList{"0"};
        QTest::newRow("non negative") << int(BalanceStatus::NotNegative) << QStringList{"0", "7"};
        QTest::newRow("non positive") << int(BalanceStatus::NotPositive) << QStringList{"0", "8"};
    }
    void supplierBalances()
    {
        QFETCH(int, status);
        QFETCH(QStringList, listed);
        PartyFixture f;
        // Supplier 0 "General" comes with every database.
        test::insertRow(f.db(), "Topay", {{"AccNo", 8}, {"Name", "Lucky"}, {"AMT", -20.0}});
        showSupplierBalances(f.env.session(), f.presenter, BalanceStatus(status));
        QCOMPARE(f.presenter.last().texts("Text1"), listed);
    }

    // The window's logic: "Greater than zero" as it opens, one option chosen at a time, then
    // "Report" and "Close".
    void supplierListByItsOptions()
    {
        PartyFixture f;
        test::insertRow(f.db(), "Topay", {{"AccNo", 8}, {"Name", "Lucky"}, {"AMT", -20.0}});
        bool closed = false;
        // The callback writes to closed by reference, so closed is declared first and outlives the
        // report.
        SupplierAccountReport report(f.env.session(), f.presenter, [&closed] { closed = true; });
        QCOMPARE(report.chosen(), BalanceStatus::AboveZero);
        report.clicked("Option6");
        // Choosing one option must clear the one set at the start; otherwise two would be set and
        // chosen() would be ambiguous.
        QCOMPARE(report.screen().text("Option2"), QStringLiteral("0"));
        QCOMPARE(report.chosen(), BalanceStatus::NotPositive);
        report.clicked("Command1");
        QCOMPARE(f.presenter.last().texts("Text1"), QStringList({"0", "8"}));
        // Showing the list leaves the window open; only the second button runs the close callback.
        QVERIFY(!closed);
        report.clicked("Command2");
        QVERIFY(closed);
        VZ_VERIFY_PROMPT(f.env);
    }

    // The window shown: the arrow key moves the choice, the Report button's key shows the list.
    void supplierListRoad()
    {
        PartyFixture f;
        test::insertRow(f.db(), "Topay", {{"AccNo", 8}, {"Name", "Lucky"}, {"AMT", -20.0}});
        frmSuppAccRep window(f.env.session(), f.presenter);
        window.show();
        // Key presses go to the focused widget of the active window, so the window is activated
        // and exposed before any focus is set.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* above = window.findChild<QRadioButton*>("Option2");
        QVERIFY(above->isChecked());
        above->setFocus();
        // In a group of exclusive radio buttons an arrow key moves both the focus and the check
        // mark, so no click is needed.
        test::keys::press(Qt::Key_Down); // "Less than zero"
        QVERIFY(window.findChild<QRadioButton*>("Option3")->isChecked());
        // Space presses a push button only while it has the focus.
        window.findChild<QPushButton*>("Command1")->setFocus();
        test::keys::press(Qt::Key_Space);
        QCOMPARE(f.presenter.last().texts("Text1"), QStringList{"8"});
        VZ_VERIFY_PROMPT(f.env);
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output is included right below; without it
// the meta-object would be undefined at link time.
VZ_TEST(StatementsTest)
#include "tst_statements.moc"
