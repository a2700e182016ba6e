// The purchase card's two cash-memo text styles, 4 (78 columns, ending in the card total in
// double width) and 5 (80 columns): card 41 byte for byte from an entry window and a viewer, the
// columns of the detail and totals lines, and the header texts of each window.

#include "CardPrintFixture.h"
#include "printing/TextWriter.h"
#include "support/BytesSink.h"
#include "support/Golden.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::printing;
using vz::test::CardPrintFixture;

namespace {

// The name, price and net amount are fixed, so a caller varies only what the column tests look at;
// an empty string means the line has no such value. Nothing is calculated here: disc and discValue
// must be passed so that they agree, as 5.00 and 60.00 do for 12 pieces at 100.00 with 5 % off.
PrintBufferRow memoRow(const QString& stock, const QString& bonus, const QString& batch,
                       const QString& stax, const QString& disc, const QString& discValue)
{
    PrintBufferRow row;
    row.itemName = "Paramol";
    row.stock = stock;
    row.bonus = bonus;
    row.batch = batch;
    row.tp = "100.00";
    row.stax = stax;
    row.disc = disc;
    row.discValue = discValue;
    row.net = "968.00";
    return row;
}

// What a print takes besides its rows. The total is free text that need not match them: three rows
// of 968.00 make 2904.00, yet 4567.75 is expected on paper, which shows that the style prints the
// caption and does not add up the net amounts.
struct MemoPrint {
    CardWindow window = CardWindow::Stock;
    QString total = "4567.75";
    bool percent = false;
    QDate date;
};

// The lines a style prints for the rows, without their CR.
QList<QByteArray> memoLines(int style, std::vector<PrintBufferRow> rows, const MemoPrint& p)
{
    CardPrintSource source;
    source.window = p.window;
    source.cardNoText = "Card # : 7";
    source.supplierText = "STAR LINE TRADERS";
    source.date = p.date;
    source.totalText = p.total;
    // The fixed date stands for today and the 0 asks for no feed lines, so the printed bytes do
    // not depend on the day of the run.
    CardTextJob job{source, rows, false, {}, {}, {}, QDate(2026, 1, 5), 0, {}};
    job.discountInPercent = p.percent;
    test::BytesSink sink;
    TextWriter w(sink);
    // The result is not checked here. A style that wrote nothing leaves a single empty line, and
    // the callers then fail because the line they look for is missing.
    writeCardTextStyle(style, w, job);
    QList<QByteArray> lines = sink.bytes.split('\n');
    for (QByteArray& line : lines)
        line.replace("\r", "");
    return lines;
}

// Returns the first match, so a prefix must tell its line from those printed before it. With no
// match the result is empty, which callers have to test before they trust a column.
QByteArray lineStarting(const QList<QByteArray>& lines, const QByteArray& start)
{
    for (const QByteArray& line : lines) {
        if (line.startsWith(start))
            return line;
    }
    return {};
}

} // namespace

// Golden files pin the whole printout of card 41; the other tests print made-up rows and look at
// single lines, so a failure there names the value that moved. Each slot ending in _data supplies
// the rows for the slot of the same name.
class CardCashMemoStylesTest : public QObject {
    Q_OBJECT
private slots:
    // Card 41 from the entry window `Stock` (loaded) and from the viewer `StCard`, with and
    // without the business header.
    void card41EqualsItsGoldenFile_data() { test::addCardGoldenRows({4, 5}); }
    void card41EqualsItsGoldenFile()
    {
        QFETCH(bool, viewer);
        QFETCH(int, style);
        QFETCH(bool, header);
        CardPrintFixture f;
        f.env.session().globals.dotMatrixLayout = style;
        if (header)
            f.ticks.ticked << "Cmpprt";
        f.printFrom(viewer);
        VZ_VERIFY_PROMPT(f.env);
        // The row's tag is also the name of its golden file, so renaming a tag means renaming the
        // file. The checks after the comparison repeat its main points in readable form, and they
        // still hold the output to them when a golden file is regenerated.
        const QByteArray bytes = f.printed();
        VZ_COMPARE_GOLDEN(bytes, QString(QTest::currentDataTag()));
        QVERIFY(bytes.contains(viewer ? "Card # 41\r\n" : "Card # : 41\r\n"));
        QVERIFY(bytes.contains("September 15, 2025"));
        // Compared with the flag itself, so the business name must be there with the header and
        // must be absent without it.
        QCOMPARE(bytes.contains("CITY PHARMA"), header);
        // B2's name cut to 20 characters, on paper and in its buffer row.
        QVERIFY(bytes.contains("| KIDS COUGH SYRUP SUG "));
        QCOMPARE(f.bufferRows({"ItemName"}).value(1),
                 QStringLiteral("ItemName=KIDS COUGH SYRUP SUG"));
        const QList<QByteArray> lines = bytes.split('\n');
        if (style == 4) {
            // These lines keep their CR because only the LF is split off, and the LF at the end of
            // the printout adds an empty last element that counts among the four. The literal is
            // broken after \x0e because C and a are hex digits and would otherwise be read as part
            // of the escape.
            QCOMPARE(lines[lines.size() - 4], QByteArray(75, ' ') +
                                                  "\x0e"
                                                  "Card  Total :      1168.00\x0f\r");
        } else {
            QVERIFY(!bytes.contains("Card  Total"));
            QVERIFY(!bytes.contains('\x0f'));
        }
    }

