// The day's backup copy and its clearing of old copies never touch the database itself.

#include "InvoiceWindowRoad.h"
#include "data/InfoStore.h"
#include "sales/FirstStartOfDay.h"
#include "support/DamagedPages.h"
#include "support/LinkedArchives.h"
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

    // An old day's folder that is a link to an archive's folder goes as a link: what it leads
    // to stays as it was.
    void anOldDayFolderThatIsALinkGoesAsALink()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        const QDate today = env.clock.today();
        const QString archiveFolder = env.paths().path(AppPaths::Path::ClosingFolder) + "/" +
                                      test::LinkedArchives::dayName(today.addDays(-20));
        QVERIFY(QDir().mkpath(archiveFolder));
        QFile archive(archiveFolder + "/QData.db");
        QVERIFY(archive.open(QIODevice::WriteOnly));
        archive.write("the books of a closed period");
        archive.close();
        const QString old = sales::dailyBackupFolder(env.paths(), today.addDays(-10));
        QVERIFY(QDir().mkpath(env.paths().path(AppPaths::Path::BackupFolder)));
        QVERIFY(QFile::link(archiveFolder, old));

        QCOMPARE(sales::makeDailyBackup(db, env.paths(), today), DatabaseCopyResult::Copied);
        QVERIFY(!QFileInfo::exists(old) && !QFileInfo(old).isSymLink());
        QCOMPARE(QDir(archiveFolder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"QData.db"});
        QCOMPARE(test::fileBytes(archiveFolder + "/QData.db"),
                 QByteArray("the books of a closed period"));
    }

    // The delivered backup folder is a link to the closed periods' archives, or to one of them:
    // the day's first sales window refuses it, as the Data menu's backup does, and removes and
    // writes nothing there.
    void firstWindowOfTheDayRefusesALinkToTheArchives_data()
    {
        QTest::addColumn<int>("link");
        QTest::newRow("DataBase a link to Closing") << int(test::BackupLink::ToClosing);
        QTest::newRow("DataBase a link to an archive") << int(test::BackupLink::ToArchiveDay);
    }
    void firstWindowOfTheDayRefusesALinkToTheArchives()
    {
        QFETCH(int, link);
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        test::InvoiceWindowRoad road;
        const QString backupFolder = road.env.paths().path(AppPaths::Path::BackupFolder);
        const test::LinkedArchives archives(road.env.paths(), road.env.clock.today(),
                                            test::BackupLink(link));
        QVERIFY(archives.linked());
        road.boxes.expect("Copying data Base", "OK");
        road.firstOpeningDone = true; // its box is expected above, before the refusal
        road.boxes.expect("Error Informartion", "OK",
                          "The folder is among the closed periods' archives: " + backupFolder +
                              ". Choose a backup folder outside them.");
        road.openWindow();
        VZ_VERIFY_BOXES(road.boxes);
        QVERIFY(archives.untouched());
    }
};

VZ_TEST(DailyBackupTest)
#include "tst_daily_backup.moc"
