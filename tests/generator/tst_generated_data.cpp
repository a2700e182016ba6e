// The benchmark data generator writes its rows as the program's own saves write them: the
// program's stock recount and data check find nothing to change on freshly generated data.

#include "DataGenerator.h"

#include "data/DataCheck.h"
#include "data/ProgressDisplay.h"
#include "data/RunGlobals.h"
#include "data/Schema.h"
#include "data/StockRecount.h"
#include "support/SampleRows.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDatabases.h"
#include "support/TestMain.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

struct SilentProgress final : ProgressDisplay {
    void setMaximum(int) override {}
    void setValue(int) override {}
    void setVisible(bool) override {}
};

// Every row of every table of the schema, as text, sorted within its table.
QStringList everyRow(Database& db)
{
    QStringList all;
    for (const TableDef& table : schemaTables()) {
        const QString name = table.name.compare(QLatin1String("return"), Qt::CaseInsensitive) == 0
                                 ? QStringLiteral("\"return\"")
                                 : table.name;
        QStringList rows = queryRows(db, QStringLiteral("SELECT * FROM %1").arg(name));
        rows.sort();
        for (const QString& row : rows)
            all << table.name + QLatin1Char(':') + row;
    }
    return all;
}

} // namespace

class GeneratedDataTest : public QObject {
    Q_OBJECT
private slots:
    void theRecountAndTheDataCheckChangeNothing()
    {
        QTemporaryDir dir;
        const DatabaseTarget target = emptyDatabase(dir.filePath(QStringLiteral("bench.db")));
        bench::GeneratedFacts facts;
        auto db = bench::openGenerated(target, bench::GeneratorSize::scaled(0.001), facts,
                                       [](const QString&) {});
        const QDate lastDay =
            db->scalar(QStringLiteral("SELECT MAX(dat) AS dat FROM InvPar")).toDate();
        QVERIFY(lastDay.isValid());
        const QStringList generated = everyRow(*db);

        // What the saves write that the recount and the check do not read: return lines hold
        // positive amounts, every invoice its day text, each item's batch its two rows, and
        // every month its summary.
        const auto count = [&](const char* sql) {
            return db->scalar(QString::fromLatin1(sql)).toLong();
        };
        QVERIFY(count("SELECT COUNT(*) FROM Invoice WHERE InvNo < 0") > 0);
        QCOMPARE(count("SELECT COUNT(*) FROM Invoice WHERE Net < 0"), 0);
        QVERIFY(count("SELECT SUM(profit) FROM Invoice WHERE InvNo < 0") > 0);
        QCOMPARE(count("SELECT COUNT(*) FROM \"return\""),
                 count("SELECT COUNT(*) FROM Invoice WHERE InvNo < 0"));
        QCOMPARE(count("SELECT COUNT(*) FROM InvPar WHERE srl IS NULL OR srl = ''"), 0);
        // Each item's batch holds its stock and bonus: the sales and returns took from it and
        // gave back to it, the cards added to it; only the units sent back to the suppliers
        // are still in it, as a purchase return's save leaves the batch.
        const qint64 items = count("SELECT COUNT(*) FROM stock");
        QVERIFY(items > 0);
        QCOMPARE(count("SELECT COUNT(*) FROM Expiry e INNER JOIN stock s ON "
                       "s.ItemCode = e.Itemcode AND s.Batch = e.Batch"),
                 items);
        QCOMPARE(count("SELECT COUNT(*) FROM Batch b INNER JOIN stock s ON "
                       "s.ItemCode = b.Itemcode AND s.Batch = b.Batch"),
                 items);
        QVERIFY(count("SELECT COUNT(*) FROM StockReturn") > 0);
        QCOMPARE(count("SELECT COUNT(*) FROM stock s INNER JOIN Expiry e ON e.Itemcode = "
                       "s.ItemCode WHERE e.Qty <> s.Stock + s.Bonus + COALESCE((SELECT "
                       "SUM(r.Stock + r.Bonus) FROM StockReturn r WHERE r.ItemCode = s.ItemCode), "
                       "0)"),
                 0);
        // The `Batch` row keeps what the opening and the cards brought.
        QCOMPARE(count("SELECT COUNT(*) FROM stock s INNER JOIN Batch b ON b.Itemcode = "
                       "s.ItemCode WHERE b.Qty <> s.OpStock + s.OpBonus + COALESCE((SELECT "
                       "SUM(c.Stock + c.Bonus) FROM stcard c WHERE c.ItemCode = s.ItemCode), 0)"),
                 0);
        QCOMPARE(count("SELECT COUNT(*) FROM YearRep"), 36);

        RecountStock(*db, StockFilter::all());
        QCOMPARE(everyRow(*db), generated);

        RunGlobals globals;
        globals.workstationKey = QStringLiteral("BENCH");
        ScriptedPrompt prompt;
        SilentProgress progress;
        DataCheck(*db, globals, lastDay, prompt, progress);
        QCOMPARE(prompt.transcript().size(), 0);
        QCOMPARE(everyRow(*db), generated);
    }
};

VZ_TEST(GeneratedDataTest)

#include "tst_generated_data.moc"
