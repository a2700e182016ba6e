#include "platform/WholeFile.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vz;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList filesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

void plant(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// The one writer of the files written for outside: the earlier file is replaced only by a whole
// new one, and nothing else is ever left in its folder.
class WholeFileTest : public QObject {
    Q_OBJECT
private slots:
    void committedFileReplacesTheEarlierOne()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("DSRCust.txt");
        plant(path, "earlier\r\n");
        WholeFile file(path);
        QVERIFY(file.open());
        QVERIFY(file.write("later\r\n"));
        // Until the commit the earlier file is what a reader finds.
        QCOMPARE(contents(path), QByteArray("earlier\r\n"));
        QString error;
        QVERIFY2(file.commit(&error), qPrintable(error));
        QCOMPARE(contents(path), QByteArray("later\r\n"));
        QCOMPARE(filesIn(dir), QStringList{"DSRCust.txt"});
    }

    // A refusal, a failure (an exception on its way out) or a cancel: the earlier file stays
    // byte for byte and the temporary file goes.
    void droppedOrCancelledWritingLeavesTheEarlierFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("dropped") << "dropped";
        QTest::newRow("thrown") << "thrown";
    }
    void droppedOrCancelledWritingLeavesTheEarlierFile()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        const QString path = dir.filePath("DSRCust.txt");
        const QByteArray good = QByteArray("a good line\r\n").repeated(5000);
        plant(path, good);
        try {
            WholeFile file(path);
            QVERIFY(file.open());
            QVERIFY(file.write("half a fi"));
            if (how == "cancel")
                file.cancel();
            if (how == "thrown")
                throw std::runtime_error("refused");
        } catch (const std::runtime_error&) {
        }
        QCOMPARE(contents(path), good);
        QCOMPARE(filesIn(dir), QStringList{"DSRCust.txt"});
    }

    // A writer that takes a file name (libxlsxwriter) writes the temporary file by its name.
    void writerByNameGoesThroughTheTemporaryFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Sale.xlsx");
        WholeFile file(path);
        QVERIFY(file.open());
        const QString temporary = file.temporaryPath();
        QVERIFY(temporary != path);
        QCOMPARE(QFileInfo(temporary).absolutePath(), QFileInfo(path).absolutePath());
        QVERIFY(QFileInfo(temporary).fileName().startsWith(".Sale.xlsx."));
        plant(temporary, "book");
        QVERIFY(!QFile::exists(path));
        QVERIFY(file.commit());
        QCOMPARE(contents(path), QByteArray("book"));
        QCOMPARE(filesIn(dir), QStringList{"Sale.xlsx"});
    }

    void fileIsTheOwnersAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("47INV.txt");
        plant(path, "earlier");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther));
        WholeFile file(path);
        QVERIFY(file.open());
        QVERIFY(file.write("later"));
        QVERIFY(file.commit());
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }

    void missingFolderIsAnError()
    {
        QTemporaryDir dir;
        WholeFile file(dir.filePath("none/Prod.txt"));
        QString error;
        QVERIFY(!file.open(&error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!file.commit(&error));
        QVERIFY(!QFile::exists(dir.filePath("none/Prod.txt")));
    }
};

VZ_TEST(WholeFileTest)
#include "tst_whole_file.moc"
