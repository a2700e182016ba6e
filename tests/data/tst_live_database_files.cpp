// The one check before a file named by a setting, a box or a dialog is opened: the open
// database's own files are known however the path spells them, and nothing else is taken for
// them.

#include "data/LiveDatabaseFiles.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <unistd.h>

using namespace vz;

class LiveDatabaseFilesTest : public QObject {
    Q_OBJECT
private slots:
    void pathIsKnownHoweverSpelt_data()
    {
        // How the path is made from the database file `db` in the data folder `root`: "=" the
        // file as it is, "+x" the file's name with x added, "link", "hard link", "../" the file
        // reached through its folder's parent, "copy", "folder".
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("live");
        QTest::newRow("the file") << "=" << true;
        QTest::newRow("its log") << "+-wal" << true;
        QTest::newRow("its shared memory") << "+-shm" << true;
        QTest::newRow("its journal, not made yet") << "+-journal" << true;
        QTest::newRow("through the folder's parent") << "../" << true;
        QTest::newRow("a link to it") << "link" << true;
        QTest::newRow("a second hard link") << "hard link" << true;
        QTest::newRow("another name beside it") << "+-old" << false;
        QTest::newRow("a copy of it") << "copy" << false;
        QTest::newRow("its folder") << "folder" << false;
        QTest::newRow("no path") << "" << false;
    }
    void pathIsKnownHoweverSpelt()
    {
        QFETCH(QString, how);
        QFETCH(bool, live);
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Sqlite)
            QSKIP("a PostgreSQL database has no files of its own here");
        const QString file = db.target().sqliteFile;
        const QFileInfo info(file);
        const QString root = env.paths().dataRoot();
        QString path;
        if (how == "=")
            path = file;
        else if (how.startsWith('+'))
            path = file + how.mid(1);
        else if (how == "../")
            path = info.absolutePath() + "/../" + info.dir().dirName() + "/" + info.fileName();
        else if (how == "link")
            QVERIFY(QFile::link(file, path = root + "/picture.jpg"));
        else if (how == "hard link")
            QVERIFY(::link(QFile::encodeName(file), QFile::encodeName(path = root + "/x.db")) == 0);
        else if (how == "copy")
            QVERIFY(QFile::copy(file, path = root + "/copy.db"));
        else if (how == "folder")
            path = info.absolutePath();
        QCOMPARE(isLiveDatabaseFile(db, path), live);
        if (live)
            env.prompt.expectMessage({}, "The file is the database itself and cannot be taken "
                                         "here: " +
                                             QDir::toNativeSeparators(path));
        QCOMPARE(refuseLiveDatabaseFile(db, env.prompt, path), live);
        VZ_VERIFY_PROMPT(env);
    }
};

VZ_TEST(LiveDatabaseFilesTest)
#include "tst_live_database_files.moc"
