// The day's backup copy and its clearing of old copies never touch the database itself.

#include "data/InfoStore.h"
#include "sales/FirstStartOfDay.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace vz;

class DailyBackupTest : public QObject {
    Q_OBJECT
private slots:
    // The day's backup deletes the dated folders of 7 to 60 days ago; one that is (or links to)
    // the database's own folder is not deleted, and the backup fails instead.
    void dailyBackupNeverDeletesTheDatabase()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        const QDate today = env.clock.today();
        const QString old = sales::dailyBackupFolder(env.paths(), today.addDays(-10));
        QVERIFY(QDir().mkpath(env.paths().path(AppPaths::Path::BackupFolder)));
        QVERIFY(QFile::link(env.paths().path(AppPaths::Path::DataFolder), old));
        QVERIFY_THROWS_EXCEPTION(std::exception, sales::makeDailyBackup(db, env.paths(), today));
        QVERIFY(QFile::exists(env.paths().path(AppPaths::Path::DatabaseFile)));
        QVERIFY(QFileInfo(old).isSymLink());
        InfoStore(db).write(InfoRow::BusinessName, Value("STILL HERE"));
    }
};

VZ_TEST(DailyBackupTest)
#include "tst_daily_backup.moc"
