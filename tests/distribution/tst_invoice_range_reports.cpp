#include "SaleReportRows.h"
#include "distribution/InvoiceRangeReports.h"
#include "platform/RawPort.h"
#include "printing/TextWriter.h"
#include "support/BytesSink.h"
#include "support/Golden.h"
#include "support/SavedReturn.h"
#include "support/TestMain.h"
#include "support/WindowCheck.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace vz;
using namespace vz::test::salereports;
namespace keys = vz::test::keys;

namespace {

// The invoice range, area and company of the stock invoice summary as the clerk leaves them.
void setRange(SaleReportDesk& desk, const QString& first, const QString& last,
              const QString& area = {}, const QString& company = "12      Getz Pharma")
{
    desk.screen().setText("Text12", first);
    desk.screen().setText("Text13", last);
    desk.screen().setText("Text14", area);
    desk.screen().setText("Combo3", company);
}

QStringList companyLines(const distribution::InvoiceSummary& s)
{
    QStringList lines;
    for (const distribution::InvoiceSummaryCompany& c : s.companies) {
        double gross = 0, net = 0;
        QStringList items;
        for (const distribution::InvoiceSummaryItem& item : c.items) {
            gross += item.gross;
            net += item.net;
            items << QString("%1 %2+%3").arg(item.code).arg(item.quantity).arg(item.bonus);
        }
        lines << QString("%1 %2 [%3] %4/%5/%6")
                     .arg(c.code, c.name, items.join(", "))
                     .arg(gross)
                     .arg(gross - net)
                     .arg(net);
    }
    return lines;
}

} // namespace

