/*
 * Checks the yearly sale from stored invoice lines through to the YearSale table, the report and
 * the closing of the panel. Each test puts the same invoices into the database of its own TestEnv,
 * starts a run with Command21 and reads the table back under the workstation's key. One test runs
 * over a table of filters, one breaks a second run with an injected fault, and one goes from the
 * menu by keyboard. The invoices have to be stored before the button is pressed, since the run
 * works out its rows from them.
 */
#include "AreaSaleRows.h"

#include "distribution/YearlySale.h"
#include "support/TestMain.h"
#include "support/WindowCheck.h"

#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// Lines of 2026 and around it: "invNo|accNo|yyyy-MM-dd|code|name|qty|bonus|ret|bonret".
void addYearSaleLines(Database& db)
{
    addAreaSaleMasters(db);
    // 2024 gets no row here, yet a test below still asks for it by typing the year.
    for (const int yr : {2025, 2026})
        insertRow(db, "YearRep", {{"Yr", yr}, {"mont", 1}});
    // A month's figure is qty + bonus - ret - bonret. For A1 January gives 4 + 1 = 5, March 5 + 3
    // = 8 and November 0 - 2 - 1 = -3, so the total is 10. The lines dated 2025-12-31, 2026-12-31
    // and 2027-01-01 pin both ends of the year. The excluded lines carry large quantities or a
    // code of their own, so one that slipped in would show at once.
    const QStringList lines = {
        "21|11|2026-01-10|A1|Amoxil 250mg|4|1|0|0",
        // March: the item under both names.
        "22|11|2026-03-05|A1|Amoxil|5|0|0|0",
        "23|11|2026-03-20|A1|Amoxil 250mg|3|0|0|0",
        // A return in November.
        "-24|11|2026-11-25|A1|Amoxil|0|0|2|1",
        "25|12|2026-12-31|A2|Brufen|2|0|0|0",
        "26|10|2026-02-01|B1|Bolt one|7|0|0|0",
        // Outside the year, and a customer that does not exist.
        "27|11|2025-12-31|A1|Amoxil|100|0|0|0",
        "28|11|2027-01-01|A1|Amoxil|100|0|0|0",
        "29|99|2026-04-01|A1|Amoxil|50|0|0|0",
        // An item that is no longer in the item list.
        "30|11|2026-05-01|Z9|Gone item|4|0|0|0",
    };
    for (const QString& line : lines) {
        const QStringList f = line.split('|');
        const int invNo = f[0].toInt();
        addInvoiceHeader(db, invNo, f[1].toInt(), QString("Customer %1").arg(f[1]),
                         QDate::fromString(f[2], Qt::ISODate));
        // Every invoice here has a single line, so the line number is fixed at 1.
        addInvoiceLine(db, invNo, 1, f[3], f[4],
                       {{"Qty", f[5].toInt()},
                        {"Bonus", f[6].toInt()},
                        {"Ret", f[7].toInt()},
                        {"BonRet", f[8].toInt()}});
    }
}

QStringList yearSaleTable(Database& db, const QString& key)
{
    // Sorting by ItemCode gives the rows a fixed order, which the comparisons with literal lists
    // rely on.
    return queryRows(db,
                     "SELECT ItemCode, ItemName, A, B, C, D, E, F, G, H, I, J, K, L, TOT "
                     "FROM YearSale WHERE CompN = ? ORDER BY ItemCode",
                     {Value(key)});
}

} // namespace

