/*
 * Saves workbooks with SheetWriter into a temporary folder and reads them back with XlsxReadBack,
 * so most checks look at the file and not at the writer's memory. Rows and columns count from 1.
 * The first tests cover values and looks, the later ones what save() leaves on disk: a failed save
 * reports an error and keeps the earlier file, and a finished workbook belongs to its owner alone.
 */
#include "platform/SheetWriter.h"
#include "support/TestMain.h"
#include "support/XlsxReadBack.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vz;
using test::XlsxReadBack;

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so the test first
// makes sure that the save worked.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class SheetWriterTest : public QObject {
    Q_OBJECT
private slots:
    void cellsAreReadBackAsWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Book.xlsx");
        SheetWriter sheet;
        sheet.setText(1, 3, "Tea & <Sugar> \u00e9");
        sheet.setText(2, 1, "007"); // a code stays text
        sheet.setNumber(2, 2, 12.5);
        sheet.setNumber(2, 3, -3);
        sheet.setDate(2, 4, QDate(2026, 3, 14));
        sheet.setDate(2, 5, QDate()); // no date: empty
        sheet.setText(2, 6, "gone");
        sheet.clear(2, 6);
        // The last argument is stored beside the formula as its value: B1 is empty and B2 holds
        // 12.5, so the sum is 12.5. The formula text is kept as typed, lower case included.
        sheet.setFormula(3, 2, "=SUM(b1:b2)", 12.5);
        sheet.setFormula(3, 3, "=C2*2");
        QString error;
        QVERIFY2(sheet.save(path, &error), qPrintable(error));

        const XlsxReadBack book(path);
        QVERIFY2(book.ok(), qPrintable(book.error()));
        QCOMPARE(book.row(1, 3), QString("||Tea & <Sugar> \u00e9"));
        // row() joins the cells with bars, so the missing date and the cleared cell show as two
        // bars at the end. A date is stored as the number of days since 30 December 1899, which is
        // 46095 for 14 March 2026.
        QCOMPARE(book.row(2, 6),
                 QString("007|12.5|-3|%1||").arg(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 14))));
        // Stored as a number, the code would lose its leading zeros and become 7.
        QVERIFY(!book.isNumber(2, 1));
        QVERIFY(book.isNumber(2, 2));
        QCOMPARE(book.numberFormat(2, 4), QString("dd-mm-yyyy"));
        QCOMPARE(book.numberFormat(2, 2), QString("General"));
        QCOMPARE(book.row(3, 3), QString("|=SUM(b1:b2)|=C2*2"));
        QCOMPARE(book.cell(3, 2)->value, QString("12.5"));
        QCOMPARE(book.lastRow(), 3);
        // Hidden files are listed too, so a working file left behind by save() would show up here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Book.xlsx"});
    }

    // Bold, borders of both weights, a column's alignment on its written and empty cells, and
    // widths: as written, AutoFit's from the longest shown text, and a column left alone.
    void lookIsReadBackAsSet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Book.xlsx");
        using Border = SheetWriter::Border;
        using Alignment = SheetWriter::Alignment;
        SheetWriter sheet;
        sheet.setText(1, 1, "Name");
        sheet.setBold(1, 1);
        // The range is first row, first column, last row, last column: here A1 to B1, and below A2
        // to B3.
        sheet.setBorders(1, 1, 1, 2, Border::Thin); // B1 stays empty but framed
        sheet.setText(2, 1, "Tea leaves");
        sheet.setNumber(2, 2, 1234.5);
        sheet.setDate(3, 2, QDate(2026, 3, 14));
        sheet.setBorders(2, 1, 3, 2, Border::Hairline);
        // Set after B2 and B3 were written, the alignment must still reach those cells.
        sheet.setColumnAlignment(2, Alignment::Right);
        sheet.setColumnAlignment(3, Alignment::Centre); // no cell: the column alone
        sheet.setText(2, 4, "x");
        // The fitted width is the longest shown text plus one: "Tea leaves" has 10 characters,
        // which gives 11.
        sheet.autoFitColumns();
        sheet.setColumnWidth(4, 20); // set after AutoFit, so it stands
        QCOMPARE(sheet.columnWidth(1), 11.0);
        QCOMPARE(sheet.style(1, 2), (SheetWriter::Style{false, Border::Thin}));
        QString error;
        QVERIFY2(sheet.save(path, &error), qPrintable(error));

        const XlsxReadBack book(path);
        QVERIFY2(book.ok(), qPrintable(book.error()));
        QCOMPARE(book.row(2, 2), QString("Tea leaves|1234.5"));
        QVERIFY(book.isBold(1, 1));
        QVERIFY(!book.isBold(2, 1));
        QCOMPARE(book.border(1, 1), QString("thin"));
        QCOMPARE(book.border(1, 2), QString("thin"));
        QCOMPARE(book.border(2, 1), QString("hair"));
        QCOMPARE(book.border(3, 2), QString("hair"));
        // D2 lies outside both framed ranges.
        QCOMPARE(book.border(2, 4), QString());
        QCOMPARE(book.alignment(2, 2), QString("right"));
        QCOMPARE(book.alignment(3, 2), QString("right"));
        QCOMPARE(book.numberFormat(3, 2), QString("dd-mm-yyyy"));
        QCOMPARE(book.alignment(2, 1), QString());
        QCOMPARE(book.columnAlignment(2), QString("right"));
        QCOMPARE(book.columnAlignment(3), QString("center"));
        QCOMPARE(book.columnWidth(1), 11.0);
        QCOMPARE(book.columnWidth(2), 11.0); // "dd-mm-yyyy", longer than 1234.5
        QCOMPARE(book.columnWidth(4), 20.0);
        QCOMPARE(book.columnWidth(5), 0.0);
    }

    void failedWriteKeepsTheEarlierFile_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        // A worksheet cell holds at most 32767 characters, so this text is one too long.
        QTest::newRow("text longer than a cell holds") << 1 << QString(32768, 'x');
        QTest::newRow("row before the first") << 0 << QString("x");
    }
    void failedWriteKeepsTheEarlierFile()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath("Book.xlsx");
        SheetWriter earlier;
        earlier.setText(1, 1, "earlier");
        QVERIFY(earlier.save(path));
        const QByteArray before = contents(path);

        SheetWriter sheet;
        sheet.setText(1, 1, "later");
        // The setter takes the bad cell without complaint, and the error comes from save(). The
        // good cell before it gives the failing save something to write, so a file replaced too
        // early would differ from the earlier bytes.
        sheet.setText(row, 2, text);
        QString error;
        QVERIFY(!sheet.save(path, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(contents(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Book.xlsx"});
    }

    void workbookIsTheOwnersAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Book.xlsx");
        const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
        // Each call starts a new writer on the same path, so the second one replaces the file of
        // the first.
        const auto saved = [&] {
            SheetWriter sheet;
            sheet.setText(1, 1, "figures");
            return sheet.save(path);
        };
        QVERIFY(saved());
        // On Unix, Qt may also report the current user's own access through the User flags. They
        // are masked out so that the comparison sees owner, group and others.
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly);
        // Replacing a copy others could read leaves the owner's rights only.
        QVERIFY(QFile::setPermissions(path, ownerOnly | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(saved());
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly);
    }

    void missingFolderIsAnError()
    {
        QTemporaryDir dir;
        SheetWriter sheet;
        sheet.setNumber(1, 1, 1);
        QString error;
        // The folder "none" does not exist, and save() must report that instead of creating it.
        // The one cell is valid, so nothing else can cause the failure.
        QVERIFY(!sheet.save(dir.filePath("none/Book.xlsx"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("none/Book.xlsx")));
    }
};

VZ_TEST(SheetWriterTest)
#include "tst_sheet_writer.moc"
