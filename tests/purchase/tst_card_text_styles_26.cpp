// Purchase card text styles 2 and 6, drawn on the system printer's page: the captured page of
// card 41 from an entry window and a viewer, the paper height, the run's line height after
// style 6, and the detail lines' column rules.

#include "CardPrintFixture.h"
#include "printing/TextPage.h"
#include "printing/TextWriter.h"
#include "printing/ViewedCard.h"
#include "support/Golden.h"
#include "support/PaperTextPage.h"
#include "support/RecordingTextPage.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::printing;
using vz::test::CardPrintFixture;
using vz::test::PaperText;
using vz::test::PaperTextPage;
using vz::test::RecordingTextPage;

namespace {

// A card printed in a page style on the page `Page`, from an entry window or a viewer.
template <typename Page> struct CardOnPage : CardPrintFixture {
    Page page;
    std::unique_ptr<CardPrinter> pagePrinter;

    explicit CardOnPage(int style)
    {
        env.session().globals.dotMatrixLayout = style;
        pagePrinter = std::make_unique<CardPrinter>(env.session(), ticks, presenter, port, page);
        entryHooks.print = [this](const CardPrintSource& source) {
            pagePrinter->print(source);
        };
        hooks.print = [this](const ViewedCard& card) {
            pagePrinter->print(cardSourceOfViewer(card));
        };
    }
};

// Card 41 printed in a page style on a recording page, from the entry window `Stock` (loaded)
// or from the viewer `StCard`.
struct CardPageFixture : CardOnPage<RecordingTextPage> {
    using CardOnPage::CardOnPage;
    QByteArray pageText() const { return (page.dump.join('\n') + '\n').toLatin1(); }
};

// Card 42 of 45 lines at 45.00 (2025.00 in all) printed in a page style on paper, from an entry
// window with the card loaded or from a viewer. Every ninth line has a name of 33 characters,
// too long for style 6's name column: each of those takes two lines there.
struct LongCardOnPaper : CardOnPage<PaperTextPage> {
    explicit LongCardOnPaper(int style) : CardOnPage(style)
    {
        for (int k = 0; k < 45; ++k)
            line("stcard", 42, k + 1, QDate(2025, 9, 15), QStringLiteral("L%1").arg(k),
                 k % 9 == 4 ? QStringLiteral("KIDS COUGH SYRUP SUGAR FREE %1ML").arg(100 + k)
                            : QStringLiteral("LINE %1").arg(k),
                 1, 0, 45.0, 45.0);
    }

    void print(purchase::Variant variant, bool viewer)
    {
        // Every window but `Stock` asks first.
        if (viewer || variant != purchase::Variant::Detailed)
            env.prompt.expectAsk("Print Ready", PromptAnswer::Yes,
                                 "Do you want to print these 45 records?");
        if (viewer) {
            make(variant);
            openCard("42");
            this->viewer->clicked("Command3");
            return;
        }
        entryWithCard("42", variant).clicked("Command2");
    }

    const std::vector<PaperText>& texts() const { return page.paper->texts; }
    // The pieces of text whose words read `text`.
    std::vector<PaperText> find(const QString& text) const
    {
        std::vector<PaperText> found;
        for (const PaperText& piece : texts())
            if (piece.text.simplified() == text)
                found.push_back(piece);
        return found;
    }
};

PrintBufferRow pageRow(const QString& stock, const QString& bonus, const QString& name,
                       const QString& tp, const QString& disc, const QString& stax)
{
    PrintBufferRow row;
    row.stock = stock;
    if (!bonus.isEmpty()) {
        row.bonus = bonus;
        row.bonsig = "+";
    }
    row.itemName = name;
    row.tp = tp;
    row.disc = disc;
    row.stax = stax;
    row.net = "9.00";
    return row;
}

// What a style draws for the rows from the entry window, the card total caption reading `total`.
QStringList drawnPage(int style, std::vector<PrintBufferRow> rows, const QString& total,
                      int feedLines = 0)
{
    CardPrintSource source;
    source.window = CardWindow::Stock;
    source.lineCount = int(rows.size());
    source.cardNoText = "Card # : 7";
    source.totalText = total;
    source.date = QDate(2025, 9, 15);
    RecordingTextPage page;
    int lineHeight = 200;
    CardTextJob job{source, rows, false, {}, {}, {}, QDate(2025, 9, 15), feedLines, {}};
    job.page = &page;
    job.textLineHeight = &lineHeight;
    PageTextSink sink(page);
    TextWriter w(sink);
    if (!writeCardTextStyle(style, w, job))
        return {};
    return page.dump;
}

// The detail lines of a drawn page: those between the heading's second rule and the "=" rule.
QStringList detailLines(const QStringList& dump)
{
    const QString rule = "@1:" + QString(78, '-');
    const qsizetype first = dump.indexOf(rule, dump.indexOf(rule) + 1) + 1;
    const qsizetype last = dump.indexOf("@1:" + QString(78, '='));
    return dump.mid(first, last - first);
}

} // namespace

