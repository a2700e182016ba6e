#include "platform/FlexGrid.h"
#include "platform/UiPrompt.h"
#include "platform/WholeValueColumns.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace vz;

namespace {

// A grid as the ledger windows fill it: a heading row, then the rows; the widths set after the
// fill, as the windows set them.
struct Ledger {
    FlexGrid grid;
    Ledger(const QStringList& headings, const QList<QStringList>& rows, const QList<int>& widths)
    {
        grid.resize(900, 300);
        grid.setCols(int(headings.size()));
        grid.setRows(int(rows.size()) + 1);
        for (int c = 0; c < headings.size(); ++c)
            grid.setText(0, c, headings.at(c));
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows.at(r).size(); ++c)
                grid.setText(r + 1, c, rows.at(r).at(c));
        }
        for (int c = 0; c < widths.size(); ++c)
            grid.setColWidth(c, widths.at(c));
        grid.show();
        QCoreApplication::processEvents();
    }
    int needed(int row, int col) const
    {
        return grid.sizeHintForIndex(grid.model()->index(row, col)).width() + 1;
    }
    int total() const
    {
        int sum = 0;
        for (int c = 0; c < grid.cols(); ++c)
            sum += grid.colWidth(c);
        return sum;
    }
};

const QStringList kHeadings{"S.NO", "Date", "Detail", "Debit", "Credit", "Balance"};
const QStringList kRow{
    "1",          "30-Sep-2026",    "Sale Invoice of a long customer name", "123456789012.99",
    "5910725.50", "123456789012.99"};

} // namespace

