/*
 * Checks printed barcode labels at four levels: the stored layouts, the binding of columns to
 * their text boxes, the filled report with its growing bands, and the painted pixels. Layout
 * measures are in twips, and the painting helpers scale them to device pixels. The strongest check
 * runs the whole path: a layout is loaded, filled with rows, painted to an image, saved as a PNG
 * and read back by the external zbarimg program. The remaining tests stop earlier on that path, or
 * call the barcode drawing directly and measure the dark runs it leaves.
 */
#include "DarkRuns.h"

#include "data/ReportFilling.h"
#include "platform/BarcodeImage.h"
#include "report/LayoutLoader.h"
#include "report/ReportEngine.h"
#include "report/ReportError.h"
#include "report/ReportPainter.h"
#include "support/TestMain.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vz;

namespace {

// The report's page drawn at `dpi` as a white picture.
QImage pagePicture(const RenderedReport& report, int dpi)
{
    // A twip is 1/1440 inch, so dpi / 1440 is pixels per twip: at 300 dpi, 1440 twips become 300
    // pixels. Rounding up keeps a partly covered last row or column. The painter below must get
    // the same factor, or drawing and picture would disagree in size.
    const QSizeF page = report.pageTwips * dpi / 1440.0;
    QImage picture(qCeil(page.width()), qCeil(page.height()), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    ReportPainter::paintPage(painter, report, 0, dpi / 1440.0);
    return picture;
}

// The Code 39 texts a scanner reads off the picture, sorted.
QStringList scanned(const QImage& picture, const QString& folder)
{
    const QString file = folder + QStringLiteral("/page.png");
    picture.save(file);
    QProcess zbar;
    // If the program cannot start, there is no output and the list comes back empty, so the
    // caller's comparison fails instead of hanging.
    zbar.start(QStringLiteral("zbarimg"), {"--quiet", "--nodbus", file});
    zbar.waitForFinished(60000);
    QStringList codes;
    for (const QString& line : QString::fromUtf8(zbar.readAllStandardOutput()).split('\n')) {
        // The prefix is eight characters long, which is why mid(8) leaves just the code. Other
        // symbologies and the empty piece after the last newline are skipped.
        if (line.startsWith(QLatin1String("CODE-39:")))
            codes << line.mid(8);
    }
    // The order in which the scanner finds codes need not be the label order, so both sides of the
    // comparison are sorted.
    codes.sort();
    return codes;
}

using vz::test::darkRuns;

} // namespace

// Qt Test runs a slot once for each row of its _data partner. A failed QCOMPARE or QVERIFY leaves
// the slot at once, so later lines may rely on what earlier ones checked.
class LabelLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void layoutsKeepTheirGeometryAndFitThePage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("detail");
        QTest::addColumn<QStringList>("headings");
        // Left, top, width and height in twips. The rightmost barcode must end inside the layout:
        // for rptTBC3, 3960 + 1755 = 5715, exactly its width.
        QTest::addColumn<QRect>("lastBarcode");
        QTest::newRow("rptBC") << "rptBC" << 10326 << 1200
                               << QStringList{"LbName1", "LbName2", "LbName3"}
                               << QRect(6840, 252, 3375, 462);
        QTest::newRow("rptBarcode") << "rptBarcode" << 11010 << 1095
                                    << QStringList{"LbName1", "LbName2", "LbName3", "LbName4"}
                                    << QRect(8223, 216, 2742, 354);
        QTest::newRow("rptBCThermal") << "rptBCThermal" << 4575 << 1665 << QStringList{"LbName"}
                                      << QRect(684, 432, 3495, 405);
        QTest::newRow("rptTBC2") << "rptTBC2" << 4614 << 1755 << QStringList{"LbName1", "LbName2"}
                                 << QRect(2232, 252, 2130, 432);
        QTest::newRow("rptTBC3") << "rptTBC3" << 5715 << 1245
                                 << QStringList{"LbName1", "LbName2", "LbName3"}
                                 << QRect(3960, 468, 1755, 360);
    }
    void layoutsKeepTheirGeometryAndFitThePage()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(int, detail);
        QFETCH(QStringList, headings);
        QFETCH(QRect, lastBarcode);
        ReportLayout layout = LayoutLoader::load(name);
        QCOMPARE(layout.width, width);
        const ReportBand* band = layout.band(BandKind::Detail);
        QCOMPARE(band->height, detail);
        // Heading, barcode, caption for each position; the boxes Text1.. in that order.
        QCOMPARE(int(band->controls.size()), 3 * int(headings.size()));
        // The count checked above keeps these indexes in range. For p = 2 they are controls 6, 7
        // and 8, with the boxes Text5 and Text6.
        for (int p = 0; p < headings.size(); ++p) {
            const ReportControl& heading = band->controls[size_t(3 * p)];
            const ReportControl& barcode = band->controls[size_t(3 * p + 1)];
            const ReportControl& caption = band->controls[size_t(3 * p + 2)];
            QCOMPARE(heading.name, headings[p]);
            QCOMPARE(int(heading.kind), int(ControlKind::Label));
            QCOMPARE(barcode.name, QStringLiteral("Text%1").arg(2 * p + 1));
            QCOMPARE(int(symbologyForFont(barcode.symbology)), int(BarcodeSymbology::Code39));
            QCOMPARE(caption.name, QStringLiteral("Text%1").arg(2 * p + 2));
            // A caption too wide for its box at the smallest legible size takes more lines.
            QVERIFY(caption.grows);
        }
        // The last control is a caption, so the one before it is the last barcode: index 7 of 9 in
        // a layout of three positions.
        QCOMPARE(band->controls[band->controls.size() - 2].rect, lastBarcode);
        checkPageFits(layout, layout.printableTwips());
    }

    void everyLabelScans_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("across");
        QTest::newRow("rptBC") << "rptBC" << 3;
        QTest::newRow("rptBarcode") << "rptBarcode" << 4;
        QTest::newRow("rptBCThermal") << "rptBCThermal" << 1;
        QTest::newRow("rptTBC2") << "rptTBC2" << 2;
        QTest::newRow("rptTBC3") << "rptTBC3" << 3;
    }
    void everyLabelScans()
    {
        QFETCH(QString, name);
        QFETCH(int, across);
        if (QStandardPaths::findExecutable("zbarimg").isEmpty())
            QFAIL("zbarimg (zbar-tools) is not installed");
        // A scanner reports a code once however often a page shows it: every label differs.
        const QStringList codes = {"A1", "1002", "XZ-9", "B4", "C55", "D-6", "E7", "F8"};
        ReportRows rows;
        QStringList expected;
        // Columns go barcode, caption for each position, the order in which the row values are
        // appended below.
        for (int p = 0; p < across; ++p)
            rows.columns << QStringLiteral("B%1").arg(p) << QStringLiteral("C%1").arg(p);
        for (int r = 0; r < 2; ++r) {
            QVariantList row;
            for (int p = 0; p < across; ++p) {
                // Two rows use 2 * across codes, so the list needs eight for the widest layout.
                // With three across, the second row starts at codes[3], "B4".
                const QString code = codes[r * across + p];
                row << QStringLiteral("*%1*").arg(code) << code + QStringLiteral("  Rs. 10");
                expected << code;
            }
            rows.rows << row;
        }
        expected.sort();
        const RenderedReport report =
            FillReportRows(LayoutLoader::load(name), rows, QDate(2024, 1, 1));
        QTemporaryDir folder;
        QCOMPARE(scanned(pagePicture(report, 300), folder.path()), expected);
    }

    void barcodeBoxesAreBoundAsTextBoxes()
    {
        ReportLayout layout = LayoutLoader::load("rptTBC2");
        // Names go to the text boxes in order, barcodes and captions alike, so two labels need
        // four names. Three names must throw rather than leave a box unbound.
        bindByPosition(layout, {"F2", "A2", "B2", "C2"});
        QCOMPARE(layout.control("Text1").field, QStringLiteral("F2"));
        QCOMPARE(layout.control("Text4").field, QStringLiteral("C2"));
        QVERIFY_THROWS_EXCEPTION(ReportError, bindByPosition(layout, {"F2", "A2", "B2"}));
    }

    // Three lines in the caption of rptTBC3 (top 828, 195 high) reach past its 1245-high band.
    void aGrowingCaptionGrowsItsBand()
    {
        ReportRows rows;
        rows.columns = {"F2", "A2", "B2", "C2", "D2", "E2"};
        // The trailing newline adds no line: the first caption counts as three lines, 585 twips,
        // not four.
        rows.rows << QVariantList{"*A1*", "A1\nRs. 5, BTN:B7\nMFG:1/25\n", "*A1*", "A1\n", "", ""};
        rows.rows << QVariantList{"*A1*", "one", "", "", "", ""};
        rows.rows << QVariantList{"*A1*", "two", "", "", "", ""};
        const RenderedReport report =
            FillReportRows(LayoutLoader::load("rptTBC3"), rows, QDate(2024, 1, 1));
        const RenderedPage& page = report.pages().front();
        QList<int> tops;
        for (const PlacedBand& band : page.bands)
            if (band.name == QLatin1String("Section1"))
                tops << band.top;
        QCOMPARE(tops.size(), 3);
        // The grown caption ends at 828 + 585 = 1413, past 1245, and pushes the next band down. In
        // the second row it ends at 828 + 195 = 1023, so that band keeps its designed height.
        QCOMPARE(tops[1] - tops[0], 828 + 3 * 195);
        QCOMPARE(tops[2] - tops[1], 1245);
        QStringList heights;
        for (const RenderedItem& item : page.items)
            if (item.control == QLatin1String("Text2") || item.control == QLatin1String("Text4"))
                heights << QString::number(item.rect.height());
        // Text2 then Text4 for each row. Only the three-line caption grows; its neighbour in the
        // same band and the empty captions keep 195.
        QCOMPARE(heights, (QStringList{"585", "195", "195", "195", "195", "195"}));
    }

    void oneStarPairIsTakenOffBeforeEncoding()
    {
        QCOMPARE(barcodeImage("Code 39", "*A1*"), barcodeImage("Code 39", "A1"));
        // Without this check the comparison above would also pass for two null images.
        QVERIFY(!barcodeImage("Code 39", "*A1*").isNull());
        QVERIFY(barcodeImage("Code 39", "**").isNull());
        QVERIFY(barcodeImage("Code 39", "*").isNull());
    }

    void barsTakeWholeDevicePixelsCentred_data()
    {
        // XZ-9 is 77 modules, 97 with the quiet zones.
        QTest::addColumn<double>("width");
        // Whole pixels per module, from the box width over 97 modules: 433.4 / 97 is about 4.47,
        // so 4.
        QTest::addColumn<int>("perModule");
        QTest::newRow("narrow box") << 97.0 << 1;
        QTest::newRow("wide box") << 433.4 << 4;
        // 193.806 / 97 is 1.998, which must count as 2; plain rounding down would halve the bars.
        QTest::newRow("a rounding hair short of two") << 97 * 1.998 << 2;
    }
    void barsTakeWholeDevicePixelsCentred()
    {
        QFETCH(double, width);
        QFETCH(int, perModule);
        const int modules = barcodeImage("Code 39", "XZ-9").width();
        QImage picture(500, 40, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            // In device pixels the box starts at (10, 5) and is `width` wide, hence the 10 in the
            // margin sums below.
            painter.scale(0.5, 0.5); // the box in twips-like units, twice the pixels
            QVERIFY(drawBarcode(painter, QRectF(20, 10, 2 * width, 50), "Code 39", "*XZ-9*"));
        }
        const QList<QPair<int, int>> runs = darkRuns(picture);
        QCOMPARE(modules + 2 * kBarcodeQuietModules, 97);
        for (const auto& run : runs)
            QCOMPARE(run.second % perModule, 0);
        // An odd remainder cannot be split evenly, so the margins may differ by one pixel. In the
        // wide box the bars take 77 * 4 = 308 of 433 pixels, leaving 62 and 63.
        const int left = runs.first().first - 10;
        const int right = 10 + int(width) - (runs.last().first + runs.last().second);
        QVERIFY2(qAbs(left - right) <= 1, qPrintable(QString("%1 %2").arg(left).arg(right)));
        QCOMPARE(runs.last().first + runs.last().second - runs.first().first, modules * perModule);
    }

    void anEmptyBarcodeDrawsNothing()
    {
        QImage picture(200, 40, QImage::Format_RGB32);
        picture.fill(Qt::white);
        RenderedReport report;
        // Painted at a scale of 1.0, one twip is one pixel, so the item's rectangle can be read as
        // picture coordinates.
        report.pageTwips = QSizeF(200, 40);
        RenderedPage page;
        RenderedItem item;
        item.kind = ControlKind::Barcode;
        item.symbology = "Code 39";
        item.rect = QRect(10, 5, 180, 30);
        page.items.push_back(item);
        report.addPage(page);
        QPainter painter(&picture);
        ReportPainter::paintPage(painter, report, 0, 1.0);
        painter.end();
        QVERIFY(darkRuns(picture).isEmpty());
        // The box's top left corner, where a frame or a fill would show even with no bars drawn.
        QCOMPARE(picture.pixel(10, 5), qRgb(255, 255, 255));
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a source file, not a
// header.
VZ_TEST(LabelLayoutTest)
#include "tst_label_layouts.moc"
