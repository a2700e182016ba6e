// The day's backup copy and its clearing of old copies never touch the database itself.

#include "InvoiceWindowRoad.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "sales/FirstStartOfDay.h"
#include "support/DamagedPages.h"
#include "support/LinkedArchives.h"
#include "support/TestDatabases.h"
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
    // An old day's folder that is a link to the database's own folder or file goes as a link, as
    // every old day's folder that is a link does: the day's first sales window makes its backup,
    // and what the link led to stays as it was.
    void anOldDayFolderLinkedToTheDatabaseGoesAsALink_data()
    {
        QTest::addColumn<bool>("toTheFile");
        QTest::newRow("a link to the Data folder") << false;
        QTest::newRow("a link to the database file") << true;
    }
    void anOldDayFolderLinkedToTheDatabaseGoesAsALink()
    {
        QFETCH(bool, toTheFile);
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        test::InvoiceWindowRoad road;
        const AppPaths& paths = road.env.paths();
        const QDate today = road.env.clock.today();
        const QString old = sales::dailyBackupFolder(paths, today.addDays(-10));
        QVERIFY(QDir().mkpath(paths.path(AppPaths::Path::BackupFolder)));
        QVERIFY(QFile::link(
            paths.path(toTheFile ? AppPaths::Path::DatabaseFile : AppPaths::Path::DataFolder),
            old));
        road.openWindow();
        VZ_VERIFY_BOXES(road.boxes);
        QVERIFY(!QFileInfo::exists(old) && !QFileInfo(old).isSymLink());
        QVERIFY(QFileInfo(paths.path(AppPaths::Path::DatabaseFile)).isFile());
        const QString day = sales::dailyBackupFolder(paths, today);
        QCOMPARE(QDir(day).entryList(QDir::Files | QDir::Hidden), QStringList{"QData.db"});
        InfoStore(road.db()).write(InfoRow::BusinessName, Value("STILL HERE"));
        QCOMPARE(InfoStore(road.db()).read(InfoRow::BusinessName).toText(), QString("STILL HERE"));
    }

    // A start killed between the day's claim and its kept backup (here at the "Copying data Base"
    // box: nothing after it runs) left the day claimed without its copy, and a half copy in the
    // day's folder. The next opening of that day makes the copy and removes the half copy; the
    // opening after it makes none.
    void theNextOpeningMakesTheBackupAKilledStartLeft()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("PostgreSQL databases are not copied by the program");
        struct Killed {};
        test::InvoiceWindowRoad road;
        const AppPaths& paths = road.env.paths();
        const QDate today = road.env.clock.today();
        road.hooks.backupNotice = [](bool copying) {
            if (copying)
                throw Killed{};
        };
        road.firstOpeningDone = true; // killed before its box
        bool killed = false;
        try {
            road.openWindow();
        } catch (const Killed&) {
            killed = true;
        }
        QVERIFY(killed);
        delete road.window.data();
        QCOMPARE(InfoStore(road.db()).read(InfoRow::FirstStartDayKey).toText(), dayKey(today));
        const QString day = sales::dailyBackupFolder(paths, today);
        QVERIFY(QDir().mkpath(day));
        QFile half(day + "/.QData.db.k1lL3d");
        QVERIFY(half.open(QIODevice::WriteOnly));
        half.write(QByteArray(8192, 'h'));
        half.close();

        road.hooks.backupNotice = {};
        road.firstOpeningDone = false; // the day's box again
        road.openWindow();
        VZ_VERIFY_BOXES(road.boxes);
        QCOMPARE(QDir(day).entryList(QDir::Files | QDir::Hidden), QStringList{"QData.db"});
        auto backup = Database::open(test::sqliteFileAsItIs(day + "/QData.db"));
        QCOMPARE(InfoStore(*backup).read(InfoRow::FirstStartDayKey).toText(), dayKey(today));

        road.window->close();
        road.openWindow(); // no box: the day's steps have run
        VZ_VERIFY_BOXES(road.boxes);
    }

    // Another workstation started the day: this workstation's openings make no copy of their own.
    void aDayStartedElsewhereMakesNoBackupHere()
    {
        test::InvoiceWindowRoad road;
        InfoStore(road.db()).write(InfoRow::FirstStartDayKey,
                                   Value(dayKey(road.env.clock.today())));
        road.firstOpeningDone = true;
        road.openWindow();
        VZ_VERIFY_BOXES(road.boxes);
        QVERIFY(
            !QFileInfo::exists(sales::dailyBackupFolder(road.env.paths(), road.env.clock.today())));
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
