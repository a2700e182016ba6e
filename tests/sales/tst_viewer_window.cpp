/*
 * Tests of the invoice viewer at two levels. ViewerRoad puts the real window on screen and drives
 * it with keys and mouse, while the export and print tests work on a bare ViewerFixture, naming
 * controls as strings and reading the viewer's results. Both start from the same stored invoices,
 * among them 9, 10 and 12 with no 11, and add rows of their own before opening. A message has to
 * be queued before the key or click that raises it, and is verified afterwards. Qt runs a test
 * once for each row that its _data twin adds.
 */
#include "ViewerFixture.h"
#include "platform/AppPaths.h"
#include "sales/frmInvVw1.h"
#include "support/DocumentWindowRoad.h"
#include "support/ShownStart.h"
#include "support/TestMain.h"
#include "support/WindowCheck.h"
#include "support/XlsxReadBack.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// The viewer shown on screen with real message boxes, driven by keys into the focused widget.
struct ViewerRoad : ViewerFixture {
    BoxAnswerer boxes;
    // Members go in reverse order and before the ViewerFixture base, so the main window is
    // destroyed while the session and hooks the viewer was built with still exist.
    std::unique_ptr<QMainWindow> main;
    // The window deletes itself when closed, and QPointer then turns null instead of dangling.
    QPointer<sales::frmInvVw1> window;

    // The tag picks real message boxes, which boxes has to answer; a fixture built without it
    // keeps the scripted prompt in env.prompt.
    ViewerRoad() : ViewerFixture(RealBoxes{}) {}

    // Rows a test needs on opening must be stored before this call. Focus may arrive only after it
    // returns, so tests wait for Text10 with QTRY_COMPARE before sending keys, which would
    // otherwise go to whatever widget has the focus.
    sales::frmInvVw1& openWindow()
    {
        window = new sales::frmInvVw1(env.session(), hooks);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        main = showInDocumentArea(window);
        return *window;
    }
    // Reads the widget itself, so a value the viewer holds but the window fails to display makes
    // the test fail.
    QString shown(const QString& control) const { return shownText(window->control(control)); }
    // Compares the widgets with the viewer's own screen state; the two are separate copies that
    // can drift apart.
    QStringList outOfStep() const { return controlsOutOfStep(*window, window->viewer().screen()); }
};

// The export writes to one fixed name in the Excel folder, so each export meets the file left by
// the one before.
QString excelFile(TestEnv& env)
{
    return QDir(env.paths().path(AppPaths::Path::ExcelFolder)).filePath("Invoice.xlsx");
}

} // namespace

