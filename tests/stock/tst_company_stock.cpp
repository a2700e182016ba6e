/*
 * Checks the company-wise stock report from the lines written to General1 up to what the report
 * window shows. Two tests call writeCompanyStockLines directly and compare the stored rows; the
 * others open the window through a fixture, press Command4 and read the report caught by a
 * recording presenter. General1 is shared between workstations, with CompN telling whose line a
 * row is, so the tests also plant rows under a second key. Each test builds its own TestEnv and
 * adds companies and items before the lines are made.
 */
#include "StockRows.h"

#include "stock/frmCompStock.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"
#include "support/WindowCheck.h"
#include "support/WindowStatements.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

const QString kCompStockOtherKey = QStringLiteral("[ OTHER ]");
// Read order, not table order: line number, company code and name, then code, name and stock for
// each of three item slots. The first slot is B2, C2, B1, the second D2, E2, C1 and the third F2,
// G2, D1.
const QString kCompStockColumns = QStringLiteral("SNO, A1, A2, B2, C2, B1, D2, E2, C1, F2, G2, D1");

// Companies 5 "Acme" and 6 "Bolt"; each item "code|name|company|stock|bonus".
void addCompStockItems(Database& db, const QStringList& items)
{
    addCompany(db, 5, "Acme");
    addCompany(db, 6, "Bolt");
    for (const QString& item : items) {
        const QStringList f = item.split('|');
        // Fields are taken by position without a length check, so an item text needs all five
        // parts, the bonus too when it is 0.
        addItem(db, f[0], f[1], f[2].toInt(), f[3].toDouble(), f[4].toDouble());
    }
}

QStringList compStockLines(Database& db, const QString& key)
{
    // Sorting by SNO gives the rows a fixed order, so the tests can compare whole lists.
    return queryRows(
        db, QString("SELECT %1 FROM General1 WHERE CompN = ? ORDER BY SNO").arg(kCompStockColumns),
        {Value(key)});
}

template <typename W> W* compStockControl(QWidget& window, const QString& name)
{
    W* w = window.findChild<W*>(name);
    // A missing or differently typed control ends the run here, which is why callers use the
    // pointer unchecked.
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// Opens the report window on a test environment that must outlive it. The window is declared after
// the presenter and so is destroyed first, while the presenter its hooks point to still exists.
struct CompanyStockFixture {
    explicit CompanyStockFixture(TestEnv& env) : env(env)
    {
        forms::WindowHooks hooks;
        hooks.reports = &reports;
        window = std::make_unique<stock::frmCompStock>(env.session(), std::move(hooks));
        window->open();
    }
    stock::CompanyStockReport& logic() { return window->report(); }
    QString key() { return env.session().globals.workstationKey; }
    TestEnv& env;
    RecordingPresenter reports;
    std::unique_ptr<stock::frmCompStock> window;
};

} // namespace

class CompanyStockReportTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with the test of the same name by the _data suffix and runs that test
    // once per row.
    void linesHoldUpToThreeItemsOfOneCompany_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("company"); // 0: all companies
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("four items of one company make two lines")
            << QStringList{"A4|Delta|5|4|0", "A1|Alpha|5|1|0", "A3|Charlie|5|3|0", "A2|Bravo|5|2|0"}
            << 0
            << QStringList{"1|5|Acme|A1|Alpha|1|A2|Bravo|2|A3|Charlie|3",
                           "2|5|Acme|A4|Delta|4|NULL|NULL|NULL|NULL|NULL|NULL"};
        // Acme's two items leave a slot free, yet B1 starts a new line. SNO runs on across
        // companies instead of starting again at 1.
        QTest::newRow("two companies never share a line")
            << QStringList{"B1|Bolt one|6|7|0", "A1|Acme one|5|1|0", "A2|Acme two|5|2|0",
                           "B2|Bolt two|6|8|0"}
            << 0
            << QStringList{"1|5|Acme|A1|Acme one|1|A2|Acme two|2|NULL|NULL|NULL",
                           "2|6|Bolt|B1|Bolt one|7|B2|Bolt two|8|NULL|NULL|NULL"};
        // Company 9 is never added, so X1 gets no line. A1 has stock 12 and bonus 3, and the line
        // holds 12, not 15.
        QTest::newRow("item of no company left out, stock without bonus")
            << QStringList{"X1|Lost|9|5|0", "A1|Alpha|5|12|3"} << 0
            << QStringList{"1|5|Acme|A1|Alpha|12|NULL|NULL|NULL|NULL|NULL|NULL"};
        QTest::newRow("selected company only")
            << QStringList{"A1|Alpha|5|1|0", "B1|Beta|6|2|0"} << 6
            << QStringList{"1|6|Bolt|B1|Beta|2|NULL|NULL|NULL|NULL|NULL|NULL"};
    }

    void linesHoldUpToThreeItemsOfOneCompany()
    {
        QFETCH(QStringList, items);
        QFETCH(int, company);
        QFETCH(QStringList, lines);
        TestEnv env;
        Database& db = env.db();
        addCompStockItems(db, items);
        const QString key = "[ HERE ]";
        std::optional<qint32> only;
        if (company != 0)
            only = company;
        // The return value is the number of lines written, not of items: four Acme items give 2.
        QCOMPARE(stock::writeCompanyStockLines(db, key, only), int(lines.size()));
        QCOMPARE(compStockLines(db, key), lines);
    }

    void otherWorkstationsLinesStayAndOwnAreReplaced()
    {
        TestEnv env;
        Database& db = env.db();
        addCompStockItems(db, {"A1|Alpha|5|1|0"});
        const QString key = "[ HERE ]";
        for (const QString& owner : {key, kCompStockOtherKey}) {
            for (int sno : {1, 2})
                insertRow(db, "General1",
                          {{"SNO", sno}, {"CompN", owner}, {"A1", "77"}, {"A2", "Old"}});
        }
        const QStringList others = compStockLines(db, kCompStockOtherKey);

        stock::writeCompanyStockLines(db, key, std::nullopt);

        QCOMPARE(compStockLines(db, kCompStockOtherKey), others);
        QCOMPARE(compStockLines(db, key),
                 QStringList{"1|5|Acme|A1|Alpha|1|NULL|NULL|NULL|NULL|NULL|NULL"});
    }

    // The report shows only this workstation's lines, each company under its own heading; "All
    // Companies" ignores the company chosen in the list.
    void reportShowsEachCompanyOverItsLines()
    {
        TestEnv env;
        Database& db = env.db();
        addCompStockItems(db, {"A1|Alpha|5|1|0", "B1|Beta|6|2|0"});
        // A line of another workstation: if the report read it, "Far" would turn up among the
        // company names below.
        insertRow(db, "General1",
                  {{"SNO", 1}, {"CompN", kCompStockOtherKey}, {"A1", "77"}, {"A2", "Far"}});
        CompanyStockFixture f(env);
        // Bolt is chosen before switching to all companies, so a choice still in force would drop
        // Acme from the report.
        f.logic().screen().textTyped("Combo1", "Bolt      6");
        f.logic().clicked("Option1");
        QVERIFY(!f.logic().screen().control("Combo1").visible);
        // Created right before the click, so opening the window and choosing the option stay out
        // of the count.
        const WindowStatements window(env.session());
        f.logic().clicked("Command4");
        // Every item's lines are written and read beside the window.
        QCOMPARE(window.run(), quint64(0));
        QCOMPARE(env.prompt.waits().size(), 1);
        QCOMPARE(env.prompt.waits().first().title, QString("Company Wise Stock"));

        QCOMPARE(f.reports.shown.size(), size_t(1));
        const RenderedReport& report = f.reports.last();
        QCOMPARE(report.name, QString("rptCompStock3C"));
        QCOMPARE(report.texts("txtCompany"), (QStringList{"Acme", "Bolt"}));
        QCOMPARE(report.texts("txtCode"), (QStringList{"5", "6"}));
        QCOMPARE(report.texts("Text1"), (QStringList{"A1", "B1"}));
        QCOMPARE(report.texts("Text3"), (QStringList{"1", "2"}));
        QCOMPARE(report.texts("Lbcomp"), QStringList{env.session().globals.businessName});
        VZ_VERIFY_PROMPT(env);
    }

    // Company codes are kept as text in the lines: the report still prints the companies in the
    // order of their numbers.
    void companiesPrintInTheOrderOfTheirNumbers()
    {
        TestEnv env;
        Database& db = env.db();
        // Codes of one to three digits tell the two orders apart: sorted as text they would run 1,
        // 10, 150, 20, 3, 7, 77, 8.
        const QList<int> codes = {150, 20, 3, 77, 1, 8, 10, 7};
        for (const int code : codes) {
            addCompany(db, code, QString("Company %1").arg(code));
            addItem(db, QString("I%1").arg(code), "Item", code, 1, 0);
        }
        CompanyStockFixture f(env);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QTest::mouseClick(compStockControl<QRadioButton>(*f.window, "Option1"), Qt::LeftButton);
        keys::settle();
        compStockControl<QWidget>(*f.window, "Command4")->setFocus();
        keys::press(Qt::Key_Space);
        QCOMPARE(f.reports.shown.size(), size_t(1));
        QCOMPARE(f.reports.last().texts("txtCode"),
                 (QStringList{"1", "3", "7", "8", "10", "20", "77", "150"}));
        // The items must move with their companies, not just the headings.
        QCOMPARE(f.reports.last().texts("Text1"),
                 (QStringList{"I1", "I3", "I7", "I8", "I10", "I20", "I77", "I150"}));
        VZ_VERIFY_PROMPT(env);
    }

    void failureEndsInThePrintErrorBox()
    {
        TestEnv env;
        Database& db = env.db();
        addCompStockItems(db, {"A1|Alpha|5|1|0"});
        CompanyStockFixture f(env);
        // Dropped only after the window has opened, so the failure falls in the print run.
        db.exec("DROP TABLE General1");
        // Announced before the click, because the box comes up while the click is being handled.
        env.prompt.expectMessage("Print Error");
        f.logic().clicked("Command4");
        QVERIFY(f.reports.shown.empty());
        VZ_VERIFY_PROMPT(env);
    }

    // By keys: the list offers the companies by name, the second is chosen, and the report shows
    // it alone; then "All Companies" hides the list and shows both.
    void windowShowsTheChosenCompanyThenAll()
    {
        TestEnv env;
        Database& db = env.db();
        addCompStockItems(db, {"A1|Alpha|5|1|0", "A2|Alpha two|5|3|0", "B1|Beta|6|2|0"});
        CompanyStockFixture f(env);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        const QStringList findings = checkWindow(f.window.get(), f.window->rect());
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join("\n")));

        auto* list = compStockControl<QComboBox>(*f.window, "Combo1");
        auto* selected = compStockControl<QRadioButton>(*f.window, "Option2");
        QVERIFY(selected->isChecked());
        QVERIFY(list->isVisible());
        // An entry is the company name, blanks, then the code; the list starts on the first entry,
        // so one Down reaches Bolt.
        QCOMPARE(list->itemText(0), QString("Acme      5"));

        list->setFocus();
        keys::settle();
        keys::press(Qt::Key_Down);
        QCOMPARE(list->currentText(), QString("Bolt      6"));
        keys::press(Qt::Key_Tab);
        QCOMPARE(keys::focusName(), QString("Command4"));
        keys::press(Qt::Key_Space);
        QCOMPARE(f.reports.shown.size(), size_t(1));
        QCOMPARE(f.reports.last().texts("txtCompany"), QStringList{"Bolt"});
        // One item gives one printed line; the two empty slots leave nothing behind.
        QCOMPARE(f.reports.last().bandLines("Section1"), QStringList{"B1 | Beta | 2"});

        QTest::mouseClick(compStockControl<QRadioButton>(*f.window, "Option1"), Qt::LeftButton);
        keys::settle();
        QVERIFY(!list->isVisible());
        compStockControl<QWidget>(*f.window, "Command4")->setFocus();
        keys::press(Qt::Key_Space);
        // The presenter keeps earlier reports, so the count grows to 2 and last() is the new one.
        QCOMPARE(f.reports.shown.size(), size_t(2));
        QCOMPARE(f.reports.last().texts("txtCompany"), (QStringList{"Acme", "Bolt"}));
        // Acme's two items share a line and Bolt has one. Had the Bolt line of the first run
        // stayed, there would be three.
        QCOMPARE(compStockLines(db, f.key()).size(), 2);
        VZ_VERIFY_PROMPT(env);
    }
};

VZ_TEST(CompanyStockReportTest)
#include "tst_company_stock.moc"
