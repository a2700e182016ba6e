// The program's files are the owner's alone: made so from the first start, and tightened when an
// earlier version left them readable by other accounts.

#include "data/AppDatabase.h"
#include "platform/AppPaths.h"
#include "platform/OwnerOnlyFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace vz;

namespace {

// The permission bits of a path, as `ls -l` shows them in octal.
int modeOf(const QString& path)
{
    struct stat info {};
    // No permission set equals -1, so a path that cannot be examined fails the comparison with its
    // expected mode.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    // Drops the file type and the set-id and sticky bits, leaving the nine permission bits.
    return int(info.st_mode & 0777);
}

void writeFileWithMode(const QString& path, int mode)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    // The mode given on creation is cut by the process's mask, so it is set again here to get
    // exactly the bits asked for.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
}

// Keeps the test process's own file-creation mask as it was.
struct MaskGuard {
    // The mask can be read only by setting another. This initializer sets 0 and keeps the old
    // value, and the constructor puts it back at once.
    mode_t old = ::umask(0);
    MaskGuard() { ::umask(old); }
    ~MaskGuard() { ::umask(old); }
};

} // namespace

class OwnerOnlyFilesTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartMakesEverythingOwnerOnly()
    {
        // Under mask 022 a file requested as 0666 comes out as 0644, readable by all. Modes of
        // 0600 below must therefore come from the program, not from the test's surroundings.
        MaskGuard mask;
        ::umask(022);
        QTemporaryDir dir;
        const AppPaths paths(dir.path() + "/data", dir.path() + "/state");
        QVERIFY(keepFilesToOwner(paths));
        {
            // SQLite removes the -wal and -shm files when the last connection closes, so their
            // modes are checked inside this block, after a write.
            std::unique_ptr<Database> db = openAppDatabase(paths);
            db->exec("UPDATE info SET Vallu0 = 'SHOP' WHERE nbr = 1");
            const QString file = paths.path(AppPaths::Path::DatabaseFile);
            for (const QString& path : {file, file + "-wal", file + "-shm"})
                QCOMPARE(modeOf(path), 0600);
            QCOMPARE(modeOf(paths.path(AppPaths::Path::DataFolder)), 0700);
        }
        QCOMPARE(modeOf(paths.dataRoot()), 0700);
        QCOMPARE(modeOf(paths.stateRoot()), 0700);
        // A plain QFile asks for no special mode, so 0600 here shows that keepFilesToOwner also
        // narrowed the process's mask for files made later.
        QFile password(paths.path(AppPaths::Path::LoginPasswordFile));
        QVERIFY(password.open(QIODevice::WriteOnly));
        password.close();
        QCOMPARE(modeOf(password.fileName()), 0600);
    }

    void earlierInstallationIsTightened()
    {
        // The mask is put back when the test ends, since keepFilesToOwner changes it for the whole
        // process.
        MaskGuard mask;
        QTemporaryDir dir;
        const AppPaths paths(dir.path() + "/data", dir.path() + "/state");
        QVERIFY(QDir().mkpath(paths.path(AppPaths::Path::BackupFolder) + "/01-Mar-2026"));
        QVERIFY(QDir().mkpath(paths.stateRoot()));
        QVERIFY(QDir().mkpath(paths.path(AppPaths::Path::DataFolder)));
        for (const QString& folder : {paths.dataRoot(), paths.path(AppPaths::Path::DataFolder),
                                      paths.path(AppPaths::Path::BackupFolder), paths.stateRoot()})
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        // Lies in a dated folder below the backup folder, so the tightening has to go down the
        // tree to reach it.
        const QString backup = paths.path(AppPaths::Path::BackupFolder) + "/01-Mar-2026/QData.db";
        writeFileWithMode(paths.path(AppPaths::Path::DatabaseFile), 0644);
        writeFileWithMode(backup, 0644);
        writeFileWithMode(paths.path(AppPaths::Path::LoginPasswordFile), 0664);

        QVERIFY(keepFilesToOwner(paths));
        QCOMPARE(modeOf(paths.dataRoot()), 0700);
        QCOMPARE(modeOf(paths.path(AppPaths::Path::BackupFolder) + "/01-Mar-2026"), 0700);
        QCOMPARE(modeOf(paths.stateRoot()), 0700);
        QCOMPARE(modeOf(paths.path(AppPaths::Path::DatabaseFile)), 0600);
        QCOMPARE(modeOf(backup), 0600);
        QCOMPARE(modeOf(paths.path(AppPaths::Path::LoginPasswordFile)), 0600);
    }

    // Tightening takes bits away from the group and other accounts only: what the owner may not
    // do stays forbidden, so a read-only database is still found read-only by the start check.
    void tighteningNeverAddsOwnerBits_data()
    {
        // Each result is the old mode with just the owner's bits kept: 0460 & 0700 = 0400, and
        // 0555 & 0700 = 0500.
        QTest::addColumn<bool>("folder");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("read-only file for all") << false << 0444 << 0400;
        QTest::newRow("read-only file for the owner") << false << 0400 << 0400;
        QTest::newRow("file writable by the group") << false << 0460 << 0400;
        QTest::newRow("read-only folder for all") << true << 0555 << 0500;
        QTest::newRow("read-only folder for the owner") << true << 0500 << 0500;
        QTest::newRow("open folder") << true << 0777 << 0700;
    }
    void tighteningNeverAddsOwnerBits()
    {
        QFETCH(bool, folder);
        QFETCH(int, before);
        QFETCH(int, after);
        QTemporaryDir dir;
        const AppPaths paths(dir.path() + "/data", dir.path() + "/state");
        QVERIFY(QDir().mkpath(paths.path(AppPaths::Path::DataFolder)));
        const QString target = folder ? paths.path(AppPaths::Path::DataFolder)
                                      : paths.path(AppPaths::Path::DatabaseFile);
        // The folder exists already; the file must be created before its mode can be set.
        if (!folder)
            writeFileWithMode(target, before);
        QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(before)) == 0);
        keepFilesToOwner(paths);
        // The mode is read first and the owner's full access given back before the comparison,
        // which may leave the method. QTemporaryDir can then clear the folder.
        const int mode = modeOf(target);
        ::chmod(QFile::encodeName(target).constData(), 0700);
        QCOMPARE(mode, after);
    }
};

VZ_TEST(OwnerOnlyFilesTest)
#include "tst_owner_only_files.moc"
