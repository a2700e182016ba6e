/*
 * Builds the label designer's window in twips and ties its widgets to a LabelDesigner, which holds
 * the settings and works out the cells and overruns. A spinner turned by the user goes to the
 * designer through `spinnerChanged`; the designer's own changes come back through `showOwnChange`,
 * with the scroll bar's signals blocked so that they do not echo. Both paths repaint the preview,
 * which keeps no copy and reads the designer afresh at each paint. Screen and printer share
 * `paintLabelLines`: positions stay in millimetres until each multiplies them by its own dots per
 * millimetre.
 */
#include "labels/frmBarcode.h"

#include "platform/FlexGrid.h"
#include "platform/PrinterCatalog.h"
#include "platform/Twips.h"
#include "report/PrinterProblem.h"

#include <QComboBox>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalBlocker>

namespace vz::labels {

namespace {

using forms::ControlKind;

// Twips, 1440 to the inch, as are the control positions below: 20200 is about 14 inches.
constexpr int kDesignerWidth = 20200;
constexpr int kDesignerHeight = 10400;
// The preview shows the window's millimetres from this depth down, under the settings.
constexpr double kPreviewTopMm = 49.0;
// Pixels per millimetre: the logical dots per inch over the 25.4 mm of an inch.
constexpr double kScreenDotsPerMm = kLogicalDpi / 25.4;

// Paints the designer's preview: the outline `Shape1`, the cells shown and their lines.
class LabelPreviewView final : public QWidget {
public:
    // Keeps only a reference, so the designer must outlive every paint.
    explicit LabelPreviewView(const LabelDesigner& designer) : m_designer(designer) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Cell positions count from the window's top, not this widget's, so the drawing is shifted
        // up by the settings' depth: a cell at 60 mm appears 11 mm below the preview's upper edge.
        painter.translate(0, -kPreviewTopMm * kScreenDotsPerMm);
        const LabelPreview& preview = m_designer.preview();
        const double k = kScreenDotsPerMm;
        painter.setPen(QPen(Qt::darkGray, 1));
        painter.drawRect(QRectF(preview.shapeLeft * k, preview.shapeTop * k, preview.shapeWidth * k,
                                preview.shapeHeight * k));
        // The lines of all visible cells are gathered first and painted after the last outline, so
        // no neighbour's dashed frame is drawn across a text.
        std::vector<SheetLine> lines;
        painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        for (const auto& row : preview.cells) {
            for (const LabelCell& cell : row) {
                if (!cell.visible)
                    continue;
                painter.drawRect(
                    QRectF(cell.left * k, cell.top * k, cell.width * k, cell.height * k));
                lines.insert(lines.end(), cell.lines.begin(), cell.lines.end());
            }
        }
        paintLabelLines(painter, lines, k);
        // What runs past its label is laid over in red, as far as it runs.
        painter.setPen(Qt::NoPen);
        // Set only now, since the outlines above must stay unfilled; the alpha of 90 out of 255
        // leaves the overrunning text readable under the red.
        painter.setBrush(QColor(255, 0, 0, 90));
        for (const LabelOverrun& overrun : m_designer.overruns()) {
            const SheetLine& line = overrun.line;
            const double cellRight = overrun.cell.left + overrun.cell.width;
            if (line.left < overrun.cell.left)
                painter.drawRect(QRectF(line.left * k, line.top * k,
                                        (overrun.cell.left - line.left) * k, line.height * k));
            // Both sides are tested on their own, as a line can overrun at each end. With a cell
            // from 10 to 50 mm and a line from 8 to 58 mm, the left strip covers 8 to 10 and this
            // one 50 to 58.
            if (line.left + line.width > cellRight)
                painter.drawRect(QRectF(cellRight * k, line.top * k,
                                        (line.left + line.width - cellRight) * k, line.height * k));
        }
    }

private:
    const LabelDesigner& m_designer;
};

// Each call makes its own QPrinter and asks the catalog for the current printer, so a change of
// printer counts from the next call on.
class SystemLabelPrinter final : public LabelPrinter {
public:
    explicit SystemLabelPrinter(PrinterCatalog& printers) : m_printers(printers) {}

