// Times "Arrange Itemcodes" on the generated data of a large distributor: every item gets the
// code of its place in name order, in every table that holds item codes (sale and purchase lines,
// returns, batches, drafts...), in one transaction, with its checks (no two items of one code, no
// rows of a deleted item under a new code). Beside it the floor: the same codes moved by bare
// UPDATE statements, one a table, from a map made beforehand, in one transaction, each table then
// vacuumed and analysed and a checkpoint made on PostgreSQL as the arrangement does. The runs
// alternate: the arrangement moves the generated codes to their new ones and the floor moves
// them back, so every run moves every row and the data end as they were generated. Target: the
// arrangement's median within 2 x the floor's. Always exits 0 once it has measured; a missed
// target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "Timing.h"

#include "closing/ItemCodeArrangement.h"
#include "data/Database.h"
#include "data/ItemCodeColumns.h"
#include "data/RewrittenTables.h"
#include "data/Transaction.h"

#include <QApplication>

using namespace vz;
using namespace vz::bench;

namespace {

constexpr double kMaxRatio = 2.0;
const QString kBackMap = QStringLiteral("bench_code_back");

// The generated codes by the codes the arrangement gives, made before any run.
void makeBackMap(Database& db)
{
    const Dialect& d = db.dialect();
    db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(d.temporaryTable(kBackMap)));
    db.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (NewCode TEXT PRIMARY KEY, OldCode TEXT)")
                .arg(kBackMap));
    db.exec(QStringLiteral("INSERT INTO %1 (NewCode, OldCode) SELECT %2, ItemCode FROM stock "
                           "WHERE ItemCode IS NOT NULL")
                .arg(d.temporaryTable(kBackMap),
                     d.asText(QStringLiteral("ROW_NUMBER() OVER (ORDER BY ItemName, ItemCode)"))));
}

// The floor: every table's codes moved back in one bare statement each; then, on PostgreSQL,
// each table vacuumed and analysed and a checkpoint, as the arrangement leaves them ready for the
// next saves and reads.
void moveCodesBack(Database& db)
{
    const QString map = db.dialect().temporaryTable(kBackMap);
    Transaction transaction(db);
    for (const TableColumn& target : kItemCodeColumns) {
        db.exec(QStringLiteral("UPDATE %1 SET %2 = m.OldCode FROM %3 m WHERE %1.%2 = m.NewCode")
                    .arg(QLatin1String(target.table), QLatin1String(target.column), map));
    }
    transaction.commit();
    QStringList tables;
    for (const TableColumn& target : kItemCodeColumns)
        tables << QLatin1String(target.table);
    tidyRewrittenTables(db, tables);
}

qint64 rowsUnderNumberedCodes(Database& db)
{
    return qint64(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Invoice WHERE ItemCode IN "
                                           "(SELECT NewCode FROM %1)")
                                .arg(db.dialect().temporaryTable(kBackMap)))
                      .numberOr(-1));
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times Arrange Itemcodes on generated data beside bare UPDATEs."),
        QStringLiteral("Timed runs of each (default 3)."),
        3,
        {QCommandLineOption(QStringLiteral("leave-arranged"),
                            QStringLiteral("Arranges the codes once more at the end and leaves "
                                           "them so, for a benchmark of the saves after it."))}};
    return benchMain<QCoreApplication>(argc, argv, command, [](const BenchOptions& options) {
        BenchSession run;
        Database& db = run.open(options);
        print(QStringLiteral("Arrange Itemcodes on %1 (scale %2)")
                  .arg(targetText(options.target))
                  .arg(run.facts.size.scale));
        makeBackMap(db);
        const qint64 items =
            qint64(db.scalar(QStringLiteral("SELECT COUNT(*) FROM stock")).numberOr(0));
        const qint64 lines =
            qint64(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Invoice")).numberOr(0));
        print(QStringLiteral("  %1 items, %2 sale lines").arg(items).arg(lines));
        std::vector<double> arrangeMs;
        std::vector<double> floorMs;
        for (int i = 0; i < options.runs; ++i) {
            arrangeMs.push_back(millisecondsOf([&] { closing::arrangeItemCodes(db); }));
            // Every sale line moved: a check that the step timed is the step meant.
            if (i == 0)
                print(QStringLiteral("  sale lines under the new codes: %1")
                          .arg(rowsUnderNumberedCodes(db)));
            floorMs.push_back(millisecondsOf([&] { moveCodesBack(db); }));
        }
        const double arrangeMedian = median(arrangeMs);
        const double floorMedian = median(floorMs);
        const double ratio = floorMedian > 0 ? arrangeMedian / floorMedian : 0.0;
        print(QStringLiteral("  arrangement, %1 runs: median %2 ms, min %3 ms, max %4 ms")
                  .arg(arrangeMs.size())
                  .arg(arrangeMedian, 0, 'f', 1)
                  .arg(*std::min_element(arrangeMs.begin(), arrangeMs.end()), 0, 'f', 1)
                  .arg(*std::max_element(arrangeMs.begin(), arrangeMs.end()), 0, 'f', 1));
        print(QStringLiteral("  floor (bare UPDATEs): median %1 ms; arrangement / floor %2 x  "
                             "<= %3 x: %4")
                  .arg(floorMedian, 0, 'f', 1)
                  .arg(ratio, 0, 'f', 2)
                  .arg(kMaxRatio, 0, 'f', 1)
                  .arg(verdict(ratio <= kMaxRatio)));
        if (options.flags.contains(QStringLiteral("leave-arranged"))) {
            const double ms = millisecondsOf([&] { closing::arrangeItemCodes(db); });
            print(QStringLiteral("  arranged once more and left so: %1 ms").arg(ms, 0, 'f', 1));
        }
        if (run.prompt.boxes > 0)
            print(QStringLiteral("  WRONG: %1 message boxes were shown").arg(run.prompt.boxes));
    });
}
