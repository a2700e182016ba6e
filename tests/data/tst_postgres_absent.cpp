#include "support/TestMain.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// This test program itself, asked for the PostgreSQL pass of a class that needs no database,
// where no server listens: a socket folder that holds no socket.
struct Run {
    int exitCode = -1;
    bool finished = false;
    QStringList output;
};

Run runWithoutServer(const QString& socketFolder, bool required)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VZ_TEST_BACKEND", "postgres");
    env.insert("PGHOST", socketFolder);
    env.insert("PGPORT", "5432");
    for (const char* name : {"PGHOSTADDR", "PGSERVICE", "VZ_TEST_REQUIRE_POSTGRES"})
        env.remove(name);
    if (required)
        env.insert("VZ_TEST_REQUIRE_POSTGRES", "1");
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(), {"AmountInWordsTest"});
    Run run;
    run.finished = process.waitForFinished(10000);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitCode();
    run.output =
        QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return run;
}

} // namespace

class PostgresAbsentTest : public QObject {
    Q_OBJECT
private slots:
    // Without a server the PostgreSQL pass says so in one line and ends at once: skipped for a
    // contributor's plain ctest, failed where a server is required.
    void oneLineAndAtOnce_data()
    {
        QTest::addColumn<bool>("required");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("skipped") << false << vz::test::kSkippedExitCode;
        QTest::newRow("required") << true << 1;
    }
    void oneLineAndAtOnce()
    {
        QFETCH(bool, required);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        const Run run = runWithoutServer(dir.path(), required);
        QVERIFY2(run.finished, "the program waited for a server");
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.output.size(), 1);
        const QString line = run.output.first();
        QVERIFY2(line.startsWith("PostgreSQL tests: no server reachable (PGHOST=" + dir.path() +
                                 ", PGPORT=5432: ") &&
                     line.endsWith("); run scripts/test, which starts a throwaway cluster"),
                 qPrintable(line));
    }
};

VZ_TEST(PostgresAbsentTest)
#include "tst_postgres_absent.moc"
