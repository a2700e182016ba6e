/*
 * Runs the two stock exports against a small set of items and reads the saved workbooks back cell
 * by cell. Each export takes the session and a progress display, asks or reports through the
 * prompt, and leaves its file in the Excel folder. Expected prompts are queued before the call and
 * verified after it, and only then is the workbook opened. Some tests call the exports directly
 * with a recording display, others go through the main window's menu commands. Failures, cancelled
 * questions and repeated exports are covered by what they leave on disk.
 */
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "data/ProgressDisplay.h"
#include "shell/MainCommands.h"
#include "shell/StockExports.h"
#include "shell/frmMD.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowStatements.h"
#include "support/XlsxReadBack.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTest>

using namespace vz;
using test::insertRow;
using test::XlsxReadBack;

namespace {

// Eight columns, as in every row compared below: a row reads back as its cells joined by bars, so
// even an empty one has seven bars.
const QString kHeadings = "CODE|NAME|COST|STP|STOCK|BONUS|STAX|NetAmt";

// Keeps what the final state no longer shows: the bar ends hidden and at 0, so peak and everShown
// remember that it was filled and seen. The -1 starts tell a value never set from one set to 0.
struct RecordingProgress final : ProgressDisplay {
    int maximum = -1;
    int value = -1;
    int peak = 0;
    bool visible = false;
    bool everShown = false;
    void setMaximum(int m) override { maximum = m; }
    void setValue(int v) override
    {
        value = v;
        peak = std::max(peak, v);
    }
    void setVisible(bool v) override
    {
        visible = v;
        everShown = everShown || v;
    }
};

// Company 1 "ACME" with three items (one out of stock), company 2 without a row of its own and
// two items whose stock and bonus add up to 0 or less, company 3 "EMPTY" without items.
void addItems(Database& db)
{
    insertRow(db, "company", {{"SNO", 1}, {"Name", "ACME"}});
    insertRow(db, "company", {{"SNO", 3}, {"Name", "EMPTY"}});
    const auto item = [&db](const char* code, const char* name, int company, Value cost, Value stp,
                            Value stock, Value bonus, Value stax) {
        insertRow(db, "stock",
                  {{"ItemCode", code},
                   {"ItemName", name},
                   {"Cmp", company},
                   {"Perpr", cost},
                   {"STP", stp},
                   {"Stock", stock},
                   {"Bonus", bonus},
                   {"Stax", stax}});
    };
    // Inserted out of order by both code and name, so the sorted rows in the workbook cannot come
    // from the order of insertion.
    item("003", "ZINC", 1, 2.5, 3.0, 10, 0, 0.5);
    // The null tax must come out as an empty cell, not as 0.
    item("001", "ASPIRIN", 1, 10.0, 12.0, 5, 1, Value::null());
    item("002", "BANDAGE", 1, 4.0, 5.0, 0, 0, 0.0);
    // Stock and bonus give -2 + 1 = -1, so the stock export leaves this item out, though its bonus
    // alone is positive. DROPS below has 0 + 2 = 2 and is listed.
    item("004", "CREAM", 2, 1.0, 2.0, -2, 1, 0.0);
    item("005", "DROPS", 2, 3.0, 4.0, 0, 2, 0.0);
}

QString excelFile(test::TestEnv& env, const QString& name)
{
    return QDir(env.paths().path(AppPaths::Path::ExcelFolder)).filePath(name);
}

// A workbook stores a date as the number of days since 30 December 1899, so 1 January 2000 is
// 36526.
QString serial(const QDate& day)
{
    return QString::number(QDate(1899, 12, 30).daysTo(day));
}

// Looks at the last prompt shown, so at least one must have been. A failed comparison returns from
// this helper only, and the calling test runs on.
void verifyClosingMessage(const test::TestEnv& env, const QString& text)
{
    const auto& shown = env.prompt.transcript().last();
    QCOMPARE(shown.icon, PromptIcon::None);
    QCOMPARE(shown.title, QString());
    QCOMPARE(shown.text, text);
}

} // namespace

