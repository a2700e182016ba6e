#include "AreaSaleRows.h"

#include "distribution/AreaCompanySale.h"
#include "report/ReportError.h"
#include "support/CutTexts.h"
#include "support/Golden.h"
#include "support/TestMain.h"
#include "support/WindowCheck.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

const QDate kAreaStart(2026, 3, 1);
const QDate kAreaEnd(2026, 3, 31);
const QString kAreaOtherKey = QStringLiteral("[ OTHER ]");

// Sales of March 2026 and around it; see addAreaSaleInvoices for the fields.
const QStringList kAreaInvoices = {
    "1|10|2026-03-02|0|A1|Amoxil|5|0|5",
    // The same item under a second name.
    "2|11|2026-03-03|3|A1|Amoxil 250mg|4|1|5",
    // Area 41 has no column of its own.
    "3|13|2026-03-04|41|A1|Amoxil|2|0|5",
    // More returned than sold.
    "4|12|2026-03-31|7|A2|Brufen|1|3|5",
    // Before the period.
    "5|10|2026-02-28|0|A1|Amoxil|100|0|5",
    // Group Z, outside the groups A to M.
    "6|10|2026-03-06|0|A9|Zinc|9|0|5",
    // Another company's item.
    "7|10|2026-03-07|0|B1|Bolt one|6|0|6",
    // A customer in an area that does not exist; an invoice of no customer at all.
    "8|14|2026-03-08|3|A1|Amoxil|50|0|5",
    "9|99|2026-03-09|0|A1|Amoxil|70|0|5",
};

QStringList areaMatrix(Database& db, const QString& key)
{
    return queryRows(db,
                     "SELECT Itemcode, ItemName, T0, T3, T7, T40, Total, TP * 10 FROM ArSale "
                     "WHERE CompN = ? ORDER BY Itemcode",
                     {Value(key)});
}

QStringList areaScratch(Database& db, const QString& key)
{
    return queryRows(db,
                     "SELECT itemcode, Itemname, Tot, Terr, cmp FROM TempArSale WHERE CompN = ? "
                     "ORDER BY itemcode, Terr, Itemname",
                     {Value(key)});
}

struct AreaSaleCase {
    explicit AreaSaleCase(TestEnv& env) : env(env), p(env)
    {
        addAreaSaleMasters(env.db());
        addAreaSaleInvoices(env.db(), kAreaInvoices);
        p.panel->open(); // the lists again, now with the companies
        p.choose("5      Acme", kAreaStart, kAreaEnd);
        p.screen().setText("Combo6", "A");
        p.screen().setText("Combo8", "M");
    }
    QString key() { return env.session().globals.workstationKey; }
    TestEnv& env;
    AreaSalePanel p;
};

// A presenter whose printer's paper is too small for the report.
class SmallPaperPresenter final : public ReportPresenter {
public:
    void present(const RenderedReport&) override { throw ReportPageSizeError("paper too small"); }
    void printDirect(const RenderedReport&, int) override {}
};

} // namespace

// The area sale of a company's items: the matrix of areas by item and the detailed list.
class AreaCompanySaleTest : public QObject {
    Q_OBJECT
private slots:
    // One row per item code with each area's net quantity in its column; area 41 counts only in
    // the total, the value and the legend; lines outside the choice count nowhere.
    void matrixPutsEachAreasNetSaleInItsColumn()
    {
        TestEnv env;
        AreaSaleCase c(env);
        c.p.panel->clicked("Command19");
        QCOMPARE(areaMatrix(env.db(), c.key()),
                 QStringList({"A1|Amoxil|5|3|NULL|NULL|10|100", "A2|Brufen|0|NULL|-2|NULL|-2|25"}));

        QCOMPARE(c.p.reports.shown.size(), size_t(1));
        const RenderedReport& report = c.p.reports.last();
        QCOMPARE(report.name, QString("AreaSale"));
        QCOMPARE(report.texts("Text1"), QStringList({"A1", "A2"}));
        QCOMPARE(report.texts("Text3"), QStringList({"5", "0"})); // T0
        QCOMPARE(report.texts("Text43"), QStringList({"", ""}));  // T40
        QCOMPARE(report.texts("Text44"), QStringList({"100.00", "-5.00"}));
        QCOMPARE(report.texts("Label2"),
                 QStringList({"T0---Counter( 50) ,  T3---City( 30) ,  T7---Saddar( -5) ,  "
                              "T41---Far Hills( 20) ,  "}));
        QCOMPARE(report.texts("Label6"), QStringList({"95.00"}));
        QCOMPARE(report.texts("Label3"), QStringList({"Company Code : 5----Acme"}));
        QCOMPARE(report.texts("Label4"),
                 QStringList({"From : 01-Mar-2026   To : 31-Mar-2026      From Group : A   "
                              "To Group : M"}));
        QCOMPARE(report.texts("Cap43"), QStringList({"T40"}));
        VZ_VERIFY_PROMPT(env);
    }

