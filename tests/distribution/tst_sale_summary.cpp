#include "RecoveryRows.h"
#include "data/DbError.h"
#include "distribution/SaleSummary.h"
#include "report/ReportPainter.h"
#include "support/OtherWorkstation.h"
#include "support/SampleRows.h"
#include "support/TestMain.h"
#include "support/WindowCheck.h"

#include <QFontMetricsF>

#include <QCoreApplication>
#include <QDateEdit>
#include <QTest>

using namespace vz;
using namespace vz::test::recovery;
using vz::test::addInvoiceHeader;
using vz::test::addInvoiceLine;
namespace keys = vz::test::keys;

namespace {

const QString kOtherWorkstation = QStringLiteral("[ PC2 ]");

// The period is the pinned day and the nine days before it. Its credit invoices:
//   10 customer 4: 1000 paid in full (one of its lines took 1 back at 100)
//   11 customer 5: 1,200 paid on 1,000
//   12 customer 6: 800 unpaid, and 40 received against it later in the period
//   13, 14 customer 7: 500 each, 600 paid on each, and a payment of 300 in the period
//   15 customer 9: lines of 250, no ledger row
// Left out: 16 of the counter account 1, the return -1 of customer 4, and 9 of customer 4 dated
// before the period. Customer 8 was not invoiced and paid 100 and 150 in the period (and 70
// before it). 120 of expenses in the period, 999 before it.
void addSummaryRows(Database& db, const QDate& today)
{
    const QDate d = today.addDays(-3);
    addCustomer(db, 4, "Al-Shifa Medicos", 0);
    addCustomer(db, 5, "Bismillah Store", -200);
    addCustomer(db, 6, "City Pharmacy", 840);
    addCustomer(db, 7, "D'Souza Store", -500);
    addCustomer(db, 8, "Eastern Medicos", 50);
    addCustomer(db, 9, "Fazal Brothers", 250);
    const auto invoice = [&](int invNo, int accNo, const QString& name, const QDate& day,
                             double net, double profit) {
        addInvoiceHeader(db, invNo, accNo, name, day);
        addInvoiceLine(db, invNo, 1, "G1", "Panadol",
                       {{"Qty", 1},
                        {"Net", net},
                        {"profit", profit},
                        {"Ret", 0},
                        {"Tradeprice", 10.0},
                        {"Disc", 0.0}});
    };
    invoice(9, 4, "Al-Shifa Medicos", today.addDays(-20), 300, 30);
    addLedgerRow(db, 1, 4, today.addDays(-20), 9, 300, 300, 0);
    invoice(10, 4, "Al-Shifa Medicos", d, 1000, 100);
    addInvoiceLine(db, 10, 2, "G2", "Brufen",
                   {{"Qty", 0},
                    {"Net", 0.0},
                    {"profit", 0.0},
                    {"Ret", 1},
                    {"Tradeprice", 100.0},
                    {"Disc", 0.0}});
    addLedgerRow(db, 2, 4, d, 10, 1000, 1000, 0);
    invoice(11, 5, "Bismillah Store", d, 1000, 80);
    addLedgerRow(db, 1, 5, d, 11, 1000, 1200, -200);
    invoice(12, 6, "City Pharmacy", d, 800, 60);
    addLedgerRow(db, 1, 6, d, 12, 800, 0, 800);
    addLedgerRow(db, 2, 6, today, 12, 0, 40, 760);
    invoice(13, 7, "D'Souza Store", d, 500, 40);
    addLedgerRow(db, 1, 7, d, 13, 500, 600, -100);
    invoice(14, 7, "D'Souza Store", d, 500, 45);
    addLedgerRow(db, 2, 7, d, 14, 500, 600, -200);
    addLedgerRow(db, 3, 7, today, 0, 0, 300, -500);
    invoice(15, 9, "Fazal Brothers", d, 250, 25);
    invoice(16, 1, "Counter Sale", d, 90, 9);
    addInvoiceHeader(db, -1, 4, "Al-Shifa Medicos", d);
    addInvoiceLine(db, -1, 1, "G1", "Panadol",
                   {{"Qty", 0},
                    {"Ret", 2},
                    {"Tradeprice", 50.0},
                    {"Disc", 10.0},
                    {"Net", 90.0},
                    {"profit", 9.0}});
    addLedgerRow(db, 1, 8, today.addDays(-20), 0, 0, 70, 120);
    addLedgerRow(db, 2, 8, d, 0, 0, 100, 20);
    addLedgerRow(db, 3, 8, today, 0, 0, 150, 50);
    test::insertRow(db, "Exp", {{"dat", d}, {"Amount", 120.0}});
    test::insertRow(db, "Exp", {{"dat", today.addDays(-20)}, {"Amount", 999.0}});
    setBusiness(db);
}

QDate periodStart(const test::TestEnv& env)
{
    return env.clock.today().addDays(-9);
}

// This workstation's rows: SNO|InvNo|AccNo|Name|TotB|Rec|Bal|PrevRec|CurrBalt|Profit|Disc.
QStringList summaryRows(test::TestEnv& env)
{
    return test::queryRows(env.db(),
                           "SELECT SNO, InvNo, AccNo, Name, TotB, Rec, Bal, PrevRec, CurrBalt, "
                           "Profit, Disc FROM SaleSummary WHERE CompN = ? ORDER BY SNO",
                           {Value(env.session().globals.workstationKey)});
}

const QStringList kExpectedRows = {
    // paid in full
    "1|10|4|Al-Shifa Medicos|1000|1000|0|0|0|100|0",
    // 1,200 paid on 1,000: the 200 beyond the bill goes to his payments
    "2|11|5|Bismillah Store|1000|1000|0|200|-200|80|0",
    // unpaid, with a receipt of 40 in the period
    "3|12|6|City Pharmacy|800|0|800|40|840|60|0",
    // two overpaid invoices and a payment of 300: all on the first row
    "4|13|7|D'Souza Store|500|500|0|500|-500|40|0",
    "5|14|7|D'Souza Store|500|500|0|0|0|45|0",
    // no ledger row: unpaid at its lines' net
    "6|15|9|Fazal Brothers|250|0|250|0|250|25|0",
    // a payer without invoices: numbered from the last invoice + 9901
    "7|9916|8|Eastern Medicos|0|0|0|100|50|0|0",
    "8|9917|8|Eastern Medicos|0|0|0|150|0|0|0",
};

// Two customers invoiced in the period whose balances sum, in double precision, a hair off the
// paisa (12199154.920000002), and whose profits do so too (0.30000000000000004).
void addBalancesOffThePaisa(Database& db, const QDate& today)
{
    const QDate d = today.addDays(-3);
    addCustomer(db, 4, "Al-Shifa Medicos", 12199154.21);
    addCustomer(db, 5, "Bismillah Store", 0.71);
    const QList<std::tuple<int, int, const char*, double>> invoices = {
        {10, 4, "Al-Shifa Medicos", 0.1}, {11, 5, "Bismillah Store", 0.2}};
    for (const auto& [invNo, accNo, name, profit] : invoices) {
        addInvoiceHeader(db, invNo, accNo, name, d);
        addInvoiceLine(db, invNo, 1, "G1", "Panadol",
                       {{"Qty", 1}, {"Net", 100.0}, {"profit", profit}});
        addLedgerRow(db, 1, accNo, d, invNo, 100, 0, 100);
    }
    setBusiness(db);
}

// Where a footer total lands as the painter draws it.
QRectF inkOf(const RenderedItem& item)
{
    return QFontMetricsF(ReportPainter::fontOf(item.font))
        .boundingRect(QRectF(item.rect), ReportPainter::textFlags(item.alignment), item.text);
}

} // namespace

