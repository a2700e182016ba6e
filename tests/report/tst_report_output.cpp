/*
 * Tests how a rendered report leaves the program: written to a PDF file, printed through a
 * QPrinter, and shown in a preview window. Two helpers build the reports, one with a chosen number
 * of company rows and one with a chosen number of pages, and the tests hand the result to
 * ReportPainter or ReportPreview. The PDF is read back as text with the external pdftotext tool,
 * so that program must be installed. The preview tests show a real window, send keys to its
 * widgets and compare the page in view, which counts from 0. Printers come from a fake catalog, so
 * the preview tests don't depend on those of the computer.
 */
#include "data/ReportFailure.h"
#include "report/LayoutLoader.h"
#include "report/PrinterProblem.h"
#include "report/ReportEngine.h"
#include "report/ReportError.h"
#include "report/ReportPainter.h"
#include "report/ReportPreview.h"
#include "support/FakePrinterCatalog.h"
#include "support/ScriptedPrompt.h"
#include "support/TestMain.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace vz;

namespace {

// Where the printer boxes send the user.
const QString kWhereToChoose = " under Options > Printer > Printer Settings (Ctrl+P).";

// Renders the ComR layout with numbered rows, so a test can tell from the text which rows arrived:
// row 3 is 3, "Company 3", 6. The fixed date keeps the report the same on whatever day the tests
// run.
RenderedReport companyList(int rows)
{
    ReportLayout layout = LayoutLoader::load("ComR");
    layout.setCaption("Lbcomp", "Vaza Traders");
    layout.setCaption("Lbadd", "12 Mall Road");
    ReportData data;
    data.parent.columns = {"Sno", "Name", "Items"};
    for (int i = 1; i <= rows; ++i)
        data.parent.rows << QVariantList{i, QStringLiteral("Company %1").arg(i), i * 2};
    bindByPosition(layout, data.parent.columns);
    return renderReport(layout, data, QDate(2024, 3, 5));
}

// A report of `pages` pages, one row to a page.
RenderedReport pageAfterPage(int pages)
{
    // Section1 is so tall that a second one doesn't fit on the same A4 page, which is what makes
    // the number of rows the number of pages. Raising the paper size or lowering the 15000 would
    // break the page counts the tests rely on. Section3 puts the page number last on each page.
    ReportLayout layout = LayoutLoader::parse(R"({
      "name": "Pages", "width": 9000,
      "page": {"size": "A4", "orientation": "portrait", "margins": [720, 720, 720, 720]},
      "bands": [
        {"name": "Section1", "height": 15000, "controls": [
          {"type": "text", "name": "Text1", "rect": [0, 0, 3000, 300]}]},
        {"name": "Section3", "height": 300, "controls": [
          {"type": "label", "name": "PageNo", "caption": "Page %p of %P", "rect": [0, 0, 3000, 300]}]}
      ]})");
    ReportData data;
    data.parent.columns = {"N"};
    for (int i = 1; i <= pages; ++i)
        data.parent.rows << QVariantList{i};
    // The column N and the control Text1 have no name in common; they are paired by position,
    // before the report is rendered.
    bindByPosition(layout, data.parent.columns);
    return renderReport(layout, data, QDate(2024, 3, 5));
}

