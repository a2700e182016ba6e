/*
 * Checks the expiry list and its printed report at two levels. Most tests drive
 * stock::ExpiryReport directly, setting controls by name, while the last one works the real frmExp
 * window with mouse and keys. The tests share one day and one set of batches, so the expected
 * serial numbers follow from the dates, items and suppliers in fillExpiryBatches. The clock has to
 * be set and the rows inserted before a report is opened, because opening reads both. Listed rows
 * are sorted before comparison, as the database's own order is not fixed.
 */
#include "StockRows.h"

#include "forms/QueryGrid.h"
#include "stock/frmExp.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"
#include "support/WindowStatements.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// Expected results hang on this day: the picker opens six months later, and the batch dates lie on
// both sides of that. Moving it changes which serials the date criterion lets through.
QDate expiryToday()
{
    return QDate(2024, 3, 12); // the picker opens on 12 September 2024
}

// The serial goes into BSno, which the grid shows in column 6. The tests recognise a batch by it,
// so it must be unique among the rows of a test.
void addExpiryBatch(Database& db, const QString& item, const QString& batch, int qty,
                    const QDate& expiry, int serial)
{
    insertRow(db, "Expiry",
              {{"Itemcode", item},
               {"Batch", batch},
               {"Qty", qty},
               {"Exp_Date", expiry},
               {"BSno", serial}});
}

// Two companies, two suppliers, three items and their batches (serials 1 to 4), and a batch of
// an item that has no `stock` row (serial 5).
void fillExpiryBatches(Database& db)
{
    db.exec("DELETE FROM Topay"); // the "General" supplier a new database starts with
    addCompany(db, 1, "Alpha");
    addCompany(db, 2, "Beta");
    // With the "General" row gone, account 7 is the first supplier, and the supplier list opens on
    // "7      Sup A".
    insertRow(db, "Topay", {{"AccNo", 7}, {"Name", "Sup A"}, {"AMT", 0.0}});
    insertRow(db, "Topay", {{"AccNo", 9}, {"Name", "Sup B"}, {"AMT", 0.0}});
    addItem(db, "A1", "Aspirin", 1, 0, 0, {{"Supp", 7}});
    addItem(db, "B2", "Bandage", 2, 0, 0, {{"Supp", 9}});
    // The code "00" equals the text the item box opens with, so ticking the item criterion without
    // typing a code finds this item.
    addItem(db, "00", "Cotton", 1, 0, 0, {{"Supp", 9}});
    // Batch text X1 is shared by serials 1, 3 and 5, so a search by batch has to return batches of
    // different items.
    addExpiryBatch(db, "A1", "X1", 5, QDate(2024, 6, 30), 1);
    addExpiryBatch(db, "A1", "X2", 3, QDate(2024, 9, 30), 2); // the chosen month's last day
    addExpiryBatch(db, "B2", "X1", 8, QDate(2024, 9, 12), 3); // the picker's own day
    addExpiryBatch(db, "00", "Z9", 1, QDate(2024, 5, 1), 4);
    // Its date and batch text would pass those criteria, yet no test expects serial 5: a batch is
    // listed only when its item has a stock row.
    addExpiryBatch(db, "GONE", "X1", 2, QDate(2024, 4, 1), 5);
}

// The serial numbers the grid lists, in serial order (the list itself keeps the database's).
QStringList listedSerials(const QueryGrid& grid)
{
    QStringList serials;
    for (int row = 0; row < grid.rows().totalRows(); ++row)
        serials << grid.text(row, 6);
    // This is text order, which equals number order only while the serials have one digit; "10"
    // would come before "2".
    std::sort(serials.begin(), serials.end());
    return serials;
}

// Every line the grid shows, cells joined by "|", in serial order.
QStringList listedLines(const QueryGrid& grid)
{
    QStringList lines;
    for (int row = 0; row < grid.rows().totalRows(); ++row) {
        QStringList cells;
        // Column 0 is left out because it holds the running number, which depends on the order the
        // database returned the rows in.
        for (int column = 1; column < grid.rows().columnCount(); ++column)
            cells << grid.text(row, column);
        lines << cells.join('|');
    }
    std::sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        // The last cell is the serial: "A1|Aspirin|X1|5|Jun-2024|1" sorts as 1. It is compared as
        // a number, so this order also holds for serials of several digits.
        return a.section('|', -1).toInt() < b.section('|', -1).toInt();
    });
    return lines;
}

