// The claims on a principal company: discounts beyond a percentage, sales below the trade price
// and the bonus given, each for the company of the panel's list over its dates.

#include "PrincipalClaimsFixture.h"

#include "support/TestMain.h"
#include "support/WidgetDriver.h"
#include "support/WindowCheck.h"

#include <QLineEdit>
#include <QTest>

using namespace vz;
using namespace vz::test;
using vz::distribution::DistributionPanel;

namespace {

// Company 12's items: 1001 at trade price 100, 1002 at 50; company 14's item 2001.
void addClaimItems(Database& db)
{
    // The price here is the item's present one. The invoice lines added by the tests carry a price
    // of their own, and the two differ on purpose in some tests.
    addItem(db, "1001", "Panadol", 12, 0, 0, {{"Tradeprice", 100.0}});
    addItem(db, "1002", "Brufen", 12, 0, 0, {{"Tradeprice", 50.0}});
    addItem(db, "2001", "Flagyl", 14, 0, 0, {{"Tradeprice", 100.0}});
}

} // namespace

// Each test starts from its own fixture and adds just the invoice lines it needs. It opens the
// panel by its menu name, presses the claim's button and reads the columns of the report that was
// shown. The texts of one control come back as a list in row order, so equal positions in two
// lists belong to the same line. Most tests click the handler directly; the last one drives a real
// window by keys.
class PrincipalClaimsTest : public QObject {
    Q_OBJECT
private slots:
    // 3 % and 10 % are the bounds and are not claimed; 5 % on 10 at 100 sold for 950 claims
    // 970 - 950; a return of 2 at 5 % for 190 takes back 194 - 190; other companies' items and
    // lines outside the dates are left out.
    void discountClaimTakesTheDiscountBeyondTheLowerPercentage()
    {
        ClaimsFixture f;
        addClaimItems(f.env.db());
        const QDate day = f.today();
        // The claimed line: 10 at 100 is 1000, less the lower 3 % is 970, and less the net of 950
        // leaves 20.
        f.addLine(31, day, "1001", 12,
                  {{"Qty", 10}, {"Tradeprice", 100.0}, {"Disc", 5.0}, {"Net", 950.0}});
        f.addLine(32, day, "1001", 12,
                  {{"Qty", 10}, {"Tradeprice", 100.0}, {"Disc", 3.0}, {"Net", 970.0}});
        // Were the upper bound included, this line would claim 970 less 900, that is 70, and the
        // total would show it.
        f.addLine(33, day, "1001", 12,
                  {{"Qty", 10}, {"Tradeprice", 100.0}, {"Disc", 10.0}, {"Net", 900.0}});
        f.addLine(34, day, "2001", 14,
                  {{"Qty", 10}, {"Tradeprice", 100.0}, {"Disc", 5.0}, {"Net", 950.0}});
        // A month back always falls before the first of the current month, where the panel's dates
        // begin.
        f.addLine(35, day.addMonths(-1), "1001", 12,
                  {{"Qty", 10}, {"Tradeprice", 100.0}, {"Disc", 5.0}, {"Net", 950.0}});
        // A return has a negative invoice number and its quantity in Ret. 2 at 100 less 3 % is
        // 194, less 190 gives 4, which is taken off the claim.
        f.addLine(-6, day, "1001", 12,
                  {{"Ret", 2}, {"Tradeprice", 100.0}, {"Disc", 5.0}, {"Net", 190.0}});
        auto panel = f.panel("DisClmRep");
        panel->screen().setText("Text8", "3");
        panel->screen().setText("Text9", "10");
        panel->clicked("Command9");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(int(f.presenter.shown.size()), 1);
        const RenderedReport& shown = f.presenter.last();
        // Rows run by invoice number, so the negative number of the return comes first.
        QCOMPARE(shown.texts("Text2"), QStringList({"-6", "31"}));
        // The return is named with its address and the sale with its city.
        QCOMPARE(shown.texts("Text3"),
                 QStringList({"Customer -6   Mall Road", "Customer 31   Lahore"}));
        // The percentage beyond the lower bound: 5 less 3. It stays positive for the return, whose
        // sign shows in the amount alone.
        QCOMPARE(shown.texts("Text8"), QStringList({"2", "2"}));
        QCOMPARE(shown.texts("Text9"), QStringList({"-4.00", "20.00"}));
        // 20.00 for the sale less 4.00 for the return.
        QCOMPARE(shown.texts("fnTotal"), QStringList({"16.00"}));
        QCOMPARE(shown.texts("Label11"), QStringList({"Company Name : Getz Pharma"}));
        QCOMPARE(shown.texts("Label15"),
                 QStringList({"Discount Exceeding from : 3 % and below than : 10 %"}));
        // Going back by the day of the month less one gives the first: on the 15th, 14 days back.
        const QString from = day.addDays(1 - day.day()).toString("dd - MM - yyyy");
        QCOMPARE(shown.texts("Label16"), QStringList({"From Date : " + from + "    To Date : " +
                                                      day.toString("dd - MM - yyyy")}));
    }