// Returns the text of a PDF, or an empty string if pdftotext doesn't start, runs over ten seconds
// or exits with an error. Callers must check for empty text first, or a missing tool looks like
// missing content. The "-" sends the text to standard output, where it is read.
QString pdfText(const QString& file)
{
    QProcess process;
    process.start("pdftotext", {"-layout", file, "-"});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the test it is named after. The class has no fields: each test builds its own report,
// printers and window, so none depends on another having run.
class ReportOutputTest : public QObject {
    Q_OBJECT
private slots:
    void pdfShowsHeaderRowsAndPages()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("ComR.pdf");
        const RenderedReport report = companyList(120);
        // With a single page the page count below would prove little, so 120 rows must spill over.
        QVERIFY(report.pageCount() > 1);
        QVERIFY(ReportPainter::writePdf(report, file));
        const QString text = pdfText(file);
        QVERIFY2(!text.isEmpty(), "pdftotext could not read the PDF");
        QVERIFY(text.contains("Vaza Traders"));
        QVERIFY(text.contains("12 Mall Road"));
        // The last row shows that the rows after the first page were written too.
        QVERIFY(text.contains("Company 120"));
        // pdftotext ends every page with a form feed, so counting them counts the pages in the
        // file.
        QCOMPARE(text.count(QChar('\f')), report.pageCount());
    }

    void savedReportIsTheOwnersAlone()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("ComR.pdf");
        QFile earlier(file); // an older copy others could read
        // Opening for writing creates the file, which has to exist before its permissions can be
        // set.
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.close();
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(ReportPainter::writePdf(companyList(3), file));
        // Qt reports the current user's rights in the User flags besides the Owner flags, so those
        // are masked out. Group and Other flags stay in the comparison, and one left over from the
        // earlier copy fails it.
        QCOMPARE(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }

    void printerWithSmallerPaperRaisesPageSizeError()
    {
        QTemporaryDir dir;
        QPrinter printer;
        // PDF output lets QPrinter work without a printer attached, while the paper size still
        // counts.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("small.pdf"));
        printer.setPageSize(QPageSize(QPageSize::A5));
        QVERIFY_THROWS_EXCEPTION(ReportPageSizeError,
                                 ReportPainter::print(companyList(1), printer));
        // The same printer is used again after the exception, so the failed attempt must not keep
        // a later one from printing.
        printer.setPageSize(QPageSize(QPageSize::A4));
        ReportPainter::print(companyList(1), printer);
        QVERIFY(QFileInfo(dir.filePath("small.pdf")).size() > 0);
    }

    // Print in the preview without a printer to print on: the box names the printer, or says
    // that none is installed or chosen, and where to choose one.
    void previewPrintWithoutAPrinterSaysWhatToDo_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("text");
        QTest::newRow("none installed")
            << QStringList() << QString()
            << "No printer is installed on this computer. Install one in the system's printer "
               "settings, then choose it" +
                   kWhereToChoose;
        QTest::newRow("none chosen")
            << QStringList{"Office", "Counter"} << QString()
            << "No printer is chosen. Choose one of the installed printers (Office, Counter)" +
                   kWhereToChoose;
        // The chosen printer is missing from the installed ones, so the text names both.
        QTest::newRow("gone") << QStringList{"Office"} << QString("Counter")
                              << "The printer \"Counter\" is not installed on this computer. "
                                 "Choose one of the installed printers (Office)" +
                                     kWhereToChoose;
    }
    void previewPrintWithoutAPrinterSaysWhatToDo()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, current);
        QFETCH(QString, text);
        test::ScriptedPrompt prompt;
        const test::FakePrinterCatalog printers(installed, current);
        ReportPreview preview(companyList(3), printers);
        // The handler holds a reference to the prompt, which is declared before the preview and
        // therefore outlives it.
        preview.setErrorHandler(
            [&prompt](const std::exception& error) { showReportFailure(prompt, error); });
        // The expected box is set before the key is pressed, since the error is raised and shown
        // during the key click.
        prompt.expectMessage("Print Error", text);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        auto* print = preview.findChild<QPushButton*>("PrintButton");
        // Space presses a focused button, so printing starts the way it does for a keyboard user.
        print->setFocus();
        QTest::keyClick(print, Qt::Key_Space);
        QVERIFY2(prompt.problems().isEmpty(), qPrintable(prompt.problems().join('\n')));

        // An installed printer that fails is named, with what to check.
        QCOMPARE(printerProblemText({"Office"}, "Office"),
                 "The printer \"Office\" cannot be used. Check that it is switched on, connected "
                 "and ready, then print again, or choose another printer" +
                     kWhereToChoose);
    }

    // A report longer than a widget can be tall (16,777,215 pixels, some 15,000 pages at full
    // size) pages to its end by the keys, and the preview keeps only the few pages last shown.
    void previewPagesToTheEndOfAVeryLongReport()
    {
        const RenderedReport report = pageAfterPage(20000);
        QCOMPARE(report.pageCount(), 20000);
        const test::FakePrinterCatalog printers;
        ReportPreview preview(report, printers);
        preview.resize(900, 700);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        auto* pages = preview.findChild<QAbstractScrollArea*>("ReportPages");
        QVERIFY(pages);
        pages->setFocus();
        // Pages count from 0, so the last of 20000 is 19999.
        QTest::keyClick(pages, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(preview.pageInView(), 19999);
        // The viewport is mapped to the preview's coordinates to compare it with the page's frame.
        // This shows that the last page is really on screen, not just reported as the page in
        // view.
        const QRect view(pages->viewport()->mapTo(&preview, QPoint(0, 0)),
                         pages->viewport()->size());
        QVERIFY(view.intersects(preview.pageFrame(19999)));
        (void)preview.grab();
        // Grabbing the window after each key forces it to paint, so the pages passed are really
        // drawn. Without that, the limit on kept pages below could hold merely because nothing was
        // painted.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(pages, Qt::Key_PageUp);
            (void)preview.grab();
        }
        QVERIFY(preview.pageInView() < 19999);
        // Forty steps of one page from 19999 lead to 19959, so the bound leaves a little room but
        // catches a key that skips pages.
        QVERIFY(preview.pageInView() > 19950);
        QVERIFY2(preview.keptPages() <= 8, qPrintable(QString::number(preview.keptPages())));
        preview.showPage(0);
        QCOMPARE(preview.pageInView(), 0);
        // Zooming keeps the page in view.
        preview.showPage(12345);
        preview.setZoom(2.0);
        QCOMPARE(preview.pageInView(), 12345);
        QTest::keyClick(pages, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(preview.pageInView(), 0);
        // The page number is the last item on the page, and it counts from 1 where the index
        // counts from 0.
        QCOMPARE(report.page(19999).items.back().text, QString("Page 20000 of 20000"));
    }

    // A report of thousands of pages is gone through by the page keys, from the Print button
    // that has the focus as the preview opens too: End to the last page, Home to the first, Page
    // Down and Page Up a page on and back.
    void previewPagesByThePageKeys()
    {
        const RenderedReport report = pageAfterPage(4546);
        const test::FakePrinterCatalog printers;
        ReportPreview preview(report, printers);
        preview.resize(900, 700);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        auto* print = preview.findChild<QPushButton*>("PrintButton");
        print->setFocus();
        // The key goes to the button, not to the pages, so the preview has to act on it although
        // the pages lack the focus.
        QTest::keyClick(print, Qt::Key_End);
        QCOMPARE(preview.pageInView(), 4545);
        QTest::keyClick(print, Qt::Key_Home);
        QCOMPARE(preview.pageInView(), 0);
        auto* pages = preview.findChild<QAbstractScrollArea*>("ReportPages");
        pages->setFocus();
        QTest::keyClick(pages, Qt::Key_PageDown);
        QTest::keyClick(pages, Qt::Key_PageDown);
        // Two presses from page 0 must give exactly 2, so one press moves one page, not one
        // screenful.
        QCOMPARE(preview.pageInView(), 2);
        QTest::keyClick(pages, Qt::Key_PageUp);
        QCOMPARE(preview.pageInView(), 1);
        QTest::keyClick(pages, Qt::Key_End);
        QCOMPARE(preview.pageInView(), 4545);
        QVERIFY(print->isVisible());
    }

    // The page box of a 20,000-page report shows its numbers whole, follows the page in view, and
    // goes to the page typed into it on Enter; Page Down pages on from it.
    void previewGoesToThePageTyped()
    {
        const RenderedReport report = pageAfterPage(20000);
        const test::FakePrinterCatalog printers;
        ReportPreview preview(report, printers);
        preview.resize(900, 700);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        auto* box = preview.findChild<QSpinBox*>("PageBox");
        QVERIFY(box);
        // The box counts from 1 and pageInView from 0, so the two differ by one throughout this
        // test.
        QCOMPARE(box->value(), 1);
        const QLineEdit* edit = box->findChild<QLineEdit*>();
        // The widest number needed has to fit inside the box's own line edit, or its digits would
        // be cut off.
        QVERIFY(edit->fontMetrics().horizontalAdvance("20000") <= edit->contentsRect().width());

        QTest::keyClick(&preview, Qt::Key_G, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        // Selecting the old number makes the typed digits replace it instead of adding to it.
        box->selectAll();
        QTest::keyClicks(box, "12345");
        QCOMPARE(preview.pageInView(), 0); // not before Enter
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(preview.pageInView(), 12344);
        QTest::keyClick(box, Qt::Key_PageDown);
        QCOMPARE(preview.pageInView(), 12345);
        QCOMPARE(box->value(), 12346);
        // Stepping the box takes effect at once, unlike typing: it goes from 12346 to 12347, which
        // is index 12346.
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(preview.pageInView(), 12346);

        auto* pages = preview.findChild<QAbstractScrollArea*>("ReportPages");
        pages->setFocus();
        QTest::keyClick(pages, Qt::Key_End);
        QCOMPARE(box->text(), QString("20000"));
        // A digit that would take the number past the last page is not taken.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "30000");
        // The first four digits give 3000, which is within 20000; the fifth would give 30000 and
        // is refused.
        QCOMPARE(box->text(), QString("3000"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(preview.pageInView(), 2999);
    }

    // Zoom requests outside 0.25 to 4.0 end at the nearer bound, so 100 gives 4.0 and 0 gives
    // 0.25. The window isn't shown, as title and zoom can be read without it.
    void previewZoomsWithinBounds()
    {
        const test::FakePrinterCatalog printers;
        ReportPreview preview(companyList(3), printers);
        QCOMPARE(preview.windowTitle(), QString("Company List"));
        preview.zoomIn();
        QCOMPARE(preview.zoom(), 1.25);
        preview.setZoom(100);
        QCOMPARE(preview.zoom(), 4.0);
        preview.setZoom(0);
        QCOMPARE(preview.zoom(), 0.25);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the generated moc code has to be included here,
// after the class is defined.
VZ_TEST(ReportOutputTest)
#include "tst_report_output.moc"
