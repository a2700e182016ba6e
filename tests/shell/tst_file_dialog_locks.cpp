// The program's file dialogs, shown on the folder of the live database, leave the program's locks
// on it in place: a second copy of the program that starts and ends afterwards finds them and
// leaves the program's later saves in the file.

#include "data/InfoStore.h"
#include "data/Passwords.h"
#include "data/WorkstationFiles.h"
#include "forms/WindowRegistry.h"
#include "shell/PWRD.h"
#include "shell/frmMD.h"
#include "support/FileDialogs.h"
#include "support/SecondProgramCopy.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTest>

#include <functional>

using namespace vz;

namespace {

const QString kAdminPassword = QStringLiteral("Boss1");

enum class Road {
    EditDatabaseChange,
    DataMenuBackup,
    DataImportBrowse,
    BusinessPicture,
    LoginPicture
};

// The main window after its start-up, on an SQLite file that the second copies visit, its boxes
// drawn by Qt.
struct DialogFixture {
    test::TestEnv env;
    std::unique_ptr<frmMD> md;

    // `beforeStart` runs on the database before the main window starts.
    explicit DialogFixture(const std::function<void(test::TestEnv&)>& beforeStart = {})
    {
        env.useRealBoxes();
        InfoStore info(env.db());
        info.write(InfoRow::AdminPassword, Value(Passwords::hash(kAdminPassword)));
        info.write(InfoRow::LoginPasswordOn, Value("0"));
        QVERIFY(WorkstationFiles::createMissing(env.paths()));
        test::makeVisitsTable(env.db());
        if (beforeStart)
            beforeStart(env);
        md = std::make_unique<frmMD>(env.session());
        md->load();
    }
    QString dataFolder() const { return env.paths().path(AppPaths::Path::DataFolder); }
    QWidget* show(const QString& window)
    {
        QWidget* shown = md->windows().show(window, ShowMode::Maximised);
        QCoreApplication::processEvents();
        return shown;
    }
    static void click(QWidget* window, const char* button)
    {
        auto* widget = window ? window->findChild<QAbstractButton*>(button) : nullptr;
        QVERIFY2(widget, button);
        QTest::mouseClick(widget, Qt::LeftButton);
    }
};

} // namespace

