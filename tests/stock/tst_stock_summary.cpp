#include "StockSummaryFixture.h"
#include "printing/TextWriter.h"
#include "stock/StockSummary.h"
#include "stock/StockSummaryReports.h"
#include "support/BytesSink.h"
#include "support/CapturePort.h"
#include "support/FakeTicks.h"
#include "support/Golden.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::test;
using stock::SummaryLine;

namespace {

// The dialog's logic with a recording presenter, ticks and a captured port.
struct SummaryDialog {
    explicit SummaryDialog(TestEnv& env) : port(std::make_shared<CapturePort>())
    {
        stock::StockSummaryHooks hooks;
        hooks.reports = &presenter;
        hooks.ticks = &ticks;
        hooks.port = port;
        hooks.close = [this] {
            ++closed;
            shownAtClose = int(presenter.shown.size());
        };
        logic = std::make_unique<stock::StockSummaryReports>(env.session(), std::move(hooks));
        logic->open();
    }
    RecordingPresenter presenter;
    FakeTicks ticks;
    std::shared_ptr<CapturePort> port;
    int closed = 0;
    int shownAtClose = -1;
    std::unique_ptr<stock::StockSummaryReports> logic;
};

const QString kOther = QStringLiteral("[ OTHER ]");

} // namespace

class StockSummaryTest : public QObject {
    Q_OBJECT
private slots:
    // The items run down the first column, then the second, then the third; the first takes
    // the one or two items over, and under three items all stand in the first.
    void itemsRunDownThreeColumns_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("10: 4, 3 and 3")
            << 10
            << QStringList{"ITEM01 1|ITEM05 5|ITEM08 8", "ITEM02 2|ITEM06 6|ITEM09 9",
                           "ITEM03 3|ITEM07 7|ITEM10 10", "ITEM04 4||"};
        QTest::newRow("9: three of three")
            << 9
            << QStringList{"ITEM01 1|ITEM04 4|ITEM07 7", "ITEM02 2|ITEM05 5|ITEM08 8",
                           "ITEM03 3|ITEM06 6|ITEM09 9"};
        QTest::newRow("8: 4, 2 and 2")
            << 8
            << QStringList{"ITEM01 1|ITEM05 5|ITEM07 7", "ITEM02 2|ITEM06 6|ITEM08 8", "ITEM03 3||",
                           "ITEM04 4||"};
        QTest::newRow("2: one column") << 2 << QStringList{"ITEM01 1||", "ITEM02 2||"};
        QTest::newRow("none") << 0 << QStringList();
    }
    void itemsRunDownThreeColumns()
    {
        QFETCH(int, items);
        QFETCH(QStringList, lines);
        TestEnv env;
        Database& db = env.db();
        const QString key = env.session().globals.workstationKey;
        // Names in mixed case and out of order still read in name order, in upper case.
        for (int i = items; i >= 1; --i)
            addItem(db, QStringLiteral("C%1").arg(i),
                    (i % 2 ? QStringLiteral("item%1") : QStringLiteral("Item%1"))
                        .arg(i, 2, 10, QLatin1Char('0')),
                    1, i);
        // An earlier build of this workstation goes, another workstation's rows stay.
        insertRow(db, "Summary", {{"CompN", key}, {"Part1", "STALE"}, {"N1", 1}});
        insertRow(db, "Summary", {{"CompN", kOther}, {"Part1", "THEIRS"}, {"N1", 2}});

        const stock::SummaryShape shape = stock::BuildSummary(db, key, {});
        QCOMPARE(shape.lines(), int(lines.size()));
        QCOMPARE(shownLines(stock::readSummaryLines(db, key)), lines);
        QCOMPARE(summaryRows(db, kOther), 1);
    }

    // Lines that tie on their first cells come back in the order they were built in.
    void tiedNamesKeepTheirOrder()
    {
        TestEnv env;
        Database& db = env.db();
        const QString key = env.session().globals.workstationKey;
        for (int i = 1; i <= 7; ++i)
            addItem(db, QStringLiteral("C%1").arg(i), i <= 5 ? "Same" : "Zed", 1, i <= 5 ? 3 : i);
        stock::BuildSummary(db, key, {});
        QCOMPARE(shownLines(stock::readSummaryLines(db, key)),
                 QStringList({"SAME 3|SAME 3|ZED 6", "SAME 3|SAME 3|ZED 7", "SAME 3||"}));
    }

    // "Present Stock" leaves out the items whose stock and bonus come to 0 and keeps negative
    // ones; "All Stock" lists them all.
    void presentStockLeavesOutEmptyItems_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("all stock") << "Option1" << QStringList{"A 5|D 0|E 4", "B 0||", "C -3||"};
        QTest::newRow("present stock") << "Option2" << QStringList{"A 5|C -3|E 4"};
    }
    void presentStockLeavesOutEmptyItems()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, lines);
        TestEnv env;
        Database& db = env.db();
        addItem(db, "1", "a", 1, 5, 0);
        addItem(db, "2", "b", 1, 0, 0);
        addItem(db, "3", "c", 1, -3, 0);
        addItem(db, "4", "d", 1, 2, -2);
        addItem(db, "5", "e", 1, 0, 4);
        SummaryDialog dialog(env);
        dialog.logic->clicked(option);
        const QString key = env.session().globals.workstationKey;
        stock::BuildSummary(db, key, dialog.logic->choice());
        QCOMPARE(shownLines(stock::readSummaryLines(db, key)), lines);
        VZ_VERIFY_PROMPT(env);
    }

    // The name typed finds the companies whose names begin with it, whatever its wildcards; the
    // first found is chosen and limits the summary to its items, by the code at the start of
    // its entry. A blank choice is every company.
    void companyChosenByNameLimitsTheItems()
    {
        TestEnv env;
        Database& db = env.db();
        db.exec("DELETE FROM company");
        addCompany(db, 7, "Axe Traders");
        addCompany(db, 12, "A%B Pharma");
        addCompany(db, 30, "Beta");
        addItem(db, "1", "Axe one", 7, 1);
        addItem(db, "2", "Pharma one", 12, 2);
        addItem(db, "3", "Pharma two", 12, 3);
        addItem(db, "4", "Beta one", 30, 4);
        SummaryDialog dialog(env);
        stock::StockSummaryReports& logic = *dialog.logic;
        QCOMPARE(*logic.screen().control("Combo1").entries,
                 QStringList({" ", "12      A%B Pharma", "7      Axe Traders", "30      Beta"}));
        QCOMPARE(logic.screen().text("Combo1"), QStringLiteral(" "));
        QVERIFY(!logic.choice().company);

        logic.textTyped("Text1", " a% ");
        QCOMPARE(*logic.screen().control("Combo1").entries, QStringList{"12      A%B Pharma"});
        QCOMPARE(logic.screen().text("Combo1"), QStringLiteral("12      A%B Pharma"));
        const QString key = env.session().globals.workstationKey;
        stock::BuildSummary(db, key, logic.choice());
        QCOMPARE(shownLines(stock::readSummaryLines(db, key)),
                 QStringList({"PHARMA ONE 2||", "PHARMA TWO 3||"}));

        logic.textTyped("Text1", "zz"); // none found: the box is empty, every company
        QCOMPARE(*logic.screen().control("Combo1").entries, QStringList());
        QVERIFY(!logic.choice().company);
        VZ_VERIFY_PROMPT(env);
    }

    // A company whose code has five digits, beside one whose code is its first four: the
    // summary holds the items of the company chosen.
    void companyOfFiveDigitsLimitsToItsOwnItems()
    {
        TestEnv env;
        Database& db = env.db();
        db.exec("DELETE FROM company");
        addCompany(db, 1234, "Four Labs");
        addCompany(db, 12345, "Five Labs");
        addItem(db, "4", "Four one", 1234, 1);
        addItem(db, "5", "Five one", 12345, 2);
        SummaryDialog dialog(env);
        stock::StockSummaryReports& logic = *dialog.logic;
        logic.textTyped("Text1", "Five");
        QCOMPARE(logic.screen().text("Combo1"), QStringLiteral("12345      Five Labs"));
        QCOMPARE(logic.choice().company, std::optional<qint32>(12345));
        const QString key = env.session().globals.workstationKey;
        stock::BuildSummary(db, key, logic.choice());
        QCOMPARE(shownLines(stock::readSummaryLines(db, key)), QStringList({"FIVE ONE 2||"}));
        VZ_VERIFY_PROMPT(env);
    }

    // "Report" builds, closes the dialog, shows `StkSmry` with the company chosen and then
    // empties this workstation's summary.
    void reportShowsTheSummaryAndEmptiesIt()
    {
        TestEnv env;
        Database& db = env.db();
        db.exec("DELETE FROM company");
        addCompany(db, 4, "Delta");
        addNumberedItems(db, 4, 4);
        addItem(db, "X", "Other company", 5, 9);
        insertRow(db, "Summary", {{"CompN", kOther}, {"Part1", "THEIRS"}, {"N1", 2}});
        SummaryDialog dialog(env);
        dialog.logic->textTyped("Text1", "Del");
        dialog.logic->clicked("Command1");

        QCOMPARE(dialog.closed, 1);
        QCOMPARE(dialog.shownAtClose, 0);
        QCOMPARE(int(dialog.presenter.shown.size()), 1);
        const RenderedReport& report = dialog.presenter.last();
        QCOMPARE(report.name, QStringLiteral("StkSmry"));
        QCOMPARE(report.bandLines("Section1"),
                 QStringList({"ITEM01 | 1 | ITEM03 | 3 | ITEM04 | 4", "ITEM02 | 2"}));
        QCOMPARE(report.texts("lblCmp"), QStringList{"Company : 4      Delta"});
        const QString key = env.session().globals.workstationKey;
        QCOMPARE(summaryRows(db, key), 0);
        QCOMPARE(summaryRows(db, kOther), 1);
        QVERIFY(dialog.port->opened.isEmpty());
        VZ_VERIFY_PROMPT(env);
    }

    // With "1. Dot Matrix LPT1 only" ticked the summary goes to the text port that the settings
    // name; a port that cannot be opened is told, and nothing is built or closed.
    void textPrintoutGoesToTheSettingsPort_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("refused");
        QTest::newRow("LPT1") << 1 << "LPT1" << false;
        QTest::newRow("LPT3") << 2 << "LPT3" << false;
        QTest::newRow("refused") << 1 << "LPT1" << true;
    }
    void textPrintoutGoesToTheSettingsPort()
    {
        QFETCH(int, setting);
        QFETCH(QString, port);
        QFETCH(bool, refused);
        TestEnv env;
        Database& db = env.db();
        env.session().globals.dotMatrixPort = setting;
        addNumberedItems(db, 3);
        const QString key = env.session().globals.workstationKey;
        insertRow(db, "Summary", {{"CompN", key}, {"Part1", "EARLIER"}, {"N1", 1}});
        SummaryDialog dialog(env);
        dialog.ticks.ticked << "Drpt";
        if (refused) {
            dialog.port->refused << port;
            env.prompt.expectMessage("Print Error", "The printer port LPT1 cannot be opened.");
        }
        dialog.logic->clicked("Command1");

        QVERIFY(dialog.presenter.shown.empty());
        QCOMPARE(dialog.closed, refused ? 0 : 1);
        const QByteArray bytes = dialog.port->bytes(port);
        const QByteArray line =
            "|ITEM01" + QByteArray(15, ' ') + "1" + QByteArray(3, ' ') + "|ITEM02";
        QCOMPARE(bytes.contains(line), !refused);
        // The printout leaves the summary as it built it.
        QCOMPARE(stock::readSummaryLines(db, key).front().names[0],
                 refused ? QStringLiteral("EARLIER") : QStringLiteral("ITEM01"));
        VZ_VERIFY_PROMPT(env);
    }

    // A build that fails is told as a report failure; the dialog stays, nothing is shown or
    // printed, and the earlier summary stays as it was.
    void failedBuildKeepsTheDialogAndTheEarlierSummary_data()
    {
        QTest::addColumn<bool>("textPrintout");
        QTest::newRow("report") << false;
        QTest::newRow("text printout") << true;
    }
    void failedBuildKeepsTheDialogAndTheEarlierSummary()
    {
        QFETCH(bool, textPrintout);
        TestEnv env;
        Database& db = env.db();
        const QString key = env.session().globals.workstationKey;
        insertRow(db, "Summary", {{"CompN", key}, {"Part1", "EARLIER"}, {"N1", 1}});
        SummaryDialog dialog(env);
        if (textPrintout)
            dialog.ticks.ticked << "Drpt";
        db.exec("ALTER TABLE stock RENAME TO stock_gone");
        env.prompt.expectMessage("Print Error");
        dialog.logic->clicked("Command1");
        QCOMPARE(dialog.closed, 0);
        QVERIFY(dialog.presenter.shown.empty());
        QVERIFY(dialog.port->bytes("LPT1").isEmpty());
        QCOMPARE(stock::readSummaryLines(db, key).front().names[0], QStringLiteral("EARLIER"));
        VZ_VERIFY_PROMPT(env);
    }

    // Two pages: reverse feeds, title, emphasis, the heading, 52 lines, then "Continued.....",
    // the page number and the heading again; names cut at 18 characters, quantities ending at
    // their column, a long one cutting the name short.
    void twoPagePrintoutMatchesItsGolden()
    {
        std::vector<SummaryLine> lines;
        for (int i = 1; i <= 54; ++i) {
            SummaryLine line;
            line.names = {QStringLiteral("ITEM %1 WITH A LONG NAME").arg(i),
                          QStringLiteral("B%1").arg(i), QStringLiteral("C%1").arg(i)};
            line.quantities = {QString::number(i), QString::number(-i * 7),
                               QString::number(i * 1000)};
            lines.push_back(line);
        }
        lines.back().names[1].clear();
        lines.back().quantities[1].clear();
        lines.back().names[2].clear();
        lines.back().quantities[2].clear();
        lines[2].quantities[0] = QStringLiteral("1234567");
        BytesSink sink;
        TextWriter writer(sink);
        stock::writeSummaryPrintout(writer, lines, {2, true});
        VZ_COMPARE_GOLDEN(sink.bytes, "stock_summary_two_pages.prn");
    }

    // A name of 18 characters gives way to a quantity of four digits or more: one blank
    // always stands between a name and its figure, and the figure is printed whole.
    void nameNeverRunsIntoItsQuantity_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QByteArray>("printed");
        QTest::newRow("three digits") << 288 << QByteArray("|ZANTAC 440MG TAB 4 288   |");
        QTest::newRow("four digits") << 2288 << QByteArray("|ZANTAC 440MG TAB  2288   |");
        QTest::newRow("negative") << -2288 << QByteArray("|ZANTAC 440MG TAB -2288   |");
    }
    void nameNeverRunsIntoItsQuantity()
    {
        QFETCH(int, quantity);
        QFETCH(QByteArray, printed);
        TestEnv env;
        env.session().globals.dotMatrixPort = 1;
        addItem(env.db(), QStringLiteral("Z1"), QStringLiteral("ZANTAC 440MG TAB 40MG"), 1,
                quantity);
        SummaryDialog dialog(env);
        dialog.ticks.ticked << "Drpt";
        dialog.logic->clicked("Command1");
        const QByteArray bytes = dialog.port->bytes("LPT1");
        QVERIFY2(bytes.contains(printed), bytes.constData());
        VZ_VERIFY_PROMPT(env);
    }

    // The lines a page holds: 52, or the reverse feeds + 49 above three; a page turns only
    // before a line that follows, and the empty lines after the last fill its page.
    void pagesHoldTheirLines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("reverseFeeds");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("emptyAtEnd");
        QTest::newRow("a page less one") << 51 << 0 << 1 << 1;
        QTest::newRow("a full page") << 52 << 3 << 1 << 0;
        QTest::newRow("one line over") << 53 << 0 << 2 << 64;
        QTest::newRow("ten reverse feeds") << 59 << 10 << 1 << 0;
        QTest::newRow("ten reverse feeds, one over") << 60 << 10 << 2 << 64;
        QTest::newRow("three pages") << 52 + 65 + 1 << 0 << 3 << 64;
    }
    void pagesHoldTheirLines()
    {
        QFETCH(int, lines);
        QFETCH(int, reverseFeeds);
        QFETCH(int, pages);
        QFETCH(int, emptyAtEnd);
        std::vector<SummaryLine> summary(size_t(lines),
                                         SummaryLine{{"A", "B", "C"}, {"1", "2", "3"}});
        BytesSink sink;
        TextWriter writer(sink);
        stock::writeSummaryPrintout(writer, summary, {reverseFeeds, false});
        const QByteArray& bytes = sink.bytes;
        QCOMPARE(int(bytes.count("Continued.....")), pages - 1);
        QCOMPARE(bytes.contains(QByteArray("Page No: ") + QByteArray::number(pages)), pages > 1);
        QCOMPARE(int(bytes.count("\x1bj\x1e")), reverseFeeds);
        const QByteArray end =
            QByteArray(80, '-') + "\r\n" + QByteArray("\r\n").repeated(emptyAtEnd);
        QVERIFY(bytes.endsWith(end));
        QVERIFY(bytes.endsWith("|\r\n" + end));
    }
};

VZ_TEST(StockSummaryTest)
#include "tst_stock_summary.moc"