    // A run replaces this workstation's rows only: another workstation's matrix stays.
    void aRunReplacesOnlyThisWorkstationsRows()
    {
        TestEnv env;
        AreaSaleCase c(env);
        distribution::AreaSaleChoice other{5, "A", "Z", kAreaStart, kAreaEnd};
        distribution::buildAreaSale(env.db(), kAreaOtherKey, other);
        const QStringList others = areaMatrix(env.db(), kAreaOtherKey);
        QCOMPARE(others.size(), 3); // Zinc of group Z too
        c.p.panel->clicked("Command19");
        c.p.screen().setText("Combo3", "6      Bolt");
        c.p.panel->clicked("Command19");
        QCOMPARE(areaMatrix(env.db(), c.key()), QStringList({"B1|Bolt one|6|NULL|NULL|NULL|6|40"}));
        QCOMPARE(areaScratch(env.db(), c.key()), QStringList({"B1|Bolt one|6|0|6"}));
        QCOMPARE(areaMatrix(env.db(), kAreaOtherKey), others);
        VZ_VERIFY_PROMPT(env);
    }

    // A failure before the commit leaves both tables as they were and shows nothing.
    void aFaultBeforeCommitLeavesTheTablesAsTheyWere()
    {
        TestEnv env;
        AreaSaleCase c(env);
        c.p.panel->clicked("Command19");
        const QStringList matrix = areaMatrix(env.db(), c.key());
        const QStringList scratch = areaScratch(env.db(), c.key());
        c.p.screen().setText("Combo3", "6      Bolt");
        c.p.fault = [] {
            throw std::runtime_error("Injected fault");
        };
        env.prompt.expectMessage("Print Error", "Injected fault");
        c.p.panel->clicked("Command19");
        QCOMPARE(areaMatrix(env.db(), c.key()), matrix);
        QCOMPARE(areaScratch(env.db(), c.key()), scratch);
        QCOMPARE(c.p.reports.shown.size(), size_t(1));
        VZ_VERIFY_PROMPT(env);
    }

    // Paper smaller than the Legal landscape page the matrix needs.
    void paperTooSmallAsksForLegalLandscape()
    {
        TestEnv env;
        AreaSaleCase c(env);
        SmallPaperPresenter small;
        distribution::DistHooks hooks;
        hooks.reports = &small;
        distribution::DistributionPanel panel(env.session(), hooks);
        panel.open();
        panel.screen().setText("Combo3", "5      Acme");
        env.prompt.expectMessage("Page Size + Orientation",
                                 "This Report needs the Legal Page size in Landscape orientation. "
                                 "Set the page and then Try.");
        panel.clicked("Command19");
        VZ_VERIFY_PROMPT(env);
    }

    // The list by the area stamped on each invoice and the company of each line, on the port.
    void detailedListPrintsOnTheDotMatrixPort()
    {
        TestEnv env;
        AreaSaleCase c(env);
        for (const auto& [nbr, text] :
             {std::pair{1, "City Traders"}, std::pair{15, "Main Road"}, std::pair{16, "042-111"}})
            env.db().exec("UPDATE info SET Vallu0 = ? WHERE nbr = ?", {Value(text), Value(nbr)});
        c.p.screen().setText("Option1", "1");
        c.p.screen().setText("Option2", "0");
        c.p.panel->clicked("Command23");
        QCOMPARE(c.p.port->opened, QStringList({"LPT1"}));
        VZ_COMPARE_GOLDEN(c.p.port->bytes("LPT1"), "area_detail_list.prn");
        QVERIFY(c.p.reports.shown.empty());
        VZ_VERIFY_PROMPT(env);
    }

