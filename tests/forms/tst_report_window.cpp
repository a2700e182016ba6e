// A report window made from a description alone, driven by keys to its report: what a new
// report or filter window of the program takes.

#include "data/AppSession.h"
#include "data/Database.h"
#include "data/LikePattern.h"
#include "forms/ReportWindow.h"
#include "support/RecordingPresenter.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QPointer>
#include <QTest>

using namespace vz;
using Kind = vz::forms::ControlKind;
using vz::forms::ReportRequest;
using vz::forms::ReportWindow;
using vz::forms::ReportWindowSpec;
using vz::forms::ScreenState;
using vz::forms::WindowHooks;
using namespace vz::test;

namespace {

// The suppliers whose names begin with the typed text, those with something due only when the
// tick says so, on the payables layout.
ReportWindowSpec payablesWindow()
{
    ReportWindowSpec spec;
    spec.name = "frmPayFilter";
    spec.caption = "Payables by Name";
    spec.width = 5200;
    spec.height = 2200;
    spec.controls = {
        {"Label1", Kind::Label, {}, 120, 160, 1500, 300, "Name begins :"},
        {"Text1", Kind::Box, {}, 1700, 120, 3000, 360},
        {"Check1", Kind::Check, {}, 1700, 600, 3000, 300, "Only amounts due"},
        {"Command1", Kind::Button, {}, 1700, 1200, 1400, 450, "Show"},
        {"Command2", Kind::Button, {}, 3300, 1200, 1400, 450, "&Close"},
    };
    spec.closeButton = "Command2";
    spec.reports = {
        {"Command1",
         [](const ScreenState& filter, AppSession& session) -> std::optional<ReportRequest> {
             const QString typed = filter.trimmed("Text1");
             if (typed.isEmpty()) {
                 session.services.prompt.message(PromptIcon::Warning, "Payables",
                                                 "Enter a name first");
                 return std::nullopt;
             }
             QString sql = "SELECT AccNo, Name, Address, AMT FROM Topay WHERE " +
                           session.db().dialect().likeIgnoringCase("Name");
             if (filter.text("Check1") == "1")
                 sql += " AND AMT > 0";
             ReportRequest request("rptPay",
                                   {sql + " ORDER BY Name", {Value(startsWithPattern(typed))}});
             request.captions = {{"Label10", "PAYABLE: " + typed.toUpper()}};
             return request;
         }}};
    spec.open = [](ScreenState& filter, AppSession&) {
        filter.setText("Text1", "a");
    };
    return spec;
}

struct ReportWindowRoad {
    TestEnv env;
    RecordingPresenter presenter;
    ReportWindowSpec spec = payablesWindow();
    QPointer<ReportWindow> window;

    ReportWindowRoad()
    {
        env.useRealBoxes();
        for (const auto& [accNo, name, amt] :
             {std::tuple{1, "Ali Traders", 100.0}, std::tuple{2, "Akbar & Sons", 0.0},
              std::tuple{3, "Bashir", 75.0}, std::tuple{4, "al-Noor", 20.0}})
            insertRow(env.db(), "Topay",
                      {{"AccNo", accNo}, {"Name", name}, {"Address", "Lahore"}, {"AMT", amt}});
        WindowHooks hooks;
        hooks.reports = &presenter;
        window = new ReportWindow(env.session(), spec, hooks);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    ~ReportWindowRoad() { delete window; }
};

} // namespace

class ReportWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Type the start of a name, Enter to the tick, Space, Enter to "Show", Enter: the report
    // lists the matching suppliers with something due, whatever the case of their names.
    void keysRunTheReport()
    {
        ReportWindowRoad f;
        QCOMPARE(f.window->windowTitle(), QString("Payables by Name"));
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("A"); // the opening "a" was selected: typing replaces it
        QCOMPARE(keys::focusName(), QString("Check1"));
        keys::press(Qt::Key_Space);
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Command1"));
        keys::enter();
        QCOMPARE(f.presenter.shown.size(), size_t(1));
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(r.texts("Label10"), QStringList{"PAYABLE: A"});
        QCOMPARE(r.texts("Text2"), QStringList({"Ali Traders", "al-Noor"}));

        // The close button unloads the window.
        QTest::mouseClick(f.window->control("Command2"), Qt::LeftButton);
        QTRY_VERIFY(f.window.isNull());
    }

    // A filter the request refuses shows its own box and no report.
    void refusedFilterShowsNoReport()
    {
        ReportWindowRoad f;
        BoxAnswerer boxes;
        boxes.expect("Payables", "OK", "Enter a name first");
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::press(Qt::Key_Backspace);
        QTest::mouseClick(f.window->control("Command1"), Qt::LeftButton);
        QVERIFY2(boxes.problems().isEmpty(), qPrintable(boxes.problems().join('\n')));
        QVERIFY(boxes.allShown());
        QVERIFY(f.presenter.shown.empty());
    }
};

VZ_TEST(ReportWindowTest)
#include "tst_report_window.moc"
