#include "RegisterFixture.h"

#include "data/ProgressDisplay.h"
#include "data/Transaction.h"
#include "forms/ReportBuildProgress.h"
#include "platform/AppPaths.h"
#include "platform/Twips.h"
#include "support/Golden.h"
#include "support/TestMain.h"
#include "support/WindowCheck.h"
#include "support/WindowStatements.h"
#include "support/XlsxReadBack.h"

#include <QDir>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QThread>

#include <atomic>

using namespace vz;
using namespace vz::test;

namespace {

const QString kDetailedProfit = "Dated|InvNo|ItemCode|ItemName|Sale|Ret|NetSale|Profit|NetAmt";

struct SaleRegisterLogic : RegisterLogic<distribution::SaleRegister> {
    explicit SaleRegisterLogic(bool dotMatrix = false)
    {
        if (dotMatrix)
            ticks.setTicked("Drpt");
        start();
    }
    QString excelPath() const
    {
        return QDir(env.paths().path(AppPaths::Path::ExcelFolder)).filePath("Sale.xlsx");
    }
};

// The window opened and shown at 1366 x 700, as a clerk meets it.
distribution::frmSale* showWindow(RegisterFixture& f)
{
    auto* window = new distribution::frmSale(f.env.session(), f.hooks());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
    window->resize(1366, 700);
    window->show();
    return window;
}

// The main window's progress bar as a report's build sets it; a user who presses Escape as soon
// as the bar shows, where `escapeOn` names the widget the key goes to.
struct BuildBar final : ProgressDisplay {
    QStringList seen;
    QStringList texts;
    bool visible = false;
    QPointer<QWidget> escapeOn;
    void setMaximum(int maximum) override { seen << QString("maximum %1").arg(maximum); }
    void setValue(int) override {}
    void setText(const QString& text) override { texts << text; }
    void setVisible(bool shown) override
    {
        visible = shown;
        seen << (shown ? "shown" : "hidden");
        if (shown && escapeOn)
            QCoreApplication::postEvent(
                escapeOn, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }
};

// Presses Escape on `widget` once the event loop runs again.
void escapeLater(QWidget* widget)
{
    QCoreApplication::postEvent(widget,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

// Sale 200 of 12 March to Bilal, a few pages of the detailed report: `lines` lines of B1, each 2
// at 20.00 less 5 %, net 38, profit 6; then a line of C1 whose return cancels its sale, left out
// of the lists, whose discount (2 at 12.00 less 10 %) and profit (1.50) still count in the
// report's totals.
void addPagesOfLines(Database& db, int lines)
{
    addItem(db, "C1", "Cefspan", 5, 0, 0, {{"Tradeprice", 12.0}, {"Supp", 20}});
    addInvoiceHeader(db, 200, 12, "Customer 12", QDate(2026, 3, 12), {{"SID", 1}});
    const auto line = [&db](int nbr, const QString& code, int qty, int ret, double tp, double disc,
                            double net, double profit) {
        addInvoiceLine(db, 200, nbr, code, code == "B1" ? "Bolt one" : "Cefspan",
                       {{"Qty", qty},
                        {"Bonus", 0},
                        {"Ret", ret},
                        {"BonRet", 0},
                        {"Tradeprice", tp},
                        {"Disc", disc},
                        {"Net", net},
                        {"profit", profit},
                        {"Cmp", 6},
                        {"Batch", "B"}});
    };
    for (int n = 1; n <= lines; ++n)
        line(n, "B1", 2, 0, 20.0, 5.0, 38.0, 6.0);
    line(lines + 1, "C1", 2, 2, 12.0, 10.0, 0.0, 1.5);
}

// The sum of a figure over every stored sale line, as the report's footer shows it.
QString storedSum(Database& db, const QString& figure)
{
    QSqlQuery q =
        db.exec("SELECT SUM(CASE WHEN InvNo < 0 THEN -1 ELSE 1 END * " + figure + ") FROM Invoice");
    q.next();
    return QString::number(db.read(q, 0).toDouble(), 'f', 2);
}

} // namespace

// The sale register: its filters, lists, totals, reports and exports.
class SaleRegisterTest : public QObject {
    Q_OBJECT
private slots:
    // Without a filter every line whose quantities do not cancel out is listed; returns count
    // against the totals, and the fully returned invoice 102 still adds its units.
    void listsAndTotalsOfEachChoice_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<bool>("profit");
        QTest::addColumn<bool>("march");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("totals");
        QTest::newRow("detailed with profit")
            << false << true << false << kDetailedProfit
            << QStringList{"20-Feb-26|90|A2|Brufen|1|0|1|200.00|1000.00",
                           "02-Mar-26|101|A1|Amoxil|11|0|11|9.00|108.00",
                           "02-Mar-26|101|B1|Bolt one|5|0|5|25.00|100.25",
                           "10-Mar-26|-3|A1|Amoxil|0|3|-3|-3.60|-21.60"}
            << "1186.65|Net Profit :|230.40|Units : 20";
        QTest::newRow("detailed with discount, March")
            << false << false << true
            << "Dated|InvNo|ItemCode|ItemName|Sale|Ret|NetSale|Disc|NetAmt"
            << QStringList{"02-Mar-26|101|A1|Amoxil|11|0|11|10.00|108.00",
                           "02-Mar-26|101|B1|Bolt one|5|0|5|0.00|100.25",
                           "10-Mar-26|-3|A1|Amoxil|0|3|-3|10.00|-21.60"}
            << "186.65|Total Disc:|9.60|Units : 19";
        QTest::newRow("grouped with profit, March")
            << true << true << true << "ItemCode|ItemName|Sale|Ret1|NetSale|Profit1|NetAmt"
            << QStringList{"A1|Amoxil|11|3|8|5.40|86.40", "B1|Bolt one|5|0|5|25.00|100.25"}
            << "186.65|Net Profit :|30.40|Units : 19";
        QTest::newRow("grouped with discount")
            << true << false << false << "ItemCode|ItemName|Sale|Ret|NetSale|Disc|NetAmt"
            << QStringList{"A1|Amoxil|11|3|8|9.60|86.40", "A2|Brufen|1|0|1|0.00|1000.00",
                           "B1|Bolt one|5|0|5|0.00|100.25"}
            << "1186.65|Total Disc:|9.60|Units : 20";
    }
    void listsAndTotalsOfEachChoice()
    {
        QFETCH(bool, grouped);
        QFETCH(bool, profit);
        QFETCH(bool, march);
        QFETCH(QString, header);
        QFETCH(QStringList, rows);
        QFETCH(QString, totals);
        SaleRegisterLogic f;
        if (grouped)
            f.reg->clicked("Option2");
        if (!profit)
            f.tick("Check8");
        if (march)
            f.tick("Check1");
        QCOMPARE(f.shownList(), rows);
        QCOMPARE(registerHeader(f.reg->grid()), header);
        QStringList shown;
        for (const char* label : {"Label2", "Label6", "Label7", "Label8"})
            shown << f.screen().text(label);
        QCOMPARE(shown.join('|'), totals);
        VZ_VERIFY_PROMPT(f.env);
    }

    // Each filter alone, with the invoice numbers and items it leaves.
    void eachFilterNarrowsTheList_data()
    {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("invoice range") << "Check2"
                                       << "Text4"
                                       << "100" << QStringList{"101 A1", "101 B1"};
        QTest::newRow("company") << "Check4"
                                 << "Combo2"
                                 << "6      Bolt" << QStringList{"101 B1"};
        QTest::newRow("area") << "Check3"
                              << "Combo1"
                              << "3      City" << QStringList{"90 A2"};
        QTest::newRow("customer") << "Check5"
                                  << "Combo3"
                                  << "12      Bilal Traders"
                                  << QStringList{"101 A1", "101 B1", "-3 A1"};
        QTest::newRow("salesman") << "Check6"
                                  << "Combo4"
                                  << "2      Kamran" << QStringList{"90 A2"};
        QTest::newRow("item") << "Check7"
                              << "Text1"
                              << "A1" << QStringList{"101 A1", "-3 A1"};
        QTest::newRow("no such item") << "Check7"
                                      << "Text1"
                                      << "ZZ" << QStringList{};
        QTest::newRow("supplier under four digits")
            << "Check9"
            << "Combo5"
            << "7      Noor Pharma" << QStringList{"101 B1"};
    }
    void eachFilterNarrowsTheList()
    {
        QFETCH(QString, tick);
        QFETCH(QString, control);
        QFETCH(QString, value);
        QFETCH(QStringList, lines);
        SaleRegisterLogic f;
        f.tick(tick);
        f.set(control, value);
        QStringList listed;
        for (const QString& row : f.shownList()) {
            const QStringList cells = row.split('|');
            listed << cells[1] + " " + cells[2];
        }
        QCOMPARE(listed, lines);
        if (control == "Text1")
            QCOMPARE(f.screen().text("Label1"), value == "A1" ? QString("Amoxil") : QString());
        // Unticked again, the filter no longer applies.
        f.tick(tick);
        QCOMPARE(f.shownList().size(), 4);
        VZ_VERIFY_PROMPT(f.env);
    }

    // The ticks unlock their frames; the name prefixes refill their lists; typing into a list
    // is refused.
    void framesListsAndPrefixes()
    {
        SaleRegisterLogic f;
        QVERIFY(!f.screen().control("Frame7").enabled);
        f.tick("Check5");
        QVERIFY(f.screen().control("Frame7").enabled);
        f.tick("Check5");
        QVERIFY(!f.screen().control("Frame7").enabled);
        QCOMPARE(f.screen().text("DTP1"), QString("2026-03-01"));
        QCOMPARE(f.screen().text("DTP2"), QString("2026-03-14"));
        QCOMPARE(f.screen().text("Text5"), QString("102"));
        QCOMPARE(f.screen().text("Check8"), QString("1"));
        QStringList customers = *f.screen().control("Combo3").entries;
        // By name: the three counter accounts, "Counter Sale", come last.
        QCOMPARE(
            customers.mid(customers.size() - 6, 3),
            (QStringList{"11      Ahmad Store", "12      Bilal Traders", "13      Chand Medical"}));
        f.set("Text3", "b");
        QCOMPARE(*f.screen().control("Combo3").entries, QStringList{"12      Bilal Traders"});
        QCOMPARE(f.screen().text("Combo3"), QString("12      Bilal Traders"));
        f.set("Text3", "%");
        QCOMPARE(*f.screen().control("Combo3").entries, QStringList{});
        f.set("Text2", "Bo");
        QCOMPARE(*f.screen().control("Combo2").entries, QStringList{"6      Bolt"});
        QCOMPARE(f.reg->keyPress("Combo2", 'x'), 0);
        QCOMPARE(f.reg->keyPress("Text2", 'x'), int('x'));
        VZ_VERIFY_PROMPT(f.env);
    }

    // "Report" on the two layouts with the filters' header lines and the footer totals; the
    // units line repeats the window's, empty before any "Show List".
    void saleReports()
    {
        SaleRegisterLogic f;
        f.reg->clicked("Command2");
        QCOMPARE(f.presenter.shown.size(), size_t(1));
        const RenderedReport& detailed = f.presenter.last();
        QCOMPARE(detailed.name, QString("rptSale"));
        QCOMPARE(detailed.texts("Label9"), QStringList{"S A L E   R E P O R T"});
        QCOMPARE(detailed.texts("Lbcomp"), QStringList{"Vaza Traders"});
        QCOMPARE(detailed.texts("Label10").value(0), QString("Date:  All"));
        QCOMPARE(detailed.texts("Label13").value(0), QString("Company : All,   Supplier : All"));
        QCOMPARE(detailed.texts("Label17").value(0), QString("Reporting Date : March 14, 2026"));
        QCOMPARE(detailed.texts("Text2"), (QStringList{"90", "101", "101", "-3"}));
        QCOMPARE(detailed.texts("Label18"), QStringList{"1186.65"});
        QCOMPARE(detailed.texts("Label20"), QStringList{"230.40"});
        QCOMPARE(detailed.texts("Label21").value(0), QString("Profit"));
        QCOMPARE(detailed.texts("Label22"), QStringList{""});

        f.tick("Check1");
        f.tick("Check4");
        f.set("Combo2", "5      Acme");
        f.tick("Check8");
        f.reg->clicked("Option2");
        f.reg->clicked("Command1");
        f.reg->clicked("Command2");
        const RenderedReport& grouped = f.presenter.last();
        QCOMPARE(grouped.name, QString("rptSale2"));
        QCOMPARE(grouped.texts("Label10").value(0),
                 QString("From Date : 01-Mar-2026   To Date : 14-Mar-2026"));
        QCOMPARE(grouped.texts("Label13").value(0),
                 QString("Company : 5      ACME,   Supplier : All"));
        QCOMPARE(grouped.texts("Label1").value(0), QString("Disc"));
        QCOMPARE(grouped.texts("Text1"), QStringList{"A1"});
        // The report's discount counts sold units only, with the invoice's sign.
        QCOMPARE(grouped.texts("Label2"), QStringList{"12.00"});
        QCOMPARE(grouped.texts("Label18"), QStringList{"86.40"});
        QCOMPARE(grouped.texts("Label20"), QStringList{"Units : 14"});
        VZ_VERIFY_PROMPT(f.env);
    }

    // The report shows its build on the main window's bar, where Escape stops it, before the
    // first page or after it: nothing stays shown, nothing is said, and the window stays open.
    // Pressed again the report shows.
    void reportBuildShowsItsProgressAndStopsOnEscape()
    {
        RegisterFixture f;
        BuildBar bar;
        forms::ReportBuildProgress progress(bar);
        f.presenter.progress = &progress;
        const QPointer<distribution::frmSale> window = f.shownWindow<distribution::frmSale>();
        QVERIFY(QTest::qWaitForWindowActive(window));
        bar.escapeOn = window->control("Command2");
        window->control("Command2")->setFocus();
        keys::press(Qt::Key_Space);
        QVERIFY(f.presenter.shown.empty());
        QCOMPARE(bar.seen, QStringList({"maximum 1", "shown", "hidden"}));
        QVERIFY(window);
        QCOMPARE(f.closed, 0);

        // Escape once the first page is shown: the build stops and the report is withdrawn.
        addPagesOfLines(f.env.db(), 160);
        bar.escapeOn = nullptr;
        f.presenter.holdAtPage = 2;
        f.presenter.onShown = [&] {
            escapeLater(window->control("Command2"));
        };
        window->control("Command2")->setFocus();
        keys::press(Qt::Key_Space);
        QVERIFY(f.presenter.shown.empty());
        QCOMPARE(f.presenter.withdrawn, 1);
        QVERIFY(!f.presenter.grown.contains(true));
        QVERIFY(!bar.visible);
        QVERIFY(window);

        f.presenter.onShown = nullptr;
        bar.seen.clear();
        window->control("Command2")->setFocus();
        keys::press(Qt::Key_Space);
        QCOMPARE(f.presenter.shown.size(), size_t(1));
        QCOMPARE(f.presenter.last().texts("Text2").mid(0, 5),
                 (QStringList{"90", "101", "101", "-3", "200"}));
        QCOMPARE(bar.seen, QStringList({"maximum 1", "shown", "hidden"}));
        VZ_VERIFY_PROMPT(f.env);
        window->close();
    }

    // "Report" from the window's button, its lines read and laid out on a worker: the first page
    // is shown while the rest is still built (the build held at its second page until then),
    // the bar says the page and that Escape stops, and the footer's totals, added up in the same
    // pass, equal the stored lines' sums, the cancelled line that the report leaves out
    // included.
    void reportShowsItsFirstPageFirstWithTheStoredTotals_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("secondFigure");
        QTest::addColumn<int>("placed");
        QTest::newRow("detailed with profit") << false << "Label20"
                                              << "profit" << 4 + 160;
        QTest::newRow("grouped with discount") << true << "Label2"
                                               << "Tradeprice * Qty * Disc / 100" << 3;
    }
    void reportShowsItsFirstPageFirstWithTheStoredTotals()
    {
        QFETCH(bool, grouped);
        QFETCH(QString, second);
        QFETCH(QString, secondFigure);
        QFETCH(int, placed);
        RegisterFixture f;
        addPagesOfLines(f.env.db(), 160);
        BuildBar bar;
        forms::ReportBuildProgress progress(bar);
        f.presenter.progress = &progress;
        f.presenter.holdAtPage = 2;
        const QPointer<distribution::frmSale> window = f.shownWindow<distribution::frmSale>();
        QVERIFY(QTest::qWaitForWindowActive(window));
        if (grouped) {
            for (const char* control : {"Option2", "Check8"}) {
                window->control(control)->setFocus();
                keys::press(Qt::Key_Space);
            }
        }
        window->control("Command2")->setFocus();
        keys::press(Qt::Key_Space);

        QCOMPARE(f.presenter.shown.size(), size_t(1));
        const RenderedReport& shown = f.presenter.last();
        QCOMPARE(shown.name, grouped ? QString("rptSale2") : QString("rptSale"));
        QCOMPARE(shown.texts("Text1").size(), placed);
        QCOMPARE(shown.texts("Label18"), QStringList{storedSum(f.env.db(), "Net")});
        QCOMPARE(shown.texts(second), QStringList{storedSum(f.env.db(), secondFigure)});
        QCOMPARE(f.presenter.grown.value(f.presenter.grown.size() - 1), true);
        QVERIFY(bar.texts.filter("Esc stops").size() > 0);
        if (!grouped) {
            QVERIFY(shown.pageCount() >= 4);
            QVERIFY2(f.presenter.pagesWhenShown.front() <= 2,
                     qPrintable(QString::number(f.presenter.pagesWhenShown.front())));
            QVERIFY(!bar.texts.filter(QRegularExpression("^Report: page [2-9]\\. Esc stops$"))
                         .isEmpty());
        }
        QCOMPARE(bar.texts.value(bar.texts.size() - 1), QString());
        VZ_VERIFY_PROMPT(f.env);
        window->close();
    }