// The sale summary of a period and its report.
class SaleSummaryTest : public QObject {
    Q_OBJECT
private slots:
    void buildListsInvoicesThenPayments()
    {
        test::TestEnv env;
        addSummaryRows(env.db(), env.clock.today());
        test::insertRow(env.db(), "SaleSummary",
                        {{"SNO", 1}, {"InvNo", 77}, {"CompN", kOtherWorkstation}});
        QVERIFY(distribution::buildSaleSummary(env.db(), env.session().globals.workstationKey,
                                               periodStart(env), env.clock.today()));
        QCOMPARE(summaryRows(env), kExpectedRows);
        // Another workstation's rows stay as they were.
        QCOMPARE(test::queryRows(env.db(), "SELECT InvNo FROM SaleSummary WHERE CompN = ?",
                                 {Value(kOtherWorkstation)}),
                 QStringList{"77"});
    }

    // Payments alone: the rows number from 9901.
    void paymentsWithoutInvoicesNumberFrom9901()
    {
        test::TestEnv env;
        addCustomer(env.db(), 8, "Eastern Medicos", 50);
        addLedgerRow(env.db(), 1, 8, env.clock.today(), 0, 0, 100, 20);
        addLedgerRow(env.db(), 2, 8, env.clock.today(), 0, 0, 0, 20); // nothing received
        QVERIFY(distribution::buildSaleSummary(env.db(), env.session().globals.workstationKey,
                                               periodStart(env), env.clock.today()));
        QCOMPARE(summaryRows(env), QStringList{"1|9901|8|Eastern Medicos|0|0|0|100|50|0|0"});
    }