class FileDialogLocksTest : public QObject {
    Q_OBJECT
private slots:
    // Each dialog is brought to the Data folder as a clerk brings it there, and cancelled.
    void dialogOnTheDataFolderKeepsTheLocks_data()
    {
        QTest::addColumn<int>("road");
        QTest::newRow("Edit Database: Change") << int(Road::EditDatabaseChange);
        QTest::newRow("Data menu backup's folder") << int(Road::DataMenuBackup);
        QTest::newRow("Data Import: Browse") << int(Road::DataImportBrowse);
        QTest::newRow("business picture") << int(Road::BusinessPicture);
        QTest::newRow("login picture") << int(Road::LoginPicture);
    }
    void dialogOnTheDataFolderKeepsTheLocks()
    {
        QFETCH(int, road);
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("the file locks are an SQLite file's; a PostgreSQL server keeps its own");
        DialogFixture f;
        Database& db = f.env.db();
        const QString file = db.target().sqliteFile;
        const QString shared = file + "-shm";
        const int fileLocks = test::heldLocks(file);
        const int sharedLocks = test::heldLocks(shared);
        QVERIFY(fileLocks > 0);
        QVERIFY(sharedLocks > 0);

        test::BoxAnswerer boxes;
        bool listed = false;
        int fileLocksShown = -1;
        int sharedLocksShown = -1;
        const auto onTheDataFolder = [&](QFileDialog& dialog) {
            listed = test::waitForListing(dialog, f.dataFolder());
            fileLocksShown = test::heldLocks(file);
            sharedLocksShown = test::heldLocks(shared);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        };
        // Typed where the dialog opens elsewhere.
        const auto typedToTheDataFolder = [&](QFileDialog& dialog) {
            test::goToFolder(dialog, f.dataFolder());
            onTheDataFolder(dialog);
        };

        switch (Road(road)) {
        case Road::EditDatabaseChange: {
            InfoStore(db).write(InfoRow::BackupFolder, Value("Data"));
            QWidget* window = f.show("DataChng");
            test::whenFileDialogShows(onTheDataFolder);
            f.click(window, "Command12");
            break;
        }
        case Road::DataMenuBackup:
            InfoStore(db).write(InfoRow::BackupFolder, Value(" "));
            boxes.expect("Location??", "OK",
                         "Location is not available. Set a new location please.",
                         [&] { test::whenFileDialogShows(typedToTheDataFolder); });
            f.md->action("CopyData")->trigger();
            break;
        case Road::DataImportBrowse: {
            QWidget* window = f.show("frmDataImport");
            QVERIFY(window);
            auto* password = window->findChild<QLineEdit*>("Text1");
            QVERIFY(password);
            password->setText(kAdminPassword);
            QTest::keyClick(password, Qt::Key_Return);
            // Opens on DATA, where one double-click on "Data" goes into the database's folder.
            test::whenFileDialogShows([&](QFileDialog& dialog) {
                if (!test::waitForListing(dialog, f.env.paths().dataRoot()) ||
                    !test::doubleClickEntry(dialog, "Data")) {
                    dialog.reject();
                    return;
                }
                onTheDataFolder(dialog);
            });
            boxes.expect(QString(), "OK");
            f.click(window, "Command3");
            break;
        }
        case Road::BusinessPicture: {
            QWidget* window = f.show("STR");
            test::whenFileDialogShows(typedToTheDataFolder);
            f.click(window, "Command9");
            break;
        }
        case Road::LoginPicture: {
            auto* login = qobject_cast<PWRD*>(f.md->windows().find("PWRD"));
            QVERIFY(login);
            test::whenFileDialogShows(typedToTheDataFolder);
            login->chooseNewPicture();
            break;
        }
        }
        QTRY_VERIFY(!QApplication::activeModalWidget());
        VZ_VERIFY_BOXES(boxes);
        QVERIFY(listed);
        // A closed descriptor drops every lock of the process on the file at once; how many
        // there are besides the program's own connection's varies with the background page
        // search, which reads on a connection of its own while it runs.
        QVERIFY(fileLocksShown > 0);
        QVERIFY(sharedLocksShown > 0);
        QVERIFY(test::heldLocks(file) > 0);
        QVERIFY(test::heldLocks(shared) > 0);

        // A second copy starts and ends; the program's save after it stays in the file.
        VZ_VERIFY_LOCKS_KEPT(db);
        f.md.reset();
        f.env.endSession();
        QCOMPARE(test::marksAfterAllStopped(file), test::marksOfKeptLocks());
    }