    // "Show List" from the window's button: the list shows at once, and its totals over every
    // line are added up on a worker while the window's thread serves the windows, the list
    // already in the grid and the totals not yet under it; then they show.
    void showListAddsUpItsTotalsBesideTheWindow()
    {
        RegisterFixture f;
        addPagesOfLines(f.env.db(), 160);
        QPointer<distribution::frmSale> window = showWindow(f);
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* grid = qobject_cast<QueryGrid*>(window->control("MSG"));
        const QString netBefore = shownText(window->control("Label2"));
        QStringList seenWhileAdding;
        // The adding waits for the window's first look: a warm worker could end it before.
        std::atomic<bool> looked = false;
        f.env.session().beforeWorkBeside = [&] {
            while (!looked)
                QThread::msleep(1);
        };
        f.env.prompt.whileWaiting([&](const PromptProgress& progress) {
            looked = true;
            seenWhileAdding << QStringLiteral("%1, %2 lines listed, the net %3")
                                   .arg(progress.text)
                                   .arg(grid->rows().rowCount())
                                   .arg(shownText(window->control("Label2")) == netBefore
                                            ? "not yet shown"
                                            : "shown");
            window->repaint();
        });
        window->control("Command1")->setFocus();
        keys::press(Qt::Key_Space);
        QVERIFY(window);
        QCOMPARE(f.env.prompt.waits().size(), 1);
        QCOMPARE(f.env.prompt.waits().first().title, QString("Totals"));
        QVERIFY(!seenWhileAdding.isEmpty());
        QVERIFY2(seenWhileAdding.first().startsWith("Adding up the lines, ") &&
                     seenWhileAdding.first().endsWith(" lines listed, the net not yet shown") &&
                     !seenWhileAdding.first().contains(", 0 lines"),
                 qPrintable(seenWhileAdding.first()));
        QCOMPARE(shownText(window->control("Label2")), storedSum(f.env.db(), "Net"));
        QCOMPARE(registerRows(*grid).size(), 4 + 160);
        VZ_VERIFY_PROMPT(f.env);
        window->close();
    }