Q_DECLARE_METATYPE(vz::printing::PrintBufferRow)

class CardPageStylesTest : public QObject {
    Q_OBJECT
private slots:
    // Card 41 from `Stock` and from `StCard`, in each page style, with and without the business
    // header, with one feed line; style 2 starts from a line height of 240.
    void pageEqualsItsGoldenDump_data()
    {
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("header");
        QTest::addColumn<int>("paperHeight");
        QTest::addColumn<int>("lineHeightAfter");
        const auto row = [](bool viewer, int style, bool header, int height) {
            const QString name = QString("card_%1_style%2_%3.txt")
                                     .arg(viewer ? "StCard" : "Stock")
                                     .arg(style)
                                     .arg(header ? "header" : "plain");
            QTest::newRow(qPrintable(name))
                << viewer << style << header << height << (style == 6 ? 200 : 240);
        };
        // (2 lines + 1 feed line + 18) x 240, and so on.
        row(false, 2, false, 21 * 240);
        row(false, 2, true, 25 * 240);
        row(true, 2, false, 16 * 240);
        row(true, 2, true, 46 * 240);
        row(false, 6, false, 16 * 200);
        row(false, 6, true, 20 * 200);
        row(true, 6, false, 16 * 200);
        row(true, 6, true, 20 * 200);
    }
    void pageEqualsItsGoldenDump()
    {
        QFETCH(bool, viewer);
        QFETCH(int, style);
        QFETCH(bool, header);
        QFETCH(int, paperHeight);
        QFETCH(int, lineHeightAfter);
        CardPageFixture f(style);
        f.env.session().globals.textLineHeight = 240;
        f.env.session().globals.textFontSize = 12;
        if (header)
            f.ticks.ticked << "Cmpprt";
        f.printFrom(viewer);
        VZ_VERIFY_PROMPT(f.env);
        VZ_COMPARE_GOLDEN(f.pageText(), QString(QTest::currentDataTag()));
        QCOMPARE(f.page.paperHeight, paperHeight);
        QCOMPARE(f.env.session().globals.textLineHeight, lineHeightAfter);
        QCOMPARE(f.page.dump.count("end"), 1);
        QVERIFY(f.port.opened.isEmpty());
        // The buffer was filled as for every text style.
        QCOMPARE(f.bufferRows({"ItemCode"}), QStringList({"ItemCode=A1", "ItemCode=B2"}));
    }

    // After a style 6 print, a style 2 print sizes its page by a line height of 200; the line
    // height is not stored.
    void style6LeavesLineHeight200ForTheRun()
    {
        CardPageFixture f(6);
        f.env.session().globals.textLineHeight = 300;
        f.printFrom(false);
        f.env.session().globals.dotMatrixLayout = 2;
        f.page.dump.clear();
        f.entry->clicked("Command2");
        QCOMPARE(f.page.paperHeight, 21 * 200);
        QCOMPARE(f.page.dump.first(), QString("paper 12000 x 4200"));
        QCOMPARE(f.env.session().globals.textLineHeight, 200);
    }