// The stock invoice summary printed on the port and the list of a range's invoices.
class InvoiceRangeReportsTest : public QObject {
    Q_OBJECT
private slots:
    // Only the chosen company is summed, of the area's invoices when an area is given; another
    // company of the range has no heading. The discount is gross with sales tax less net. A
    // range that takes in return invoices (one saved by the return store) counts them against
    // the sales.
    void summaryReadsTheChosenCompanysItems_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("territory");
        QTest::addColumn<QStringList>("companies");
        QTest::newRow("every area")
            << 1 << ""
            << "" << QStringList{"12 GETZ PHARMA [G1 16+1, G2 0+3] 170/15/155"};
        QTest::newRow("area 2") << 1 << "2"
                                << "Saddar"
                                << QStringList{"12 GETZ PHARMA [G1 5+0, G2 0+3] 50/0/50"};
        QTest::newRow("an area without invoices") << 1 << "9"
                                                  << "" << QStringList{"12 GETZ PHARMA [] 0/0/0"};
        QTest::newRow("with the returns")
            << -2 << ""
            << "" << QStringList{"12 GETZ PHARMA [G1 16+1, G2 0+3] 170/55/115"};
    }
    void summaryReadsTheChosenCompanysItems()
    {
        QFETCH(int, first);
        QFETCH(QString, area);
        QFETCH(QString, territory);
        QFETCH(QStringList, companies);
        test::TestEnv env;
        addSaleReportRows(env.db(), env.clock.today());
        QCOMPARE(test::saveSaleReturn(env, env.clock.today(), 4, "Al-Shifa Medicos",
                                      {"G1", "Panadol", 2, 10.0}),
                 -2);
        const std::optional<qint32> areaCode =
            area.isEmpty() ? std::nullopt : std::optional<qint32>(area.toInt());
        const distribution::InvoiceSummary s =
            distribution::readInvoiceSummary(env.db(), first, 3, areaCode, 12, env.clock.today());
        QCOMPARE(companyLines(s), companies);
        QCOMPARE(s.area, territory);
        QCOMPARE(s.business, QString("Vaza Traders"));
        QCOMPARE(s.phone, QString("Tel 042-111"));
    }

    // The company's total and the grand total add the amounts as the item lines print them: two
    // items of 10.125 print 10.13 each and total 20.26, not 20.25.
    void summaryTotalsAddTheLinesAsPrinted()
    {
        distribution::InvoiceSummary s;
        s.first = 1;
        s.last = 3;
        distribution::InvoiceSummaryCompany company;
        company.code = "12";
        company.name = "GETZ PHARMA";
        for (const char* code : {"G1", "G2"})
            company.items.push_back({code, "Panadol", 10.125, 1, 0, 10.125, 10.125});
        s.companies.push_back(company);
        test::BytesSink sink;
        TextWriter w(sink);
        distribution::writeInvoiceSummary(w, s);
        QStringList totals;
        for (const QByteArray& line : sink.bytes.split('\n'))
            if (line.contains("Total :-"))
                totals << QString::fromLatin1(line.trimmed()).section(' ', -1);
        QCOMPARE(totals, QStringList({"20.26", "20.26"}));
    }

    // The printout byte for byte, on the port the settings name.
    void summaryPrintsTheGoldenBytes()
    {
        SaleReportDesk desk("StkInvSum");
        desk.env.session().globals.dotMatrixPort = 3;
        setRange(desk, "1", "3", "1");
        desk.press("Command14");
        QCOMPARE(desk.port->opened, QStringList{"LPT3"});
        VZ_COMPARE_GOLDEN(desk.port->bytes("LPT3"), "stock_invoice_summary.prn");
        VZ_VERIFY_PROMPT(desk.env);
    }

    // A range without invoice lines (of the chosen company), a reversed one or no company to
    // choose: the message, the focus back in the first box, and nothing printed.
    void badInputPrintsNothing_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("company");
        QTest::newRow("no invoices") << "50"
                                     << "60"
                                     << "12      Getz Pharma";
        QTest::newRow("reversed") << "3"
                                  << "1"
                                  << "12      Getz Pharma";
        QTest::newRow("blank boxes") << ""
                                     << ""
                                     << "12      Getz Pharma";
        QTest::newRow("no company") << "1"
                                    << "3"
                                    << "";
        QTest::newRow("the company sold nothing in the range") << "2"
                                                               << "3"
                                                               << "7      Abbott";
    }
    void badInputPrintsNothing()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, company);
        SaleReportDesk desk("StkInvSum");
        setRange(desk, first, last, {}, company);
        desk.env.prompt.expectMessage("No record", "No record found");
        desk.press("Command14");
        QVERIFY(desk.port->opened.isEmpty());
        QCOMPARE(desk.screen().focus(), QString("Text12"));
        VZ_VERIFY_PROMPT(desk.env);
    }

    // A port that cannot be opened: "Print Error" and nothing printed.
    void refusedPortShowsPrintError()
    {
        SaleReportDesk desk("StkInvSum");
        desk.port->refused << "LPT1";
        setRange(desk, "1", "3");
        desk.env.prompt.expectMessage("Print Error");
        desk.press("Command14");
        QVERIFY(desk.port->bytes("LPT1").isEmpty());
        VZ_VERIFY_PROMPT(desk.env);
    }

    // From the menu item by keys: the range typed into its boxes, Enter from box to box, the
    // company chosen by the arrow keys; the printout lands on the workstation's port.
    void summaryFromTheMenuPrintsOnThePort()
    {
        SaleReportMain f;
        distribution::Dist* dist = f.run("StkInvSum");
        QVERIFY(dist);
        QCOMPARE(test::checkWindow(dist, test::visiblePart(dist)), QStringList());
        typeInto(dist->control("Text12"), "1");
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text13"));
        qobject_cast<QLineEdit*>(dist->control("Text13"))->selectAll();
        keys::type("3");
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text14"));
        keys::type("1");
        dist->control("Combo3")->setFocus();
        keys::press(Qt::Key_Down);
        keys::press(Qt::Key_Down);
        dist->control("Command14")->setFocus();
        keys::press(Qt::Key_Space);
        keys::settle();
        QFile printed(FileRawPort(f.env.session().services.paths).target("LPT1"));
        QVERIFY(printed.open(QIODevice::ReadOnly));
        VZ_COMPARE_GOLDEN(printed.readAll(), "stock_invoice_summary.prn");
        VZ_VERIFY_PROMPT(f.env);
    }

    // The area code box takes digits alone, and an area that does not exist is said to be
    // unknown: nothing printed, the box keeps the focus.
    void unknownAreaCodeIsSaidAndPrintsNothing()
    {
        SaleReportMain f;
        distribution::Dist* dist = f.run("StkInvSum");
        QVERIFY(dist);
        typeInto(dist->control("Text12"), "1");
        keys::enter();
        qobject_cast<QLineEdit*>(dist->control("Text13"))->selectAll();
        keys::type("3");
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text14"));
        keys::type("9a7b");
        QCOMPARE(qobject_cast<QLineEdit*>(dist->control("Text14"))->text(), QString("97"));
        f.env.prompt.expectMessage("Not Found", "Area 97 does not exist.");
        dist->control("Command14")->setFocus();
        keys::press(Qt::Key_Space);
        keys::settle();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(keys::focusName(), QString("Text14"));
        QVERIFY(!QFile::exists(FileRawPort(f.env.session().services.paths).target("LPT1")));
    }

    // From "Continuous Invoices List": each invoice of the range with its lines and totals.
    void continuousInvoicesListTheRange()
    {
        SaleReportMain f;
        distribution::Dist* dist = f.run("conInvList");
        QVERIFY(dist);
        QCOMPARE(test::checkWindow(dist, test::visiblePart(dist)), QStringList());
        typeInto(dist->control("Text12"), "1");
        keys::enter();
        qobject_cast<QLineEdit*>(dist->control("Text13"))->selectAll();
        keys::type("2");
        dist->control("Command13")->setFocus();
        keys::press(Qt::Key_Space);
        keys::settle();
        const RenderedReport* r = f.shownReport();
        QVERIFY(r);
        QCOMPARE(r->name, QString("rptInvDet"));
        QCOMPARE(r->texts("Label11"), QStringList{"staritng Inv # 1   Ending Inv # 2"});
        QCOMPARE(r->texts("txtInvNo"), (QStringList{"1", "2"}));
        QCOMPARE(r->texts("txtDat"), (QStringList{day(f.env, 2).toString("dd-MMM-yyyy"),
                                                  day(f.env, 1).toString("dd-MMM-yyyy")}));
        QCOMPARE(r->texts("Text1"), (QStringList{"G1", "A1", "G1", "G2"}));
        QCOMPARE(r->texts("fnInvNet"), (QStringList{"195.00", "50.00"}));
        QCOMPARE(r->texts("fnNet"), QStringList{"245.00"});
        VZ_VERIFY_PROMPT(f.env);
    }

    // A zero or blank in either box does nothing; a reversed range shows an empty list.
    void continuousInvoicesNeedBothNumbers_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("shown");
        QTest::newRow("first zero") << "0"
                                    << "3" << 0;
        QTest::newRow("last blank") << "1"
                                    << "" << 0;
        QTest::newRow("reversed") << "3"
                                  << "1" << 1;
    }
    void continuousInvoicesNeedBothNumbers()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, shown);
        SaleReportDesk desk("conInvList");
        setRange(desk, first, last);
        desk.press("Command13");
        QCOMPARE(int(desk.presenter.shown.size()), shown);
        if (shown)
            QVERIFY(desk.presenter.last().texts("txtInvNo").isEmpty());
        VZ_VERIFY_PROMPT(desk.env);
    }
};

VZ_TEST(InvoiceRangeReportsTest)
#include "tst_invoice_range_reports.moc"
