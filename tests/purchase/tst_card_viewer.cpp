// The purchase card viewers' logic: opening, stepping through cards and returns, moving through
// the lines, the batch-expiry viewer's expiry fill, the short viewer's date search and what the
// print is handed.

#include "CardViewerFixture.h"
#include "data/InfoStore.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::purchase;
using vz::test::CardViewerFixture;

class CardViewerTest : public QObject {
    Q_OBJECT
private slots:
    // The load shows the last card: its lines, count, total, supplier and date.
    void loadShowsLastCard()
    {
        CardViewerFixture f;
        CardViewer& v = f.make();
        QCOMPARE(v.ViewCardNo, 41);
        QCOMPARE(v.ViewLastCardNo, 41);
        QCOMPARE(f.text("Label13"), QString("2"));
        QCOMPARE(f.text("Label12"), QString("1168.00"));
        QCOMPARE(f.text("Label1"), QString("Code : 12   Name : STAR LINE TRADERS"));
        QCOMPARE(f.text("Label14"), QString("15 - Sep - 2025"));
        QCOMPARE(f.text("Label2"), QString("41"));
        QCOMPARE(f.focus(), QString("TxtCNo"));
        // Each box in its column and form; the name whole, as the card stores it.
        const QStringList row0 = {"A1",   "PARAMOL 500MG", "B7",    "1", "125.00",
                                  " 15",  "100.00",        "10",    "2", "1.50",
                                  "5.00", "110.00",        "968.00"};
        const QStringList arrays = {"Txt1", "Txt2", "Txt11", "txt13", "Txt10", "Txt9", "Txt3",
                                    "Txt4", "Txt7", "txt12", "Txt5",  "Txt8",  "Txt6"};
        for (qsizetype k = 0; k < arrays.size(); ++k)
            QCOMPARE(f.text(arrays[k] + "(0)"), row0[k]);
        QCOMPARE(f.text("Txt2(1)"), QString("KIDS COUGH SYRUP SUGAR FREE 120ML"));
        QCOMPARE(v.lines()[1][ViewCol::Name], QString("KIDS COUGH SYRUP SUGAR FREE 120ML"));
        QCOMPARE(f.text("Txt10(1)"), QString("0.00")); // no retail price
        QCOMPARE(v.lines()[1][ViewCol::Retail], QString(" "));
        QCOMPARE(f.text("Txt9(1)"), QString(" 0"));
        QCOMPARE(f.text("Txt1(2)"), QString());
    }

