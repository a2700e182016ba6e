// Times the stock and sales report windows on the generated data of a large distributor. The
// period summary `DSale`: "This &Month" in its Detail view shown (the totals, the four grids and
// the purchase totals), beside its floor: the bare reads of its four grid statements, every
// column of every row. The month is the one of the newest invoice, "today" pinned to that
// invoice's day (the generated history ends before the real today). Reads only; always exits 0
// once it has measured; a missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "Timing.h"

#include "data/AppSession.h"
#include "data/CashBook.h"
#include "forms/QueryGrid.h"
#include "stock/PeriodSummary.h"
#include "stock/PeriodSummaryQueries.h"

#include <QApplication>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace vz;
using namespace vz::bench;
using namespace vz::stock;

namespace {

constexpr double kShownTargetMs = 2000.0;
constexpr double kMaxShownRatio = 3.0;

// The clock of the program's day, pinned where the benchmark wants it.
class PinnedClock final : public Clock {
public:
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& now) { m_now = now; }

private:
    QDateTime m_now = QDateTime::currentDateTime();
};

// A program session over the generated data with every box counted instead of shown, DATA and
// STATE in throwaway folders, and its day pinned.
struct StockReportsSession {
    GeneratedFacts facts;
    QTemporaryDir roots;
    CountingPrompt prompt;
    PinnedClock clock;
    QtAppExit exit;
    HostSystemInfo systemInfo;
    QtSystemShell shell;
    AppSession session{Services{prompt, exit, clock, systemInfo, shell,
                                AppPaths(roots.filePath("data"), roots.filePath("state"))}};

    Database& open(const BenchOptions& options)
    {
        session.appConnection = openBenchData(options, facts);
        return session.db();
    }
};

// Every column of every row of the statement read, as plainly as it can be; the rows read.
qint64 readAll(Database& db, const BoundQuery& statement)
{
    QSqlQuery q = db.exec(statement.sql, statement.params);
    const int columns = q.record().count();
    qint64 rows = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            (void)db.read(q, c);
        ++rows;
    }
    return rows;
}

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
void measurePeriodSummaryMonth(StockReportsSession& run, int runs)
{
    AppSession& session = run.session;
    Database& db = session.db();
    const QDate newest = db.scalar(QStringLiteral("SELECT MAX(dat) FROM InvPar")).toDate();
    run.clock.set(QDateTime(newest, QTime(18, 0)));
    const PeriodDays days = periodDays(SummaryPeriod::ThisMonth, newest, newest, newest);
    const QList<MonthStatements> statements = monthDetailStatements(db, days);
    print(QStringLiteral(" DSale \"This &Month\", Detail: %1 to %2 (the month of the newest "
                         "invoice)")
              .arg(days.first.toString(Qt::ISODate), days.next.addDays(-1).toString(Qt::ISODate)));
    for (const MonthStatements& s : statements.mid(0, 4))
        print(QStringLiteral("  %1: %2 rows").arg(s.caption, -22).arg(readAll(db, s.statement)));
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
    for (int r = 0; r < runs; ++r) {
        shown.push_back(millisecondsOf([&] { summary.Show(); }));
        floors.push_back(millisecondsOf([&] {
            for (const MonthStatements& s : statements.mid(0, 4))
                (void)readAll(db, s.statement);
        }));
    }
    const double shownMedian = median(shown);
    const double floorMedian = median(floors);
    const double ratio = floorMedian > 0 ? shownMedian / floorMedian : 0.0;
    print(QStringLiteral("  shown, %1 runs: median %2 ms, min %3 ms, max %4 ms  < %5 ms: %6")
              .arg(runs)
              .arg(shownMedian, 0, 'f', 1)
              .arg(*std::min_element(shown.begin(), shown.end()), 0, 'f', 1)
              .arg(*std::max_element(shown.begin(), shown.end()), 0, 'f', 1)
              .arg(kShownTargetMs, 0, 'f', 0)
              .arg(verdict(shownMedian < kShownTargetMs)));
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

// --- Measurements still to come -------------------------------------------------------------

// The daily report `DLREP`: its month search. Target: under 1 s.
void measureDailyReportMonthSearch(StockReportsSession& run, int runs)
{
    Q_UNUSED(run);
    Q_UNUSED(runs);
    print(QStringLiteral(" DLREP month search (target < 1000 ms): not measured yet"));
}

// The item master's grid: its search by name, per keystroke. Target: under 50 ms a keystroke.
void measureItemGridNameSearch(StockReportsSession& run, int runs)
{
    Q_UNUSED(run);
    Q_UNUSED(runs);
    print(QStringLiteral(" item grid name search (target < 50 ms a keystroke): not measured yet"));
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times the stock and sales report windows on generated data."),
        QStringLiteral("Timed runs (default 5)."), 5};
    return benchMain<QApplication>(argc, argv, command, [](const BenchOptions& options) {
        StockReportsSession run;
        run.open(options);
        print(QStringLiteral("Stock and sales reports on %1 (scale %2)")
                  .arg(targetText(options.target))
                  .arg(run.facts.size.scale));
        measurePeriodSummaryMonth(run, options.runs);
        measureDailyReportMonthSearch(run, options.runs);
        measureItemGridNameSearch(run, options.runs);
        if (run.prompt.boxes > 0)
            print(QStringLiteral("  WRONG: %1 message boxes were shown").arg(run.prompt.boxes));
    });
}