class StockExportsTest : public QObject {
    Q_OBJECT
private slots:
    void stockExportListsItemsInStockWithTheirTotal()
    {
        test::TestEnv env;
        addItems(env.db());
        RecordingProgress progress;
        env.prompt.expectMessage("", "Copied 3 values.");
        const test::WindowStatements window(env.session());
        exportStockToExcel(env.session(), progress);
        VZ_VERIFY_PROMPT(env);
        verifyClosingMessage(env, "Copied 3 values.");
        // The items are read and the sheet written beside the window.
        QCOMPARE(window.run(), quint64(0));
        QCOMPARE(env.prompt.waits().size(), 1);
        QCOMPARE(env.prompt.waits().first().title, QString("Stock Report"));

        const XlsxReadBack book(excelFile(env, "Stock.xlsx"));
        QVERIFY2(book.ok(), qPrintable(book.error()));
        QCOMPARE(book.row(1), QString("||STOCK REPORT|||||"));
        // The date is a plain number in the cell; the number format checked next is what makes it
        // show as a day.
        QCOMPARE(book.row(5), "Date:|" + serial(env.clock.today()) + "||||||");
        QCOMPARE(book.numberFormat(5, 2), QString("dd-mm-yyyy"));
        QCOMPARE(book.row(6), kHeadings);
        // The net amount is cost times stock without the bonus: 10 * 5 = 50 here, 3 * 0 = 0 for
        // DROPS and 2.5 * 10 = 25 for ZINC.
        QCOMPARE(book.row(7), QString("001|ASPIRIN|10|12|5|1||50"));
        QCOMPARE(book.row(8), QString("005|DROPS|3|4|0|2|0|0"));
        QCOMPARE(book.row(9), QString("003|ZINC|2.5|3|10|0|0.5|25"));
        // Codes are kept as text, since a number would lose the leading zeros of "001".
        QVERIFY(!book.isNumber(7, 1));
        // Checked on the ZINC row because it has a value in each of these columns, while ASPIRIN's
        // tax cell is empty.
        for (int column = 3; column <= 8; ++column)
            QVERIFY(book.isNumber(9, column));
        QCOMPARE(book.row(10), QString(7, QLatin1Char('|')));
        // The range starts at the heading and ends at the blank row. SUM skips text and empty
        // cells, so only rows 7 to 9 count.
        QCOMPARE(book.row(11), QString("TOTAL:|||||||=SUM(h6:h10)"));
        // The result is stored beside the formula: 50 + 0 + 25 = 75.
        QCOMPARE(book.cell(11, 8)->value, QString("75"));
        QCOMPARE(book.lastRow(), 11);

        // One step for each cell written: 3 items times 8 columns.
        QCOMPARE(progress.maximum, 24);
        QCOMPARE(progress.peak, 24);
        QVERIFY(progress.everShown);
        QVERIFY(!progress.visible);
        QCOMPARE(progress.value, 0);
    }

