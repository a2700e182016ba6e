#include "report/LayoutLoader.h"
#include "report/ReportEngine.h"
#include "report/ReportError.h"
#include "report/ReportPainter.h"
#include "report/ReportPreview.h"
#include "support/TestMain.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vz;

namespace {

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

QString pdfText(const QString& file)
{
    QProcess process;
    process.start("pdftotext", {"-layout", file, "-"});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class ReportOutputTest : public QObject {
    Q_OBJECT
private slots:
    void pdfShowsHeaderRowsAndPages()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("ComR.pdf");
        const RenderedReport report = companyList(120);
        QVERIFY(report.pageCount() > 1);
        QVERIFY(ReportPainter::writePdf(report, file));
        const QString text = pdfText(file);
        QVERIFY2(!text.isEmpty(), "pdftotext could not read the PDF");
        QVERIFY(text.contains("Vaza Traders"));
        QVERIFY(text.contains("12 Mall Road"));
        QVERIFY(text.contains("Company 120"));
        QCOMPARE(text.count(QChar('\f')), report.pageCount());
    }

    void savedReportIsTheOwnersAlone()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("ComR.pdf");
        QFile earlier(file); // an older copy others could read
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.close();
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(ReportPainter::writePdf(companyList(3), file));
        QCOMPARE(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }

    void printerWithSmallerPaperRaisesPageSizeError()
    {
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("small.pdf"));
        printer.setPageSize(QPageSize(QPageSize::A5));
        QVERIFY_THROWS_EXCEPTION(ReportPageSizeError,
                                 ReportPainter::print(companyList(1), printer));
        printer.setPageSize(QPageSize(QPageSize::A4));
        ReportPainter::print(companyList(1), printer);
        QVERIFY(QFileInfo(dir.filePath("small.pdf")).size() > 0);
    }

    void previewZoomsWithinBounds()
    {
        ReportPreview preview(companyList(3), QString());
        QCOMPARE(preview.windowTitle(), QString("Company List"));
        preview.zoomIn();
        QCOMPARE(preview.zoom(), 1.25);
        preview.setZoom(100);
        QCOMPARE(preview.zoom(), 4.0);
        preview.setZoom(0);
        QCOMPARE(preview.zoom(), 0.25);
    }
};

VZ_TEST(ReportOutputTest)
#include "tst_report_output.moc"
