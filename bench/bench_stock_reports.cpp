// Times the stock and sales report windows on the generated data of a large distributor. The
// period summary `DSale`: "This &Month" in its Detail view shown (the totals, the four grids and
// the purchase totals, read beside the window), beside its floor: the bare reads of its four grid
// statements, every column of every row, with the longest stall of the window's thread inside the
// process and from outside it. The daily report `DLREP`: its month search, and its opening with
// "&Todays Total", each with the longest stall of the window's thread inside the process and from
// outside it. The stock summary's report of every item, with its stalls. The item master's grid:
// its name search, a keystroke at a time. The month is the one of the newest invoice, "today"
// pinned to that invoice's day (the generated history ends before the real today). Writes only
// the stock summary's work rows, which it empties again; always exits 0 once it has measured; a
// missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "FloorReads.h"
#include "OutsideProbe.h"
#include "StallWatch.h"
#include "Timing.h"

#include "data/AppSession.h"
#include "data/CashBook.h"
#include "forms/QueryGrid.h"
#include "report/ReportPresenter.h"
#include "stock/DailyReport.h"
#include "stock/ItemGridTab.h"
#include "stock/ItemMasterEditor.h"
#include "stock/PeriodSummary.h"
#include "stock/PeriodSummaryQueries.h"
#include "stock/StockSummaryPrintout.h"
#include "stock/StockSummaryReports.h"

#include <QApplication>
#include <QSqlRecord>

using namespace vz;
using namespace vz::bench;
using namespace vz::stock;

namespace {

constexpr double kShownTargetMs = 2000.0;
constexpr double kMaxShownRatio = 3.0;
constexpr double kMonthSearchTargetMs = 1000.0;
constexpr double kKeystrokeTargetMs = 50.0;
constexpr double kStallTargetMs = 200.0;

// The engine's plan of a statement, one line per step. PostgreSQL cannot prepare an EXPLAIN: its
// plan is asked with the statement's dates written in as literals (made here, never typed).
QStringList planOf(Database& db, const BoundQuery& statement)
{
    const bool sqlite = db.dialect().isSqlite();
    QSqlQuery q;
    if (sqlite) {
        q = db.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + statement.sql, statement.params);
    } else {
        QString sql = statement.sql;
        for (const Value& day : statement.params)
            sql.replace(sql.indexOf(QLatin1Char('?')), 1,
                        QStringLiteral("DATE '%1'").arg(day.toDate().toString(Qt::ISODate)));
        q = db.exec(QStringLiteral("EXPLAIN ") + sql);
    }
    QStringList lines;
    while (q.next())
        lines << q.value(sqlite ? 3 : 0).toString();
    return lines;
}

struct MonthStatements {
    QString caption;
    BoundQuery statement;
};

// The statements one "This &Month" Detail showing runs.
QList<MonthStatements> monthDetailStatements(Database& db, const PeriodDays& days)
{
    const Dialect& dialect = db.dialect();
    const SummaryPeriod month = SummaryPeriod::ThisMonth;
    const SummaryView detail = SummaryView::Detail;
    return {
        {QStringLiteral("sales grid"), salesGridQuery(dialect, month, detail, days)},
        {QStringLiteral("returns grid"), returnsGridQuery(dialect, month, detail, days)},
        {QStringLiteral("purchases grid"),
         purchasesGridQuery(PurchaseSide::Purchases, month, detail, days)},
        {QStringLiteral("purchase returns grid"),
         purchasesGridQuery(PurchaseSide::Returns, month, detail, days)},
        {QStringLiteral("sale totals"),
         {MonthInvoiceSumsSql(dialect),
          {Value(days.first), Value(days.next), Value(days.first), Value(days.next)}}},
        {QStringLiteral("purchase total"), purchaseTotalQuery(PurchaseSide::Purchases, days)},
        {QStringLiteral("purchase return total"), purchaseTotalQuery(PurchaseSide::Returns, days)},
        {QStringLiteral("sales report"), salesReportQuery(dialect, days)},
    };
}

