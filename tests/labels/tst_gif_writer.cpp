/*
 * Checks the GIF writer from the outside: pictures built in memory are saved to a temporary
 * folder, and the result is judged by its raw bytes, against a golden file, or by decoding it
 * again with Qt and ImageMagick. True-colour pictures are expected back mapped to the writer's
 * fixed colour cube, while an indexed picture keeps its own table. The remaining tests cover the
 * progress signal, a save started from inside another save, and what is left on disk when a file
 * is replaced or cannot be written.
 */
#include "platform/GifWriter.h"
#include "support/Golden.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vz;

namespace {

// A small picture of a few flat colours: a white field, a red frame and a blue bar.
QImage smallPicture()
{
    QImage image(12, 25, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 12; ++x) {
            if (x == 0 || y == 0 || x == 11 || y == 24)
                image.setPixel(x, y, qRgb(250, 10, 5));
            else if (y >= 10 && y < 14)
                image.setPixel(x, y, qRgb(0, 70, 200));
        }
    }
    return image;
}

// Many colours in every line, so that a line fills the string table more than once.
QImage manyColours()
{
    QImage image(640, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 640; ++x)
            image.setPixel(x, y,
                           qRgb((x * 7 + y * 3) % 256, (x * 13) % 256, (x * y + 5 * y) % 256));
    }
    return image;
}

// The picture a decoder should give back for a true-colour source. It uses the writer's own cube
// functions, so a mismatch in the decoding tests points at the written stream and not at the
// choice of colours. Each pixel is mapped by itself, so dithering in the writer would also show as
// a difference.
QImage cubeMapped(const QImage& source)
{
    QImage mapped(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            mapped.setPixel(x, y, GIF::cubeColour(GIF::cubeIndex(source.pixel(x, y))));
    }
    return mapped;
}