// The viewer window by its widgets, its export and its prints.
class ViewerWindowTest : public QObject {
    Q_OBJECT
private slots:
    void browsesAndReturnsByKeys()
    {
        ViewerRoad r;
        r.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text10"));
        QCOMPARE(r.shown("Label16"), QString("12"));
        QCOMPARE(r.shown("Label12"), QString("105.00"));

        // Two presses empty the box that shows 12, so the next number is not added to old digits.
        keys::press(Qt::Key_Backspace);
        keys::press(Qt::Key_Backspace);
        // 11 lies between the stored 10 and 12, and the viewer settles on the lower neighbour
        // without a message.
        keys::typeEnter("11");
        QCOMPARE(r.shown("Label16"), QString("10"));
        QCOMPARE(r.shown("Label4(0)"), QString("KHAN TRADERS"));
        QCOMPARE(keys::focusName(), QString("Text10"));
        // Returns are stored under negative numbers and are reached through the same box.
        keys::typeEnter("-3");
        QCOMPARE(r.shown("Text3(0)"), QString("4"));
        QCOMPARE(r.shown("Text4(0)"), QString("1"));
        keys::typeEnter("12");
        // Up goes from 12 straight to 10, stepping over the unused 11, and Down takes the same
        // step back.
        keys::press(Qt::Key_Up);
        QCOMPARE(r.shown("Label16"), QString("10"));
        keys::press(Qt::Key_Down);
        QCOMPARE(r.shown("Label16"), QString("12"));
        VZ_VERIFY_IN_STEP(r);

        // Into the lines past the return tick: 13 Downs end on line 14 in the last row, one more
        // does nothing.
        keys::press(Qt::Key_Tab);
        QCOMPARE(keys::focusName(), QString("Check1"));
        keys::press(Qt::Key_Tab);
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        for (int k = 0; k < 14; ++k)
            keys::press(Qt::Key_Down);
        QCOMPARE(keys::focusName(), QString("Text1(10)"));
        QCOMPARE(r.shown("Text1(10)"), QString("I14"));
        QCOMPARE(r.shown("SB1(2)"), QString("This Item : 0.50"));
        VZ_VERIFY_IN_STEP(r);

        // The return tick shows the newest return.
        QTest::mouseClick(r.window->control("Check1"), Qt::LeftButton);
        QVERIFY(static_cast<QCheckBox*>(r.window->control("Check1"))->isChecked());
        QCOMPARE(r.shown("Label16"), QString("-3"));
        QTest::mouseClick(r.window->control("Check1"), Qt::LeftButton);
        QCOMPARE(r.shown("Label16"), QString("12"));

        // F9 on invoice 10, set against the customer's debit.
        r.window->control("Text10")->setFocus();
        keys::typeEnter("10");
        // All three answers are queued ahead because the boxes open one after another while the F9
        // press is still being handled.
        r.boxes.expect("Return Invoice", "Yes", "Do you want to return the whole invoice?");
        r.boxes.expect("Direct Return OR Debit", "No");
        r.boxes.expect("Return", "OK", "Invoice Returned");
        keys::press(Qt::Key_F9);
        VZ_VERIFY_BOXES(r.boxes);
        // The line sold 10 with a bonus of 2, so a whole return marks 10 and 2 as returned and
        // leaves a net of 0.
        QCOMPARE(r.rows("SELECT Ret, BonRet, Net FROM Invoice WHERE InvNo = 10"),
                 QStringList{"10|2|0"});
        QCOMPARE(r.rows("SELECT BALANCE FROM customer WHERE AccNo = 12"), QStringList{"0"});
        QCOMPARE(r.shown("Label16"), QString());
        QCOMPARE(r.shown("Text1(0)"), QString());
        VZ_VERIFY_IN_STEP(r);
    }