// The period summary: "This &Month" in the Detail view, shown through the window's logic.
void measurePeriodSummaryMonth(BenchSession& run, int runs)
{
    AppSession& session = run.session;
    Database& db = session.db();
    const QDate newest = db.scalar(QStringLiteral("SELECT MAX(dat) FROM InvPar")).toDate();
    run.clock.pin(QDateTime(newest, QTime(18, 0)));
    const PeriodDays days = periodDays(SummaryPeriod::ThisMonth, newest, newest, newest);
    const QList<MonthStatements> statements = monthDetailStatements(db, days);
    print(QStringLiteral(" DSale \"This &Month\", Detail: %1 to %2 (the month of the newest "
                         "invoice)")
              .arg(days.first.toString(Qt::ISODate), days.next.addDays(-1).toString(Qt::ISODate)));
    for (const MonthStatements& s : statements.mid(0, 4))
        print(QStringLiteral("  %1: %2 rows")
                  .arg(s.caption, -22)
                  .arg(readEveryValue(db, s.statement)));
    print(QStringLiteral("  plans:"));
    for (const MonthStatements& s : statements) {
        print(QStringLiteral("   %1:").arg(s.caption));
        for (const QString& line : planOf(db, s.statement))
            print(QStringLiteral("     ") + line);
    }

    PeriodSummary summary(session, PeriodSummaryHooks());
    summary.open(); // today's summary, as the window opens
    summary.clicked(QStringLiteral("Option2(1)"));
    summary.clicked(QStringLiteral("Option1(1)")); // shows once: warms the cache
    std::vector<double> shown;
    std::vector<double> floors;
    double longestStall = 0.0;
    double outsideMs = -1.0;
    for (int r = 0; r < runs; ++r) {
        {
            // Asked during the showing alone: the floor's bare reads are the benchmark's.
            OutsideProbe outside;
            const StallWatch stalls(QCoreApplication::instance());
            // The totals and every row of the four grids, read beside the window.
            shown.push_back(millisecondsOf([&] {
                summary.Show();
                for (QueryGrid* grid : {&summary.sales(), &summary.returns(), &summary.purchases(),
                                        &summary.purchaseReturns()})
                    (void)grid->rows().totalRows();
            }));
            QCoreApplication::processEvents();
            longestStall = std::max(longestStall, stalls.longestMs());
            outsideMs = std::max(outsideMs, outside.stop());
        }
        floors.push_back(millisecondsOf([&] {
            for (const MonthStatements& s : statements.mid(0, 4))
                (void)readEveryValue(db, s.statement);
        }));
    }
    const double shownMedian = median(shown);
    const double floorMedian = median(floors);
    const double ratio = floorMedian > 0 ? shownMedian / floorMedian : 0.0;
    print(QStringLiteral("  shown with every row read, %1 runs: median %2 ms, min %3 ms, max %4 "
                         "ms  < %5 ms: %6")
              .arg(runs)
              .arg(shownMedian, 0, 'f', 1)
              .arg(*std::min_element(shown.begin(), shown.end()), 0, 'f', 1)
              .arg(*std::max_element(shown.begin(), shown.end()), 0, 'f', 1)
              .arg(kShownTargetMs, 0, 'f', 0)
              .arg(verdict(shownMedian < kShownTargetMs)));
    print(QStringLiteral("  ") + stallLine(longestStall, outsideMs, kStallTargetMs));
    print(QStringLiteral("  floor (the four grid statements read bare): median %1 ms; shown / "
                         "floor %2 x  <= %3 x: %4")
              .arg(floorMedian, 0, 'f', 1)
              .arg(ratio, 0, 'f', 2)
              .arg(kMaxShownRatio, 0, 'f', 1)
              .arg(verdict(ratio <= kMaxShownRatio)));
    print(QStringLiteral("  lines shown: %1 sales, %2 returns, %3 purchases, %4 purchase returns; "
                         "gross sale %5")
              .arg(summary.sales().rows().totalRows())
              .arg(summary.returns().rows().totalRows())
              .arg(summary.purchases().rows().totalRows())
              .arg(summary.purchaseReturns().rows().totalRows())
              .arg(summary.totals().grossSale, 0, 'f', 2));
}