    // "Show List" of every sale line from the window's button: the window's connection runs
    // nothing of the list or its totals, the grid shows its first page, and the rest is read as
    // the grid is scrolled, a stretch ahead of it, never every line at once.
    void showListReadsBesideTheWindowAsTheGridScrolls()
    {
        RegisterFixture f;
        {
            Transaction tx(f.env.db());
            addPagesOfLines(f.env.db(), 3000);
            tx.commit();
        }
        QPointer<distribution::frmSale> window = showWindow(f);
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* grid = qobject_cast<QueryGrid*>(window->control("MSG"));
        const WindowStatements windowStatements(f.env.session());
        window->control("Command1")->setFocus();
        keys::press(Qt::Key_Space);
        QVERIFY(window);
        QCOMPARE(windowStatements.run(), quint64(0));
        QCOMPARE(grid->shownRows(), QueryRowsModel::kPage);
        QStringList first;
        for (int c = 1; c < grid->model()->columnCount(); ++c)
            first << grid->text(0, c);
        QCOMPARE(first.join('|'), QString("20-Feb-26|90|A2|Brufen|1|0|1|200.00|1000.00"));

        const int ahead = QueryRowsModel::kPage + QueryRowsModel::kReadAhead;
        QTRY_COMPARE(grid->rows().rowsHeld(), ahead);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(grid->rows().rowsHeld(), ahead);
        grid->scrollToBottom();
        QTRY_VERIFY(grid->shownRows() > QueryRowsModel::kPage);
        QTRY_COMPARE(grid->rows().rowsHeld(), grid->shownRows() + QueryRowsModel::kReadAhead);
        QVERIFY(grid->rows().rowsHeld() < 4 + 3000);
        QCOMPARE(windowStatements.run(), quint64(0));

        QCOMPARE(shownText(window->control("Label2")), storedSum(f.env.db(), "Net"));
        // A caller that needs every line has it read.
        QCOMPARE(grid->rows().totalRows(), 4 + 3000);
        VZ_VERIFY_PROMPT(f.env);
        window->close();
    }