    // A fault before the commit keeps the rows of the earlier build.
    void aFailedBuildKeepsTheEarlierRows()
    {
        test::TestEnv env;
        addSummaryRows(env.db(), env.clock.today());
        const QString key = env.session().globals.workstationKey;
        QVERIFY(distribution::buildSaleSummary(env.db(), key, periodStart(env), env.clock.today()));
        QVERIFY_THROWS_EXCEPTION(DbError, distribution::buildSaleSummary(
                                              env.db(), key, env.clock.today(), env.clock.today(),
                                              [] { throw DbError(QStringLiteral("disk full")); }));
        QCOMPARE(summaryRows(env), kExpectedRows);
    }

    // Pressed on the panel: a failure says so and keeps the rows; an empty period empties them
    // and says so.
    void refreshFromThePanel()
    {
        bool fail = true;
        PanelDesk desk("salSum", addSummaryRows, [&] {
            if (fail)
                throw DbError(QStringLiteral("disk full"));
        });
        const QString key = desk.env.session().globals.workstationKey;
        QVERIFY(distribution::buildSaleSummary(desk.env.db(), key, periodStart(desk.env),
                                               desk.env.clock.today()));
        desk.screen().setText("DTps", desk.env.clock.today().toString(Qt::ISODate));
        desk.env.prompt.expectMessage("Error Informartion");
        desk.press("Command4");
        QCOMPARE(summaryRows(desk.env), kExpectedRows);

        fail = false;
        const QDate empty = desk.env.clock.today().addDays(-100);
        desk.screen().setText("DTps", empty.toString(Qt::ISODate));
        desk.screen().setText("DTPE", empty.toString(Qt::ISODate));
        desk.env.prompt.expectMessage("No record", "No record exists");
        desk.press("Command4");
        QVERIFY(summaryRows(desk.env).isEmpty());
        VZ_VERIFY_PROMPT(desk.env);
    }

    // Another workstation in the middle of a save holds what the refresh writes: the refresh
    // waits for it beside the window, whose thread serves its events under the wait, and once the
    // other lets go the rows are the period's stored ones.
    void refreshWaitsBesideTheWindow()
    {
        PanelDesk desk("salSum", addSummaryRows);
        desk.screen().setText("DTps", periodStart(desk.env).toString(Qt::ISODate));
        // A statement's wait for a lock, shortened for the test: the other lets go long before.
        desk.env.db().setLockWait(5000);
        test::OtherWorkstation other(desk.env.db().target());
        bool served = false;
        bool letGo = false;
        QMetaObject::invokeMethod(
            qApp, [&] { served = true; }, Qt::QueuedConnection);
        desk.env.prompt.whileWaiting([&](const PromptProgress&) {
            if (served && !letGo) {
                other.letGo();
                letGo = true;
            }
        });
        desk.press("Command4");
        QVERIFY2(letGo, "the window's thread served no event while the refresh waited");
        QCOMPARE(summaryRows(desk.env), kExpectedRows);
        QCOMPARE(desk.env.prompt.waits().size(), 1);
        QCOMPARE(desk.env.prompt.waits().first().title, QString("Sale Summary"));
        VZ_VERIFY_PROMPT(desk.env);
    }

