// The daily report and the period summary shown for one day whose lines' unrounded amounts round
// differently from their sums: every total is what the rows they list add up to, to the paisa.

#include "DailyReportFixture.h"
#include "PeriodSummaryFixture.h"

#include "sales/ViewerReturnStore.h"
#include "stock/DSale.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// The day of both windows.
QDate saleDay()
{
    return QDate(2024, 3, 12);
}

// Invoice 1: one unit at 10.125 (stored 10.13, profit 2.13) and one at 20.125 (20.13, 4.13),
// charged its whole 30.00; invoice 2: 3 units at 12.34 less 7.4 % (34.28052, stored 34.28, profit
// 4.28), charged 34.00, one of them then taken back in the invoice viewer (the line keeps 22.85;
// the unit's amount is 11.43). Worked out again from price, discount and tax the day's sale would
// be 64.53 and its net sale 53.10.
void addRoundingDay(Database& db)
{
    addCompany(db, 1, "Alpha Pharma");
    addItem(db, "301", "Amoxil 250", 1, 40);
    addItem(db, "302", "Calpol 120", 1, 40);
    addItem(db, "303", "Brufen 400", 1, 40);
    addInvoiceHeader(db, 1, 5, "Ali Traders", saleDay());
    addSaleLine(db, 1, 1, "301", "Amoxil 250", {1, 0, 0, 0, 10.125, 0, 0, 8, 10.13, 2.13});
    addSaleLine(db, 1, 2, "302", "Calpol 120", {1, 0, 0, 0, 20.125, 0, 0, 16, 20.13, 4.13});
    addInvoiceHeader(db, 2, 7, "Bilal Store", saleDay());
    addSaleLine(db, 2, 1, "303", "Brufen 400", {3, 0, 0, 0, 12.34, 7.4, 0, 10, 34.28, 4.28});
    sales::ViewerReturn ret;
    ret.invNo = 2;
    ret.day = saleDay();
    ret.accNo = 7;
    ret.customerName = QStringLiteral("Bilal Store");
    const double profitBack = 4.28 / 3;
    ret.lines.push_back({1, "303", "Brufen 400", " ", 1, 0, 34.28 / 3, profitBack});
    ret.profitBack = profitBack;
    sales::storeViewerReturn(db, ret);
}

QString shownIn(const QWidget& window, const char* name)
{
    return shownText(window.findChild<QWidget*>(QLatin1String(name)));
}

} // namespace

class SaleTotalsRoadTest : public QObject {
    Q_OBJECT
private slots:
    void dailyReportTotalsAreItsRows()
    {
        TestEnv env;
        env.clock.set(QDateTime(saleDay(), QTime(9, 0)));
        addRoundingDay(env.db());
        QCOMPARE(queryRows(env.db(), "SELECT Net FROM Invoice WHERE InvNo = 2"),
                 QStringList{"22.85"});
        DailyReportWindow w(env);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.logic().firstTick();
        keys::settle();
        const stock::DLREP& window = *w.window;
        // Each invoice is listed at what it charged, the whole total its lines (30.26, and 22.85
        // kept with 11.43 taken back) were kept at; the sale labels add the rows as listed.
        QCOMPARE(gridLines(window.findChild<QueryGrid*>("DG")->rows()),
                 QStringList({"Ali Traders|1|6.26|6.26|30.00", "Bilal Store|2|4.28|2.85|34.00"}));
        QCOMPARE(gridLines(window.findChild<QueryGrid*>("DGRET")->rows()),
                 QStringList{"Bilal Store|2|1.43|11.43"});
        // 30.00 + 34.00 charged and 11.43 taken back.
        QCOMPARE(shownIn(window, "Label3(1)"), QStringLiteral("Gross Sale :        64.00"));
        QCOMPARE(shownIn(window, "Label3(2)"), QStringLiteral("Ret Sale :        11.43"));
        QCOMPARE(shownIn(window, "Label3(3)"), QStringLiteral("Net Sale :        52.57"));
        QCOMPARE(shownIn(window, "Label4(0)"), QStringLiteral("Gross Profit :        10.54"));
        QCOMPARE(shownIn(window, "Label4(1)"), QStringLiteral("Ret Profit :        1.43"));
        QCOMPARE(shownIn(window, "Label4(2)"), QStringLiteral("Net Profit :        9.11"));
        VZ_VERIFY_PROMPT(env);
    }

    // The period summary of the same day: its rows and totals as the daily report's, the
    // viewer's return among the returns it lists and counts.
    void periodSummaryTotalsAreItsRows()
    {
        PeriodSummaryFixture f;
        f.env.clock.set(QDateTime(saleDay(), QTime(11, 0)));
        addRoundingDay(f.db());
        stock::PeriodSummaryHooks hooks;
        stock::DSale window(f.env.session(), hooks);
        window.open();
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        keys::settle();
        const auto grid = [&](const char* name) {
            return gridRows(*window.findChild<QueryGrid*>(QLatin1String(name)));
        };
        QCOMPARE(grid("DG"),
                 QStringList({"Ali Traders|1|6.26|6.26|30.00", "Bilal Store|2|4.28|2.85|34.00"}));
        QCOMPARE(grid("DGRET"), QStringList{"Bilal Store|2|1.43|11.43"});
        QCOMPARE(shownIn(window, "Label2(0)"), QStringLiteral("Gross Sale :        64.00"));
        QCOMPARE(shownIn(window, "Label2(1)"), QStringLiteral("Gross Profit :        10.54"));
        QCOMPARE(shownIn(window, "Label2(2)"), QStringLiteral("Ret Sale :        11.43"));
        QCOMPARE(shownIn(window, "Label2(3)"), QStringLiteral("Ret Profit :        1.43"));
        QCOMPARE(shownIn(window, "Label2(14)"), QStringLiteral("52.57"));
        QCOMPARE(shownIn(window, "Label2(15)"), QStringLiteral("9.11"));
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(SaleTotalsRoadTest)
#include "tst_sale_totals_road.moc"
