/*
 * Tests isWithinFolder() on real folders, symbolic links and a Linux bind mount. Both tests build
 * a small tree in a temporary folder and ask whether a path lies in its Closing folder. The first
 * takes its paths from a table; the second reaches an archive folder through a second mount point.
 */
#include "platform/SameFile.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

using namespace vz;

// Whether a path lies in a folder is told by the folders the system reaches, not by the path's
// spelling.
class SameFileTest : public QObject {
    Q_OBJECT
private slots:
    void withinFolderFollowsTheSystemsResolution_data()
    {
        QTest::addColumn<QString>("path"); // under the temporary root
        QTest::addColumn<bool>("within");  // within root/Closing
        QTest::newRow("the folder") << "Closing" << true;
        QTest::newRow("a folder inside") << "Closing/30-Nov-2026" << true;
        // Neither folder exists, so the answer has to come from the nearest one that does,
        // Closing.
        QTest::newRow("a folder not made yet inside") << "Closing/new/deeper" << true;
        QTest::newRow(".. written out of it") << "Closing/../Data" << false;
        // Comparing the start of the text would wrongly accept this one.
        QTest::newRow("a sibling named alike") << "Closing2" << false;
        QTest::newRow("a link to an archive") << "ArchiveLink" << true;
        // The system resolves the link before "..": the folder above the archive.
        QTest::newRow("a link to an archive, then ..") << "ArchiveLink/.." << true;
        // DataLink leads to Data/Sub, so .. gives Data, which is outside.
        QTest::newRow("a link beside, then ..") << "DataLink/.." << false;
        // The first .. reaches Closing and the second the temporary root above it.
        QTest::newRow("a link to an archive, then .. twice") << "ArchiveLink/../.." << false;
    }
    void withinFolderFollowsTheSystemsResolution()
    {
        QFETCH(QString, path);
        QFETCH(bool, within);
        QTemporaryDir root;
        const QDir dir(root.path());
        QVERIFY(dir.mkpath("Closing/30-Nov-2026"));
        QVERIFY(dir.mkpath("Closing2"));
        QVERIFY(dir.mkpath("Data/Sub"));
        QVERIFY(QFile::link(dir.filePath("Closing/30-Nov-2026"), dir.filePath("ArchiveLink")));
        QVERIFY(QFile::link(dir.filePath("Data/Sub"), dir.filePath("DataLink")));
        // The path is joined as plain text to keep its .. parts. Cleaned beforehand,
        // "ArchiveLink/.." would shrink to the temporary root and the link would never be
        // followed.
        QCOMPARE(isWithinFolder(dir.path() + '/' + path, dir.filePath("Closing")), within);
    }

    // An archive folder mounted a second time elsewhere is the same folder: its device and
    // inode tell it, whatever the path.
    void anotherMountOfAFolderInsideIsWithin()
    {
        QTemporaryDir root;
        const QDir dir(root.path());
        QVERIFY(dir.mkpath("Closing/30-Nov-2026/inner"));
        QVERIFY(dir.mkpath("Elsewhere"));
        QVERIFY(dir.mkpath("Apart"));
        const QByteArray archive = QFile::encodeName(dir.filePath("Closing/30-Nov-2026"));
        const QByteArray mounted = QFile::encodeName(dir.filePath("Elsewhere"));
        // A bind mount usually needs administrator rights, so a refusal skips the test instead of
        // failing it.
        if (::mount(archive.constData(), mounted.constData(), nullptr, MS_BIND, nullptr) != 0)
            QSKIP(qPrintable(QStringLiteral("a bind mount cannot be made here (%1)")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno)))));
        // A failed check returns early, and the guard still unmounts then. It is declared after
        // the temporary folder and so runs before that is removed; otherwise the removal could
        // reach the archive through the mount. MNT_DETACH lets the unmount succeed even while the
        // folder is in use.
        const auto unmount =
            qScopeGuard([&mounted] { ::umount2(mounted.constData(), MNT_DETACH); });
        const QString closing = dir.filePath("Closing");
        QVERIFY(isWithinFolder(dir.filePath("Elsewhere"), closing));
        QVERIFY(isWithinFolder(dir.filePath("Elsewhere/inner"), closing));
        QVERIFY(isWithinFolder(dir.filePath("Elsewhere/not made yet"), closing));
        QVERIFY(!isWithinFolder(dir.filePath("Apart"), closing));
        // The root contains Closing but is not inside it.
        QVERIFY(!isWithinFolder(dir.path(), closing));
    }
};

VZ_TEST(SameFileTest)
#include "tst_same_file.moc"
