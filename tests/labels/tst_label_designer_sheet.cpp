// The designer's printed sheet as a scanner reads it, and the window driven by its keys.

#include "LabelDesignerFixture.h"

#include "labels/frmBarcode.h"
#include "platform/BarcodeImage.h"
#include "platform/Twips.h"
#include "report/PrinterProblem.h"
#include "support/FakePrinterCatalog.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"
#include "support/WindowCheck.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace vz;
using namespace vz::labels;
using namespace vz::test;

namespace {

constexpr double kScanDotsPerMm = 300 / 25.4;
constexpr double kPageMarginMm = 6; // the page's own margin around its printable area
constexpr double kScanMarginMm = 3; // the paper around a barcode that its scan takes in

// The first page of a sheet painted at 300 dpi, as a printer with a margin around its printable
// area puts it on paper, down to the lowest line and its scan's margin: the empty paper below,
// at 300 dpi, cost more to fill than everything else the test does.
QImage paintedPage(const LabelSheet& sheet)
{
    double bottom = 0;
    for (const SheetLine& line : sheet.pages.front())
        bottom = std::max(bottom, line.top + line.height + kScanMarginMm);
    const QSizeF page =
        QSizeF(sheet.printable.width(), std::min(bottom, sheet.printable.height())) +
        QSizeF(2 * kPageMarginMm, 2 * kPageMarginMm);
    QImage image(int(page.width() * kScanDotsPerMm), int(page.height() * kScanDotsPerMm),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(kPageMarginMm * kScanDotsPerMm, kPageMarginMm * kScanDotsPerMm);
    paintLabelLines(painter, sheet.pages.front(), kScanDotsPerMm);
    return image;
}

// What a scanner reads from each barcode of the page on its own (a scan of the whole page
// reports a code printed many times once).
QStringList scannedLabels(const QImage& page, const std::vector<SheetLine>& lines)
{
    QTemporaryDir dir;
    QStringList files;
    for (const SheetLine& line : lines) {
        if (line.kind != SheetLine::Barcode)
            continue;
        const double margin = kScanMarginMm;
        const QRectF mm(line.left + kPageMarginMm - margin, line.top + kPageMarginMm - margin,
                        line.width + 2 * margin, line.height + 2 * margin);
        const QRect dots(int(mm.left() * kScanDotsPerMm), int(mm.top() * kScanDotsPerMm),
                         int(mm.width() * kScanDotsPerMm), int(mm.height() * kScanDotsPerMm));
        files << dir.filePath(QStringLiteral("label%1.png").arg(files.size()));
        if (!page.copy(dots).save(files.last()))
            return {QStringLiteral("not saved")};
    }
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        return {QStringLiteral("zbarimg is missing (scripts/test installs zbar-tools)")};
    QProcess scan;
    scan.start(zbarimg, QStringList{QStringLiteral("--quiet"), QStringLiteral("--nodbus")} + files);
    if (!scan.waitForFinished(60000))
        return {QStringLiteral("zbarimg did not finish")};
    return QString::fromUtf8(scan.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The designer window shown with `font` chosen and `code` typed by keys; false when it did not
// become active or the font was not chosen.
bool showWithFontAndCode(frmBarcode& window, const QString& font, const QString& code)
{
    window.open();
    window.resize(1300, 740);
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    window.control("Combo1")->setFocus();
    keys::type(font);
    if (window.designer().screen().text("Combo1") != font)
        return false;
    window.control("Text1")->setFocus();
    keys::type(code);
    return true;
}

struct DesignerRoad : LabelDesignerFixture {
    QPointer<frmBarcode> window;

    DesignerRoad() : LabelDesignerFixture(true) {}

    frmBarcode& openWindow()
    {
        window = new frmBarcode(env.session(), hooks());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        window->resize(1300, 740);
        window->show();
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the designer did not become active");
        keys::settle();
        return *window;
    }
    ~DesignerRoad() { delete window.data(); }
    QWidget* widget(const QString& name) const { return window->control(name); }
    QString shown(const QString& name) const { return shownText(widget(name)); }
};

} // namespace

class LabelDesignerSheetTest : public QObject {
    Q_OBJECT
private slots:
    void everyPrintedLabelScans_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("labels");
        QTest::newRow("A1, two across") << "A1" << 2 << 4;
        QTest::newRow("1002, three across") << "1002" << 3 << 6;
        QTest::newRow("XZ-9, one across") << "XZ-9" << 1 << 2;
    }
    void everyPrintedLabelScans()
    {
        QFETCH(QString, code);
        QFETCH(int, preset);
        QFETCH(int, labels);
        LabelDesignerFixture f;
        auto d = f.openDesigner();
        LabelDesignerFixture::choosePreset(*d, preset);
        d->textTyped("Text1", code);
        d->keyPress("Text1", 13);
        d->spinnerChanged("UpDown5", 2);
        const LabelSheet sheet = d->sheet({200, 120});
        QCOMPARE(sheet.pages.size(), size_t(1));
        const QStringList found = scannedLabels(paintedPage(sheet), sheet.pages.front());
        QStringList expected;
        for (int i = 0; i < labels; ++i)
            expected << "CODE-39:" + code;
        QCOMPARE(found, expected);
    }

    // On a 203-dpi thermal printer a quarter-millimetre module is two dots; the bars start where
    // the line stands and end its modules later.
    void printedBarsStandOnTheirLineInWholeDots()
    {
        LabelDesignerFixture f;
        auto d = f.openDesigner();
        d->textTyped("Text1", "XZ-9");
        const LabelSheet sheet = d->sheet({200, 120});
        SheetLine bars;
        for (const SheetLine& line : sheet.pages.front())
            if (line.kind == SheetLine::Barcode)
                bars = line;
        QCOMPARE(bars.text, QString("*XZ-9*"));
        const double dotsPerMm = 203 / 25.4;
        const int modules = barcodeImage(bars.font, bars.text).width();
        QCOMPARE(bars.width, modules * 0.25);
        QImage picture(int(80 * dotsPerMm), int(30 * dotsPerMm), QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            painter.translate(5 * dotsPerMm, 0);
            paintLabelLines(painter, {bars}, dotsPerMm);
        }
        const int row = int((bars.top + bars.height / 2) * dotsPerMm);
        int first = -1;
        int last = -1;
        for (int x = 0; x < picture.width(); ++x) {
            if (qGray(picture.pixel(x, row)) < 128) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        QCOMPARE(last + 1 - first, modules * 2);
        QVERIFY(qAbs(first - (5 + bars.left) * dotsPerMm) <= 1);
    }

    // A code the chosen font's symbology cannot encode: one warning naming it before the
    // sheet prints, then every label prints the code as text in the barcode line's place.
    void undrawableCodePrintsAsTextAfterOneWarning_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("EAN-13, letters") << "QB-204";
        QTest::newRow("EAN-13, wrong check digit") << "8964001234567";
    }
    void undrawableCodePrintsAsTextAfterOneWarning()
    {
        QFETCH(QString, code);
        LabelDesignerFixture f;
        frmBarcode window(f.env.session(), f.hooks());
        QVERIFY(showWithFontAndCode(window, "UPCEAN6", code));
        window.control("UpDown5")->setFocus();
        keys::press(Qt::Key_Up);
        f.env.prompt.expectMessage("Print", "The font UPCEAN6 cannot draw the bars of " + code +
                                                ". The labels print the code as text.");
        window.control("Command1")->setFocus();
        keys::press(Qt::Key_Space);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.printer->sheets.size(), size_t(1));
        const LabelSheet& sheet = f.printer->sheets.front();
        const QImage page = paintedPage(sheet);
        int labels = 0;
        for (const SheetLine& line : sheet.pages.front()) {
            if (line.kind != SheetLine::Barcode)
                continue;
            ++labels;
            QVERIFY(line.width > 0);
            const QRect dots(int((line.left + kPageMarginMm) * kScanDotsPerMm),
                             int((line.top + kPageMarginMm) * kScanDotsPerMm),
                             int(line.width * kScanDotsPerMm), int(line.height * kScanDotsPerMm));
            int inked = 0;
            for (int y = dots.top(); y <= dots.bottom(); ++y)
                for (int x = dots.left(); x <= dots.right(); ++x)
                    inked += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
            QVERIFY2(inked > 20, qPrintable(QString::number(inked)));
        }
        QCOMPARE(labels, 2);
    }

    // Every font the designer offers prints each code as bars that a scanner reads as that very
    // code, or warns once and prints the code as text: never bars of another number (an EAN font
    // would pad a short number and add a check digit, a Code 39 font would capitalise).
    void everyFontPrintsTheCodeItselfOrText_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("scanned"); // the scanner's reading; empty: printed as text
        QTest::addColumn<bool>("wide");       // bars wider than the 38 mm label: printed once asked
        // The symbology of each font, as the scanner names it, and the codes it carries.
        const QStringList code39 = {"ADVC39B", "ADVC39C", "Bar-Code 39",
                                    "IDAutomationHC39M Free Version"};
        const QStringList code128 = {"ADVC128C", "BARCODE TFB"};
        const QStringList ean = {"UPCEAN6", "UPCEANM", "UPCEANS", "UPCEANT"};
        QStringList named = code39 + code128 + ean;
        QStringList offered = LabelDesigner::barcodeFonts();
        named.sort();
        offered.sort();
        QCOMPARE(named, offered);
        const QStringList codes = {"101380",   "AB-12",         "ab-1",
                                   "96385074", "4006381333931", "400638133393"};
        for (const QString& font : LabelDesigner::barcodeFonts()) {
            for (const QString& code : codes) {
                QString scanned;
                if (code39.contains(font) && code != "ab-1")
                    scanned = "CODE-39:" + code;
                else if (code128.contains(font))
                    scanned = "CODE-128:" + code;
                else if (ean.contains(font) && code.size() == 8)
                    scanned = "EAN-8:" + code;
                else if (ean.contains(font) && code.size() == 13)
                    scanned = "EAN-13:" + code;
                QTest::addRow("%s, %s", qPrintable(font), qPrintable(code))
                    << font << code << scanned << (code39.contains(font) && code.size() > 8);
            }
        }
    }
    void everyFontPrintsTheCodeItselfOrText()
    {
        QFETCH(QString, font);
        QFETCH(QString, code);
        QFETCH(QString, scanned);
        QFETCH(bool, wide);
        LabelDesignerFixture f;
        frmBarcode window(f.env.session(), f.hooks());
        QVERIFY(showWithFontAndCode(window, font, code));
        if (scanned.isEmpty())
            f.env.prompt.expectMessage("Print", "The font " + font + " cannot draw the bars of " +
                                                    code + ". The labels print the code as text.");
        if (wide)
            f.env.prompt.expectAsk("Print", PromptAnswer::Yes);
        window.control("Command1")->setFocus();
        keys::press(Qt::Key_Space);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.printer->sheets.size(), size_t(1));
        const LabelSheet& sheet = f.printer->sheets.front();
        const QStringList found = scannedLabels(paintedPage(sheet), sheet.pages.front());
        QCOMPARE(found.isEmpty(), scanned.isEmpty());
        for (const QString& label : found)
            QCOMPARE(label, scanned);
    }

    // Print on a computer without a printer: the program's no-printer message, nothing else.
    void printWithoutAPrinterSaysSo()
    {
        LabelDesignerFixture f;
        FakePrinterCatalog printers;
        LabelDesignerHooks hooks = f.hooks();
        hooks.printer = systemLabelPrinter(printers);
        frmBarcode window(f.env.session(), std::move(hooks));
        QVERIFY(showWithFontAndCode(window, "ADVC39B", "A1"));
        f.env.prompt.expectMessage("Print Error", printerProblemText({}, {}));
        window.control("Command1")->setFocus();
        keys::enter();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.env.prompt.transcript().last().icon, PromptIcon::Critical);
        QVERIFY(printerProblemText({}, {}).startsWith("No printer is installed"));
    }

    // A 13-character code in a Code 39 font is wider than the 38 mm label: asked before
    // printing, No prints nothing and Yes prints; a code that fits asks nothing.
    void barsPastTheLabelEdgeAreWarnedOfBeforePrinting()
    {
        LabelDesignerFixture f;
        frmBarcode window(f.env.session(), f.hooks());
        QVERIFY(showWithFontAndCode(window, "ADVC39B", "8964001234567"));
        const LabelDesigner& d = window.designer();
        const SheetLine& bars = d.preview().cell(0, 0).line(SheetLine::Barcode);
        QVERIFY2(bars.width > d.labelWidth(), qPrintable(QString::number(bars.width)));
        const QString warning =
            QString("The barcode of 8964001234567 is %1 mm wide and runs %2 mm past the right "
                    "edge of the 38.0 mm label, into the next one. Choose a smaller barcode size "
                    "or a wider label. Print anyway?")
                .arg(bars.width, 0, 'f', 1)
                .arg(d.barcodeOverhang(), 0, 'f', 1);
        f.env.prompt.expectAsk("Print", PromptAnswer::No, warning);
        window.control("Command1")->setFocus();
        keys::enter();
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(f.printer->sheets.empty());
        f.env.prompt.expectAsk("Print", PromptAnswer::Yes, warning);
        keys::enter();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.printer->sheets.size(), size_t(1));

        window.control("Text1")->setFocus();
        qobject_cast<QLineEdit*>(window.control("Text1"))->selectAll();
        keys::type("A1");
        QCOMPARE(d.barcodeOverhang(), 0.0);
        window.control("Command1")->setFocus();
        keys::enter();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.printer->sheets.size(), size_t(2));
    }

    // Without a printer, the design view shows what runs past the label: a long item name as
    // the description and bars past the edge are named with how far they run and laid over in
    // red beyond the label's edge; an item whose lines fit shows nothing of it.
    void linesPastTheLabelShowInTheDesignView()
    {
        LabelDesignerFixture f;
        addItem(f.env.db(), "8964001234567", "Augmentin 1g Tablets Extended Release Pack of 14", 1,
                0, 0, {{"STP", 10}});
        frmBarcode window(f.env.session(), LabelDesignerHooks{});
        QVERIFY(showWithFontAndCode(window, "ADVC39B", "8964001234567"));
        keys::enter();
        const LabelDesigner& d = window.designer();
        const LabelCell& cell = d.preview().cell(0, 0);
        const SheetLine& name = cell.line(SheetLine::Description);
        const SheetLine& bars = cell.line(SheetLine::Barcode);
        QCOMPARE(name.text, QString("AUGMENTIN 1G TABLETS EXTENDED RELEASE PACK OF 14"));
        const double right = cell.left + cell.width;
        QVERIFY(name.left + name.width > right + 20);
        auto* said = qobject_cast<QLabel*>(window.control("LbFit"));
        QVERIFY(said->isVisible());
        QCOMPARE(said->text(),
                 QString("The barcode runs %1 mm past the label; The item name runs %2 mm past "
                         "the label (38.0 mm wide).")
                     .arg(bars.left + bars.width - right, 0, 'f', 1)
                     .arg(name.left + name.width - right, 0, 'f', 1));
        QVERIFY(test::showsWhole(said));

        // The preview, read as painted: red on the name's line past the edge, none inside it.
        const QImage view = window.control("Preview")->grab().toImage();
        const double k = kLogicalDpi / 25.4;
        const int y = int((name.top + name.height / 2 - 49.0) * k);
        const auto reddish = [&](double mm) {
            const QColor c = view.pixelColor(int(mm * k), y);
            return c.red() - c.green() > 50;
        };
        QVERIFY(reddish(right + 3));
        QVERIFY(reddish(name.left + name.width - 1));
        QVERIFY(!reddish(cell.left + 3));
        QVERIFY(!reddish(name.left + name.width + 3));

        window.control("Text1")->setFocus();
        qobject_cast<QLineEdit*>(window.control("Text1"))->selectAll();
        keys::typeEnter("XZ-9");
        QCOMPARE(name.text, QString("ZINC CREAM"));
        QVERIFY(!said->isVisible());
        QCOMPARE(d.overrunText(), QString());
    }

    void designerRoadByKeys()
    {
        DesignerRoad f;
        frmBarcode& w = f.openWindow();
        QCOMPARE(f.shown("Text4"), QString("76"));
        QCOMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("pan");
        QCOMPARE(keys::focusName(), QString("MSF"));
        QVERIFY(f.widget("MSF")->isVisible());
        keys::press(Qt::Key_Down);
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text1"));
        QVERIFY(!f.widget("MSF")->isVisible());
        QCOMPARE(f.shown("Text1"), QString("1002"));
        QCOMPARE(f.shown("Text8"), QString("Pantene Shampoo"));
        QCOMPARE(f.shown("LbRS"), QString("Rs. 250"));

        // Three rows by the rows spinner's arrow key; the text moved right two steps.
        f.widget("UpDown5")->setFocus();
        for (int i = 0; i < 2; ++i)
            keys::press(Qt::Key_Up);
        QCOMPARE(f.shown("Text3"), QString("3"));
        QCOMPARE(f.shown("Label5"), QString("= 3 Total Labels"));
        f.widget("HP1")->setFocus();
        keys::press(Qt::Key_Right);
        keys::press(Qt::Key_Right);
        QCOMPARE(qobject_cast<QScrollBar*>(f.widget("HP1"))->value(), 2);
        QCOMPARE(w.designer().preview().cell(0, 0).line(SheetLine::Barcode).left, 16.35 + 1);

        QTest::mouseClick(qobject_cast<QPushButton*>(f.widget("Command1")), Qt::LeftButton);
        QCOMPARE(f.printer->sheets.size(), size_t(1));
        const auto& page = f.printer->sheets.front().pages.front();
        int barcodes = 0;
        for (const SheetLine& line : page) {
            if (line.kind == SheetLine::Barcode) {
                ++barcodes;
                QCOMPARE(line.text, QString("*1002*"));
                QVERIFY(qAbs(line.left - (-0.05 + 1 + 1)) < 1e-9);
            }
        }
        QCOMPARE(barcodes, 3);

        // A new preset under a typed name, the box answered by its button.
        auto* presets = qobject_cast<QComboBox*>(f.widget("Combo2"));
        presets->lineEdit()->selectAll();
        presets->setFocus();
        keys::type("Shelf");
        BoxAnswerer boxes;
        boxes.expect("Save", "OK", "Setting Saved.");
        QTest::mouseClick(qobject_cast<QPushButton*>(f.widget("Command2")), Qt::LeftButton);
        QVERIFY2(boxes.problems().isEmpty(), qPrintable(boxes.problems().join('\n')));
        QCOMPARE(f.env.db().scalar("SELECT LabW FROM BCSetting WHERE BCName = 'Shelf'").numberOr(0),
                 76.0);

        QTest::mouseClick(qobject_cast<QPushButton*>(f.widget("Command4")), Qt::LeftButton);
        QCOMPARE(f.closed, 1);
    }
};

VZ_TEST(LabelDesignerSheetTest)
#include "tst_label_designer_sheet.moc"