    void invoiceSummaryByItemAndBatch()
    {
        SaleRegisterLogic f;
        f.tick("Check7");
        f.set("Text1", "A1");
        f.reg->clicked("Command6");
        const RenderedReport& summary = f.presenter.last();
        QCOMPARE(summary.name, QString("rptSaleSmry"));
        QCOMPARE(summary.texts("Label16").value(0), QString("Item Name : A1: Amoxil"));
        // The fully returned invoice adds nothing to its batch.
        QCOMPARE(summary.bandLines("Section1"),
                 (QStringList{"A1 | Amoxil | 11 | X1", "A1 | Amoxil | -3 | X2"}));
        QCOMPARE(summary.texts("fnQty"), QStringList{"8"});
        QCOMPARE(summary.texts("fnProducts"), QStringList{"2"});
        VZ_VERIFY_PROMPT(f.env);
    }

    // Two lines of one item in one invoice, stored out of their order, are listed, printed and
    // exported in the order of their line numbers, alike on every engine.
    void linesOfOneItemFollowTheirNumbers()
    {
        SaleRegisterLogic f;
        Database& db = f.env.db();
        addInvoiceHeader(db, 104, 11, "Customer 11", QDate(2026, 3, 12), {{"SID", 2}});
        for (const auto& [nbr, qty] : {std::pair{2, 7}, std::pair{1, 3}})
            addInvoiceLine(db, 104, nbr, "A1", "Amoxil",
                           {{"Qty", qty},
                            {"Bonus", 0},
                            {"Ret", 0},
                            {"BonRet", 0},
                            {"Tradeprice", 10.0},
                            {"Disc", 0.0},
                            {"Net", qty * 10.0},
                            {"profit", 0.0},
                            {"Cmp", 5}});
        f.tick("Check2");
        f.set("Text4", "104");
        f.set("Text5", "104");
        QCOMPARE(f.shownList(), (QStringList{"12-Mar-26|104|A1|Amoxil|3|0|3|0.00|30.00",
                                             "12-Mar-26|104|A1|Amoxil|7|0|7|0.00|70.00"}));
        f.reg->clicked("Command2");
        QCOMPARE(f.presenter.last().texts("Text5"), (QStringList{"3", "7"}));
        f.env.prompt.expectMessage("", "Copied 2 values.");
        f.reg->clicked("Command4");
        XlsxReadBack book(f.excelPath());
        QVERIFY2(book.ok(), qPrintable(book.error()));
        QCOMPARE(book.row(6, 5), QString("46093|104|A1|Amoxil|3"));
        QCOMPARE(book.row(7, 5), QString("46093|104|A1|Amoxil|7"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // A grouped export lays the sheet out like a detailed one with seven columns: the total in G.
    void groupedWorkbook()
    {
        SaleRegisterLogic f;
        f.tick("Check1");
        f.tick("Check4");
        f.set("Combo2", "5      Acme");
        f.reg->clicked("Option2");
        f.env.prompt.expectMessage("", "Copied 1 values.");
        const WindowStatements window(f.env.session());
        f.reg->clicked("Command4");
        // The lines are counted, read and written to the sheet beside the window.
        QCOMPARE(window.run(), quint64(0));
        QCOMPARE(f.env.prompt.waits().size(), 2);
        QCOMPARE(f.env.prompt.waits().last().title, QString("To Excell"));
        XlsxReadBack book(f.excelPath());
        QVERIFY2(book.ok(), qPrintable(book.error()));
        QCOMPARE(book.row(1, 2), QString("Sale Report|"));
        QCOMPARE(book.row(2, 2), QString("Company :|5      Acme"));
        QCOMPARE(book.cell(3, 1)->value, QString("Reporting Date:"));
        QCOMPARE(book.row(5, 9), QString("ItemCode|ItemName|Sale|Ret1|NetSale|Profit1|NetAmt||"));
        QCOMPARE(book.row(6, 5), QString("A1|Amoxil|11|3|8"));
        QCOMPARE(book.cell(6, 6)->value.toDouble(), 5.4);
        QCOMPARE(book.cell(6, 7)->value.toDouble(), 86.4);
        QVERIFY(!book.cell(6, 8));
        QCOMPARE(book.cell(9, 7)->formula, QString("=SUM(G6:G8)"));
        QCOMPARE(book.lastRow(), 9);
        VZ_VERIFY_PROMPT(f.env);
    }

    // "Customer Invoices" follows the dot-matrix style at opening, then the two ticks.
    void customerInvoicesEnablingRule()
    {
        {
            SaleRegisterLogic f(false);
            QVERIFY(!f.screen().control("Command5").enabled);
            f.tick("Check1");
            f.tick("Check5");
            QVERIFY(f.screen().control("Command5").enabled);
            // Without the style it prints nothing.
            f.reg->clicked("Command5");
            QVERIFY(f.port->opened.isEmpty());
        }
        SaleRegisterLogic f(true);
        QVERIFY(f.screen().control("Command5").enabled);
        f.tick("Check1");
        QVERIFY(!f.screen().control("Command5").enabled);
        f.tick("Check5");
        QVERIFY(f.screen().control("Command5").enabled);
        f.tick("Check1");
        QVERIFY(!f.screen().control("Command5").enabled);
        VZ_VERIFY_PROMPT(f.env);
    }

    // A customer's invoices of the period on the port: the return invoice with its negative
    // number lowers the total.
    void customerInvoicesPrintout()
    {
        SaleRegisterLogic f(true);
        f.env.session().globals.feedLinesAfterBill = 2;
        f.set("Combo3", "12      Bilal Traders");
        const WindowStatements window(f.env.session());
        f.reg->clicked("Command5");
        // The invoices are read beside the window.
        QCOMPARE(window.run(), quint64(0));
        QCOMPARE(f.env.prompt.waits().size(), 1);
        QCOMPARE(f.env.prompt.waits().first().title, QString("Invoice Record"));
        QCOMPARE(f.port->opened, QStringList{"LPT1"});
        VZ_COMPARE_GOLDEN(f.port->bytes("LPT1"), "customer_invoices.prn");
        // A customer without invoices in the period.
        f.set("Combo3", "11      Ahmad Store");
        f.set("DTP1", "2026-03-06");
        f.env.prompt.expectMessage("Invoice", "No Invoice Recoreded for the customer");
        f.reg->clicked("Command5");
        QCOMPARE(f.port->opened.size(), 1);
        // A port that cannot be opened.
        f.set("Combo3", "12      Bilal Traders");
        f.port->refused << "LPT1";
        f.env.prompt.expectMessage("Print Error");
        f.reg->clicked("Command5");
        QCOMPARE(f.port->opened.size(), 1);
        VZ_VERIFY_PROMPT(f.env);
    }

    // The list of a shop with long item names, in a window of 1366 pixels: the names show whole
    // while the window has room for them.
    void longItemNamesShowWhole()
    {
        RegisterFixture f(true);
        f.env.db().exec("UPDATE Invoice SET ItemName = 'AMOXIL CAPSULES 500MG BLISTER PACK' "
                        "WHERE ItemCode = 'A1'");
        QPointer<distribution::frmSale> window = showWindow(f);
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->control("Command1")->setFocus();
        keys::press(Qt::Key_Space);
        keys::settle();
        auto* grid = qobject_cast<QueryGrid*>(window->control("MSG"));
        QVERIFY(grid);
        int name = -1;
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == "ItemName")
                name = c;
        }
        QVERIFY(name >= 0);
        int row = -1;
        for (int r = 0; r < grid->model()->rowCount() && row < 0; ++r) {
            if (grid->model()->index(r, name).data().toString().startsWith("AMOXIL"))
                row = r;
        }
        QVERIFY(row >= 0);
        const int needed = grid->sizeHintForIndex(grid->model()->index(row, name)).width();
        QVERIFY2(grid->columnWidth(name) >= needed,
                 qPrintable(QString("%1 of %2 pixels").arg(grid->columnWidth(name)).arg(needed)));
        delete window.data();
    }

    // The window as a clerk drives it: "Date" and "Customer" ticked with the space bar, the
    // customer chosen by the arrow keys, the list shown, written to the workbook, and the grid
    // enlarged by a double click.
    void windowRoad()
    {
        RegisterFixture f(true);
        QPointer<distribution::frmSale> window = showWindow(f);
        QVERIFY(QTest::qWaitForWindowActive(window));
        {
            const QStringList problems = checkWindow(window, visiblePart(window));
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
        }
        QVERIFY(!window->control("Frame3")->isEnabled());

        window->control("Check1")->setFocus();
        keys::press(Qt::Key_Space);
        QVERIFY(window->control("Frame3")->isEnabled());
        window->control("Check5")->setFocus();
        keys::press(Qt::Key_Space);
        QVERIFY(window->control("Frame7")->isEnabled());
        window->control("Combo3")->setFocus();
        keys::settle();
        // The list starts at the first name; two customers of the fresh database may stand
        // before the shop's own, so the arrow keys go to the top first.
        keys::press(Qt::Key_Home);
        while (!shownText(window->control("Combo3")).startsWith("12 ")) {
            keys::press(Qt::Key_Down);
            // A key that found no widget with the keyboard would go round for ever.
            if (QTest::currentTestFailed())
                return;
        }
        keys::type("a"); // typing into the list is refused
        QCOMPARE(shownText(window->control("Combo3")), QString("12      Bilal Traders"));
        window->control("Command1")->setFocus();
        keys::press(Qt::Key_Space);
        QCOMPARE(shownText(window->control("Label2")), QString("186.65"));
        QCOMPARE(shownText(window->control("Label6")), QString("Net Profit :"));
        QCOMPARE(shownText(window->control("Label7")), QString("30.40"));
        QCOMPARE(shownText(window->control("Label8")), QString("Units : 15"));
        auto* grid = qobject_cast<QueryGrid*>(window->control("MSG"));
        QCOMPARE(registerHeader(*grid), kDetailedProfit);
        QCOMPARE(registerRows(*grid), (QStringList{"02-Mar-26|101|A1|Amoxil|11|0|11|9.00|108.00",
                                                   "02-Mar-26|101|B1|Bolt one|5|0|5|25.00|100.25",
                                                   "10-Mar-26|-3|A1|Amoxil|0|3|-3|-3.60|-21.60"}));
        // The designed widths are too narrow for the headings ("InvNo", "ItemCode"): the
        // columns take the room the headings and figures need.
        {
            const QStringList cut =
                checkWindow(window, visiblePart(window)).filter(QRegularExpression("^MSG:"));
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
        }

        BoxAnswerer boxes;
        boxes.expect("", "OK", "Copied 3 values.");
        window->control("Command4")->setFocus();
        keys::press(Qt::Key_Space);
        VZ_VERIFY_BOXES(boxes);
        XlsxReadBack book(
            QDir(f.env.paths().path(AppPaths::Path::ExcelFolder)).filePath("Sale.xlsx"));
        QVERIFY2(book.ok(), qPrintable(book.error()));
        QCOMPARE(book.cell(1, 1)->value, QString("Sale Report"));
        QCOMPARE(book.row(2, 2), QString("|"));
        QCOMPARE(book.row(5, 9), QString(kDetailedProfit));
        QCOMPARE(book.row(6, 9).section('|', 1), QString("101|A1|Amoxil|11|0|11|9|108"));
        QCOMPARE(book.row(7, 9).section('|', 1), QString("101|B1|Bolt one|5|0|5|25|100.25"));
        QCOMPARE(book.row(8, 9).section('|', 1), QString("-3|A1|Amoxil|0|3|-3|-3.6|-21.6"));
        QCOMPARE(book.cell(11, 9)->formula, QString("=SUM(I6:I10)"));
        QCOMPARE(book.lastRow(), 11);

        // A double click moves the grid over the filters in bold, and back where it stood.
        const QRect place = grid->geometry();
        const QPoint cell = grid->visualRect(grid->model()->index(0, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        keys::settle();
        QCOMPARE(grid->x(), 0);
        QCOMPARE(grid->width(), twipsToPixels(11760));
        QVERIFY(grid->isBold());
        {
            const QStringList cut =
                checkWindow(window, visiblePart(window)).filter(QRegularExpression("^MSG:"));
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
        }
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        keys::settle();
        QCOMPARE(grid->geometry(), place);
        QVERIFY(!grid->isBold());

        window->control("Command3")->setFocus();
        keys::press(Qt::Key_Space);
        QCOMPARE(f.closed, 1);
        delete window.data();
    }
};

VZ_TEST(SaleRegisterTest)
#include "tst_sale_register.moc"