// Opens the real window with a presenter that records reports instead of showing them. The
// constructor opens the window but does not show it; a test that needs mouse or key input has to
// show it first.
struct ExpiryWindow {
    explicit ExpiryWindow(TestEnv& env)
    {
        forms::WindowHooks hooks;
        hooks.reports = &reports;
        window = std::make_unique<stock::frmExp>(env.session(), std::move(hooks));
        window->open();
    }
    stock::ExpiryReport& logic() { return window->expiry(); }
    // A click on the box itself, which takes clicks on its mark and caption only.
    void clickTick(const char* name)
    {
        // The point lies 6 pixels from the left edge at half height, on the mark. The centre,
        // where mouseClick aims by default, can lie beyond a short caption in a wide box.
        auto* tick = find<QCheckBox>(name);
        QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(6, tick->height() / 2));
    }
    // Looks a control up by object name and type. A missing one ends the whole test program
    // through qFatal, so callers can use the result without a null check.
    template <typename W> W* find(const char* name)
    {
        W* w = window->findChild<W*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // Declared before the window, and so destroyed after it: the window's hooks hold this member's
    // address.
    RecordingPresenter reports;
    std::unique_ptr<stock::frmExp> window;
};

} // namespace

// Qt Test runs the private slots as tests and calls a slot once for each row of its "_data"
// partner. Each test builds and fills its own TestEnv, so the table dropped in one is there again
// in the next.
class ExpiryReportTest : public QObject {
    Q_OBJECT
private slots:
    // Each row ticks the criteria it names (the date stays ticked unless "nodate" is named) and
    // lists the serials of the batches shown.
    void listFollowsTheTickedCriteria_data()
    {
        // Words looked up with contains(), so their order is free, but a new word must not contain
        // another one or both would match.
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<QDate>("upTo"); // invalid: the picker as opened
        QTest::addColumn<QStringList>("serials");
        QTest::newRow("no criterion: every batch with a stock row")
            << "nodate" << QDate() << QStringList{"1", "2", "3", "4"};
        // The limit is 12 September itself. Serial 3, due that day, is in; serial 2, due on the
        // 30th, is out, so the limit is not stretched to the end of the month shown.
        QTest::newRow("date as opened: the day itself in, the month's last day out")
            << "" << QDate() << QStringList{"1", "3", "4"};
        QTest::newRow("the month's last day in when the picker's day is it")
            << "" << QDate(2024, 9, 30) << QStringList{"1", "2", "3", "4"};
        QTest::newRow("batch") << "batch" << QDate() << QStringList{"1", "3"};
        QTest::newRow("company from the list's first characters")
            << "company" << QDate() << QStringList{"3"};
        // Supplier 9 has Bandage and Cotton, whose batches are serials 3 and 4. The supplier is
        // reached through the item's Supp, as the batch rows hold none.
        QTest::newRow("supplier from the list's leading number")
            << "nodate supplier" << QDate() << QStringList{"3", "4"};
        QTest::newRow("item with the opening text 00")
            << "nodate item" << QDate() << QStringList{"4"};
        // The criteria narrow each other. By the end of December all dates pass, X1 leaves serials
        // 1 and 3, and company 2 with supplier 9 leaves only 3.
        QTest::newRow("batch, company and supplier together")
            << "batch company supplier" << QDate(2024, 12, 31) << QStringList{"3"};
    }
    void listFollowsTheTickedCriteria()
    {
        QFETCH(QString, ticks);
        QFETCH(QDate, upTo);
        QFETCH(QStringList, serials);
        TestEnv env;
        // Set before the report is built and opened, since the picker's first date is worked out
        // from this clock.
        env.clock.set(QDateTime(expiryToday(), QTime(9, 0)));
        fillExpiryBatches(env.db());
        stock::ExpiryReport expiry(env.session(), {});
        expiry.open();
        // The opening state is checked first, because rows that leave a control alone rely on its
        // value.
        QCOMPARE(expiry.screen().text("DTP1"), QStringLiteral("2024-09-12"));
        QCOMPARE(expiry.screen().text("Combo2"), QStringLiteral("0      General"));
        QCOMPARE(expiry.screen().text("Combo3"), QStringLiteral("7      Sup A"));
        if (upTo.isValid())
            expiry.dateChosen("DTP1", upTo);
        // Tick boxes are set as text here: "1" ticks and "0" clears. The date is the one criterion
        // that starts ticked, so it alone needs clearing.
        if (ticks.contains("nodate"))
            expiry.textTyped("Check1", "0");
        if (ticks.contains("batch")) {
            expiry.textTyped("Check2", "1");
            expiry.textTyped("Text2", "X1");
        }
        if (ticks.contains("company")) {
            expiry.textTyped("Check4", "1");
            expiry.textTyped("Combo2", "2      Beta");
        }
        if (ticks.contains("supplier")) {
            expiry.textTyped("Check5", "1");
            expiry.textTyped("Combo3", "9      Sup B");
        }
        // No code is typed, so the search runs with the box's opening text.
        if (ticks.contains("item"))
            expiry.textTyped("Check7", "1");
        expiry.clicked("Command1");
        QCOMPARE(listedSerials(expiry.grid()), serials);
        VZ_VERIFY_PROMPT(env);
    }