// The daily report `DLREP`: "&Month wise " chosen, which searches the month of the program's
// day (the newest invoice's) into the totals and both grids. Target: under 1 s.
void measureDailyReportMonthSearch(BenchSession& run, int runs)
{
    Database& db = run.session.db();
    const QDate newest = db.scalar(QStringLiteral("SELECT MAX(dat) FROM InvPar")).toDate();
    run.clock.pin(QDateTime(newest, QTime(18, 0)));
    DailyReport report(run.session, DailyReportHooks());
    report.firstTick();
    report.chooseOption(5); // warms the cache
    std::vector<double> times;
    double longestStall = 0.0;
    double outsideMs = -1.0;
    {
        OutsideProbe outside;
        for (int r = 0; r < runs; ++r) {
            const StallWatch stalls(QCoreApplication::instance());
            times.push_back(millisecondsOf([&] { report.chooseOption(5); }));
            // The beats posted during the search's last moments are handled.
            QCoreApplication::processEvents();
            longestStall = std::max(longestStall, stalls.longestMs());
        }
        outsideMs = outside.stop();
    }
    print(QStringLiteral(" DLREP \"&Month wise \" search of %1: %2 sale lines, %3 return lines")
              .arg(newest.toString(QStringLiteral("MMMM yyyy")))
              .arg(report.salesGrid().rows().totalRows())
              .arg(report.returnsGrid().rows().totalRows()));
    print(QStringLiteral("  %1 runs: ").arg(runs) + timingLine(times, kMonthSearchTargetMs));
    print(QStringLiteral("  ") + stallLine(longestStall, outsideMs, kStallTargetMs));

    // Where the search's time goes: its parts one after another on a connection of its own,
    // opened as the search opens its worker's, the grids' statements read bare.
    const DailySaleQuery month{DailySaleMode::Month, QString(), newest};
    std::vector<double> connectionMs;
    std::vector<double> totalsMs;
    std::vector<double> salesMs;
    std::vector<double> returnsMs;
    for (int r = 0; r < runs; ++r) {
        std::unique_ptr<Database> own;
        connectionMs.push_back(millisecondsOf([&] {
            own = Database::open(db.target());
            own->setLockWait(db.lockWait());
        }));
        DailySaleResult found;
        totalsMs.push_back(millisecondsOf([&] { found = searchDailySale(*own, month); }));
        salesMs.push_back(millisecondsOf([&] { (void)readEveryValue(*own, found.sales); }));
        returnsMs.push_back(millisecondsOf([&] { (void)readEveryValue(*own, found.returns); }));
    }
    print(QStringLiteral("  its parts, medians: a connection of its own opened %1 ms, the lines "
                         "added up %2 ms, the sales grid's statement read %3 ms, the returns "
                         "grid's %4 ms")
              .arg(median(connectionMs), 0, 'f', 1)
              .arg(median(totalsMs), 0, 'f', 1)
              .arg(median(salesMs), 0, 'f', 1)
              .arg(median(returnsMs), 0, 'f', 1));
}

// The daily report `DLREP` opened as the menu opens it: its first tick (the month and year lists,
// the latest year's figures, the company tab, the highest invoice number) and its activation,
// which searches the program's day (the newest invoice's, a busy day) into the totals and both
// grids; then "&Todays Total" chosen. Every run opens a new window. The longest stall of the
// window's thread over the timed runs is printed from inside and from outside the process,
// target 200 ms, and then the day's sales grid statement read bare beside the grid's own load
// of it (on PostgreSQL a held cursor: the statement run through before its first page).
void measureDailyReportOpening(BenchSession& run, int runs)
{
    Database& db = run.session.db();
    const QDate newest = db.scalar(QStringLiteral("SELECT MAX(dat) FROM InvPar")).toDate();
    run.clock.pin(QDateTime(newest, QTime(18, 0)));
    std::vector<double> openings;
    std::vector<double> todays;
    double longestStall = 0.0;
    double outsideMs = -1.0;
    int salesRows = 0;
    {
        OutsideProbe outside;
        // One untimed opening warms the cache.
        for (int r = 0; r <= runs; ++r) {
            DailyReport report(run.session, DailyReportHooks());
            const StallWatch stalls(QCoreApplication::instance());
            const double opened = millisecondsOf([&] {
                report.firstTick();
                report.activate();
            });
            const double today = millisecondsOf([&] { report.chooseOption(4); });
            QCoreApplication::processEvents();
            if (r == 0)
                continue;
            openings.push_back(opened);
            todays.push_back(today);
            longestStall = std::max(longestStall, stalls.longestMs());
            salesRows = report.salesGrid().rows().totalRows();
        }
        outsideMs = outside.stop();
    }
    print(QStringLiteral(" DLREP opened on %1 (%2 invoices that day)")
              .arg(newest.toString(QStringLiteral("d MMMM yyyy")))
              .arg(salesRows));
    print(QStringLiteral("  opening, %1 runs: ").arg(runs) + timingLine(openings, kStallTargetMs));
    print(QStringLiteral("  \"&Todays Total\" chosen: ") + timingLine(todays, kStallTargetMs));
    print(QStringLiteral("  ") + stallLine(longestStall, outsideMs, kStallTargetMs));

    const DailySaleQuery day{DailySaleMode::Today, invoiceDayText(newest), newest};
    const DailySaleResult found = searchDailySale(db, day);
    std::vector<double> bareMs;
    std::vector<double> gridMs;
    QueryGrid grid;
    for (int r = 0; r < runs; ++r) {
        bareMs.push_back(millisecondsOf([&] { (void)readEveryValue(db, found.sales); }));
        gridMs.push_back(millisecondsOf([&] { grid.load(db, found.sales); }));
    }
    print(QStringLiteral("  the day's sales grid statement, medians: read bare %1 ms, loaded into "
                         "its grid (the first page) %2 ms")
              .arg(median(bareMs), 0, 'f', 1)
              .arg(median(gridMs), 0, 'f', 1));
}

