#include "data/DatabaseCopy.h"
#include "data/InfoStore.h"
#include "printing/RemoteQueue.h"
#include "report/Formatter.h"
#include "shell/ManualBackup.h"
#include "shell/OptionsModel.h"
#include "shell/frmMD.h"
#include "support/CapturePort.h"
#include "support/LinkedArchives.h"
#include "support/RecordingTextPage.h"
#include "support/SampleRows.h"
#include "support/SaveWorkloadRows.h"
#include "support/SecondProgramCopy.h"
#include "support/TestDatabases.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WorkerProcesses.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace vz;

namespace {

const QString kServerBackup =
    QStringLiteral("The shared database is kept by its server's backup; no copy is made here.");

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

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs `work` at each pass of the event loop for as long as it lives: posted anew each time it
// runs, it runs also where only posted events are let through.
class AtEachPass : public QObject {
public:
    explicit AtEachPass(std::function<void()> work) : m_work(std::move(work)) { post(); }

private:
    void post()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_work();
                post();
            },
            Qt::QueuedConnection);
    }
    std::function<void()> m_work;
};

// A scratch file that another copy of the program is still writing: a child process holds the
// lock that a copy holds on its scratch file, until this ends.
class ScratchOfARunningCopy {
public:
    explicit ScratchOfARunningCopy(const QString& file)
    {
        const QByteArray name = QFile::encodeName(file);
        int held[2];
        int done[2];
        if (::pipe(held) != 0 || ::pipe(done) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            ::close(held[0]);
            ::close(done[1]);
            const int fd = ::open(name.constData(), O_RDWR);
            char mark = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            if (::write(held[1], &mark, 1) == 1)
                while (::read(done[0], &mark, 1) > 0) {
                }
            ::_exit(0);
        }
        ::close(held[1]);
        ::close(done[0]);
        m_done = done[1];
        char mark = 'n';
        m_held = m_child > 0 && ::read(held[0], &mark, 1) == 1 && mark == 'y';
        ::close(held[0]);
    }
    ~ScratchOfARunningCopy()
    {
        if (m_done >= 0)
            ::close(m_done);
        if (m_child > 0)
            ::waitpid(m_child, nullptr, 0);
    }
    ScratchOfARunningCopy(const ScratchOfARunningCopy&) = delete;
    ScratchOfARunningCopy& operator=(const ScratchOfARunningCopy&) = delete;

    bool held() const { return m_held; }

private:
    pid_t m_child = -1;
    int m_done = -1;
    bool m_held = false;
};

// The main window after its start-up, its Data menu open to the clerk.
struct DataMenuFixture {
    test::TestEnv env;
    std::unique_ptr<frmMD> md;

    DataMenuFixture()
    {
        InfoStore(env.db()).write(InfoRow::LoginPasswordOn, Value("0"));
        md = std::make_unique<frmMD>(env.session());
        md->load();
    }
    // Data > "Dat Backup Location:" with the location stored as the clerk chose it.
    void backUpTo(const QString& location)
    {
        InfoStore(env.db()).write(InfoRow::BackupFolder, Value(location));
        QAction* item = md->action("CopyData");
        QVERIFY(item && item->isEnabled());
        item->trigger();
    }
};

} // namespace

class ManualBackupTest : public QObject {
    Q_OBJECT
private slots:
    void firstUseAsksTheFolderThenDatesAndPurges()
    {
        test::TestEnv env;
        test::insertRow(env.db(), "customer", {{"AccNo", 12}, {"Name", "KHAN"}});
        OptionsModel options(env.session());
        InfoStore(env.db()).write(InfoRow::BackupFolder, Value(" ")); // no location set
        const QDate today = env.clock.today();
        const QString folder = env.paths().dataRoot() + "/Manual";
        QVERIFY(QDir().mkpath(folder));
        for (int days : {3, 8, 61})
            touch(folder + "/" + dated(today.addDays(-days)));

        if (test::testBackend() != Backend::Sqlite) {
            // Said at once: no folder is asked for a copy that is not made.
            env.prompt.expectMessage("Manual Data Copy", kServerBackup);
            CopyData(env.session(), options);
            VZ_VERIFY_PROMPT(env);
            QCOMPARE(QDir(folder).entryList({"*.db"}, QDir::Files).size(), 3);
            return;
        }
        env.prompt.expectMessage("Location??",
                                 "Location is not available. Set a new location please.");
        env.prompt.expectFolder(folder);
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
            QSqlQuery q("select count(*) from customer where AccNo > 3", copy);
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
        InfoStore(env.db()).write(InfoRow::BackupFolder, Value(" ")); // no location set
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
        QCOMPARE(reopened->scalar("SELECT COUNT(*) FROM customer WHERE AccNo > 3").toText(),
                 QString("2"));
    }