    // The report's page header tells the company and supplier criteria; its lines are the list's.
    void reportHeadsItsLinesWithTheCriteria_data()
    {
        QTest::addColumn<bool>("narrowed");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QStringList>("lines");
        // Without the company tick the header still has a company line, while the supplier line
        // shrinks to a single blank. Serial 2 is missing because the date limit is still 12
        // September.
        QTest::newRow("date only") << false << "Company :  All"
                                   << " "
                                   << QStringList{"A1 | Aspirin | X1 | 5 | Jun-2024 | 1",
                                                  "B2 | Bandage | X1 | 8 | Sep-2024 | 3",
                                                  "00 | Cotton | Z9 | 1 | May-2024 | 4"};
        QTest::newRow("company and supplier")
            << true << "Company :2      Beta"
            << "Supplier :9      Sup B" << QStringList{"B2 | Bandage | X1 | 8 | Sep-2024 | 3"};
    }
    void reportHeadsItsLinesWithTheCriteria()
    {
        QFETCH(bool, narrowed);
        QFETCH(QString, company);
        QFETCH(QString, supplier);
        QFETCH(QStringList, lines);
        TestEnv env;
        env.clock.set(QDateTime(expiryToday(), QTime(9, 0)));
        fillExpiryBatches(env.db());
        RecordingPresenter reports;
        forms::WindowHooks hooks;
        hooks.reports = &reports;
        stock::ExpiryReport expiry(env.session(), hooks);
        expiry.open();
        if (narrowed) {
            expiry.textTyped("Check4", "1");
            expiry.textTyped("Combo2", "2      Beta");
            expiry.textTyped("Check5", "1");
            expiry.textTyped("Combo3", "9      Sup B");
        }
        // Created right before the click, so that the statements opening the window ran are not
        // counted.
        const WindowStatements window(env.session());
        expiry.clicked("Command2");
        // The batches are read beside the window.
        QCOMPARE(window.run(), quint64(0));
        QCOMPARE(env.prompt.waits().size(), 1);
        QCOMPARE(env.prompt.waits().first().title, QString("Expiry Report"));
        // Checked before last() is used, which is only meaningful once a report has been recorded.
        QCOMPARE(int(reports.shown.size()), 1);
        const RenderedReport& report = reports.last();
        QCOMPARE(report.name, QStringLiteral("rptExpiry"));
        QCOMPARE(report.texts("Label1"), QStringList{company});
        QCOMPARE(report.texts("Label9"), QStringList{supplier});
        QStringList shown = report.bandLines("Section1");
        // Report cells are joined by " | ", not by the plain "|" of listedLines, so the serial is
        // cut off with that separator.
        std::sort(shown.begin(), shown.end(), [](const QString& a, const QString& b) {
            return a.section(" | ", -1).toInt() < b.section(" | ", -1).toInt();
        });
        QCOMPARE(shown, lines);
        VZ_VERIFY_PROMPT(env);
    }

    // A statement that fails: the list shows the message and keeps its rows; the report ends in
    // its failure box and shows nothing.
    void failuresShowTheirMessage()
    {
        TestEnv env;
        env.clock.set(QDateTime(expiryToday(), QTime(9, 0)));
        fillExpiryBatches(env.db());
        RecordingPresenter reports;
        forms::WindowHooks hooks;
        hooks.reports = &reports;
        stock::ExpiryReport expiry(env.session(), hooks);
        expiry.open();
        // A first, successful list gives three rows (serials 1, 3 and 4) that the failing one
        // could lose.
        expiry.clicked("Command1");
        QCOMPARE(expiry.grid().rows().totalRows(), 3);
        // Without the table both the list and the report fail when they read the batches.
        env.db().exec("DROP TABLE Expiry");
        // The expected message is announced before the click, because the box is answered while
        // the click is still being handled.
        env.prompt.expectMessage("Expiry Report");
        expiry.clicked("Command1");
        QCOMPARE(expiry.grid().rows().totalRows(), 3);
        env.prompt.expectMessage("Print Error");
        expiry.clicked("Command2");
        QVERIFY(reports.shown.empty());
        VZ_VERIFY_PROMPT(env);
    }

