#include "data/InfoStore.h"
#include "report/Formatter.h"
#include "shell/ManualBackup.h"
#include "shell/OptionsModel.h"
#include "support/SampleRows.h"
#include "support/TestDatabases.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace vz;

namespace {

QString dated(const QDate& day)
{
    return Formatter::formatDate(day, "dd-MMM-yyyy") + ".db";
}

void touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

class ManualBackupTest : public QObject {
    Q_OBJECT
private slots:
    void firstUseAsksTheFolderThenDatesAndPurges()
    {
        test::TestEnv env;
        test::insertRow(env.db(), "customer", {{"AccNo", 12}, {"Name", "KHAN"}});
        OptionsModel options(env.session());
        const QDate today = env.clock.today();
        const QString folder = env.paths().dataRoot() + "/Manual";
        QVERIFY(QDir().mkpath(folder));
        for (int days : {3, 8, 61})
            touch(folder + "/" + dated(today.addDays(-days)));

        env.prompt.expectMessage("Location??",
                                 "Location is not available. Set a new location please.");
        env.prompt.expectFolder(folder);
        if (test::testBackend() != Backend::Sqlite) {
            env.prompt.expectMessage("Manual Data Copy", "The shared database is kept by its "
                                                         "server's backup; no copy is made here.");
            CopyData(env.session(), options);
            VZ_VERIFY_PROMPT(env);
            QCOMPARE(QDir(folder).entryList({"*.db"}, QDir::Files).size(), 3);
            return;
        }
        env.prompt.expectMessage("Manual Data Copy", "Copying Data completed");
        CopyData(env.session(), options);
        VZ_VERIFY_PROMPT(env);

        QCOMPARE(InfoStore(env.db()).read(InfoRow::BackupFolder).textOr(""), QString("Manual"));
        QCOMPARE(options.backupItemCaption(), QString("Dat Backup Location: Manual"));
        const QDir dir(folder);
        QVERIFY(dir.exists(dated(today)));
        QVERIFY(dir.exists(dated(today.addDays(-3))));
        QVERIFY(!dir.exists(dated(today.addDays(-8))));
        QVERIFY(dir.exists(dated(today.addDays(-61))));
        {
            QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "manual-copy");
            copy.setDatabaseName(dir.filePath(dated(today)));
            QVERIFY(copy.open());
            QSqlQuery q("select count(*) from customer", copy);
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 1);
        }
        QSqlDatabase::removeDatabase("manual-copy");

        // A second copy the same day replaces the first, without asking for the folder.
        env.prompt.expectMessage("Manual Data Copy", "Copying Data completed");
        CopyData(env.session(), options);
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(dir.entryList({"*.db"}, QDir::Files).size(), 3);
    }

    // The backup folder chosen is the database's own, spelt another way or reached through a
    // link: the copy is refused with a message, and the live file is neither replaced nor
    // renamed; the program goes on writing into it.
    void backupIntoTheDatabaseFolderIsRefused_data()
    {
        QTest::addColumn<QString>("spelling");
        QTest::newRow("through ..") << "Data/../Data";
        QTest::newRow("through a link") << "DataLink";
    }
    void backupIntoTheDatabaseFolderIsRefused()
    {
        QFETCH(QString, spelling);
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("a shared PostgreSQL database is not copied by the program");
        test::TestEnv env;
        test::insertRow(env.db(), "customer", {{"AccNo", 12}, {"Name", "KHAN"}});
        OptionsModel options(env.session());
        const QString dataFolder = env.paths().path(AppPaths::Path::DataFolder);
        QVERIFY(QFile::link(dataFolder, env.paths().dataRoot() + "/DataLink"));
        const QString chosen = env.paths().dataRoot() + "/" + spelling;
        const QString refusal = "The data could not be copied: The copy would take the place of "
                                "the database itself: " +
                                QDir::cleanPath(chosen) +
                                ". Choose a backup folder other than the database's own.";

        env.prompt.expectMessage("Location??",
                                 "Location is not available. Set a new location please.");
        env.prompt.expectFolder(chosen);
        env.prompt.expectMessage("Manual Data Copy", refusal);
        CopyData(env.session(), options);
        // The folder is kept: the next copy is refused the same way until another is set.
        env.prompt.expectMessage("Manual Data Copy", refusal);
        CopyData(env.session(), options);
        VZ_VERIFY_PROMPT(env);

        QCOMPARE(QDir(dataFolder).entryList({"*.db"}, QDir::Files), QStringList{"QData.db"});
        test::insertRow(env.db(), "customer", {{"AccNo", 13}, {"Name", "RANA"}});
        auto reopened = Database::open(env.db().target());
        QCOMPARE(reopened->scalar("SELECT COUNT(*) FROM customer").toText(), QString("2"));
    }
};

VZ_TEST(ManualBackupTest)
#include "tst_manual_backup.moc"