    // A closed period's archive is named as the database is: a backup location among the
    // archives, however spelt, is refused and the archive left exactly as it was.
    void backupAmongTheArchivesIsRefused_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("an archive's folder") << "Closing/30-Nov-2026";
        QTest::newRow("through ..") << "Data/../Closing/30-Nov-2026";
        QTest::newRow("through a link") << "ArchiveLink";
        QTest::newRow("the archives' folder") << "Closing";
        QTest::newRow("through a link, then ..") << "ArchiveLink/..";
    }
    void backupAmongTheArchivesIsRefused()
    {
        QFETCH(QString, location);
        DataMenuFixture f;
        const QString archiveFolder = f.env.paths().dataRoot() + "/Closing/30-Nov-2026";
        const QString archive = archiveFolder + "/QData.db";
        QVERIFY(QDir().mkpath(archiveFolder));
        QCOMPARE(copyDatabaseInto(f.env.db(), archiveFolder) == DatabaseCopyResult::Copied,
                 test::testBackend() == Backend::Sqlite);
        if (!QFile::exists(archive))
            writeBytes(archive, "an archive on the server's side");
        QVERIFY(QFile::setPermissions(archive, QFile::ReadOwner));
        QVERIFY(QFile::link(archiveFolder, f.env.paths().dataRoot() + "/ArchiveLink"));
        const QByteArray before = bytesOf(archive);

        f.env.prompt.expectMessage(
            "Manual Data Copy",
            test::testBackend() != Backend::Sqlite
                ? kServerBackup
                : "The data could not be copied: The folder is among the closed periods' "
                  "archives: " +
                      QDir(f.env.paths().dataRoot()).filePath(location) +
                      ". Choose a backup folder outside them.");
        f.backUpTo(location);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(QDir(archiveFolder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"QData.db"});
        QCOMPARE(QDir(f.env.paths().path(AppPaths::Path::ClosingFolder))
                     .entryList(QDir::Files | QDir::Hidden),
                 QStringList());
        QVERIFY(bytesOf(archive) == before);
    }

    // The delivered backup folder is a link to the closed periods' archives, or to one of them:
    // the backup is refused and every archive stays as it was.
    void backupThroughALinkToTheArchivesIsRefused_data()
    {
        QTest::addColumn<int>("link");
        QTest::newRow("DataBase a link to Closing") << int(test::BackupLink::ToClosing);
        QTest::newRow("DataBase a link to an archive") << int(test::BackupLink::ToArchiveDay);
    }
    void backupThroughALinkToTheArchivesIsRefused()
    {
        QFETCH(int, link);
        DataMenuFixture f;
        const test::LinkedArchives archives(f.env.paths(), f.env.clock.today(),
                                            test::BackupLink(link));
        QVERIFY(archives.linked());
        f.env.prompt.expectMessage(
            "Manual Data Copy",
            test::testBackend() != Backend::Sqlite
                ? kServerBackup
                : "The data could not be copied: The folder is among the closed periods' "
                  "archives: " +
                      f.env.paths().path(AppPaths::Path::BackupFolder) +
                      ". Choose a backup folder outside them.");
        f.backUpTo("DataBase");
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(archives.untouched());
    }

    // A folder inside the database's own folder is refused as the folder itself is.
    void backupInsideTheDatabaseFolderIsRefused()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("a shared PostgreSQL database is not copied by the program");
        DataMenuFixture f;
        const QString inside = f.env.paths().path(AppPaths::Path::DataFolder) + "/Copies";
        QVERIFY(QDir().mkpath(inside));
        f.env.prompt.expectMessage("Manual Data Copy",
                                   "The data could not be copied: The folder is inside the "
                                   "database's own folder: " +
                                       inside +
                                       ". Choose a backup folder other than the database's own.");
        f.backUpTo("Data/Copies");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(QDir(inside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Copies killed part-way left their scratch files in the backup folder: the next copy
    // removes them, but not the one that another copy of the program is still writing, and
    // nothing else of the folder.
    void nextCopyRemovesTheScratchFilesOfKilledCopies()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("a shared PostgreSQL database is not copied by the program");
        DataMenuFixture f;
        const QDate today = f.env.clock.today();
        const QString folder = f.env.paths().dataRoot() + "/Manual";
        QVERIFY(QDir().mkpath(folder));
        const QString killedToday = "." + dated(today) + ".Ab12Cd";
        const QString killedBefore = "." + dated(today.addDays(-1)) + ".q9W8e7";
        const QString written = "." + dated(today) + ".Zx98Yw";
        const QStringList others = {".notes.Ab12Cd", ".settings.txt", "QData.db.Ab12Cd",
                                    ".old.db.short"};
        for (const QString& name : QStringList{killedToday, killedBefore, written} + others)
            writeBytes(folder + "/" + name, "part of a copy");
        const ScratchOfARunningCopy running(folder + "/" + written);
        QVERIFY(running.held());

        f.env.prompt.expectMessage("Manual Data Copy", "Copying Data completed");
        f.backUpTo("Manual");
        VZ_VERIFY_PROMPT(f.env);
        QStringList left = QStringList{dated(today), written} + others;
        left.sort();
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), left);
        QCOMPARE(bytesOf(folder + "/" + written), QByteArray("part of a copy"));
    }

    // A long Data-menu backup on a "Local Printer" workstation, whose print-queue check falls
    // due at every pass of the event loop, while another workstation saves an invoice at each
    // part of the copy: the saves go through beside the copy, the copy is made, and the queued
    // invoice prints at the first tick after the copy.
    void longBackupLeavesTheWriteLockToOtherWorkstations()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("a shared PostgreSQL database is not copied by the program");
        DataMenuFixture f;
        Database& db = f.env.db();
        test::workload::seedRows(db, {"TILL-2"});
        test::makeLongToCopy(db);
        test::CapturePort port;
        test::RecordingTextPage page;
        f.md->useRemotePrintDevices(port, page);
        f.env.session().globals.dotMatrixLayout = 0;
        test::insertRow(db, "InvPar", {{"InvNo", 5}, {"AccNo", 4}, {"Name", "Khan"}, {"SID", 0}});
        test::insertRow(db, "Invoice",
                        {{"InvNo", 5},
                         {"nbr", 1},
                         {"ItemCode", "R1"},
                         {"ItemName", "R1"},
                         {"Qty", 3},
                         {"Tradeprice", 10.0},
                         {"Net", 30.0}});
        printing::RemoteQueue::add(db, 5);
        f.md->Timer1()->setInterval(0);

        test::WorkerProcesses workers;
        QVERIFY(workers.start(VZ_SAVE_WORKER, test::workerArguments(db.target(), "TILL-2", 100)));
        const QString folder = f.env.paths().dataRoot() + "/Manual";
        QVERIFY(QDir().mkpath(folder));
        const QString unfinished = "." + dated(f.env.clock.today()) + ".*";
        auto beside = Database::open(db.target());
        const auto copying = [&] {
            return !QDir(folder).entryList({unfinished}, QDir::Files | QDir::Hidden).isEmpty();
        };
        int ticksDuringCopy = 0;
        QObject::connect(f.md->Timer1(), &QTimer::timeout, f.md.get(),
                         [&] { ticksDuringCopy += copying() ? 1 : 0; });
        int passes = 0;
        QStringList saved;
        QStringList failed;
        QStringList queueDuringCopy;
        const AtEachPass duringCopy([&] {
            if (!failed.isEmpty() || !copying())
                return;
            queueDuringCopy += test::queryRows(*beside, "SELECT NBR, LC FROM RemPrint");
            // The check falls due before the other workstation's first save: a transaction begun
            // inside the copy's snapshot could take the write lock only then.
            if (++passes == 1)
                return;
            QVERIFY(workers.go());
            const QByteArray number = test::savedReport(*workers.front());
            if (!number.isEmpty()) {
                saved << QString::fromLatin1(number);
                return;
            }
            failed << QString::fromLocal8Bit(workers.front()->readAllStandardError());
            // A copy that keeps the lock would never end: it is let go, and left alone, so that
            // the test fails rather than hangs.
            QSqlQuery(db.qt()).exec("ROLLBACK");
        });
        f.env.prompt.expectMessage("Manual Data Copy", "Copying Data completed");
        f.backUpTo("Manual");
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join('|')));
        QCOMPARE(ticksDuringCopy, 0);
        QVERIFY2(passes > 2, qPrintable(QString::number(passes)));
        QCOMPARE(saved.size(), passes - 1);
        QCOMPARE(queueDuringCopy, QStringList(passes, "5|1"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{dated(f.env.clock.today())});
        {
            auto copy =
                Database::open(test::sqliteFileAsItIs(folder + "/" + dated(f.env.clock.today())));
            QCOMPARE(copy->scalar("PRAGMA integrity_check").toText(), QString("ok"));
            QCOMPARE(test::queryRows(*copy, "SELECT InvNo FROM InvPar"), QStringList{"5"});
        }
        QCOMPARE(test::queryRows(db, "SELECT COUNT(*) FROM InvPar"),
                 QStringList{QString::number(saved.size() + 1)});

        QCoreApplication::processEvents();
        QCOMPARE(port.opened, QStringList{"LPT1"});
        QVERIFY(port.bytes("LPT1").contains("Invoice No :5"));
        QVERIFY(test::queryRows(db, "SELECT NBR FROM RemPrint").isEmpty());
    }

    // The same archive folder mounted a second time elsewhere is still among the archives.
    void backupIntoAnotherMountOfAnArchiveIsRefused()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("a shared PostgreSQL database is not copied by the program");
        DataMenuFixture f;
        const QString archiveFolder = f.env.paths().dataRoot() + "/Closing/30-Nov-2026";
        QVERIFY(QDir().mkpath(archiveFolder));
        QVERIFY(copyDatabaseInto(f.env.db(), archiveFolder) == DatabaseCopyResult::Copied);
        const QString mounted = f.env.paths().dataRoot() + "/Mounted";
        QVERIFY(QDir().mkpath(mounted));
        if (::mount(QFile::encodeName(archiveFolder).constData(),
                    QFile::encodeName(mounted).constData(), nullptr, MS_BIND, nullptr) != 0)
            QSKIP(qPrintable(QStringLiteral("a bind mount cannot be made here (%1)")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno)))));
        const auto unmount = qScopeGuard(
            [&mounted] { ::umount2(QFile::encodeName(mounted).constData(), MNT_DETACH); });

        f.env.prompt.expectMessage(
            "Manual Data Copy",
            "The data could not be copied: The folder is among the closed periods' archives: " +
                mounted + ". Choose a backup folder outside them.");
        f.backUpTo("Mounted");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(QDir(archiveFolder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"QData.db"});
    }

    // A fresh installation's backup location is the delivered folder, made at its first copy;
    // on PostgreSQL the command says at once that no copy is made, without asking for a folder.
    void theDeliveredLocationIsMadeAtTheFirstCopy()
    {
        DataMenuFixture f;
        const QString folder = f.env.paths().path(AppPaths::Path::BackupFolder);
        QCOMPARE(InfoStore(f.env.db()).read(InfoRow::BackupFolder).textOr(""), QString("DataBase"));
        QVERIFY(!QFileInfo::exists(folder));
        const bool copied = test::testBackend() == Backend::Sqlite;
        f.env.prompt.expectMessage("Manual Data Copy",
                                   copied ? "Copying Data completed" : kServerBackup);
        QAction* item = f.md->action("CopyData");
        QCOMPARE(item->text(), QString("Dat Backup Location: DataBase"));
        item->trigger();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(QDir(folder).entryList({"*.db"}, QDir::Files),
                 copied ? QStringList{dated(f.env.clock.today())} : QStringList());
        QCOMPARE(InfoStore(f.env.db()).read(InfoRow::BackupFolder).textOr(""), QString("DataBase"));
        QCOMPARE(item->text(), QString("Dat Backup Location: DataBase"));
    }

    // The backup folder holds a file of the database's name that no backup wrote: the copy is
    // written under today's name and that file is neither replaced nor renamed. Another copy of
    // the program that stops after the backup leaves the program's later writes in the file.
    void dataMenuBackupWritesOnlyItsOwnCopy()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("a shared PostgreSQL database is not copied by the program");
        DataMenuFixture f;
        Database& db = f.env.db();
        test::makeVisitsTable(db);
        test::insertRow(db, "customer", {{"AccNo", 12}, {"Name", "KHAN"}});
        const QString folder = f.env.paths().dataRoot() + "/Manual";
        QVERIFY(QDir().mkpath(folder));
        writeBytes(folder + "/QData.db", "not a copy");

        f.env.prompt.expectMessage("Manual Data Copy", "Copying Data completed");
        f.backUpTo("Manual");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(bytesOf(folder + "/QData.db"), QByteArray("not a copy"));
        const QString todays = folder + "/" + dated(f.env.clock.today());
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QFileInfo(todays).fileName(), "QData.db"}));
        {
            auto copy = Database::open(test::sqliteFileAsItIs(todays));
            QCOMPARE(copy->scalar("SELECT Name FROM customer WHERE AccNo = 12").toText(),
                     QString("KHAN"));
        }

        VZ_VERIFY_LOCKS_KEPT(db);
        const QString file = db.target().sqliteFile;
        f.md.reset();
        f.env.endSession();
        QCOMPARE(test::marksAfterAllStopped(file), test::marksOfKeptLocks());
    }
};

VZ_TEST(ManualBackupTest)
#include "tst_manual_backup.moc"