    // The window shown: the ticks enable their frames, the item's name follows its code, keys
    // typed into the lists are dropped, the month picker keeps its day, and the buttons list and
    // report what the widgets say.
    void expiryWindowRoad()
    {
        TestEnv env;
        env.clock.set(QDateTime(expiryToday(), QTime(9, 0)));
        fillExpiryBatches(env.db());
        ExpiryWindow exp(env);
        exp.window->resize(1200, 700);
        exp.window->show();
        // Focus and key input need a window that is really on screen, so the test waits for that
        // before touching a widget.
        QVERIFY(QTest::qWaitForWindowExposed(exp.window.get()));

        auto* picker = exp.find<QDateEdit>("DTP1");
        // The picker shows month and year only, but its date still has a day, and the list filters
        // by that day.
        QCOMPARE(picker->text(), QStringLiteral(" Sep,    2024"));
        QVERIFY(exp.find<QCheckBox>("Check1")->isChecked());
        QVERIFY(exp.find<QGroupBox>("Frame3")->isEnabled());
        for (const char* frame : {"Frame4", "Frame6", "Frame7", "Frame8"})
            QVERIFY2(!exp.find<QGroupBox>(frame)->isEnabled(), frame);

        // The item tick, then a code typed: the name follows it.
        exp.clickTick("Check7");
        QVERIFY(exp.find<QGroupBox>("Frame8")->isEnabled());
        QCOMPARE(exp.find<QLabel>("Label1")->text(), QStringLiteral("Cotton"));
        auto* code = exp.find<QLineEdit>("Text1");
        code->setFocus();
        code->selectAll();
        keys::type("A1");
        QCOMPARE(exp.find<QLabel>("Label1")->text(), QStringLiteral("Aspirin"));
        // "A1x" matches no item, so the name is emptied instead of keeping the last one found.
        keys::type("x");
        QCOMPARE(exp.find<QLabel>("Label1")->text(), QString());
        keys::press(Qt::Key_Backspace);
        // The box still holds "A1", yet Cotton is listed further down: a code whose tick is off
        // does not narrow the list.
        exp.clickTick("Check7"); // off again
        QVERIFY(!exp.find<QGroupBox>("Frame8")->isEnabled());

        // A key typed into the company list chooses nothing.
        exp.clickTick("Check4");
        auto* companies = exp.find<QComboBox>("Combo2");
        companies->setFocus();
        // Left to itself, a combo box would jump to the entry starting with the typed character,
        // here "2      Beta".
        keys::type("2B");
        QCOMPARE(companies->currentText(), QStringLiteral("0      General"));
        companies->setCurrentIndex(1);
        QCOMPARE(exp.logic().screen().text("Combo2"), QStringLiteral("1      Alpha"));

        // One month on from the keyboard: the day of the month stays.
        picker->setFocus();
        // The Up key steps the current section, so the month has to be chosen first.
        picker->setCurrentSection(QDateTimeEdit::MonthSection);
        keys::press(Qt::Key_Up);
        QCOMPARE(picker->date(), QDate(2024, 10, 12));
        QCOMPARE(exp.logic().screen().text("DTP1"), QStringLiteral("2024-10-12"));

        QTest::mouseClick(exp.find<QPushButton>("Command1"), Qt::LeftButton);
        // The limit is now 12 October, which lets in serial 2, due 30 September. Company 1 keeps
        // serials 1, 2 and 4 and drops 3, whose item belongs to Beta.
        QCOMPARE(listedLines(exp.logic().grid()),
                 QStringList({"A1|Aspirin|X1|5|Jun-2024|1", "A1|Aspirin|X2|3|Sep-2024|2",
                              "00|Cotton|Z9|1|May-2024|4"}));
        QCOMPARE(exp.logic().grid().rows().headerText(0), QStringLiteral("S.NO"));
        QCOMPARE(exp.logic().grid().rows().headerText(5), QStringLiteral("Exp"));
        QCOMPARE(exp.logic().grid().text(0, 0), QStringLiteral("1"));

        QTest::mouseClick(exp.find<QPushButton>("Command2"), Qt::LeftButton);
        QCOMPARE(exp.reports.last().texts("Label1"), QStringList{"Company :1      Alpha"});
        // The report has as many lines as the list, since both use the same criteria.
        QCOMPARE(exp.reports.last().bandLines("Section1").size(), 3);
        VZ_VERIFY_PROMPT(env);
    }
};

VZ_TEST(ExpiryReportTest)
#include "tst_expiry_report.moc"