    void companyExportKeepsItemsOutOfStock_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("companyLine");
        QTest::addColumn<QStringList>("names");
        // The blanks around the code must not keep it from being read as a number.
        QTest::newRow("company with items")
            << " 1 "
            << "Company Name : ACME" << QStringList{"ASPIRIN", "BANDAGE", "ZINC"};
        // Items are found by their company number alone, so they are exported even when no name
        // can be shown.
        QTest::newRow("no company row") << "2"
                                        << "Company Name : " << QStringList{"CREAM", "DROPS"};
        QTest::newRow("no items") << "3"
                                  << "Company Name : EMPTY" << QStringList{};
    }
    void companyExportKeepsItemsOutOfStock()
    {
        QFETCH(QString, code);
        QFETCH(QString, companyLine);
        QFETCH(QStringList, names);
        test::TestEnv env;
        addItems(env.db());
        RecordingProgress progress;
        const int n = int(names.size());
        const QString copied = QString("Copied %1 values.").arg(n);
        env.prompt.expectInput("Company Report", code);
        env.prompt.expectMessage("", copied);
        exportCompanyStockToExcel(env.session(), progress);
        VZ_VERIFY_PROMPT(env);
        verifyClosingMessage(env, copied);

        const XlsxReadBack book(excelFile(env, "CStock.xlsx"));
        QVERIFY2(book.ok(), qPrintable(book.error()));
        QCOMPARE(book.row(1), QString("||COMAPNY WISE STOCK|||||"));
        // The company line fills the first cell, and the date's label and value stand in columns 6
        // and 7, not 1 and 2 as in the stock export.
        QCOMPARE(book.row(5), companyLine + "|||||Date:|" + serial(env.clock.today()) + "|");
        QCOMPARE(book.numberFormat(5, 7), QString("dd-mm-yyyy"));
        QCOMPARE(book.row(6), kHeadings);
        for (int i = 0; i < n; ++i)
            QCOMPARE(book.cell(7 + i, 2)->value, names[i]);
        // Items fill rows 7 to n + 6, a blank row follows and the total stands in row n + 8. Three
        // items give row 11 with h6:h10, none give row 8 with h6:h7.
        QCOMPARE(book.row(n + 8), QString("TOTAL:|||||||=SUM(h6:h%1)").arg(n + 7));
        QCOMPARE(book.lastRow(), n + 8);
        QCOMPARE(progress.maximum, 8 * n);
        QVERIFY(!progress.visible);
    }

    void badCompanyCodeWritesNothing_data()
    {
        // An unset answer is a cancelled question, which differs from an empty text that was
        // confirmed.
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::newRow("cancel") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>("");
        QTest::newRow("not a number") << std::optional<QString>("one");
        QTest::newRow("beyond 16 bits") << std::optional<QString>("40000");
    }
    // Through the Report menu: a code that is not a number is said to be one, a cancelled
    // question says nothing; no workbook either way.
    void badCompanyCodeWritesNothing()
    {
        QFETCH(std::optional<QString>, answer);
        test::TestEnv env;
        env.session();
        frmMD md(env.session());
        md.load();
        md.Tru();
        addItems(env.db());
        env.prompt.expectInput("Company Report", answer);
        if (answer)
            env.prompt.expectMessage("Company Report",
                                     "The company code must be a number, a whole one up to 32767.");
        md.commands().run("mnuCstock");
        VZ_VERIFY_PROMPT(env);
        if (answer)
            QCOMPARE(env.prompt.transcript().last().icon, PromptIcon::Warning);
        QVERIFY(!QFile::exists(excelFile(env, "CStock.xlsx")));
        QVERIFY(!md.PGB()->isVisible());
    }

    void failedExportKeepsTheEarlierWorkbook()
    {
        test::TestEnv env;
        addItems(env.db());
        RecordingProgress progress;
        env.prompt.expectMessage("", "Copied 3 values.");
        exportStockToExcel(env.session(), progress);
        // Opened by path again after the second export, so it reads whatever file then stands
        // there. It is closed in between so that an open handle cannot hinder the export.
        QFile file(excelFile(env, "Stock.xlsx"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        // Renamed rather than dropped: the views that read it would keep PostgreSQL from dropping
        // it.
        env.db().exec("alter table stock rename to stock_gone");
        // A failing query ends in this same message.
        env.prompt.expectMessage("MS Office", "You do not have Excell installed on your computer");
        exportStockToExcel(env.session(), progress);
        VZ_VERIFY_PROMPT(env);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte for byte: the export must not touch the old file before its rows have been
        // read.
        QCOMPARE(file.readAll(), before);
        QVERIFY(!progress.visible);
        QCOMPARE(progress.value, 0);
    }

    void shorterExportLeavesNoEarlierRows()
    {
        test::TestEnv env;
        addItems(env.db());
        RecordingProgress progress;
        env.prompt.expectInput("Company Report", "1");
        env.prompt.expectMessage("", "Copied 3 values.");
        // Leaves a total in row 11. The second export, without items, must end at row 8, so rows 9
        // to 11 have to vanish from the same file.
        exportCompanyStockToExcel(env.session(), progress);
        env.prompt.expectInput("Company Report", "3");
        env.prompt.expectMessage("", "Copied 0 values.");
        exportCompanyStockToExcel(env.session(), progress);
        VZ_VERIFY_PROMPT(env);

        const XlsxReadBack book(excelFile(env, "CStock.xlsx"));
        QVERIFY2(book.ok(), qPrintable(book.error()));
        QCOMPARE(book.row(7), QString(7, QLatin1Char('|')));
        QCOMPARE(book.row(8), QString("TOTAL:|||||||=SUM(h6:h7)"));
        QCOMPARE(book.lastRow(), 8);
    }

    // The Report menu's items run the exports with the main window's progress bar.
    void menuItemsRunTheExports()
    {
        test::TestEnv env;
        env.session();
        frmMD md(env.session());
        md.load();
        md.Tru();
        // Added after the window is loaded, so the exports must read the items when the command
        // runs.
        addItems(env.db());
        env.prompt.expectMessage("", "Copied 3 values.");
        md.commands().run("mnuStockEx");
        env.prompt.expectInput("Company Report", "3");
        env.prompt.expectMessage("", "Copied 0 values.");
        md.commands().run("mnuCstock");
        VZ_VERIFY_PROMPT(env);
        QVERIFY(QFile::exists(excelFile(env, "Stock.xlsx")));
        QVERIFY(QFile::exists(excelFile(env, "CStock.xlsx")));
        QVERIFY(!md.PGB()->isVisible());
    }
};

// The test class is defined in a .cpp file with Q_OBJECT, so its generated .moc has to be included
// at the end for it to link.
VZ_TEST(StockExportsTest)
#include "tst_stock_exports.moc"
