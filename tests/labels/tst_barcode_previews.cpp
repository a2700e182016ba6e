// The barcodes the label windows show on screen stand where their boxes are: the generator's
// preview under its code box, the designer's on their cells' lines, a label report's preview on
// its labels. Each window is painted as the screen paints it, its previews at their offsets
// inside it, and the bars are looked for in their place.

#include "DarkRuns.h"
#include "LabelDesignerFixture.h"
#include "LabelFixture.h"

#include "data/ReportFilling.h"
#include "labels/frmBC.h"
#include "labels/frmBarcode.h"
#include "platform/BarcodeImage.h"
#include "platform/Twips.h"
#include "report/LayoutLoader.h"
#include "report/ReportEngine.h"
#include "report/ReportPreview.h"
#include "support/FakePrinterCatalog.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QLineEdit>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// How many bars the code has.
int barCount(const QString& font, const QString& code)
{
    return int(darkRuns(barcodeImage(font, code)).size());
}

// The window as the screen paints it: every child at its place in the window.
QImage painted(QWidget* window)
{
    keys::settle();
    return window->grab().toImage();
}

// The bars found along the middle of `box` (window pixels) of the painted window.
int barsIn(const QImage& picture, const QRect& box)
{
    return int(darkRunsAlong(picture, box.center().y(), box.left(), box.right() + 1).size());
}

} // namespace

class BarcodePreviewTest : public QObject {
    Q_OBJECT
private slots:
    // The generator's previews sit inside their frame, under the code boxes.
    void generatorPreviewShowsTheBarsInItsBox()
    {
        TestEnv env;
        addLabelItem(env.db(), "A1", "Panadol", 10);
        forms::WindowHooks hooks;
        labels::frmBC window(env.session(), std::move(hooks), labels::plainLabels());
        window.open();
        window.resize(1000, 620);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* code = window.findChild<QLineEdit*>("Text1");
        code->setFocus();
        keys::type("A1");
        QWidget* preview = window.findChild<QWidget*>("LBC1");
        QVERIFY(preview->mapTo(&window, QPoint()).x() > 100);
        const QRect box(preview->mapTo(&window, QPoint()), preview->size());
        QCOMPARE(barsIn(painted(&window), box), barCount("Code 39", "A1"));
        VZ_VERIFY_PROMPT(env);
    }

    // The designer's preview paints each shown cell's bars on its barcode line.
    void designerPreviewShowsTheBarsOnTheirLines()
    {
        LabelDesignerFixture f;
        labels::frmBarcode window(f.env.session(), f.hooks());
        window.open();
        window.resize(1300, 740);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.control("Text1")->setFocus();
        keys::type("XZ-9");
        const QImage picture = painted(&window);
        const double dotsPerMm = kLogicalDpi / 25.4;
        const labels::LabelPreview& preview = window.designer().preview();
        for (int row = 0; row < 3; ++row) {
            const labels::SheetLine& bars = preview.cell(row, 0).line(labels::SheetLine::Barcode);
            // The line with its quiet zones: at a pixel a module the bars run a little wider.
            const double quiet = kBarcodeQuietModules * labels::barcodeModuleMm(bars.size);
            const QRect box(int((bars.left - quiet) * dotsPerMm), int(bars.top * dotsPerMm),
                            int((bars.width + 2 * quiet) * dotsPerMm),
                            int(bars.height * dotsPerMm));
            QCOMPARE(barsIn(picture, box), barCount(bars.font, bars.text));
        }
    }

    // A label report's preview shows each label's bars inside the label's box on its page.
    void reportPreviewShowsTheBarsOnTheirLabels()
    {
        ReportRows rows;
        rows.columns = {"F2", "A2", "B2", "C2", "D2", "E2"};
        rows.rows << QVariantList{"*A1*", "A1", "*B22*", "B22", "*C333*", "C333"};
        const RenderedReport report =
            FillReportRows(LayoutLoader::load("rptBC"), rows, QDate(2024, 1, 1));
        const test::FakePrinterCatalog printers;
        ReportPreview window(report, printers);
        window.resize(1100, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage picture = painted(&window);
        const double pixelsPerTwip = window.logicalDpiX() / 1440.0;
        const QPoint page = window.pageFrame(0).topLeft();
        int labels = 0;
        for (const RenderedItem& item : report.pages().front().items) {
            if (item.kind != ControlKind::Barcode || item.text.isEmpty())
                continue;
            ++labels;
            const QRect box(page + QPoint(int(item.rect.left() * pixelsPerTwip),
                                          int(item.rect.top() * pixelsPerTwip)),
                            QSize(int(item.rect.width() * pixelsPerTwip),
                                  int(item.rect.height() * pixelsPerTwip)));
            QCOMPARE(barsIn(picture, box), barCount(item.symbology, item.text));
        }
        QCOMPARE(labels, 3);
    }
};

VZ_TEST(BarcodePreviewTest)
#include "tst_barcode_previews.moc"