    QString problem() override
    {
        // Qt would take a printer it does not know for a PDF file without a name.
        const QStringList installed = m_printers.printerNames();
        const QString chosen = m_printers.currentPrinter();
        return installed.contains(chosen) ? QString() : printerProblemText(installed, chosen);
    }
    // Size in millimetres of the page inside the printer's margins; asking for millimetres makes
    // the default resolution of this QPrinter irrelevant.
    QSizeF printableArea() override
    {
        QPrinter printer;
        choose(printer);
        return printer.pageLayout().paintRect(QPageLayout::Millimeter).size();
    }
    // Returns an empty string on success, otherwise the text of the problem. One page of the sheet
    // becomes one printed page.
    QString print(const LabelSheet& sheet) override
    {
        QPrinter printer(QPrinter::HighResolution);
        // Comes before `begin`, because a printer cannot be exchanged once painting on it has
        // started, and before the resolution is read, which depends on the device.
        choose(printer);
        QPainter painter;
        if (!painter.begin(&printer))
            return printerProblemText(m_printers.printerNames(), m_printers.currentPrinter());
        // At 600 dots per inch this is about 23.6 dots per millimetre, so a 40 mm line takes about
        // 945 dots.
        const double dotsPerMm = printer.resolution() / 25.4;
        // `begin` has already opened the first page, so a new one is asked for only from the
        // second on: three pages take two calls.
        for (size_t page = 0; page < sheet.pages.size(); ++page) {
            if (page > 0)
                printer.newPage();
            paintLabelLines(painter, sheet.pages[page], dotsPerMm);
        }
        painter.end();
        return {};
    }

private:
    // With no current printer the QPrinter keeps the system's default one.
    void choose(QPrinter& printer)
    {
        if (!m_printers.currentPrinter().isEmpty())
            printer.setPrinterName(m_printers.currentPrinter());
    }
    PrinterCatalog& m_printers;
};

QScrollBar* designerSpinner(Qt::Orientation orientation)
{
    auto* bar = new QScrollBar(orientation);
    // Up and Right count up, as on the spinners' arrows.
    bar->setInvertedAppearance(orientation == Qt::Vertical);
    // A QScrollBar inverts its keys and wheel by default, which would make the Up key count down
    // here.
    bar->setInvertedControls(false);
    // Scroll bars take no focus by default; without this the arrow keys would never reach the
    // spinner.
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

} // namespace

std::shared_ptr<LabelPrinter> systemLabelPrinter(PrinterCatalog& printers)
{
    return std::make_shared<SystemLabelPrinter>(printers);
}

// The designer is handed over to the base class and `m_designer` only refers to it. The `build`
// calls are split because a spinner is placed in its group through `control`, which needs that
// group to exist already.
frmBarcode::frmBarcode(AppSession& session, LabelDesignerHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("frmBarcode"), QStringLiteral("Main"), parent),
      m_designer(adopt(std::make_unique<LabelDesigner>(session, std::move(hooks))))
{
    resize(twipsToPixels(kDesignerWidth), twipsToPixels(kDesignerHeight));
    build({
        {"FramePreset", ControlKind::Group, {}, 120, 60, 4300, 1500},
        {"LbName", ControlKind::Label, "FramePreset", 120, 280, 700, 300, "Name:"},
        {"Combo2", ControlKind::Combo, "FramePreset", 850, 240, 3300, 330},
        {"LbCols", ControlKind::Label, "FramePreset", 120, 700, 1500, 300, "Label Columns:"},
        {"Text6", ControlKind::Box, "FramePreset", 1650, 660, 600, 330},
    });
    auto* columns = designerSpinner(Qt::Vertical);
    addControl(columns, QStringLiteral("UDc"), control(QStringLiteral("FramePreset")), 2260, 660,
               255, 330);
    build({
        {"Check1", ControlKind::Check, "FramePreset", 2800, 700, 1000, 300, "Lock"},
        {"Frame2", ControlKind::Group, {}, 4500, 60, 2700, 1500, "Label Size (mm)"},
        {"Text4", ControlKind::Box, "Frame2", 200, 300, 900, 330},
        {"Text5", ControlKind::Box, "Frame2", 1450, 300, 900, 330},
    });
    addControl(designerSpinner(Qt::Vertical), QStringLiteral("UpDw"),
               control(QStringLiteral("Frame2")), 1110, 300, 255, 330);
    addControl(designerSpinner(Qt::Vertical), QStringLiteral("UpDH"),
               control(QStringLiteral("Frame2")), 2360, 300, 255, 330);
    build({
        {"Frame3", ControlKind::Group, {}, 7300, 60, 4300, 1500, "Text Position (mm)"},
        {"LbLR", ControlKind::Label, "Frame3", 120, 300, 1200, 300, "Left-Right"},
        {"LbUD", ControlKind::Label, "Frame3", 120, 800, 1200, 300, "Up Down"},
    });
    addControl(designerSpinner(Qt::Horizontal), QStringLiteral("HP1"),
               control(QStringLiteral("Frame3")), 1400, 300, 2700, 255);
    addControl(designerSpinner(Qt::Horizontal), QStringLiteral("VP1"),
               control(QStringLiteral("Frame3")), 1400, 800, 2700, 255);
    build({
        {"Frame4", ControlKind::Group, {}, 11700, 60, 1700, 1500, "Horizontal Gape"},
        {"Text2", ControlKind::Box, "Frame4", 200, 300, 900, 330},
        {"Frame5", ControlKind::Group, {}, 13500, 60, 1700, 1500, "Vertical Gape"},
        {"Text9", ControlKind::Box, "Frame5", 200, 300, 900, 330},
        {"Frame6", ControlKind::Group, {}, 15300, 60, 3300, 1500, "Labels Count"},
        {"LbRows", ControlKind::Label, "Frame6", 120, 340, 700, 300, "Rows:"},
        {"Text3", ControlKind::Box, "Frame6", 850, 300, 700, 330},
        {"Label5", ControlKind::Label, "Frame6", 120, 800, 3000, 300, "= 0 Total Labels"},
    });
    addControl(designerSpinner(Qt::Vertical), QStringLiteral("UpDHg"),
               control(QStringLiteral("Frame4")), 1110, 300, 255, 330);
    addControl(designerSpinner(Qt::Vertical), QStringLiteral("UpDVg"),
               control(QStringLiteral("Frame5")), 1110, 300, 255, 330);
    addControl(designerSpinner(Qt::Vertical), QStringLiteral("UpDown5"),
               control(QStringLiteral("Frame6")), 1560, 300, 255, 330);
    build({
        {"LbFont", ControlKind::Label, {}, 120, 1720, 700, 300, "Font:"},
        {"Combo1", ControlKind::Combo, {}, 850, 1680, 3300, 330},
        {"LbCode", ControlKind::Label, {}, 4400, 1720, 700, 300, "Code:"},
        {"Text1", ControlKind::Box, {}, 5100, 1680, 2000, 330},
        {"LbItem", ControlKind::Label, {}, 7300, 1720, 1200, 300, "Item Name:"},
        {"Text8", ControlKind::Box, {}, 8500, 1680, 5000, 330, {}, forms::ReadOnly},
        {"LbSize", ControlKind::Label, {}, 13700, 1720, 1100, 300, "Font Size:"},
    });
    addControl(designerSpinner(Qt::Horizontal), QStringLiteral("FS1"), nullptr, 14800, 1720, 2000,
               255);
    build({
        {"Label4", ControlKind::Label, {}, 16900, 1720, 500, 300, "8"},
        {"Check2", ControlKind::Check, {}, 120, 2180, 1200, 300, "Heading:"},
        {"Text7", ControlKind::Box, {}, 1350, 2140, 3300, 330, "Company Name"},
        {"Check3", ControlKind::Check, {}, 4900, 2180, 1500, 300, "Description:"},
        {"Option1", ControlKind::Option, {}, 6450, 2180, 900, 300, "Code"},
        {"Option2", ControlKind::Option, {}, 7400, 2180, 1400, 300, "Item Name"},
        {"Check4", ControlKind::Check, {}, 9000, 2180, 1000, 300, "Price:"},
        {"LbRS", ControlKind::Label, {}, 10050, 2180, 2200, 300, "Rs. 0.00"},
        {"Command1", ControlKind::Button, {}, 12600, 2120, 1300, 420, "&Print"},
        {"Command2", ControlKind::Button, {}, 14000, 2120, 1600, 420, "Save Settings"},
        {"Command4", ControlKind::Button, {}, 15700, 2120, 1300, 420, "Close"},
    });
    m_preview = new LabelPreviewView(m_designer);
    // 49 mm come to 2777 twips, just below the lowest row of settings, which ends at 2540; the
    // preview takes the rest of the height.
    addControl(m_preview, QStringLiteral("Preview"), nullptr, 0, int(kPreviewTopMm * 1440 / 25.4),
               kDesignerWidth, kDesignerHeight - int(kPreviewTopMm * 1440 / 25.4),
               forms::Unwatched);
    // Says what runs past the label, in the preview above the first row of labels.
    auto* overrun = new QLabel;
    overrun->setStyleSheet(QStringLiteral("color: #c00000"));
    overrun->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    overrun->setAlignment(Qt::AlignLeft | Qt::AlignTop); // clear of the outline under it
    // Placed inside the preview, so its top of 0 is the preview's upper edge and not the window's.
    addControl(overrun, QStringLiteral("LbFit"), m_preview, 120, 0, kDesignerWidth - 240, 270,
               forms::Hidden | forms::Unwatched);
    // Opens right under the code box, which ends at 2010. It reaches down to 5040, over the top of
    // the preview, so it is added after it: later siblings lie above earlier ones.
    addControl(&m_designer.pickList(), QStringLiteral("MSF"), nullptr, 5100, 2040, 10000, 3000,
               forms::Hidden);
    // Each name the designer lists must have been added above as a scroll bar, since the cast
    // below is unchecked.
    for (const QString& name : LabelDesigner::spinnerNames()) {
        auto* bar = static_cast<QScrollBar*>(control(name));
        const LabelSpinner& s = m_designer.spinner(name);
        // The range goes first, because `setValue` clamps to it: under a scroll bar's initial 0 to
        // 99, a value of 150 would end as 99. Both are set before the connection, so the designer
        // is not told its own starting values.
        bar->setRange(s.minimum, s.maximum);
        bar->setValue(s.value);
        // `syncing()` keeps values that the window itself is putting into the controls from going
        // back as the user's. The name is captured by value, as the handler outlives the loop.
        connect(bar, &QScrollBar::valueChanged, this, [this, name](int value) {
            if (!syncing())
                m_designer.spinnerChanged(name, value);
            m_preview->update();
        });
    }
    qobject_cast<QComboBox*>(control(QStringLiteral("Combo2")))->setEditable(true);
    m_designer.setPreviewChanged([this] { m_preview->update(); });
    seedScreenState();
}

void frmBarcode::open()
{
    m_designer.open();
    m_preview->update();
}

// Returns true only when it has set a scroll bar itself. A designer's spinner has a range as well
// as a value, so both are read again on a Text change.
bool frmBarcode::showOwnChange(const QString& name, QWidget* widget, forms::ControlAspect aspect)
{
    // Null until the constructor has made the preview; a change shown before that has nothing to
    // repaint.
    if (m_preview)
        m_preview->update();
    auto* bar = qobject_cast<QScrollBar*>(widget);
    if (!bar || aspect != forms::ControlAspect::Text)
        return false;
    const LabelSpinner& s = m_designer.spinner(name);
    // Narrowing a range can move the value by itself: a bar at 8 cut to 0 to 5 would report 5 as
    // if the user had turned it.
    const QSignalBlocker quiet(bar);
    bar->setRange(s.minimum, s.maximum);
    bar->setValue(s.value);
    return true;
}

} // namespace vz::labels
