/*
 * Fills report layouts loaded by name and renders them, to check which texts reach the page.
 * ShowReport runs a query, sets its columns into the layout's text boxes by position and hands the
 * result to a presenter; a RecordingPresenter takes that place here, so a test can see whether
 * anything was shown. A layout that lacks what is asked of it must lead to a ReportError.
 */
#include "data/ReportFilling.h"
#include "report/LayoutLoader.h"
#include "report/ReportEngine.h"
#include "report/ReportError.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;

class ReportFillingTest : public QObject {
    Q_OBJECT
private slots:
    void headerLabels()
    {
        ReportLayout layout = LayoutLoader::load("ComR");
        RunGlobals globals;
        globals.businessName = "Vaza Traders";
        globals.businessPhone = "042-111";
        FillReportHeader(layout, globals);
        const RenderedReport report = renderReport(layout, {}, QDate(2024, 3, 5));
        QCOMPARE(report.texts("Lbcomp"), QStringList{"Vaza Traders"});
        // Nothing was set in the globals for this label, so it must come out empty.
        QCOMPARE(report.texts("Lbadd"), QStringList{""});
        QCOMPARE(report.texts("LbTel"), QStringList{"042-111"});

        ReportLayout noHeader = LayoutLoader::load("rptDailySale");
        QVERIFY_THROWS_EXCEPTION(ReportError, FillReportHeader(noHeader, globals));
    }

    void showReportBindsColumnsByPosition()
    {
        test::TestEnv env;
        test::RecordingPresenter presenter;
        // ComR has three text boxes: a fourth column is not shown.
        const RenderedReport report = ShowReport(
            env.db(), LayoutLoader::load("ComR"), "select ? as Sno, ? as Name, ? as Items, ? as W",
            {7, "Alpha", 3, "unseen"}, QDate(2024, 3, 5), presenter);
        QCOMPARE(presenter.shown.size(), size_t(1));
        // The column names play no part: the first three values land in the three boxes in order,
        // and the column W is dropped.
        QCOMPARE(report.bandLines("Section1"), QStringList{"7 | Alpha | 3"});
        QVERIFY(!report.dump().contains("unseen"));
    }

    void showReportWithTooFewColumnsShowsNothing()
    {
        test::TestEnv env;
        test::RecordingPresenter presenter;
        QVERIFY_THROWS_EXCEPTION(ReportError, ShowReport(env.db(), LayoutLoader::load("ComR"),
                                                         "select ? as X, ? as Y", {1, "A"},
                                                         QDate(2024, 3, 5), presenter));
        // Two columns cannot fill three boxes. The error must come before the presenter is called,
        // so that no half-filled report appears.
        QVERIFY(presenter.shown.empty());
    }

    void everyLayoutLoadsAndFitsItsPage_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"StockRep", "StockRepTh", "TotStk", "totSTkTherm", "SLTStock", "CustTerr", "ComR",
              "CompStock", "RptClose", "YearReport", "rptDailySale"})
            QTest::newRow(name) << QString(name);
    }
    void everyLayoutLoadsAndFitsItsPage()
    {
        QFETCH(QString, name);
        const ReportLayout layout = LayoutLoader::load(name);
        QCOMPARE(layout.name, name);
        checkPageFits(layout, layout.printableTwips());
        // The right edge must stay below the layout's width, not just reach it; the failure
        // message names the control.
        for (const ReportBand& band : layout.bands)
            for (const ReportControl& control : band.controls)
                QVERIFY2(control.rect.right() < layout.width, qPrintable(control.name));
    }
};

VZ_TEST(ReportFillingTest)
#include "tst_report_filling.moc"