    void detailedListWithoutLinesOrPortPrintsNothing_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<bool>("portRefuses");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("no line") << "12      None" << false << "No Record"
                                 << "No record found";
        QTest::newRow("port refuses") << "5      Acme" << true << "Print Error"
                                      << "";
    }
    void detailedListWithoutLinesOrPortPrintsNothing()
    {
        QFETCH(QString, company);
        QFETCH(bool, portRefuses);
        QFETCH(QString, title);
        QFETCH(QString, text);
        TestEnv env;
        AreaSaleCase c(env);
        c.p.screen().setText("Option1", "1");
        c.p.screen().setText("Combo3", company);
        if (portRefuses)
            c.p.port->refused << "LPT1";
        env.prompt.expectMessage(title, text);
        c.p.panel->clicked("Command23");
        QVERIFY(c.p.port->bytes("LPT1").isEmpty());
        VZ_VERIFY_PROMPT(env);
    }

    // Through the layout: a group per stamped area of the company's lines, whatever the dates
    // (the sale before the period counts) and groups.
    void detailedReportGroupsTheCompanysLinesByArea()
    {
        TestEnv env;
        AreaSaleCase c(env);
        c.p.panel->clicked("Command23");
        QCOMPARE(c.p.reports.shown.size(), size_t(1));
        const RenderedReport& report = c.p.reports.last();
        QCOMPARE(report.name, QString("rptAreawise"));
        QCOMPARE(report.texts("Label11"), QStringList({"Company Name: 5      Acme"}));
        QCOMPARE(report.texts("txtArea"), QStringList({"Counter", "City", "Saddar", "Far Hills"}));
        QCOMPARE(report.texts("fnAreaTotal"), QStringList({"2109.00", "636.00", "-6.00", "24.00"}));
        QCOMPARE(report.texts("fnTotal"), QStringList({"2763.00"}));
        VZ_VERIFY_PROMPT(env);
    }

    // From the menu item "Areawise Sale Detail": the company chosen by keys, the button pressed,
    // the matrix read back and shown in the main window.
    void areawiseSaleDetailRoadFromTheMenu()
    {
        TestEnv env;
        addAreaSaleMasters(env.db());
        addAreaSaleInvoices(env.db(), kAreaInvoices);
        AreaSaleMainWindow main(env);
        distribution::Dist* dist = main.run("ArSaldet");
        QVERIFY(dist);
        QCOMPARE(checkWindow(dist, visiblePart(dist)), QStringList());
        dist->control("Combo3")->setFocus();
        keys::press(Qt::Key_Down); // 5 Acme, after 0 General
        QCOMPARE(shownText(dist->control("Combo3")), QString("5      Acme"));
        dist->control("Command19")->setFocus();
        keys::press(Qt::Key_Space);
        QCOMPARE(areaMatrix(env.db(), env.session().globals.workstationKey),
                 QStringList({"A1|Amoxil|5|3|NULL|NULL|10|100", "A9|Zinc|9|NULL|NULL|NULL|9|10"}));
        const std::vector<RenderedReport> shown = main.previews();
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown.front().name, QString("AreaSale"));
        QVERIFY(main.md->windows().find("Dist"));
        VZ_VERIFY_PROMPT(env);
    }

    // Forty areas that sold: the legend under the matrix goes on in as many lines as it needs,
    // every area with its value, in the preview as on paper (both draw the laid-out report).
    void legendOfFortyAreasIsShownWhole()
    {
        TestEnv env;
        addAreaSaleMasters(env.db());
        QStringList invoices;
        for (int area = 1; area <= 40; ++area) {
            if (area != 3 && area != 7)
                insertRow(env.db(), "Terr",
                          {{"SNO", area}, {"Area", QString("Area %1").arg(area)}});
            insertRow(env.db(), "customer",
                      {{"AccNo", 100 + area},
                       {"Name", QString("Customer %1").arg(area)},
                       {"Terr", area}});
            invoices << QString("%1|%2|2026-03-10|%3|A1|Amoxil|%4|0|5")
                            .arg(100 + area)
                            .arg(100 + area)
                            .arg(area)
                            .arg(35616 + area);
        }
        addAreaSaleInvoices(env.db(), invoices);
        AreaSaleMainWindow main(env);
        distribution::Dist* dist = main.run("ArSaldet");
        QVERIFY(dist);
        dist->control("Combo3")->setFocus();
        keys::press(Qt::Key_Down); // 5 Acme, after 0 General
        dist->control("Command19")->setFocus();
        keys::press(Qt::Key_Space);
        const RenderedReport* report = main.shownReport();
        QVERIFY(report);
        const QStringList cut = cutTexts(*report);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        const QString legend = report->texts("Label2").value(0);
        QVERIFY(legend.count('\n') >= 2);
        // Every character is there: lines break between words, or after a dash.
        QCOMPARE(QString(legend).remove(QRegularExpression("\\s")),
                 distribution::areaSaleLegend(env.db(), env.session().globals.workstationKey)
                     .remove(QRegularExpression("\\s")));
        QVERIFY(legend.contains("T40---"));
        VZ_VERIFY_PROMPT(env);
    }
};

VZ_TEST(AreaCompanySaleTest)
#include "tst_area_company_sale.moc"