    // A long card's paper is taller than 32767 twips: the height is not cut or wrapped.
    void longCardPaperPast16Bits_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("paperHeight");
        QTest::newRow("2") << 2 << (200 + 3 + 18) * 200;
        QTest::newRow("6") << 6 << (200 + 3 + 13) * 200;
    }
    void longCardPaperPast16Bits()
    {
        QFETCH(int, style);
        QFETCH(int, paperHeight);
        const std::vector<PrintBufferRow> rows(200, pageRow("1", "", "A", "1.00", "", ""));
        const QStringList dump = drawnPage(style, rows, "200", 3);
        QCOMPARE(dump.value(0), QString("paper 12000 x %1").arg(paperHeight));
        QCOMPARE(detailLines(dump).size(), 200);
        QCOMPARE(dump.mid(dump.size() - 4), QStringList({"@1: ", "@1: ", "@1: ", "end"}));
    }

    // A card of 45 lines on paper: every line printed whole, lines the style's line height
    // apart, a new page where the next line would not fit, and the amounts ending where the
    // rules end. Both styles write 63 lines: 8 above the rows, 45 rows and the 5 long names'
    // second lines, 4 below and 1 feed line. Style 2's paper is 64 lines high, style 6's 59; a
    // line of the pinned printer font stands 1.36 line heights tall, so style 6's paper holds 58
    // whole lines and the last row, the totals, the short rule and the final amount go on a
    // second page.
    void longCardPrintsWhole_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("finalLineTop"); // in lines from its page's top
        QTest::newRow("Stock, style 2")
            << int(purchase::Variant::Detailed) << false << 2 << 200 << 1 << 61;
        QTest::newRow("StockEx, style 6")
            << int(purchase::Variant::BatchExpiry) << false << 6 << 200 << 2 << 3;
        QTest::newRow("StCardEx, style 6")
            << int(purchase::Variant::BatchExpiry) << true << 6 << 200 << 2 << 3;
    }
    void longCardPrintsWhole()
    {
        QFETCH(int, variant);
        QFETCH(bool, viewer);
        QFETCH(int, style);
        QFETCH(int, lineHeight);
        QFETCH(int, pages);
        QFETCH(int, finalLineTop);
        LongCardOnPaper f(style);
        f.env.session().globals.textLineHeight = lineHeight;
        f.print(purchase::Variant(variant), viewer);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.page.jobs, 1);
        QVERIFY(!f.texts().empty());
        const double dotsPerLine = lineHeight * 1200 / 1440.0;
        const double paperHeight = f.page.paper->height();
        // Each piece stands whole on its page.
        QCOMPARE(test::pieceOffThePaper(f.texts(), paperHeight), QString());
        for (const PaperText& piece : f.texts())
            QVERIFY(piece.page < pages);
        // The final amount line is the last one with text, on the last page.
        const std::vector<PaperText> finalLine = f.find("FINAL AMOUNT : RS. 2025.00");
        QCOMPARE(finalLine.size(), size_t(1));
        QCOMPARE(finalLine.front().page + 1, pages);
        const auto inked = [](const PaperText& piece) {
            return !piece.text.trimmed().isEmpty();
        };
        const auto last = std::find_if(f.texts().rbegin(), f.texts().rend(), inked);
        QCOMPARE(last->baseline, finalLine.front().baseline);
        const double lineTop = finalLine.front().baseline - f.texts().front().baseline;
        QVERIFY2(qAbs(lineTop - finalLineTop * dotsPerLine) < 1,
                 qPrintable(QString::number(lineTop / dotsPerLine)));
        // Every row's amount and the total end with the rules, at column 78.
        const std::vector<PaperText> rules = f.find(QString(78, '-'));
        QVERIFY(!rules.empty());
        QVERIFY(qAbs(rules.front().left) < 1);
        const double end = rules.front().right();
        int netAmounts = 0;
        for (const PaperText& amount : f.find("45.00"))
            netAmounts += qAbs(amount.right() - end) < 1 ? 1 : 0;
        QCOMPARE(netAmounts, 45);
        const PaperText total = f.find("2025.00").front();
        QVERIFY2(qAbs(total.right() - end) < 1,
                 qPrintable(
                     QString("the total ends at %1, the rule at %2").arg(total.right()).arg(end)));
        QVERIFY(qAbs(f.find(QString(31, '=')).front().right() - end) < 1);
    }

    // No printer to draw on: "Print Error", nothing drawn; the buffer stays filled.
    void noPrinterShowsPrintError_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("style 2") << 2;
        QTest::newRow("style 6") << 6;
    }
    void noPrinterShowsPrintError()
    {
        QFETCH(int, style);
        CardPageFixture f(style);
        f.page.available = false;
        f.env.prompt.expectMessage("Print Error");
        f.printFrom(false);
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(f.page.dump.isEmpty());
        QCOMPARE(f.bufferRows({"ItemCode"}).size(), 2);
    }

    // The detail lines' column rules: dash leaders that fill up to their columns (none when the
    // value leaves no room), a bonus only above 0, empty texts leaving their column blank, and a
    // value too wide for its column printed whole, what follows moved to the next line.
    void detailLineColumns_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<PrintBufferRow>("row");
        QTest::addColumn<QStringList>("lines");
        const QString name37 = QString(33, 'N'); // 37 minus the length of "4.00"
        QTest::newRow("2: no bonus")
            << 2 << pageRow("12", "", "syrup", "4.00", "5.00", "1.50")
            << QStringList{"@1:12------------|@15:SYRUP" + QString(28, '-') +
                           "|@48:4.00|@56:5.00|@63:1.50|@75:9.00"};
        QTest::newRow("2: bonus") << 2 << pageRow("10", "2", "tab", "100.00", "", "")
                                  << QStringList{"@1:10-----|@8:2-----|@15:TAB" + QString(28, '-') +
                                                 "|@46:100.00|@75:9.00"};
        QTest::newRow("2: bonus below 0 prints none")
            << 2 << pageRow("3", "-1", "tab", "1.00", "", "")
            << QStringList{"@1:3-------------|@15:TAB" + QString(30, '-') + "|@48:1.00|@75:9.00"};
        QTest::newRow("2: name touches the price")
            << 2 << pageRow("1", "", name37, "4.00", "", "")
            << QStringList{"@1:1-------------|@15:" + name37 + "|@48:4.00|@75:9.00"};
        QTest::newRow("2: too wide, no dashes, price on the next line")
            << 2 << pageRow("123456789012345", "", name37 + "XY", "4.00", "", "")
            << QStringList{"@1:123456789012345", "@15:" + name37 + "XY", "@48:4.00|@75:9.00"};
        QTest::newRow("6: serial, bonus sign, bars")
            << 6 << pageRow("10", "2", "Tab", "100.00", "5.00", "1.50")
            << QStringList{"@2:1 |@8:||@12:10 |@15:||@18:+2|@22:||@25:Tab|@48:||@51:100.00|@59:||"
                           "@62:5.00|@68:||@75:9.00"};
        QTest::newRow("6: long name pushes the bar to the next line")
            << 6 << pageRow("5", "", "KIDS COUGH SYRUP SUGAR F", "40.00", "", "")
            << QStringList{"@2:1 |@8:||@13:5 |@15:||@22:||@25:KIDS COUGH SYRUP SUGAR F",
                           "@48:||@52:40.00|@59:||@68:||@75:9.00"};
    }
    void detailLineColumns()
    {
        QFETCH(int, style);
        QFETCH(PrintBufferRow, row);
        QFETCH(QStringList, lines);
        QCOMPARE(detailLines(drawnPage(style, {row}, "9")), lines);
    }

    // The totals lines: discount and tax totals unrounded (0.00 when there is none), a TAB
    // before the item count, the card total as shown, also on the final line, to the paisa;
    // with no feed lines the page ends right after it.
    void totalsAndFinalAmount_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("totals");
        QTest::newRow("2") << 2 << "@1:ADD STOCK TOTAL :\tItems : 2|@56:0.00|@62:15.75|@72:4567.50";
        QTest::newRow("6") << 6 << "@1:ADD STOCK TOTAL :\tItems : 2|@62:0.00|@72:4567.50";
    }
    void totalsAndFinalAmount()
    {
        QFETCH(int, style);
        QFETCH(QString, totals);
        const QStringList dump = drawnPage(
            style,
            {pageRow("10", "", "A", "1.00", "", "1.05"), pageRow("5", "", "B", "1.00", "", "1.05")},
            "4567.50");
        const qsizetype at = dump.indexOf(totals);
        QVERIFY2(at > 0, qPrintable(dump.join('\n')));
        QCOMPARE(
            dump.mid(at + 1),
            QStringList({"@48:" + QString(31, '='),
                         "@1:\t\t\t                       FINAL AMOUNT :   RS. 4567.50", "end"}));
    }
};

VZ_TEST(CardPageStylesTest)
#include "tst_card_text_styles_26.moc"