    // Cleared boxes read 0: no discount lies above 0 and below 0.
    void discountClaimWithClearedBoxesListsNothing()
    {
        ClaimsFixture f;
        addClaimItems(f.env.db());
        f.addLine(31, f.today(), "1001", 12,
                  {{"Qty", 10}, {"Tradeprice", 100.0}, {"Disc", 5.0}, {"Net", 950.0}});
        auto panel = f.panel("DisClmRep");
        panel->screen().setText("Text8", "");
        panel->screen().setText("Text9", "");
        panel->clicked("Command9");
        // The command writes the 0 it read back into the cleared boxes, so the user sees which
        // bounds were used.
        QCOMPARE(panel->screen().text("Text8"), QString("0"));
        QCOMPARE(panel->screen().text("Text9"), QString("0"));
        // No matching line is not an error: the report is still shown, without rows and with a
        // total of 0.00.
        QCOMPARE(int(f.presenter.shown.size()), 1);
        QVERIFY(f.presenter.last().texts("Text2").isEmpty());
        QCOMPARE(f.presenter.last().texts("fnTotal"), QStringList({"0.00"}));
    }

    // The three claims share one refusal, so each row only pairs a menu name with its button.
    void noCompanyIsRefusedAndNothingShown_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("button");
        QTest::newRow("discount") << "DisClmRep"
                                  << "Command9";
        QTest::newRow("trade price") << "mnuTPC"
                                     << "Command27";
        QTest::newRow("bonus") << "mnuBonCl"
                               << "Command26";
    }
    void noCompanyIsRefusedAndNothingShown()
    {
        QFETCH(QString, item);
        QFETCH(QString, button);
        ClaimsFixture f;
        // Emptied before the panel is built, which leaves its company box with nothing to choose.
        f.env.db().exec("DELETE FROM company");
        auto panel = f.panel(item);
        QCOMPARE(panel->screen().text("Combo3"), QString());
        f.env.prompt.expectMessage("Company", "Give company code please");
        panel->clicked(button);
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(f.presenter.shown.empty());
    }

    // Lines below the item's present trade price claim the difference on their net quantity;
    // lines at or above it are not listed, a return invoice's lines count as sale lines, and the
    // company is the one stored on the line.
    void tradePriceClaimListsLinesBelowTheItemsPrice()
    {
        ClaimsFixture f;
        addClaimItems(f.env.db());
        const QDate day = f.today();
        // The return sits on the sale's own line: 10 less 2 leaves 8, at 100 less 90, which claims
        // 80.
        f.addLine(41, day, "1001", 12, {{"Qty", 10}, {"Ret", 2}, {"Tradeprice", 90.0}});
        f.addLine(42, day, "1001", 12, {{"Qty", 10}, {"Tradeprice", 100.0}});
        f.addLine(43, day, "1002", 12, {{"Qty", 4}, {"Tradeprice", 45.5}});
        // Far below the item's price, yet left out because the line belongs to company 14.
        f.addLine(44, day, "2001", 14, {{"Qty", 10}, {"Tradeprice", 80.0}});
        // Item 2001 is company 14's, but the line stores 12 and so counts here: 1 at 100 less 99.
        f.addLine(45, day, "2001", 12, {{"Qty", 1}, {"Tradeprice", 99.0}});
        // With nothing sold the net quantity is 0 less 3, so the 5 below the price become -15.
        f.addLine(-7, day, "1001", 12, {{"Ret", 3}, {"Tradeprice", 95.0}});
        auto panel = f.panel("mnuTPC");
        panel->clicked("Command27");
        VZ_VERIFY_PROMPT(f.env);
        const RenderedReport& shown = f.presenter.last();
        QCOMPARE(shown.texts("Text3"), QStringList({"-7", "41", "43", "45"}));
        QCOMPARE(shown.texts("Text5"), QStringList({"-3", "8", "4", "1"}));
        QCOMPARE(shown.texts("Text8"), QStringList({"5.00", "10.00", "4.50", "1.00"}));
        QCOMPARE(shown.texts("Text9"), QStringList({"-15.00", "80.00", "18.00", "1.00"}));
        // -15 + 80 + 18 + 1, the return already taken off.
        QCOMPARE(shown.texts("Label10"), QStringList({"84.00"}));
        QCOMPARE(shown.texts("Label12"), QStringList({"Company : Getz Pharma"}));
        const QString from = day.addDays(1 - day.day()).toString("dd-MMM-yyyy");
        QCOMPARE(shown.texts("Label13"),
                 QStringList({"From : " + from + "     To : " + day.toString("dd-MMM-yyyy")}));
    }

    // The bonus given less the bonus returned, at the invoiced trade price; lines whose bonus
    // came back whole are left out.
    void bonusClaimCountsTheNetBonus()
    {
        ClaimsFixture f;
        addClaimItems(f.env.db());
        const QDate day = f.today();
        // 3 given less 1 returned leaves 2, at 100 each: 200.
        f.addLine(51, day, "1001", 12,
                  {{"Qty", 10}, {"Bonus", 3}, {"BonRet", 1}, {"Tradeprice", 100.0}});
        f.addLine(52, day, "1002", 12,
                  {{"Qty", 10}, {"Bonus", 2}, {"BonRet", 2}, {"Tradeprice", 50.0}});
        // Invoiced at 50.50 while the item stands at 50, so the claim of 50.50 shows that the
        // line's price is the one used.
        f.addLine(53, day, "1002", 12, {{"Qty", 5}, {"Bonus", 1}, {"Tradeprice", 50.5}});
        f.addLine(54, day, "2001", 14, {{"Qty", 5}, {"Bonus", 1}, {"Tradeprice", 100.0}});
        auto panel = f.panel("mnuBonCl");
        panel->clicked("Command26");
        VZ_VERIFY_PROMPT(f.env);
        const RenderedReport& shown = f.presenter.last();
        QCOMPARE(shown.texts("Text2"), QStringList({"51", "53"}));
        QCOMPARE(shown.texts("Text8"), QStringList({"2", "1"}));
        QCOMPARE(shown.texts("Text9"), QStringList({"200.00", "50.50"}));
        // The net bonus units of both lines, 2 and 1.
        QCOMPARE(shown.texts("Label9"), QStringList({"3"}));
        QCOMPARE(shown.texts("Label16"), QStringList({"250.50"}));
    }

    // The discount claim panel driven by keys: the percentages typed, the button pressed by
    // Space, the report shown.
    void discountClaimByKeys()
    {
        ClaimsFixture f;
        addClaimItems(f.env.db());
        f.addLine(31, f.today(), "1001", 12,
                  {{"Qty", 10}, {"Tradeprice", 100.0}, {"Disc", 5.0}, {"Net", 950.0}});
        // 8 % lies above the upper bound of 6 typed below, so this line must not appear.
        f.addLine(32, f.today(), "1001", 12,
                  {{"Qty", 10}, {"Tradeprice", 100.0}, {"Disc", 8.0}, {"Net", 920.0}});
        // A sale without a city and a return without an address still name their customer.
        f.addLine(36, f.today(), "1001", 12,
                  {{"Qty", 5}, {"Tradeprice", 100.0}, {"Disc", 5.0}, {"Net", 475.0}});
        f.addLine(-7, f.today(), "1001", 12,
                  {{"Ret", 1}, {"Tradeprice", 100.0}, {"Disc", 5.0}, {"Net", 95.0}});
        f.env.db().exec("UPDATE InvPar SET City = NULL WHERE InvNo = 36");
        f.env.db().exec("UPDATE InvPar SET Address = NULL WHERE InvNo = -7");
        // The window deletes itself when closed; the guarded pointer then turns null, and the
        // delete at the end does nothing.
        QPointer<distribution::Dist> window = new distribution::Dist(f.env.session(), f.hooks());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        window->showPanel(*distribution::findDistPanel("DisClmRep"));
        window->resize(1200, 800);
        window->show();
        // Key presses reach the focused control only in an active window, so the test waits for
        // that first.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(checkWindow(window, visiblePart(window)), QStringList());
        // The company list takes no typing; the arrow keys choose from it (0, 12, 14).
        window->control("Combo3")->setFocus();
        keys::settle();
        // Had the typing chosen 14, the Down key could not land on 12. Ending on 12 shows that the
        // box was still at 0.
        keys::type("14");
        keys::press(Qt::Key_Down);
        QCOMPARE(window->panel().codeOf("Combo3"), 12);
        keys::press(Qt::Key_Tab);
        QCOMPARE(keys::focusName(), QString("Text8"));
        // End drops the selection that tabbing into the box may make. One Backspace then removes
        // the single digit there, and the upper box below needs two.
        keys::press(Qt::Key_End);
        keys::press(Qt::Key_Backspace);
        keys::type("4");
        keys::press(Qt::Key_Tab);
        QCOMPARE(keys::focusName(), QString("Text9"));
        keys::press(Qt::Key_End);
        keys::press(Qt::Key_Backspace);
        keys::press(Qt::Key_Backspace);
        keys::type("6");
        keys::press(Qt::Key_Tab);
        QCOMPARE(keys::focusName(), QString("Command9"));
        keys::press(Qt::Key_Space);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(int(f.presenter.shown.size()), 1);
        QCOMPARE(f.presenter.last().texts("Text2"), QStringList({"-7", "31", "36"}));
        QCOMPARE(f.presenter.last().texts("Text3"),
                 QStringList({"Customer -7   ", "Customer 31   Lahore", "Customer 36   "}));
        // Measured from 4 %: 96 less 95 taken back, 960 less 950, and 480 less 475.
        QCOMPARE(f.presenter.last().texts("Text9"), QStringList({"-1.00", "10.00", "5.00"}));
        // The window was built on the fixture's session and hooks, so it has to go before the
        // fixture does at the end of the test.
        delete window.data();
    }
};

VZ_TEST(PrincipalClaimsTest)
#include "tst_principal_claims.moc"
