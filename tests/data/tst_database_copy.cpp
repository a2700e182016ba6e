#include "data/DatabaseCopy.h"
#include "data/InfoStore.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QFile>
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
        db.exec("BEGIN"); // VACUUM cannot run inside a transaction
        QVERIFY_THROWS_EXCEPTION(std::exception, copyDatabaseInto(db, folder));
        db.exec("ROLLBACK");
        QCOMPARE(QFileInfo(folder + "/QData.db").size(), size);
    }
};

VZ_TEST(DatabaseCopyTest)
#include "tst_database_copy.moc"