class WholeValuesTest : public QObject {
    Q_OBJECT
private slots:
    void wholeOrName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::newRow("amount") << "59107256.25" << true;
        QTest::newRow("grouped amount") << "2,499,999,750.00" << true;
        QTest::newRow("date") << "25-Dec-2026" << true;
        QTest::newRow("date with month name") << "30 - September - 2026" << true;
        QTest::newRow("entry number") << "30615" << true;
        QTest::newRow("one word") << "General" << true;
        QTest::newRow("code") << "ITM-0042" << true;
        QTest::newRow("name") << "Stock In Hand" << false;
        QTest::newRow("detail") << "Amount Receivable from : Khan" << false;
    }
    void wholeOrName()
    {
        QFETCH(QString, text);
        QFETCH(bool, whole);
        QCOMPARE(WholeValueColumns::mustShowWhole(text), whole);
    }

    // The figures take the room they need from the detail beside them: the grid keeps its width.
    void figuresTakeRoomFromTheDetail()
    {
        Ledger ledger(kHeadings, {kRow, kRow}, {40, 50, 500, 60, 60, 60});
        const int designed = 40 + 50 + 500 + 60 + 60 + 60;
        for (const int c : {1, 3, 4, 5}) {
            QVERIFY2(ledger.grid.colWidth(c) >= ledger.needed(1, c), qPrintable(kRow.at(c)));
            QVERIFY(ledger.grid.colWidth(c) >= ledger.needed(0, c)); // the heading
        }
        QVERIFY(ledger.grid.colWidth(2) < 500);
        // The room the design left empty is taken first: the grid fills its width, no wider.
        QVERIFY(ledger.grid.viewport()->width() > designed);
        QCOMPARE(ledger.total(), ledger.grid.viewport()->width());
        QVERIFY(!ledger.grid.wordWrap());
        QCOMPARE(WholeValueColumns::of(&ledger.grid)->designedWidth(3), 60);
    }

    // A narrow design in a wide grid: the figures widen into the empty room, and what is left
    // goes to the detail until it shows whole; the detail gives nothing.
    void emptyRoomGoesToFiguresThenToACutName()
    {
        Ledger ledger(kHeadings, {kRow}, {40, 50, 90, 60, 60, 60});
        for (const int c : {1, 3, 4, 5})
            QVERIFY(ledger.grid.colWidth(c) >= ledger.needed(1, c));
        QCOMPARE(ledger.grid.colWidth(2), ledger.needed(1, 2));
        QVERIFY(ledger.total() <= ledger.grid.viewport()->width());
        QCOMPARE(WholeValueColumns::of(&ledger.grid)->designedWidth(2), 90);
    }

    // Without a column of names to give room the grid grows wider and scrolls; a column designed
    // hidden stays hidden; a column wide enough keeps its width.
    void withoutNamesTheGridGrows()
    {
        Ledger ledger({"S.NO", "Hidden", "Debit", "Qty"},
                      {{"1", "123456789012.99", "123456789012.99", "5"}}, {40, 0, 30, 200});
        QCOMPARE(ledger.grid.colWidth(1), 0);
        QVERIFY(ledger.grid.colWidth(2) >= ledger.needed(1, 2));
        QCOMPARE(ledger.grid.colWidth(3), 200);
        QVERIFY(ledger.total() > 40 + 30 + 200);
    }

    // Among a long list's texts the widest is found by what it takes on the screen, not by its
    // count of characters, wherever it stands and whatever its characters.
    void widestOfALongListShowsWhole_data()
    {
        QTest::addColumn<QString>("many");
        QTest::addColumn<QString>("wide");
        QTest::newRow("narrow letters") << "iiiiiiiiiiiiiiiiiiii"
                                        << "WWWWWWWWWWWW";
        QTest::newRow("beyond ASCII") << "iiiiiiiiiiiiiiiiiiii" << QString(12, QChar(0x174));
        QTest::newRow("figures") << "1111111111.11"
                                 << "88888888888.88";
    }
    void widestOfALongListShowsWhole()
    {
        QFETCH(QString, many);
        QFETCH(QString, wide);
        QList<QStringList> rows(1500, {"1", many});
        const int wideRow = 1234;
        rows[wideRow - 1] = {"2", wide};
        Ledger ledger({"S.NO", "Code"}, rows, {40, 30});
        QVERIFY(ledger.needed(wideRow, 1) > ledger.needed(1, 1));
        QVERIFY2(ledger.grid.colWidth(1) >= ledger.needed(wideRow, 1), qPrintable(wide));
    }

    // A window setting its widths again after a later fill does not cut the figures again, and
    // narrower figures give the detail its designed width back.
    void widthsSetAgainAreWidenedAgain()
    {
        Ledger ledger(kHeadings, {kRow}, {40, 50, 500, 60, 60, 60});
        ledger.grid.setColWidth(3, 60);
        QCoreApplication::processEvents();
        QVERIFY(ledger.grid.colWidth(3) >= ledger.needed(1, 3));
        for (const int c : {1, 3, 4, 5})
            ledger.grid.setText(1, c, "1");
        QCoreApplication::processEvents();
        QCOMPARE(ledger.grid.colWidth(2), 500);
    }

    // Every kind of small box is wide enough for its whole title beside its frame's icon and
    // buttons; an untitled box for the program's name its frame shows.
    void boxesKeepTheirTitlesWhole_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown"); // what the frame shows as the title
        QTest::newRow("message") << "message"
                                 << "Stock Item Updated"
                                 << "Stock Item Updated";
        QTest::newRow("untitled message") << "message"
                                          << ""
                                          << "VazaDaro";
        QTest::newRow("question") << "ask"
                                  << "Delete Data Record"
                                  << "Delete Data Record";
        QTest::newRow("input") << "input"
                               << "Company Report"
                               << "Company Report";
    }
    void boxesKeepTheirTitlesWhole()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, shown);
        const QString name = QGuiApplication::applicationDisplayName();
        QGuiApplication::setApplicationDisplayName("VazaDaro");
        const auto restore =
            qScopeGuard([&name] { QGuiApplication::setApplicationDisplayName(name); });
        int width = 0;
        QTimer::singleShot(0, [&width] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(box);
            width = box->width();
            box->reject();
        });
        QtUiPrompt prompt;
        if (kind == "message")
            prompt.message(PromptIcon::None, title, "Copied 425 values.");
        else if (kind == "ask")
            prompt.ask(PromptIcon::Question, title, "Delete?", PromptAnswer::No);
        else
            prompt.input(title, "Enter company code, please", "1", PromptEcho::Normal);
        // Frames draw their titles bold and often larger than the program's text.
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.25);
        QVERIFY2(width >= QFontMetrics(font).horizontalAdvance(shown) + 150,
                 qPrintable(QString::number(width)));
    }
};

VZ_TEST(WholeValuesTest)
#include "tst_whole_values.moc"