    // Enter in the card number box opens the number typed; what is no number opens nothing.
    void enterOpensTypedNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("cardNo");
        QTest::addColumn<QString>("lineCount");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("firstCode");
        QTest::newRow("another card") << "40" << 40 << "1"
                                      << "30.00"
                                      << "Z9";
        QTest::newRow("half to even") << "40.5" << 40 << "1"
                                      << "30.00"
                                      << "Z9";
        // An empty view; the supplier line stays.
        QTest::newRow("no such card") << "7" << 7 << "0"
                                      << "0.00"
                                      << "";
        QTest::newRow("not a number") << "4x" << 41 << "2"
                                      << "1168.00"
                                      << "A1";
        QTest::newRow("beyond 32 bits") << "9e12" << 41 << "2"
                                        << "1168.00"
                                        << "A1";
    }
    void enterOpensTypedNumber()
    {
        QFETCH(QString, typed);
        QFETCH(int, cardNo);
        CardViewerFixture f;
        CardViewer& v = f.make();
        f.openCard(typed);
        QCOMPARE(v.ViewCardNo, cardNo);
        QTEST(f.text("Label13"), "lineCount");
        QTEST(f.text("Label12"), "total");
        QTEST(f.text("Txt1(0)"), "firstCode");
        QCOMPARE(f.text("Label1"), QString("Code : 12   Name : STAR LINE TRADERS"));
        QCOMPARE(f.focus(), QString("TxtCNo"));
    }

    // Up and Down in the card number box step to the next number that has lines, in the table
    // the return tick chooses, never past the highest number known at the load.
    void upAndDownStepThroughNumbers_data()
    {
        QTest::addColumn<bool>("returns");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("cardNo");
        QTest::addColumn<QString>("lineCount");
        QTest::addColumn<QString>("box");
        QTest::newRow("down to the next card") << false << "40" << int(Qt::Key_Down) << 41 << "2"
                                               << "41";
        QTest::newRow("down at the last does nothing")
            << false << "41" << int(Qt::Key_Down) << 41 << "2"
            << "41";
        QTest::newRow("up over a gap") << false << "41" << int(Qt::Key_Up) << 40 << "1"
                                       << "40";
        QTest::newRow("up past the first clears at 1")
            << false << "40" << int(Qt::Key_Up) << 1 << ""
            << "40";
        QTest::newRow("down to a return") << true << "0" << int(Qt::Key_Down) << 1 << "1"
                                          << "1";
        QTest::newRow("down past the last return clears at the last card")
            << true << "1" << int(Qt::Key_Down) << 41 << ""
            << "1";
    }
    void upAndDownStepThroughNumbers()
    {
        QFETCH(bool, returns);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, cardNo);
        CardViewerFixture f;
        CardViewer& v = f.make();
        f.tick(returns);
        f.openCard(from);
        QVERIFY(f.key(key));
        QCOMPARE(v.ViewCardNo, cardNo);
        QTEST(f.text("Label13"), "lineCount");
        QTEST(f.text("TxtCNo"), "box");
    }

    // Ticking the return tick leaves the card shown until the next one is opened.
    void returnTickWaitsForTheNextOpening()
    {
        CardViewerFixture f;
        f.make();
        f.tick(true);
        QCOMPARE(f.text("Txt1(0)"), QString("A1"));
        f.openCard("1");
        QCOMPARE(f.text("Txt1(0)"), QString("R7"));
        QCOMPARE(f.text("Label14"), QString("10 - Sep - 2025"));
        QCOMPARE(f.text("Label12"), QString("100.00"));
    }

    // A card of 13 lines: the twelfth Down scrolls one line, the current line staying in the
    // last row; Up scrolls back a line at a time and leaves the rows for the number box.
    void thirteenLinesScroll()
    {
        CardViewerFixture f;
        f.longCard(50, 13);
        CardViewer& v = f.make();
        QCOMPARE(v.ViewCardNo, 50);
        v.focusArrived(CardViewer::code(0)); // Tab into the rows
        QCOMPARE(f.focus(), QString("Txt1(0)"));
        QCOMPARE(f.text("Txt10(0)"), QString("0.00"));
        for (int k = 0; k < 11; ++k)
            QVERIFY(f.key(Qt::Key_Down));
        QCOMPARE(f.focus(), QString("Txt1(11)"));
        QVERIFY(f.key(Qt::Key_Down));
        QCOMPARE(f.focus(), QString("Txt1(11)"));
        QCOMPARE(v.ViewCurLine, 12);
        QCOMPARE(f.text("Txt1(0)"), QString("L1"));
        QCOMPARE(f.text("Txt1(11)"), QString("L12"));
        QVERIFY(f.key(Qt::Key_Down)); // the last line: nothing
        QCOMPARE(v.ViewCurLine, 12);
        QCOMPARE(f.text("Txt1(11)"), QString("L12"));
        // Back up: the rows scroll once the current line reaches row 0.
        for (int k = 0; k < 11; ++k)
            QVERIFY(f.key(Qt::Key_Up));
        QCOMPARE(f.focus(), QString("Txt1(0)"));
        QCOMPARE(f.text("Txt1(0)"), QString("L1"));
        QVERIFY(f.key(Qt::Key_Up));
        QCOMPARE(v.ViewCurLine, 0);
        QCOMPARE(f.text("Txt1(0)"), QString("L0"));
        QCOMPARE(f.text("Txt10(0)"), QString(" ")); // a scroll shows the retail as kept
        QCOMPARE(f.text("Label1"), QString("1 --- ACME"));
        QCOMPARE(f.text("Label2"), QString("50"));
        QVERIFY(f.key(Qt::Key_Up));
        QCOMPARE(f.focus(), QString("TxtCNo"));
    }

    // The row of the current line is painted; a click elsewhere in the rows keeps it current.
    void currentRowPaintedAndKept()
    {
        CardViewerFixture f;
        CardViewer& v = f.make();
        v.focusArrived(CardViewer::code(0));
        QVERIFY(f.key(Qt::Key_Down));
        QCOMPARE(v.screen().control("Txt6(1)").back, 65280);
        QCOMPARE(v.screen().control("Txt6(1)").fore, 16711680);
        QCOMPARE(v.screen().control("Txt6(0)").back, 16744576);
        v.clicked("Txt2(0)");
        QCOMPARE(f.focus(), QString("Txt1(1)"));
        v.focusArrived(CardViewer::code(0));
        QCOMPARE(f.focus(), QString("Txt1(1)"));
        QCOMPARE(v.ViewCurLine, 1);
    }

    // Moving into the rows of a cleared view finds no line: company 0 (the general company of a
    // new database), no card number.
    void rowsOfClearedViewHoldNoLine()
    {
        CardViewerFixture f;
        CardViewer& v = f.make();
        f.openCard("7");
        v.focusArrived(CardViewer::code(0));
        QCOMPARE(f.text("Label2"), QString());
        QCOMPARE(f.text("Label1"), QString("0 --- General"));
        QVERIFY(f.key(Qt::Key_Down));
        QCOMPARE(f.focus(), QString("Txt1(0)"));
    }

    // Lines whose supplier or company has no single row show "Unknown".
    void unknownSupplierAndCompany()
    {
        CardViewerFixture f;
        f.line("stcard", 60, 1, QDate(2025, 9, 15), "Q1", "QUEER", 1, 0, 1.0, 1.0, {{"Cmp", 9}});
        f.db().exec("UPDATE stcard SET Party = 77 WHERE nbr = 60");
        CardViewer& v = f.make();
        QCOMPARE(f.text("Label1"), QString("Code : 77   Name : Unknown"));
        v.focusArrived(CardViewer::code(0));
        QCOMPARE(f.text("Label1"), QString("Code : 000   Name : Unknown"));
    }

    // The print is handed the card as opened: every line, the return tick, the header texts and
    // the supplier line of the card even after a move shows a company there. A cleared view
    // hands on no line.
    void printHandsOnTheCardShown()
    {
        CardViewerFixture f;
        QList<printing::ViewedCard> printed;
        f.hooks.print = [&](const printing::ViewedCard& card) {
            printed << card;
        };
        CardViewer& v = f.make(Variant::Short);
        v.focusArrived(CardViewer::code(0));
        QVERIFY(f.key(Qt::Key_Down));
        QCOMPARE(f.text("Label1"), QString("1 --- ACME"));
        v.clicked("Command3");
        QCOMPARE(printed.size(), 1);
        const printing::ViewedCard& card = printed.first();
        QCOMPARE(card.window, QString("ShStCard"));
        QCOMPARE(card.number, 41);
        QCOMPARE(card.lineCount, 2);
        QCOMPARE(int(card.lines.size()), 2);
        QCOMPARE(card.lines[1][ViewCol::Name], QString("KIDS COUGH SYRUP SUGAR FREE 120ML"));
        QCOMPARE(card.lines[0][ViewCol::TP], QString("50.00")); // the unit cost here
        QCOMPARE(card.isReturn, false);
        QCOMPARE(card.cardNoText, QString("41"));
        QCOMPARE(card.dateText, QString("15 - Sep - 2025"));
        QCOMPARE(card.date, QDate(2025, 9, 15));
        QCOMPARE(card.supplierText, QString("Code : 12   Name : STAR LINE TRADERS"));
        QCOMPARE(card.totalText, QString("1168.00"));

        v.clicked("DTP"); // clears the view
        QCOMPARE(f.text("Label2"), QString(" "));
        v.clicked("Command3");
        QCOMPARE(printed.size(), 2);
        QCOMPARE(printed.last().lineCount, 0);
        QVERIFY(printed.last().lines.empty());
    }

    // The batch-expiry viewer shows a line without an expiry with the month half a year after
    // the day it is shown, and its print hands that date on; nothing is stored: the lines keep
    // no expiry, and a later day's load shows a later month.
    void batchExpiryShowsMissingExpiriesWithoutStoringThem()
    {
        CardViewerFixture f;
        f.line("stcard", 41, 3, QDate(2025, 9, 15), "C3", "DATED", 1, 0, 1.0, 0.0,
               {{"Exp_Date", QDate(2027, 1, 31)}});
        std::vector<printing::ViewedCard> printed;
        f.hooks.print = [&printed](const printing::ViewedCard& card) { printed.push_back(card); };
        CardViewer& v = f.make(Variant::BatchExpiry);
        const QStringList stored = {"1|NULL", "2|NULL", "3|2027-01-31"};
        const QString sql = "SELECT SNO, Exp_Date FROM stcard WHERE nbr = 41 ORDER BY SNO";
        QCOMPARE(test::queryRows(f.db(), sql), stored);
        QCOMPARE(f.text("Txt8(0)"), QString("Mar-2026"));
        QCOMPARE(f.text("Txt8(2)"), QString("Jan-2027"));
        QCOMPARE(f.text("Label16"), QString("41"));
        v.clicked("Command3");
        QCOMPARE(printed.size(), size_t(1));
        QCOMPARE(printed.back().missingExpiry, QDate(2026, 3, 14));

        f.env.clock.set(QDateTime(QDate(2025, 11, 1), QTime(9, 0)));
        f.make(Variant::BatchExpiry);
        QCOMPARE(test::queryRows(f.db(), sql), stored);
        QCOMPARE(f.text("Txt8(0)"), QString("Apr-2026"));
        QCOMPARE(f.text("Txt8(2)"), QString("Jan-2027"));
    }

    // The short viewer's date opens that day's last card; a day without a card leaves the view
    // cleared and the number unchanged.
    void shortViewerDateOpensDaysLastCard_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("cardNo");
        QTest::addColumn<QString>("lineCount");
        QTest::newRow("day of one card") << QDate(2025, 9, 14) << 40 << "1";
        QTest::newRow("day of two cards") << QDate(2025, 9, 15) << 41 << "2";
        QTest::newRow("day without a card") << QDate(2025, 9, 1) << 39 << "";
    }
    void shortViewerDateOpensDaysLastCard()
    {
        QFETCH(QDate, day);
        CardViewerFixture f;
        f.line("stcard", 39, 1, QDate(2025, 9, 15), "E1", "EARLIER", 1, 0, 1.0, 1.0);
        CardViewer& v = f.make(Variant::Short);
        QCOMPARE(f.text("DTP"), QString("2025-09-15"));
        f.openCard("39");
        v.dateChosen("DTP", QDate(2025, 9, 2)); // a day without a card first
        v.dateChosen("DTP", day);
        QTEST(v.ViewCardNo, "cardNo");
        QTEST(f.text("Label13"), "lineCount");
        QCOMPARE(f.text("TxtCNo"), QString());
    }

    // The view's colours come from settings rows 29 to 32; the colour menu repaints the grid
    // but not the row that holds the focus.
    void coloursFromSettingsAndMenu()
    {
        CardViewerFixture f;
        InfoStore info(f.db());
        info.write(InfoRow::PurchaseViewBackColor, Value("255"));
        info.write(InfoRow::PurchaseViewGridLineColor, Value("65535"));
        CardViewer& v = f.make();
        QCOMPARE(v.screen().control("StCard").back, 255);
        QCOMPARE(v.screen().control("Check1").back, 255);
        QCOMPARE(v.screen().control("Frame1").back, 65535);
        QCOMPARE(v.screen().control("Txt1(3)").back, 16744576); // row 30 Null: the default
        v.focusArrived(CardViewer::code(0));
        v.recolour(InfoRow::PurchaseViewGridBackColor, 128);
        QCOMPARE(v.screen().control("Txt1(3)").back, 128);
        QCOMPARE(v.screen().control("Txt1(0)").back, 65280);
    }
};

VZ_TEST(CardViewerTest)
#include "tst_card_viewer.moc"