    // Where the detail and totals lines put their values (column of the first character).
    void valuesStandInTheirColumns_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QByteArray>("linePrefix");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("column");
        const int entry = int(CardWindow::Stock);
        const int viewer = int(CardWindow::StCard);
        const QByteArray totals = "PURCHASE TOTAL";
        // Both styles run through the same cases, and the style number in front keeps the row
        // names apart. Columns count from 1 and include the leading blank of the text: " 968.00"
        // from column 72 ends at 78, the width of style 4, and from 74 it ends at 80, the width of
        // style 5.
        for (const int style : {4, 5}) {
            const QByteArray s = QByteArray::number(style) + " ";
            const bool four = style == 4;
            QTest::newRow(s + "bonus after the quantity")
                << style << entry << false << QByteArray("12   2") << QByteArray("| PARAMOL ")
                << (four ? 10 : 11);
            QTest::newRow(s + "quantity alone") << style << entry << false << QByteArray("10 ")
                                                << QByteArray("| PARAMOL ") << (four ? 10 : 11);
            QTest::newRow(s + "batch")
                << style << entry << false << QByteArray("12 ") << QByteArray("B7    |") << 34;
            QTest::newRow(s + "net") << style << entry << false << QByteArray("12 ")
                                     << QByteArray(" 968.00") << (four ? 72 : 74);
            QTest::newRow(s + "discount amount") << style << entry << false << QByteArray("12 ")
                                                 << QByteArray(" 60.00 |") << (four ? 61 : 63);
            // The percentage is one character shorter than the amount and starts one column later,
            // so the bar after it stays in place: column 68 in style 4 and 70 in style 5.
            QTest::newRow(s + "discount percent") << style << entry << true << QByteArray("12 ")
                                                  << QByteArray(" 5.00 |") << (four ? 62 : 64);
            QTest::newRow(s + "no tax nor discount")
                << style << entry << false << QByteArray("10 ")
                << (four ? QByteArray(" |       |         |")
                         : QByteArray(" |         |         |"))
                << 49;
            // The batch column is six wide, from 34 to 39, and BATCH-08 has eight characters. The
            // price then goes to a line of its own that starts with 39 blanks, with its bar still
            // in column 40.
            QTest::newRow(s + "long batch moves the figures on")
                << style << entry << false << QByteArray(39, ' ') << QByteArray("|  100.00 |")
                << 40;
            // The tax is charged on the bonus pieces too: 0.535 x (12 + 2) = 7.49, where 12 pieces
            // alone would give 6.42.
            QTest::newRow(s + "tax total to the cent")
                << style << entry << false << totals << QByteArray(" 7.49 ") << (four ? 50 : 54);
            // The percent setting changes the detail lines only; the total still adds up the
            // discount amounts.
            QTest::newRow(s + "discount total stays an amount")
                << style << entry << true << totals << QByteArray(" 60.00 ") << (four ? 59 : 63);
            QTest::newRow(s + "card total")
                << style << entry << false << totals << QByteArray(" 4567.75") << (four ? 71 : 73);
        }
        QTest::newRow("4 viewer totals one column on")
            << 4 << viewer << false << QByteArray("PURCHASE TOTAL, Items : 3 ")
            << QByteArray(" 4567.75") << 72;
        QTest::newRow("5 viewer totals label as the entry's")
            << 5 << viewer << false << QByteArray("PURCHASE TOTAL Items : 3 ")
            << QByteArray(" 4567.75") << 73;
        // The control byte counts as a character: 75 blanks, then the byte in column 76, so the
        // words start in 77.
        QTest::newRow("4 card total to the paisa")
            << 4 << entry << false << QByteArray(75, ' ') + "\x0e"
            << QByteArray("Card  Total :      4567.75\x0f") << 77;
    }
    void valuesStandInTheirColumns()
    {
        QFETCH(int, style);
        QFETCH(int, window);
        QFETCH(bool, percent);
        QFETCH(QByteArray, linePrefix);
        QFETCH(QByteArray, text);
        QFETCH(int, column);
        // 12 + 2 with 5 % off and tax 0.535 a unit; 10 with neither; a batch of 8 characters.
        const std::vector<PrintBufferRow> rows{memoRow("12", "2", "B7", "0.535", "5.00", "60.00"),
                                               memoRow("10", "", "", "", "", ""),
                                               memoRow("1", "", "BATCH-08", "", "", "")};
        MemoPrint print;
        print.window = CardWindow(window);
        print.percent = percent;
        const QList<QByteArray> lines = memoLines(style, rows, print);
        const QByteArray line = lineStarting(lines, linePrefix);
        // A missing line is reported by its prefix here; otherwise it would only show up below as
        // column 0.
        QVERIFY2(!line.isEmpty(), linePrefix.constData());
        // indexOf counts from 0 and gives -1 for a text that is not found, so a missing value
        // becomes column 0, which no row expects.
        QCOMPARE(line.indexOf(text) + 1, column);
    }

    // The tax total to the paisa, six and seven digits before the point.
    void taxTotalToThePaisa_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("stax");
        QTest::addColumn<QByteArray>("total");
        for (const int style : {4, 5}) {
            const QByteArray s = QByteArray::number(style);
            // Ten pieces only shift the decimal point: 24379.085 becomes 243790.85. The second
            // total, 7493867.07, has nine digits, more than single precision can hold. The blanks
            // around the expected text rule out extra digits on either side.
            QTest::newRow(s + ", six digits") << style << "24379.085" << QByteArray(" 243790.85 ");
            QTest::newRow(s + ", seven digits")
                << style << "749386.707" << QByteArray(" 7493867.07 ");
        }
    }
    void taxTotalToThePaisa()
    {
        QFETCH(int, style);
        QFETCH(QString, stax);
        QFETCH(QByteArray, total);
        const std::vector<PrintBufferRow> rows{memoRow("10", "", "", stax, "", "")};
        const QByteArray line = lineStarting(memoLines(style, rows, MemoPrint{}), "PURCHASE TOTAL");
        QVERIFY2(line.contains(total), line.constData());
    }

    // The card number line and the date line of each window: a viewer's words before its number,
    // an entry window's new card dated today, a viewer's caption that is no date as shown.
    void headerOfEachWindow_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QByteArray>("numberLine");
        QTest::addColumn<QByteArray>("dateText");
        // The heading is 22 characters long and 35 blanks fill it up to 57, so the number or its
        // words start in column 58.
        const QByteArray details = "Stock Purchase Details" + QByteArray(35, ' ');
        // The entry window's caption carries its own words, a viewer's is the bare number.
        QTest::newRow("Stock new card")
            << int(CardWindow::Stock) << QDate() << details + "7" << QByteArray("January 05, 2026");
        QTest::newRow("StCard") << int(CardWindow::StCard) << QDate(2025, 9, 1)
                                << details + "Card # 7" << QByteArray("September 01, 2025");
        QTest::newRow("StCardEx") << int(CardWindow::StCardEx) << QDate(2025, 9, 1)
                                  << details + "Card # : 7" << QByteArray("September 01, 2025");
        QTest::newRow("ShStCard caption no date") << int(CardWindow::ShStCard) << QDate()
                                                  << details + "Card # 7" << QByteArray("no date");
    }
    void headerOfEachWindow()
    {
        QFETCH(int, window);
        QFETCH(QDate, date);
        QFETCH(QByteArray, numberLine);
        QFETCH(QByteArray, dateText);
        for (const int style : {4, 5}) {
            CardPrintSource source;
            source.window = CardWindow(window);
            // Every window gets the same bare number, so any words printed before it come from the
            // style's choice by window.
            source.cardNoText = "7";
            source.supplierText = "STAR LINE TRADERS";
            source.date = date;
            // Set for every window, so the new card of Stock also shows that an entry window
            // without a date takes the job's date and not this text.
            source.dateText = "no date";
            source.totalText = "1.00";
            // No rows are needed, since the header is written even for a card without lines.
            std::vector<PrintBufferRow> rows;
            CardTextJob job{source, rows, false, {}, {}, {}, QDate(2026, 1, 5), 0, {}};
            test::BytesSink sink;
            TextWriter w(sink);
            QVERIFY(writeCardTextStyle(style, w, job));
            QVERIFY2(sink.bytes.contains("\n" + numberLine + "\r\n"), sink.bytes.constData());
            const QByteArray supplier = "Supplier Name : STAR LINE TRADERS";
            // Padded to the same 57 characters as the heading: the supplier text takes 33 and 24
            // blanks follow, so the date stands right under the card number.
            QVERIFY(sink.bytes.contains(supplier + QByteArray(57 - supplier.size(), ' ') +
                                        dateText + "\r\n"));
        }
    }
};

VZ_TEST(CardCashMemoStylesTest)
#include "tst_card_text_styles_45.moc"