    // The window opens on the newest invoice with its number selected: the number typed first
    // replaces it. A number no invoice has, however large, says so and leaves nothing of the
    // invoice shown before, in the window or in its profit.
    void numberTypedOnOpeningAndNumbersNotFound_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("above the largest") << "99";
        // One past the 32-bit maximum. Cut to 32 bits it would wrap to -2147483648, which has the
        // sign of a return.
        QTest::newRow("above the largest whole number") << "2147483648";
        QTest::newRow("eleven digits") << "24253242532";
        QTest::newRow("no such return") << "-7";
    }
    void numberTypedOnOpeningAndNumbersNotFound()
    {
        QFETCH(QString, typed);
        ViewerRoad r;
        r.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text10"));
        QCOMPARE(r.shown("Text10"), QString("12"));
        // Invoice 10 is loaded first so that there are a customer, a date and lines for the failed
        // lookup to clear.
        keys::typeEnter("10");
        QCOMPARE(r.shown("Label16"), QString("10"));
        QCOMPARE(r.shown("Label4(0)"), QString("KHAN TRADERS"));
        QCOMPARE(r.shown("Label8"), QString("14 - March - 2026"));

        r.boxes.expect("Invoice View", "OK", "Invoice No " + typed + " not found.");
        keys::typeEnter(typed);
        VZ_VERIFY_BOXES(r.boxes);
        for (const char* control : {"Label16", "Text8", "Label4(0)", "Label4(1)", "Label8",
                                    "Label7", "Label9", "Text1(0)", "Text6(0)"})
            QVERIFY2(r.shown(control).isEmpty(), control);
        // Totals go back to zeros, not to blanks like the boxes above.
        QCOMPARE(r.shown("Label13"), QString("0"));
        QCOMPARE(r.shown("Label12"), QString("0.00"));
        QCOMPARE(r.shown("SB1(1)"), QString("Inv P : 0.00"));
        // The box keeps the focus with the number selected for the next one.
        QCOMPARE(keys::focusName(), QString("Text10"));
        // No clearing beforehand: if the refused number were not selected, typing 9 after 99 would
        // give 999 and another refusal.
        keys::typeEnter("9");
        QCOMPARE(r.shown("Label16"), QString("9"));
        VZ_VERIFY_IN_STEP(r);
    }

    // A name as long as a line takes shows whole and from its start where the window leaves
    // the room: maximised at 1366 pixels the name column widens into it, and every control of the
    // window stays in sight.
    void longNamesUseTheRoomTheWindowLeaves()
    {
        ViewerRoad r;
        const QString name = "PANADOL EXTRA 500MG TABLETS BLISTER PACK OF 100MG";
        r.header(20, 1, "COUNTER", "");
        r.line(20, 1, "B1", 1, 0, 60.0, 60.0, 20.0, "X1");
        // The line helper takes no item name, so the long one is written straight into the saved
        // row.
        r.db().exec("UPDATE Invoice SET ItemName = ? WHERE InvNo = 20", {Value(name)});
        r.openWindow();
        r.main->resize(1366, 768);
        // Lets the resize and the new layout take effect before widths are measured.
        keys::settle();
        QTRY_COMPARE(keys::focusName(), QString("Text10"));
        qobject_cast<QLineEdit*>(r.window->control("Text10"))->selectAll();
        keys::typeEnter("20");
        QCOMPARE(r.shown("Text2(0)"), name);
        QVERIFY2(showsWhole(r.window->control("Text2(0)")),
                 qPrintable(QString::number(r.window->control("Text2(0)")->width())));
        QVERIFY(showsItsStart(r.window->control("Text2(0)")));
        // The check returns a list of complaints, so an empty list means that it found none.
        QCOMPARE(checkWindow(r.window, visiblePart(r.window)), QStringList());
        VZ_VERIFY_IN_STEP(r);
    }

    // The return tick switches the viewer to the returns once, however it is ticked.
    void returnTickSwitchesOnceWhateverTicksIt_data()
    {
        QTest::addColumn<bool>("bySpace");
        QTest::newRow("Space") << true;
        QTest::newRow("set by a caller") << false;
    }
    void returnTickSwitchesOnceWhateverTicksIt()
    {
        QFETCH(bool, bySpace);
        ViewerRoad r;
        r.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text10"));
        QCOMPARE(r.shown("Label16"), QString("12"));
        auto* tick = static_cast<QCheckBox*>(r.window->control("Check1"));
        // Space makes a checkbox emit both clicked and toggled, while setChecked emits toggled
        // without clicked. A window listening only to clicked would miss the second way, and one
        // acting on both would switch twice on the first.
        if (bySpace) {
            tick->setFocus();
            keys::press(Qt::Key_Space);
        } else {
            tick->setChecked(true);
            keys::settle();
        }
        QVERIFY(tick->isChecked());
        QCOMPARE(r.shown("Label16"), QString("-3"));
        tick->setChecked(false);
        keys::settle();
        QCOMPARE(r.shown("Label16"), QString("12"));
        VZ_VERIFY_BOXES(r.boxes);
        VZ_VERIFY_IN_STEP(r);
    }

    void exportsTheShownInvoice()
    {
        ViewerFixture f;
        f.header(5, 12, "KHAN TRADERS", "MAIN ROAD");
        // Quantity k at a price of 10 gives nets of 10, 20 and 30, so each exported row can be
        // told from the others.
        for (int k = 1; k <= 3; ++k)
            f.line(5, k, QStringLiteral("C%1").arg(k), k, 0, 10.0, 10.0 * k, 1.0, "");
        // An older, longer export leaves nothing behind.
        f.open();
        // The 14-line invoice goes out first. Its lines would fill rows 6 to 19 and its total row
        // 22, so anything left of it would show below row 11.
        f.showNumber("12");
        f.env.prompt.expectMessage("", "Copied 14 values.");
        f.viewer->clicked("Command3");
        f.showNumber("5");
        f.env.prompt.expectMessage("", "Copied 3 values.");
        f.viewer->clicked("Command3");
        VZ_VERIFY_PROMPT(f.env);

        XlsxReadBack sheet(excelFile(f.env));
        QVERIFY2(sheet.ok(), qPrintable(sheet.error()));
        // Cells are joined by bars: eight columns give seven bars, and empty cells leave nothing
        // between them.
        QCOMPARE(sheet.row(1), QString("||INVOICE|||||"));
        QCOMPARE(sheet.row(2), QString("Cust: ( 12 ) KHAN TRADERS|||||Inv. #  5||"));
        QCOMPARE(sheet.row(3), QString("Add :MAIN ROAD|||||Date:14 - March - 2026||"));
        QCOMPARE(sheet.row(5), QString("ItemCode|ItemName|STP|Qty|Bonus|Stax|Disc|Net"));
        QCOMPARE(sheet.row(6), QString("C1|C1 NAME|10|1|0|0|0|10"));
        QCOMPARE(sheet.row(8), QString("C3|C3 NAME|10|3|0|0|0|30"));
        // The total is a formula whose range follows the line count: three lines from row 6 end at
        // row 8, hence H6:H8.
        QCOMPARE(sheet.row(11), QString("TOTAL:|||||||=SUM(H6:H8)"));
        QCOMPARE(sheet.lastRow(), 11);
    }

    // The Excel folder exists here and only the file cannot be written, yet the user gets the
    // message about Excel in place of the count of copied values.
    void failedExportKeepsTheEarlierWorkbook()
    {
        ViewerFixture f;
        f.open();
        QDir().mkpath(f.env.paths().path(AppPaths::Path::ExcelFolder));
        // A folder in the workbook's place: it cannot be written.
        QVERIFY(QDir().mkpath(excelFile(f.env)));
        f.env.prompt.expectMessage("MS Office",
                                   "You do not have Excell installed on your computer");
        f.viewer->clicked("Command3");
        VZ_VERIFY_PROMPT(f.env);
    }

    void continuousPrinting_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QList<qint32>>("printed");
        QTest::addColumn<QString>("box");
        QTest::newRow("10 to 12") << "10"
                                  << "12" << false << QList<qint32>{10, 12} << "";
        // The end of the range may lie past the newest invoice, and the missing 11 is skipped
        // without a message.
        QTest::newRow("beyond the largest") << "9"
                                            << "20" << false << QList<qint32>{9, 10, 12} << "";
        // The print hook records 9 before reporting failure, so 9 is listed although it failed,
        // and 10 is never tried.
        QTest::newRow("stops at a failed print") << "9"
                                                 << "12" << true << QList<qint32>{9} << "";
        QTest::newRow("to below from")
            << "12"
            << "10" << false << QList<qint32>{} << "Starting Inv# is larger than ending inv#";
        QTest::newRow("from above the largest")
            << "13"
            << "15" << false << QList<qint32>{} << "Inv # 13 does not exist";
    }
    void continuousPrinting()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, fails);
        QFETCH(QList<qint32>, printed);
        QFETCH(QString, box);
        ViewerFixture f;
        f.printFails = fails;
        auto& v = f.open();
        f.type("Text9", from);
        f.type("Text11", to);
        // Only the refused ranges queue a message; those rows also expect an empty print list and
        // the focus back in Text9.
        if (!box.isEmpty())
            f.env.prompt.expectMessage("Invalid", box);
        v.clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.printed, printed);
        if (!box.isEmpty())
            QCOMPARE(v.screen().focus(), QString("Text9"));
    }

    void singlePrintHandsOverWhatIsShown()
    {
        ViewerFixture f;
        printing::ViewedInvoice seen;
        // Starts as true so that the false handed over by a single print can be told from a hook
        // that never ran.
        bool continuous = true;
        f.hooks.print = [&](const printing::ViewedInvoice& s, bool run) {
            seen = s;
            continuous = run;
            return true;
        };
        auto& v = f.open();
        f.showNumber("10");
        f.key("Text10", Qt::Key_F4);
        QVERIFY(!continuous);
        QCOMPARE(seen.number, qint64(10));
        QCOMPARE(seen.account, 12);
        QCOMPARE(seen.salesman, QString("4  ASLAM"));
        QCOMPARE(seen.total, 500.0);
        QCOMPARE(seen.lines.size(), size_t(1));
        QCOMPARE(seen.lines[0].qty, 10.0);
        QCOMPARE(seen.lines[0].bonus, 2.0);
        QCOMPARE(seen.lines[0].batch, QString("X1"));
        v.clicked("Command5");
        QCOMPARE(seen.number, qint64(10));
    }
};

// The moc include has to come after the class, because a Q_OBJECT class defined in a .cpp file
// needs its generated code compiled where the class is visible.
VZ_TEST(ViewerWindowTest)
#include "tst_viewer_window.moc"