    // The database's own file typed into a picture's dialog is refused, never opened.
    void databaseChosenAsAPictureIsRefused_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("business picture") << int(Road::BusinessPicture) << QString();
        QTest::newRow("login picture, the shared memory")
            << int(Road::LoginPicture) << QString("-shm");
    }
    void databaseChosenAsAPictureIsRefused()
    {
        QFETCH(int, road);
        QFETCH(QString, suffix);
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("the file locks are an SQLite file's; a PostgreSQL server keeps its own");
        DialogFixture f;
        Database& db = f.env.db();
        const QString file = db.target().sqliteFile;
        QVERIFY(test::heldLocks(file) > 0);
        QVERIFY(test::heldLocks(file + "-shm") > 0);
        const QString chosen = file + suffix;
        QVERIFY(QFile::exists(chosen));
        test::BoxAnswerer boxes;
        boxes.expect(QString(), "OK",
                     "The file is the database itself and cannot be taken here: " + chosen);
        test::whenFileDialogShows([&](QFileDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name);
            name->setText(chosen);
            QTest::keyClick(name, Qt::Key_Return);
        });
        if (Road(road) == Road::BusinessPicture)
            f.click(f.show("STR"), "Command9");
        else
            qobject_cast<PWRD*>(f.md->windows().find("PWRD"))->chooseNewPicture();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        VZ_VERIFY_BOXES(boxes);
        QVERIFY(test::heldLocks(file) > 0);
        QVERIFY(test::heldLocks(file + "-shm") > 0);
        QCOMPARE(InfoStore(db).read(InfoRow::LoginPicturePath).textOr(""), QString());
        VZ_VERIFY_LOCKS_KEPT(db);
    }

    // The login picture's path, stored in the settings (by Edit Database's statements or a Data
    // Import), names one of the database's files: the start refuses it and never opens it.
    void storedLoginPictureNamingTheDatabaseIsRefused_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("relative"); // stored relative to the data folder
        QTest::newRow("the database") << QString() << true;
        QTest::newRow("its shared memory") << QString("-shm") << true;
        QTest::newRow("its log, by its whole path") << QString("-wal") << false;
    }
    void storedLoginPictureNamingTheDatabaseIsRefused()
    {
        QFETCH(QString, suffix);
        QFETCH(bool, relative);
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("the file locks are an SQLite file's; a PostgreSQL server keeps its own");
        test::BoxAnswerer boxes;
        QString file;
        DialogFixture f([&](test::TestEnv& env) {
            file = env.db().target().sqliteFile;
            const QString stored =
                relative ? env.paths().relativeToData(file + suffix) : file + suffix;
            QVERIFY(QDir::isRelativePath(stored) == relative);
            InfoStore(env.db()).write(InfoRow::LoginPicturePath, Value(stored));
            const QString shown = relative ? env.paths().dataRoot() + '/' + stored : stored;
            boxes.expect(QString(), "OK",
                         "The file is the database itself and cannot be taken here: " +
                             QDir::toNativeSeparators(shown));
        });
        Database& db = f.env.db();
        QTRY_VERIFY(boxes.allShown());
        VZ_VERIFY_BOXES(boxes);
        auto* login = qobject_cast<PWRD*>(f.md->windows().find("PWRD"));
        QVERIFY(login);
        QVERIFY(login->findChild<QLabel*>("Image1")->pixmap().isNull());
        QVERIFY(test::heldLocks(file) > 0);
        QVERIFY(test::heldLocks(file + "-shm") > 0);
        VZ_VERIFY_LOCKS_KEPT(db);
    }

    // The database's files typed into Data Import's dialog, or a link to the database, are
    // refused as its source before anything opens them: the program keeps its locks.
    void databaseTypedAsTheImportSourceIsRefused_data()
    {
        QTest::addColumn<QString>("suffix"); // "link": a link to the database beside it
        QTest::newRow("the database") << QString();
        QTest::newRow("its shared memory") << QString("-shm");
        QTest::newRow("its log") << QString("-wal");
        QTest::newRow("a link to it") << QString("link");
    }
    void databaseTypedAsTheImportSourceIsRefused()
    {
        QFETCH(QString, suffix);
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("the file locks are an SQLite file's; a PostgreSQL server keeps its own");
        DialogFixture f;
        Database& db = f.env.db();
        const QString file = db.target().sqliteFile;
        QString chosen = file + suffix;
        if (suffix == "link") {
            chosen = f.env.paths().dataRoot() + "/Old.db";
            QVERIFY(QFile::link(file, chosen));
        }
        QVERIFY(QFile::exists(chosen));
        QWidget* window = f.show("frmDataImport");
        auto* password = window->findChild<QLineEdit*>("Text1");
        QVERIFY(password);
        password->setText(kAdminPassword);
        QTest::keyClick(password, Qt::Key_Return);

        test::BoxAnswerer boxes;
        boxes.expect(QString(), "OK",
                     "The file is the database itself and cannot be taken here: " +
                         QDir::toNativeSeparators(chosen));
        test::whenFileDialogShows([&](QFileDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name);
            name->setText(chosen);
            QTest::keyClick(name, Qt::Key_Return);
        });
        f.click(window, "Command3");
        QTRY_VERIFY(!QApplication::activeModalWidget());
        VZ_VERIFY_BOXES(boxes);
        QVERIFY(!window->findChild<QWidget*>("Command4")->isEnabled());
        QVERIFY(test::heldLocks(file) > 0);
        QVERIFY(test::heldLocks(file + "-shm") > 0);
        VZ_VERIFY_LOCKS_KEPT(db);
    }
};

VZ_TEST(FileDialogLocksTest)
#include "tst_file_dialog_locks.moc"
