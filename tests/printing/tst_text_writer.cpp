/*
 * Checks how text is laid out for a printer and where the bytes of a printer port end up. The
 * layout and number cases write through a TextWriter into an in-memory sink and compare exact
 * bytes. The port case uses temporary data and state directories and reads the resulting files
 * back.
 */
#include "platform/RawPort.h"
#include "printing/TextWriter.h"
#include "support/BytesSink.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace vz;

class TextWriterTest : public QObject {
    Q_OBJECT
private slots:
    void columns()
    {
        test::BytesSink sink;
        TextWriter w(sink);
        // Columns count from 1: NAME starts in column 10, rightAt ends 7.50 on column 20, and
        // rightTo ends ab in column 25, just before 26.
        w.text("12").at(10, "NAME").rightAt(20, "7.50").rightTo(26, "ab").endLine();
        // A control byte takes a column as the printouts count them.
        w.control(EscP::Condensed).at(3, "x").endLine();
        // Ten characters already stand past column 5, so at() starts a new line and pads four
        // spaces.
        w.text("0123456789").at(5, "late").endLine();
        // Zones are 14 columns wide, putting b in column 15 and c in 29.
        w.text("a").zone().text("b").zone().text("c").endLine();
        w.fill(5).endLine();
        QCOMPARE(sink.bytes, QByteArray("12       NAME   7.50   ab\r\n"
                                        "\x0f x\r\n"
                                        "0123456789\r\n"
                                        "    late\r\n"
                                        "a             b             c\r\n"
                                        "-----\r\n"));
    }

    // Amounts print to the paisa, seven digits before the point as well.
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("expected");
        // A number ends with a space and starts with one in place of a minus sign; 0.5 also loses
        // its leading zero.
        QTest::newRow("whole") << 12.0 << QByteArray(" 12 ");
        QTest::newRow("negative") << -3.25 << QByteArray("-3.25 ");
        QTest::newRow("fraction") << 0.5 << QByteArray(" .5 ");
        QTest::newRow("zero") << 0.0 << QByteArray(" 0 ");
        QTest::newRow("six digits") << 243790.85 << QByteArray(" 243790.85 ");
        QTest::newRow("seven digits") << 7493865.07 << QByteArray(" 7493865.07 ");
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, expected);
        test::BytesSink sink;
        TextWriter(sink).number(value);
        QCOMPARE(sink.bytes, expected);
    }

    void portsGoToFilesUnderDataUnlessMapped()
    {
        QTemporaryDir data;
        QTemporaryDir state;
        FileRawPort port(AppPaths(data.path(), state.path()));
        // The second open must append: truncating would leave only "second" in the file.
        for (const char* text : {"first\r\n", "second\r\n"}) {
            QVERIFY(port.open("LPT1"));
            port.write(text);
            port.close();
        }
        QFile lpt1(data.filePath("Data/Ports/LPT1.prn"));
        QVERIFY(lpt1.open(QIODevice::ReadOnly));
        QCOMPARE(lpt1.readAll(), QByteArray("first\r\nsecond\r\n"));

        const QString mapped = state.filePath("printer.out");
        // The mapping is written after the port has already been used, so it must not depend on
        // what the port saw at construction.
        QFile conf(state.filePath("ports.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("# ports of this workstation\nLPT3 = %1\n").arg(mapped).toUtf8());
        // Closing flushes the buffered text, so the port's lookup finds the mapping on disk.
        conf.close();
        // The lower-case name must match the LPT3 entry.
        QCOMPARE(port.target("lpt3"), mapped);
        QVERIFY(port.open("LPT3"));
        port.write("x");
        port.close();
        QCOMPARE(QFileInfo(mapped).size(), 1);
    }
};

VZ_TEST(TextWriterTest)
#include "tst_text_writer.moc"