// The yearly sale: an item's net quantity in each month of a year.
class YearlySaleTest : public QObject {
    Q_OBJECT
private slots:
    void oneRowPerItemWithEveryMonth_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("selection");
        // The item under two names is one row, named after its earliest month, and March adds
        // the quantities of both names.
        QTest::newRow("all companies") << ""
                                       << ""
                                       << "2026"
                                       << QStringList{"A1|Amoxil 250mg|5|0|8|0|0|0|0|0|0|0|-3|0|10",
                                                      "A2|Brufen|0|0|0|0|0|0|0|0|0|0|0|2|2",
                                                      "B1|Bolt one|0|7|0|0|0|0|0|0|0|0|0|0|7"}
                                       << "Sale for the Year : 2026";
        // Each filter drops a different item: B1 belongs to company 6, and A2 is Acme's but was
        // sold only to customer 12, who is outside area 3.
        QTest::newRow("one company, one area")
            << "5      Acme"
            << "3"
            << "2026" << QStringList{"A1|Amoxil 250mg|5|0|8|0|0|0|0|0|0|0|-3|0|10"}
            << "Sale for the Year : 2026,       Company Name : Acme,       Area Name : City";
        // An empty year is no error: the report is still shown once, with its heading and a count
        // of 0, and the panel closes.
        QTest::newRow("a year without sales")
            << ""
            << ""
            << "2024" << QStringList{} << "Sale for the Year : 2024";
    }
    void oneRowPerItemWithEveryMonth()
    {
        QFETCH(QString, company);
        QFETCH(QString, area);
        QFETCH(QString, year);
        QFETCH(QStringList, rows);
        QFETCH(QString, selection);
        TestEnv env;
        addYearSaleLines(env.db());
        AreaSalePanel p(env);
        p.screen().setText("Combo3", company);
        p.screen().setText("Text14", area);
        p.screen().setText("Combo4", year);
        p.panel->clicked("Command21");
        const QString key = env.session().globals.workstationKey;
        QCOMPARE(yearSaleTable(env.db(), key), rows);
        QCOMPARE(p.reports.shown.size(), size_t(1));
        const RenderedReport& report = p.reports.last();
        QCOMPARE(report.name, QString("rptYearSale"));
        QCOMPARE(report.texts("Label23"), QStringList{selection});
        QCOMPARE(report.texts("Label1"), QStringList{"YEAR SALE REPORT"});
        // Text1 is printed once for each item row, while fnCount appears once in the whole report,
        // even when there are no rows.
        QCOMPARE(report.texts("Text1").size(), rows.size());
        QCOMPARE(report.texts("fnCount"), QStringList{QString::number(rows.size())});
        QCOMPARE(p.closed, 1);
        VZ_VERIFY_PROMPT(env);
    }

    // A run replaces only this workstation's rows; a failure before the commit leaves them as
    // they were, shows nothing and keeps the panel open.
    void aFaultBeforeCommitLeavesTheTableAsItWas()
    {
        TestEnv env;
        addYearSaleLines(env.db());
        const QString other = QStringLiteral("[ OTHER ]");
        // Company 6 gives the other workstation a single B1 row, which neither run of this
        // workstation may touch.
        distribution::buildYearSale(env.db(), other, {2026, 6, std::nullopt});
        AreaSalePanel p(env);
        p.screen().setText("Combo3", "5      Acme");
        p.screen().setText("Combo4", "2026");
        p.panel->clicked("Command21");
        const QString key = env.session().globals.workstationKey;
        const QStringList before = yearSaleTable(env.db(), key);
        // Acme has A1 and A2. The later run over all companies would give three rows, so a table
        // that had changed could not pass for this one.
        QCOMPARE(before.size(), 2);
        // Set only now, so that the first run commits and leaves rows to compare with.
        p.fault = [] {
            throw std::runtime_error("Injected fault");
        };
        p.screen().setText("Combo3", "");
        env.prompt.expectMessage("Print Error", "Injected fault");
        p.panel->clicked("Command21");
        QCOMPARE(yearSaleTable(env.db(), key), before);
        QCOMPARE(yearSaleTable(env.db(), other),
                 QStringList{"B1|Bolt one|0|7|0|0|0|0|0|0|0|0|0|0|7"});
        // Both counts come from the first run; the failed one adds neither a report nor a close.
        QCOMPARE(p.reports.shown.size(), size_t(1));
        QCOMPARE(p.closed, 1);
        VZ_VERIFY_PROMPT(env);
    }

    // From the menu item "Yearly Sale Summary": the company chosen by keys, the button pressed;
    // the report shows and the panel closes.
    void yearlySaleSummaryRoadFromTheMenu()
    {
        TestEnv env;
        addYearSaleLines(env.db());
        AreaSaleMainWindow main(env);
        distribution::Dist* dist = main.run("YrSalSum");
        QVERIFY(dist);
        QCOMPARE(checkWindow(dist, visiblePart(dist)), QStringList());
        QCOMPARE(shownText(dist->control("Combo4")), QString("2026"));
        dist->control("Combo3")->setFocus();
        keys::press(Qt::Key_Down);
        keys::press(Qt::Key_Down); // 6 Bolt, after 0 General and 5 Acme
        dist->control("Command21")->setFocus();
        keys::press(Qt::Key_Space);
        // From here the window is looked up by name and no longer through dist, because the press
        // closes it.
        QCOMPARE(yearSaleTable(env.db(), env.session().globals.workstationKey),
                 QStringList{"B1|Bolt one|0|7|0|0|0|0|0|0|0|0|0|0|7"});
        const std::vector<RenderedReport> shown = main.previews();
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown.front().name, QString("rptYearSale"));
        QVERIFY(!main.md->windows().find("Dist"));
        VZ_VERIFY_PROMPT(env);
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included below; without
// it the meta-object code would not link.
VZ_TEST(YearlySaleTest)
#include "tst_yearly_sale.moc"
