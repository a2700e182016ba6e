// The viewer's continuous print reads and prints the range beside the window: the window's
// connection runs only the few statements of the range's check and of the last invoice shown,
// and every print road gives what the run printed invoice by invoice on the window's thread.

#include "ViewerFixture.h"
#include "data/AppSession.h"
#include "data/RunGlobals.h"
#include "printing/ViewerPrint.h"
#include "support/CapturePort.h"
#include "support/FakeTicks.h"
#include "support/RecordingPresenter.h"
#include "support/RecordingTextPage.h"
#include "support/TestMain.h"
#include "support/WindowStatements.h"

#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// What a run printed, on every road the ticks may take.
struct Printout {
    QStringList reports;
    QByteArray port;
    QStringList page;
    QStringList queue;
    QStringList boxes;
    QStringList screen; // where the viewer stands after the run

    bool operator==(const Printout&) const = default;
};

// The viewer on the fixture's invoices, printing through the program's printer: beside the window
// as the program runs it, or each invoice on the window's thread.
struct ViewerRun : ViewerFixture {
    FakeTicks ticks;
    RecordingPresenter presenter;
    CapturePort port;
    RecordingTextPage page;
    std::unique_ptr<printing::ViewerPrinter> printer;

    ViewerRun(const QStringList& ticked, int textStyle, bool beside)
    {
        for (const QString& tick : ticked)
            ticks.ticked << tick;
        RunGlobals& globals = env.session().globals;
        globals.dotMatrixLayout = textStyle;
        globals.dotMatrixPort = 1;
        printer =
            std::make_unique<printing::ViewerPrinter>(env.session(), ticks, presenter, port, page);
        hooks.print = [this](const printing::ViewedInvoice& shown, bool run) {
            return printer->PRNT(shown, !run);
        };
        if (beside)
            hooks.printBeside = [this](const printing::ViewedInvoice& shown, Database& own,
                                       WindowSteps& window) {
                return printer->PRNT(own, window, shown, false);
            };
        open();
    }

    // Prints `from` to `to`; the statements the window's connections ran meanwhile.
    quint64 print(const QString& from, const QString& to)
    {
        type("Text9", from);
        type("Text11", to);
        const WindowStatements statements(env.session());
        viewer->clicked("Command1");
        return statements.run();
    }

    Printout printout()
    {
        Printout p;
        for (const RenderedReport& report : presenter.shown)
            p.reports << report.dump();
        for (const auto& printed : presenter.printed)
            p.reports << printed.report.dump() + QString::number(printed.copies);
        p.port = port.bytes("LPT1");
        p.page = page.dump;
        p.queue = rows("SELECT NBR FROM RemPrint ORDER BY sno");
        for (const ScriptedPrompt::Shown& box : env.prompt.transcript())
            p.boxes << box.title + ": " + box.text;
        for (const char* control : {"Label16", "Text8", "Label4(0)", "Label12", "Text10"})
            p.screen << text(control);
        return p;
    }
};

} // namespace

class ViewerRunBesideTest : public QObject {
    Q_OBJECT
private slots:
    void runPrintsBesideTheWindow_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<int>("textStyle");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("invoice page previewed") << QStringList{} << 0 << "7"
                                                << "12";
        QTest::newRow("personal page with balances") << QStringList{"mnuPersonal"} << 0 << "7"
                                                     << "12";
        QTest::newRow("company-wise, printed directly")
            << QStringList{"mnuCmpStyl", "mnuPrtD"} << 0 << "9"
            << "12";
        QTest::newRow("text style on the port") << QStringList{"Drpt"} << 0 << "7"
                                                << "12";
        QTest::newRow("page for the system printer") << QStringList{"Drpt"} << 6 << "7"
                                                     << "12";
        QTest::newRow("remote queue") << QStringList{"Drpt", "mnuRemotePrt"} << 0 << "7"
                                      << "12";
        QTest::newRow("range ending on a number without lines") << QStringList{} << 0 << "9"
                                                                << "11";
    }
    void runPrintsBesideTheWindow()
    {
        QFETCH(QStringList, ticked);
        QFETCH(int, textStyle);
        QFETCH(QString, from);
        QFETCH(QString, to);

        ViewerRun onWindow(ticked, textStyle, false);
        onWindow.print(from, to);
        const Printout expected = onWindow.printout();
        QVERIFY(!expected.reports.isEmpty() || !expected.port.isEmpty() ||
                !expected.page.isEmpty() || !expected.queue.isEmpty());

        ViewerRun beside(ticked, textStyle, true);
        const quint64 ofTheRange = beside.print(from, to);
        QCOMPARE(beside.printout(), expected);
        // The window's connection runs what one invoice needs, however long the range.
        ViewerRun single(ticked, textStyle, true);
        QCOMPARE(ofTheRange, single.print(to, to));
        QCOMPARE(beside.env.prompt.waits().size(), 1);
        QCOMPARE(beside.env.prompt.waits()[0].title, QString("Continuous Printing"));
    }

    // A page that finds no printer stops the run after its box, on the window's thread as
    // beside it.
    void runStopsWhereThePageFindsNoPrinter()
    {
        ViewerRun beside({"Drpt"}, 6, true);
        beside.page.available = false;
        beside.env.prompt.expectMessage("Print Error",
                                        "No printer is available to print the invoice on.");
        beside.print("7", "12");
        VZ_VERIFY_PROMPT(beside.env);
        QCOMPARE(beside.text("Label16"), QString("7"));
        QVERIFY(beside.page.dump.isEmpty());
    }
};

VZ_TEST(ViewerRunBesideTest)
#include "tst_viewer_run_beside.moc"
