#include "data/DatabaseCopy.h"
#include "data/InfoStore.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace vz;

class DatabaseCopyTest : public QObject {
    Q_OBJECT
private slots:
    void copyReplacesTheEarlierOneOrLeavesItToTheServer()
    {
        test::TestEnv env;
        Database& db = env.db();
        const QString folder = env.paths().path(AppPaths::Path::BackupFolder);
        if (db.backend() != Backend::Sqlite) {
            QCOMPARE(copyDatabaseInto(db, folder), DatabaseCopyResult::ServerBackup);
            return;
        }
        InfoStore(db).write(InfoRow::BusinessName, Value("FIRST"));
        QCOMPARE(copyDatabaseInto(db, folder), DatabaseCopyResult::Copied);
        InfoStore(db).write(InfoRow::BusinessName, Value("SECOND"));
        QCOMPARE(copyDatabaseInto(db, folder), DatabaseCopyResult::Copied);
        const QString copy = folder + "/QData.db";
        QVERIFY(!QFile::exists(copy + ".part"));
        auto copied = Database::open({Backend::Sqlite, copy, {}});
        QCOMPARE(InfoStore(*copied).read(InfoRow::BusinessName).toText(), QString("SECOND"));
    }

    void failedCopyKeepsTheEarlierOne()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        const QString folder = env.paths().path(AppPaths::Path::BackupFolder);
        QCOMPARE(copyDatabaseInto(db, folder), DatabaseCopyResult::Copied);
        const qint64 size = QFileInfo(folder + "/QData.db").size();
        QVERIFY(QDir(folder).mkdir("QData.db.part")); // the copy cannot be written
        QVERIFY_THROWS_EXCEPTION(std::exception, copyDatabaseInto(db, folder));
        QCOMPARE(QFileInfo(folder + "/QData.db").size(), size);
    }

    void copyWhileAnotherConnectionWritesIsConsistent()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        // Enough pages for the copy to take several steps.
        db.exec("CREATE TABLE Filler (b BLOB)");
        db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                "INSERT INTO Filler SELECT randomblob(1000000) FROM n");
        InfoStore(db).write(InfoRow::BusinessName, Value("BEFORE"));
        auto other = Database::open(db.target());
        int calls = 0;
        int lastDone = -1;
        int lastTotal = 0;
        const QString folder = env.paths().path(AppPaths::Path::BackupFolder);
        copyDatabaseInto(db, folder, [&](int done, int total) {
            QVERIFY(done > lastDone);
            lastDone = done;
            lastTotal = total;
            ++calls;
            InfoStore(*other).write(InfoRow::BusinessName, Value(QString("DURING %1").arg(calls)));
            other->exec("DELETE FROM Filler WHERE rowid = ?", {Value(calls)});
        });
        QVERIFY2(calls > 1, qPrintable(QString::number(calls)));
        QCOMPARE(lastDone, lastTotal);

        auto copied = Database::open({Backend::Sqlite, folder + "/QData.db", {}});
        QCOMPARE(copied->scalar("PRAGMA integrity_check").toText(), QString("ok"));
        // The copy is the database as it stood when the copy began.
        QCOMPARE(InfoStore(*copied).read(InfoRow::BusinessName).toText(), QString("BEFORE"));
        QCOMPARE(copied->scalar("SELECT COUNT(*) FROM Filler").toLong(), 40);
        QCOMPARE(InfoStore(db).read(InfoRow::BusinessName).toText(),
                 QString("DURING %1").arg(calls));
    }
};

VZ_TEST(DatabaseCopyTest)
#include "tst_database_copy.moc"