// Counts the reports shown, as the preview would get them.
class CountingPresenter final : public ReportPresenter {
public:
    void present(const RenderedReport&) override { ++shown; }
    void printDirect(const RenderedReport&, int) override { ++shown; }
    int shown = 0;
};

// The stock summary `frmStockSummary`: "Report" pressed for every item of every company (the
// summary built in `Summary`, the layout `StkSmry` shown and the summary emptied again), each run
// a new dialog, with the longest stall of the window's thread inside and from outside the
// process; then the same build, read back and emptied on the window's own connection, as the
// dialog ran them before.
void measureStockSummary(BenchSession& run, int runs)
{
    CountingPresenter presenter;
    std::vector<double> reports;
    double longestStall = 0.0;
    double outsideMs = -1.0;
    {
        OutsideProbe outside;
        for (int r = 0; r <= runs; ++r) {
            StockSummaryHooks hooks;
            hooks.reports = &presenter;
            StockSummaryReports dialog(run.session, std::move(hooks));
            dialog.open();
            const StallWatch stalls(QCoreApplication::instance());
            const double ms = millisecondsOf([&] { dialog.clicked(QStringLiteral("Command1")); });
            QCoreApplication::processEvents();
            if (r == 0)
                continue; // warms the cache
            reports.push_back(ms);
            longestStall = std::max(longestStall, stalls.longestMs());
        }
        outsideMs = outside.stop();
    }
    Database& db = run.session.db();
    const QString key = run.session.globals.workstationKey;
    std::vector<double> onWindow;
    for (int r = 0; r < runs; ++r)
        onWindow.push_back(millisecondsOf([&] {
            BuildSummary(db, key, SummaryChoice());
            (void)readSummaryLines(db, key);
            clearSummary(db, key);
        }));
    print(QStringLiteral(" stock summary \"Report\", every item: %1 reports shown of %2 runs")
              .arg(presenter.shown)
              .arg(runs + 1));
    print(QStringLiteral("  %1 runs: ").arg(runs) + timingLine(reports, kMonthSearchTargetMs));
    print(QStringLiteral("  ") + stallLine(longestStall, outsideMs, kStallTargetMs));
    print(
        QStringLiteral("  the summary built, read back and emptied on the window's connection, as "
                       "before: median %1 ms")
            .arg(median(onWindow), 0, 'f', 1));
}

// The item master's grid: the name search box typed into a letter at a time, each change
// listing the items whose names begin with the text (the last keystroke empties the box, which
// lists every item again). Target: every keystroke under 50 ms.
void measureItemGridNameSearch(BenchSession& run, int runs)
{
    Database& db = run.session.db();
    const QString name = db.scalar(QStringLiteral("SELECT ItemName FROM stock WHERE ItemName IS "
                                                  "NOT NULL ORDER BY ItemName LIMIT 1 OFFSET 7"))
                             .textOr(QStringLiteral("PARA"));
    const QString typed = name.left(4);
    ItemMasterEditor editor(run.session, ItemMasterHooks());
    editor.open();
    std::vector<double> typing;
    std::vector<double> emptied;
    for (int r = 0; r < runs; ++r) {
        for (int length = 1; length <= typed.size(); ++length)
            typing.push_back(millisecondsOf(
                [&] { editor.textTyped(ItemGridTab::kSearch, typed.left(length)); }));
        emptied.push_back(millisecondsOf([&] { editor.textTyped(ItemGridTab::kSearch, {}); }));
    }
    print(QStringLiteral(" item grid name search, \"%1\" typed a letter at a time, %2 runs")
              .arg(typed)
              .arg(runs));
    print(QStringLiteral("  a letter typed: ") + timingLine(typing, kKeystrokeTargetMs));
    print(QStringLiteral("  the box emptied (every item listed, %1 rows): ")
              .arg(editor.gridTab().grid().rows().totalRows()) +
          timingLine(emptied, kKeystrokeTargetMs));
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times the stock and sales report windows on generated data."),
        QStringLiteral("Timed runs (default 5)."), 5};
    return benchMain<QApplication>(argc, argv, command, [](const BenchOptions& options) {
        BenchSession run;
        run.open(options);
        print(QStringLiteral("Stock and sales reports on %1 (scale %2)")
                  .arg(targetText(options.target))
                  .arg(run.facts.size.scale));
        measurePeriodSummaryMonth(run, options.runs);
        measureDailyReportMonthSearch(run, options.runs);
        measureDailyReportOpening(run, options.runs);
        measureStockSummary(run, options.runs);
        measureItemGridNameSearch(run, options.runs);
        if (run.prompt.boxes > 0)
            print(QStringLiteral("  WRONG: %1 message boxes were shown").arg(run.prompt.boxes));
    });
}