// A file that cannot be opened reads as empty, so a missing file fails the byte checks instead of
// stopping the test.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Looks for `magick` first and falls back to the older command name `convert`. The result is empty
// when neither is on the search path.
QString imageMagick()
{
    for (const char* name : {"magick", "convert"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace

class GifWriterTest : public QObject {
    Q_OBJECT
private slots:
    // The signature depends on transparency: the control block that names the transparent colour
    // came with GIF89a, so the opaque file stays at GIF87a.
    void writesTheGoldenFile_data()
    {
        QTest::addColumn<bool>("useTrans");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QByteArray>("signature");
        QTest::newRow("opaque") << false << "gif_12x25.gif" << QByteArray("GIF87a");
        QTest::newRow("transparent white") << true << "gif_12x25_trans.gif" << QByteArray("GIF89a");
    }
    void writesTheGoldenFile()
    {
        QFETCH(bool, useTrans);
        QFETCH(QString, golden);
        QFETCH(QByteArray, signature);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.gif"));
        GIF gif;
        QVERIFY(gif.SaveGIF(smallPicture(), path, useTrans, qRgb(255, 255, 255)));
        const QByteArray bytes = readAll(path);
        QCOMPARE(bytes.left(6), signature);
        // Screen size = image size, a global table of 256 colours.
        QCOMPARE(bytes.mid(6, 7), QByteArray("\x0C\x00\x19\x00\xF7\x00\x00", 7));
        // White is entry 124 of the cube; with transparency the control block names it.
        const int afterTable = 13 + 768;
        if (useTrans)
            QCOMPARE(bytes.mid(afterTable, 8), QByteArray("\x21\xF9\x04\x09\x00\x00\x7C\x00", 8));
        else
            QCOMPARE(bytes.at(afterTable), '\x2C');
        // The last bytes are the empty block that closes the image data and the file's trailer.
        QVERIFY(bytes.endsWith(QByteArray("\x00\x3B", 2)));
        VZ_COMPARE_GOLDEN(bytes, golden);
    }

    void transparentColourOutsideThePaletteTakesEntryZero()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.gif"));
        GIF gif;
        QVERIFY(gif.SaveGIF(smallPicture(), path, true, qRgb(1, 2, 3)));
        // The colour table ends at 13 + 768 = 781, and the transparent index is the byte at offset
        // 6 of the control block that follows. No cube colour equals (1, 2, 3), so that byte is 0
        // here where white gave 124.
        QCOMPARE(readAll(path).mid(13 + 768 + 6, 1), QByteArray(1, '\0'));
    }

    void indexedPictureKeepsItsOwnColours()
    {
        QImage indexed(3, 2, QImage::Format_Indexed8);
        indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50)});
        indexed.fill(0);
        indexed.setPixel(1, 1, 1);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("i.gif"));
        GIF gif;
        QVERIFY(gif.SaveGIF(indexed, path, false, 0));
        // The two table entries stand first in the file's table, in their own order and as red,
        // green, blue: 10, 20, 30 is 0A 14 1E and 200, 100, 50 is C8 64 32.
        QCOMPARE(readAll(path).mid(13, 6), QByteArray("\x0A\x14\x1E\xC8\x64\x32", 6));
        const QImage back(path);
        QCOMPARE(back.pixel(1, 1), qRgb(200, 100, 50));
        QCOMPARE(back.pixel(0, 1), qRgb(10, 20, 30));
    }

    void reportsProgressEveryTenLines()
    {
        QTemporaryDir dir;
        GIF gif;
        QSignalSpy progress(&gif, &GIF::Progress);
        QVERIFY(gif.SaveGIF(smallPicture(), dir.filePath(QStringLiteral("p.gif")), false, 0));
        QCOMPARE(progress.count(), 2);
        QCOMPARE(progress.at(0).at(0).toInt(), 40);
        QCOMPARE(progress.at(1).at(0).toInt(), 80);
    }

    void refusesASaveWhileOneRuns()
    {
        QTemporaryDir dir;
        const QString inner = dir.filePath(QStringLiteral("inner.gif"));
        GIF gif;
        QList<bool> innerResults;
        // The slot runs inside the outer SaveGIF, because sender and receiver share a thread and
        // the connection is direct. That is how the second call meets a save in progress.
        connect(&gif, &GIF::Progress, this,
                [&] { innerResults.append(gif.SaveGIF(smallPicture(), inner, false, 0)); });
        QVERIFY(gif.SaveGIF(smallPicture(), dir.filePath(QStringLiteral("p.gif")), false, 0));
        // One refusal for each of the two progress signals of a 25-line picture. The outer save
        // must still succeed.
        QCOMPARE(innerResults, (QList<bool>{false, false}));
        QVERIFY(!QFile::exists(inner));
        // Once done, the object saves again.
        disconnect(&gif, &GIF::Progress, this, nullptr);
        QVERIFY(gif.SaveGIF(smallPicture(), inner, false, 0));
    }

    void manyColoursDecodeToTheCubeInQt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("many.gif"));
        GIF gif;
        QVERIFY(gif.SaveGIF(manyColours(), path, false, 0));
        QImageReader reader(path);
        // QImage compares as unequal when the formats differ, so the decoded picture is brought to
        // the RGB32 of the expected one first.
        const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!back.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(back, cubeMapped(manyColours()));
    }

    // A second decoder, independent of Qt, so that a stream which one reader merely tolerates does
    // not pass.
    void manyColoursDecodeToTheCubeInImageMagick()
    {
        const QString magick = imageMagick();
        QVERIFY2(!magick.isEmpty(), "ImageMagick is missing (scripts/test installs it)");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("many.gif"));
        GIF gif;
        QVERIFY(gif.SaveGIF(manyColours(), path, false, 0));
        QProcess convert;
        convert.start(
            magick, {path, QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("rgb:-")});
        QVERIFY(convert.waitForFinished(60000));
        QCOMPARE(convert.exitCode(), 0);
        const QByteArray raw = convert.readAllStandardOutput();
        // Raw output has no header: three bytes a pixel, line after line. Pixel x = 1, y = 2
        // starts at (2 * 640 + 1) * 3 = 3843.
        QCOMPARE(raw.size(), 640 * 40 * 3);
        const QImage expected = cubeMapped(manyColours());
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 640; ++x) {
                const int at = (y * 640 + x) * 3;
                const QRgb got = qRgb(uchar(raw[at]), uchar(raw[at + 1]), uchar(raw[at + 2]));
                if (got != expected.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
            }
        }
    }

    void replacesAnExistingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.gif"));
        {
            // The inner block closes the old file, and so flushes it, before the save replaces it.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(5000, 'x'));
        }
        GIF gif;
        QVERIFY(gif.SaveGIF(smallPicture(), path, false, 0));
        const QByteArray bytes = readAll(path);
        QVERIFY(bytes.startsWith("GIF87a"));
        QVERIFY(!bytes.contains("xxxx"));
        // The folder holds just the one file, so a save may not leave a temporary file beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("p.gif")});
    }

    void unwritablePlaceGivesFalseAndKeepsTheEarlierFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.gif"));
        GIF gif;
        QVERIFY(gif.SaveGIF(smallPicture(), path, false, 0));
        const QByteArray before = readAll(path);
        // A "folder" that is a file cannot take a file, whoever runs the test.
        QVERIFY(!gif.SaveGIF(manyColours(), path + QStringLiteral("/inner.gif"), false, 0));
        // A folder in the file's place cannot be replaced.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.gif")));
        QVERIFY(!gif.SaveGIF(manyColours(), dir.filePath(QStringLiteral("taken.gif")), false, 0));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("taken.gif"))).isDir());
        // Neither failed save may have touched the good file written at the start.
        QCOMPARE(readAll(path), before);
        // The next save is accepted.
        QVERIFY(gif.SaveGIF(manyColours(), path, false, 0));
        QVERIFY(readAll(path) != before);
    }
};

VZ_TEST(GifWriterTest)
#include "tst_gif_writer.moc"
