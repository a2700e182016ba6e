/*
 * Checks how saved invoices are looked up, browsed and scrolled in the viewer, by sending it keys
 * and clicks and reading its controls back. The cases rely on the fixture's invoices: 12 is the
 * newest sale with 14 lines, 11 is fully returned and is passed over, and returns have negative
 * numbers such as -3. ViewInvNo holds the invoice on show, ViewLimit the newest one that can be
 * browsed to, and ViewRow the current line counted from 0. A change to the fixture's invoices
 * therefore changes the expected values here.
 */
#include "ViewerFixture.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using test::ViewerFixture;

// Browsing the saved invoices in the viewer: what each invoice shows, the search towards older
// invoices, the browse keys and the moves through the lines.
class InvoiceViewerTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheNewestInvoice()
    {
        ViewerFixture f;
        auto& v = f.open();
        QCOMPARE(v.ViewInvNo, 12);
        QCOMPARE(v.ViewLimit, 12);
        QCOMPARE(f.text("Label16"), QString("12"));
        QCOMPARE(f.text("Label13"), QString("14"));
        QCOMPARE(f.text("Label12"), QString("105.00")); // 1 + 2 + ... + 14
        QCOMPARE(f.text("Text1(0)"), QString("I01"));
        // Eleven rows are visible, 0 to 10, so of the 14 lines only I01 to I11 show at first.
        QCOMPARE(f.text("Text1(10)"), QString("I11"));
        QCOMPARE(f.text("Text5(0)"), QString("1.00"));
        QCOMPARE(f.text("SB1(1)"), QString("Inv P : 7.00"));
        // Today's continuous-printing range.
        QCOMPARE(f.text("Text9"), QString("9"));
        QCOMPARE(f.text("Text11"), QString("12"));
        QCOMPARE(v.screen().focus(), QString("Text10"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // Covers the typed numbers that need special treatment. A number without lines left to show
    // falls back to the next older invoice, but one above the largest finds nothing and clears the
    // display.
    void numberShowsItsInvoice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown"); // Label16, Text8, Label4(0), Label4(1), Label12
        QTest::addColumn<QString>("lines");     // Label13
        QTest::newRow("fully returned: the next older")
            << "11"
            << QStringList{"10", "12", "KHAN TRADERS", "12 CIRCULAR ROAD NEAR THE OLD ", "500.00"}
            << "1";
        QTest::newRow("above the largest: nothing, and a word")
            << "99" << QStringList{"", "", "", "", "0.00"} << "0";
        QTest::newRow("return invoice")
            << "-3" << QStringList{"-3", "1", "RETURNED", "", "240.00"} << "1";
        QTest::newRow("whole-number total")
            << "9" << QStringList{"9", "1", "CASH", "", "988.00"} << "2";
        // Without a header the viewer falls back to account 1 and "Counter Sale"; the next row has
        // a header with no name and shows the lower-case wording instead, so the two cases stay
        // distinguishable.
        QTest::newRow("no header")
            << "8" << QStringList{"8", "1", "Counter Sale", "", "60.00"} << "1";
        QTest::newRow("header without name")
            << "7" << QStringList{"7", "2", "counter sale", "XXXXXXXXXXXXX", "60.00"} << "1";
    }
    void numberShowsItsInvoice()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        QFETCH(QString, lines);
        ViewerFixture f;
        auto& v = f.open();
        // A line count of 0 also marks the row that expects the message, which has to be
        // registered before the number is entered.
        if (lines == "0")
            f.env.prompt.expectMessage("Invoice View", "Invoice No " + typed + " not found.");
        f.showNumber(typed);
        const QStringList actual = {f.text("Label16"), f.text("Text8"), f.text("Label4(0)"),
                                    f.text("Label4(1)"), f.text("Label12")};
        QCOMPARE(actual, shown);
        QCOMPARE(f.text("Label13"), lines);
        // The box keeps the focus with its text selected for the next number.
        QCOMPARE(v.screen().focus(), QString("Text10"));
        VZ_VERIFY_PROMPT(f.env);
    }

    void headerAndReturnedQuantities()
    {
        ViewerFixture f;
        f.open();
        f.showNumber("10");
        QCOMPARE(f.text("Label8"), QString("14 - March - 2026"));
        QCOMPARE(f.text("Label9"), QString("4  ASLAM"));
        QCOMPARE(f.text("Text3(0)"), QString("10"));
        QCOMPARE(f.text("Text4(0)"), QString("2"));
        QCOMPARE(f.text("Text6(0)"), QString("500.00"));
        // The return has a negative number, but its quantities are shown without a minus sign.
        f.showNumber("-3");
        QCOMPARE(f.text("Text3(0)"), QString("4"));
        QCOMPARE(f.text("Text4(0)"), QString("1"));
    }

    void linesScrollInTheLastRow()
    {
        ViewerFixture f;
        auto& v = f.open();
        // Opening leaves the focus in the number box, so the viewer is first told that the focus
        // has reached the top row.
        v.focusArrived("Text1(0)");
        // The focused control is read again for each key because it changes on the way. The first
        // 10 presses move down to row 10, and the last 3 scroll, which brings I04 to the top and
        // I14 to the bottom.
        for (int k = 0; k < 13; ++k)
            f.key(v.screen().focus(), Qt::Key_Down);
        QCOMPARE(v.screen().focus(), QString("Text1(10)"));
        QCOMPARE(f.text("Text1(10)"), QString("I14"));
        QCOMPARE(f.text("Text1(0)"), QString("I04"));
        QCOMPARE(v.ViewRow, 13);
        QCOMPARE(f.text("SB1(2)"), QString("This Item : 0.50"));
        // The last line is already current, so another Down must change neither the line nor the
        // rows on show.
        f.key(v.screen().focus(), Qt::Key_Down);
        QCOMPARE(v.ViewRow, 13);
        QCOMPARE(f.text("Text1(10)"), QString("I14"));
        // Up from the top row scrolls back by one.
        for (int k = 0; k < 11; ++k)
            f.key(v.screen().focus(), Qt::Key_Up);
        QCOMPARE(v.screen().focus(), QString("Text1(0)"));
        QCOMPARE(f.text("Text1(0)"), QString("I03"));
        QCOMPARE(v.ViewRow, 2);
    }

    void browseKeysSkipFullyReturnedInvoices()
    {
        ViewerFixture f;
        auto& v = f.open();
        f.key("Text10", Qt::Key_Up); // 11 has lines, all returned: 10 is shown
        QCOMPARE(f.text("Label16"), QString("10"));
        // Browsing leaves the number box empty, so the number on show has to be read from the
        // label.
        QCOMPARE(f.text("Text10"), QString());
        f.key("Text10", Qt::Key_Up);
        QCOMPARE(f.text("Label16"), QString("9"));
        f.key("Text10", Qt::Key_Down);
        QCOMPARE(f.text("Label16"), QString("10"));
        f.key("Text10", Qt::Key_Down); // over 11
        QCOMPARE(f.text("Label16"), QString("12"));
        f.key("Text10", Qt::Key_Down); // at the limit: nothing happens
        QCOMPARE(f.text("Label16"), QString("12"));
        QCOMPARE(v.ViewInvNo, 12);
    }

    // The tick switches browsing to the returns by moving the limit to -3, and that number also
    // appears in the box. Clearing it must bring back both the limit and the invoice shown before.
    void returnTickShowsTheNewestReturn()
    {
        ViewerFixture f;
        auto& v = f.open();
        v.clicked("Check1");
        QCOMPARE(f.text("Check1"), QString("1"));
        QCOMPARE(v.ViewLimit, -3);
        QCOMPARE(f.text("Label16"), QString("-3"));
        QCOMPARE(f.text("Text10"), QString("-3"));
        v.clicked("Check1");
        QCOMPARE(v.ViewLimit, 12);
        QCOMPARE(f.text("Label16"), QString("12"));
    }

    void statusBarAndButtons()
    {
        // The hooks are replaced by counters, so the clicks can be checked without a posting
        // window or a real close.
        ViewerFixture f;
        int posting = 0;
        int closed = 0;
        f.hooks.showPosting = [&] {
            ++posting;
        };
        f.hooks.close = [&] {
            ++closed;
        };
        auto& v = f.open();
        QVERIFY(v.screen().control("SB1").visible);
        v.clicked("Label7");
        QVERIFY(!v.screen().control("SB1").visible);
        v.clicked("Lb2(3)");
        QVERIFY(v.screen().control("SB1").visible);
        v.clicked("Command4");
        v.clicked("Command2");
        // Exact counts also catch a click that reaches its hook twice.
        QCOMPARE(posting, 1);
        QCOMPARE(closed, 1);
    }
};

VZ_TEST(InvoiceViewerTest)
#include "tst_invoice_viewer.moc"
