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
        // positive amounts, every invoice its day text, each batch of the cards its two rows,
        // and every month its summary.
        const auto count = [&](const char* sql) {
            return db->scalar(QString::fromLatin1(sql)).toLong();
        };
        QVERIFY(count("SELECT COUNT(*) FROM Invoice WHERE InvNo < 0") > 0);
        QCOMPARE(count("SELECT COUNT(*) FROM Invoice WHERE Net < 0"), 0);
        QVERIFY(count("SELECT SUM(profit) FROM Invoice WHERE InvNo < 0") > 0);
        QCOMPARE(count("SELECT COUNT(*) FROM \"return\""),
                 count("SELECT COUNT(*) FROM Invoice WHERE InvNo < 0"));
        QCOMPARE(count("SELECT COUNT(*) FROM InvPar WHERE srl IS NULL OR srl = ''"), 0);
        const qint64 cardBatches =
            count("SELECT COUNT(*) FROM (SELECT DISTINCT ItemCode, Batch FROM stcard) b");
        QVERIFY(cardBatches > 0);
        QCOMPARE(count("SELECT COUNT(*) FROM Expiry"), cardBatches);
        QCOMPARE(count("SELECT COUNT(*) FROM Batch"), cardBatches);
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
