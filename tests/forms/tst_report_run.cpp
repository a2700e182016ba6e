// The one road of every report request: what grows with the data runs beside the window.

#include "data/AppSession.h"
#include "data/Database.h"
#include "data/ReportFilling.h"
#include "forms/ReportRun.h"
#include "report/ReportEngine.h"
#include "support/RecordingPresenter.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowStatements.h"

#include <QTest>

using namespace vz;
using vz::forms::ReportRequest;
using namespace vz::test;

namespace {

const QString kSuppliers = "SELECT AccNo, Name, Address, AMT FROM Topay ORDER BY AccNo";

// How a request gets its rows.
enum class Rows { Statement, ReadByItsPreparation, WorkTableItsPreparationFills };

ReportRequest payablesRequest(Rows rows)
{
    switch (rows) {
    case Rows::Statement:
        return ReportRequest("rptPay", {kSuppliers, {}});
    case Rows::ReadByItsPreparation: {
        ReportRequest request("rptPay", {});
        request.preparing = "Payables";
        request.prepare = [](Database& db, ReportRequest& asked) {
            ReportData data;
            data.parent = readReportRows(db, kSuppliers);
            const QStringList columns = data.parent.columns;
            asked.data = std::move(data);
            asked.adjust = [columns](ReportLayout& layout) {
                bindByPosition(layout, columns);
            };
            asked.captions.append({QString("Label10"), QString("PAYABLE: READ")});
        };
        return request;
    }
    case Rows::WorkTableItsPreparationFills: {
        ReportRequest request(
            "rptPay", {"SELECT SNO AS AccNo, A1 AS Name, B1 AS Address, C1 AS AMT FROM General1 "
                       "WHERE CompN = ? ORDER BY SNO",
                       {Value("WS")}});
        request.preparing = "Payables";
        request.prepare = [](Database& db, ReportRequest&) {
            db.exec("DELETE FROM General1 WHERE CompN = ?", {Value("WS")});
            db.exec("INSERT INTO General1 (SNO, CompN, A1, B1, C1) SELECT AccNo, ?, Name, "
                    "Address, AMT FROM Topay",
                    {Value("WS")});
        };
        return request;
    }
    }
    return ReportRequest("rptPay", {});
}

} // namespace

Q_DECLARE_METATYPE(Rows)

class ReportRunTest : public QObject {
    Q_OBJECT
private slots:
    // A statement's rows, rows read by the request's preparation, and a work table it fills:
    // each is read and laid out on a worker, the window's connections run no statement, and a
    // preparation shows its box.
    void theRowsAreReadBesideTheWindow_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("a statement") << Rows::Statement << QStringList{};
        QTest::newRow("rows read by its preparation")
            << Rows::ReadByItsPreparation << QStringList{"Payables"};
        QTest::newRow("a work table its preparation fills")
            << Rows::WorkTableItsPreparationFills << QStringList{"Payables"};
    }
    void theRowsAreReadBesideTheWindow()
    {
        QFETCH(Rows, rows);
        QFETCH(QStringList, boxes);
        TestEnv env;
        env.db().exec("DELETE FROM Topay");
        for (const auto& [accNo, name] : {std::pair{1, "Ali Traders"}, std::pair{2, "Bashir"}})
            insertRow(env.db(), "Topay",
                      {{"AccNo", accNo}, {"Name", name}, {"Address", "Lahore"}, {"AMT", 10.0}});
        RecordingPresenter presenter;
        const WindowStatements window(env.session());
        QVERIFY(forms::runReport(env.session(), &presenter, payablesRequest(rows)));
        QCOMPARE(window.run(), quint64(0));
        QStringList shownBoxes;
        for (const ScriptedPrompt::Waited& wait : env.prompt.waits())
            shownBoxes << wait.title;
        QCOMPARE(shownBoxes, boxes);
        QCOMPARE(presenter.shown.size(), size_t(1));
        QCOMPARE(presenter.last().texts("Text2"), QStringList({"Ali Traders", "Bashir"}));
        if (rows == Rows::ReadByItsPreparation)
            QCOMPARE(presenter.last().texts("Label10"), QStringList{"PAYABLE: READ"});
        VZ_VERIFY_PROMPT(env);
    }

    // A preparation that fails ends in the report failure box, and nothing is shown.
    void aFailingPreparationShowsTheFailure()
    {
        TestEnv env;
        RecordingPresenter presenter;
        ReportRequest request("rptPay", {kSuppliers, {}});
        request.prepare = [](Database& db, ReportRequest&) {
            db.exec("SELECT NoSuchColumn FROM Topay");
        };
        env.prompt.expectMessage("Print Error");
        QVERIFY(!forms::runReport(env.session(), &presenter, request));
        QVERIFY(presenter.shown.empty());
        VZ_VERIFY_PROMPT(env);
    }

    // A presenter that takes whole reports only (one that asks to print what it is given) is
    // handed the report once, with every page, however long its build.
    void aPresenterOfWholeReportsGetsEveryPage()
    {
        TestEnv env;
        env.db().exec("DELETE FROM Topay");
        for (int accNo = 1; accNo <= 300; ++accNo)
            insertRow(env.db(), "Topay",
                      {{"AccNo", accNo}, {"Name", QString("Supplier %1").arg(accNo)}});
        RecordingPresenter presenter;
        presenter.wholeReportsOnly = true;
        QVERIFY(
            forms::runReport(env.session(), &presenter, ReportRequest("rptPay", {kSuppliers, {}})));
        QCOMPARE(presenter.shown.size(), size_t(1));
        QVERIFY(presenter.last().pageCount() > 1);
        QCOMPARE(presenter.pagesWhenShown.front(), presenter.last().pageCount());
        QVERIFY(presenter.grown.isEmpty());
    }
};

VZ_TEST(ReportRunTest)
#include "tst_report_run.moc"