    // The report's list and its footer: the column totals as summed, the summary of the period.
    void reportShowsTheRowsAndTheFooter()
    {
        PanelDesk desk("salSum", addSummaryRows);
        const QDate today = desk.env.clock.today();
        desk.screen().setText("DTps", periodStart(desk.env).toString(Qt::ISODate));
        desk.press("Command4");
        desk.press("Command5");
        // The footer's sums, like the refresh, are read beside the window.
        QCOMPARE(desk.env.prompt.waits().size(), 2);
        QCOMPARE(desk.env.prompt.waits().last().title, QString("Sale Summary"));
        QCOMPARE(int(desk.presenter.shown.size()), 1);
        const RenderedReport& r = desk.presenter.last();
        QCOMPARE(r.name, QString("rptSalSum"));
        QCOMPARE(r.texts("Text1"),
                 (QStringList{"10", "11", "12", "13", "14", "15", "9916", "9917"}));
        QCOMPARE(r.texts("Text7"), (QStringList{"0.00", "200.00", "40.00", "500.00", "0.00", "0.00",
                                                "100.00", "150.00"}));
        QCOMPARE(r.texts("Label1"),
                 QStringList{QString("From Date : %1   To : %2")
                                 .arg(periodStart(desk.env).toString("dd/MM/yyyy"),
                                      today.toString("dd/MM/yyyy"))});
        QCOMPARE(r.texts("Label14"),
                 QStringList{"Reporting Date: " + today.toString("dd-MM-yyyy")});
        const QStringList totals = {"4050", "3000", "1050", "0", "990", "350", "440"};
        const QStringList names = {"lblTotB",    "lblRec",    "lblBal",     "lblDisc",
                                   "lblPrevRec", "lblProfit", "lblCurrBalt"};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(r.texts(names.at(i)), QStringList{totals.at(i)});
        // Returns: 1 at 100 on invoice 10 and 2 at 50 less 10 % on the return invoice, less
        // the 40 received against an invoice.
        const QList<std::pair<QString, QString>> summary = {
            {"lblTotalSale", "4050.00"},     {"lblBillsBalance", "1050.00"},
            {"lblBillsRecovery", "3000.00"}, {"lblPreviousRecovery", "990.00"},
            {"lblAmountIncome", "3990.00"},  {"lblExpences", "120.00"},
            {"lblReturnSale", "150.00"},     {"lblNetAmount", "3720.00"}};
        for (const auto& [label, text] : summary)
            QCOMPARE(r.texts(label), QStringList{text});
        VZ_VERIFY_PROMPT(desk.env);
    }

    // Sums a hair off the paisa are shown to the paisa, each inside its own column.
    void footerTotalsShowThePaisa()
    {
        PanelDesk desk("salSum", addBalancesOffThePaisa);
        desk.screen().setText("DTps", periodStart(desk.env).toString(Qt::ISODate));
        desk.press("Command4");
        desk.press("Command5");
        QCOMPARE(int(desk.presenter.shown.size()), 1);
        const RenderedReport& r = desk.presenter.last();
        QCOMPARE(r.texts("lblCurrBalt"), QStringList{"12199154.92"});
        QCOMPARE(r.texts("lblProfit"), QStringList{"0.3"});
        QCOMPARE(r.texts("lblTotB"), QStringList{"200"});
        for (const RenderedPage& page : r.pages()) {
            for (const RenderedItem& item : page.items) {
                if (!item.control.startsWith("lbl") || item.band != "Section5")
                    continue;
                const QRectF ink = inkOf(item);
                QVERIFY2(ink.left() >= item.rect.left() && ink.right() <= item.rect.right() + 1,
                         qPrintable(item.control + ": " + item.text));
            }
        }
        VZ_VERIFY_PROMPT(desk.env);
    }

    // From the menu item by keys: the period picked, the summary refreshed and reported.
    void summaryFromTheMenu()
    {
        PanelMain f(addSummaryRows);
        distribution::Dist* dist = f.run("salSum");
        QVERIFY(dist);
        QCOMPARE(test::checkWindow(dist, test::visiblePart(dist)), QStringList());
        auto* start = qobject_cast<QDateEdit*>(dist->control("DTps"));
        start->setFocus();
        start->setDate(periodStart(f.env));
        dist->control("Command4")->setFocus();
        keys::press(Qt::Key_Space);
        keys::settle();
        QCOMPARE(summaryRows(f.env), kExpectedRows);
        dist->control("Command5")->setFocus();
        keys::press(Qt::Key_Space);
        keys::settle();
        const RenderedReport* r = f.shownReport();
        QVERIFY(r);
        QCOMPARE(r->name, QString("rptSalSum"));
        QCOMPARE(r->texts("Text2").size(), 8);
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(SaleSummaryTest)
#include "tst_sale_summary.moc"
