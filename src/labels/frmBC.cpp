/*
 * Builds the label generator window and passes its events to `LabelGenerator`, which holds the
 * settings, the search and the print. The constructor lays out the settings, then three item lines
 * from one table of control names, then the search results and buttons. The variant decides
 * whether the item lines carry batch and date boxes. Beyond the layout, the window itself handles
 * only the heading box losing focus and the copying of a picture to the clipboard.
 */
#include "labels/frmBC.h"

#include "data/KeyWidths.h"
#include "labels/BarcodePreview.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLineEdit>
#include <QSpinBox>

namespace vz::labels {

namespace {

using forms::ControlKind;

const QString kMainFrame = QStringLiteral("Frm1");
const QString kItemFrame = QStringLiteral("Frame7");
const QString kHeadingBox = QStringLiteral("Text3");
// The item lines start at 600, 1750 and 2900 inside the item frame, which is 4000 high; a taller
// step or another line needs a taller frame.
constexpr int kLineStep = 1150;
constexpr int kFirstLine = 600;

struct LineControls {
    const char* code;
    const char* copies;
    const char* spin;
    const char* name;
    const char* barcode;
    const char* price;
    const char* batch;
    const char* made;
    const char* expires;
};
// The numbers in the names follow no common pattern: code and copies are `Text1` and `Text2` on
// the first line, but `Text5` and `Text4` on the second. Take a name from this table instead of
// working it out from the line's index.
const LineControls kLineControls[3] = {
    {"Text1", "Text2", "UpDown1", "Label4", "LBC1", "Label7", "Text8", "Text9", "Text10"},
    {"Text5", "Text4", "UpDown2", "Label9", "Lbc2", "Label8", "Text11", "Text12", "Text13"},
    {"Text7", "Text6", "UpDown3", "Label13", "Lbc3", "Label12", "Text14", "Text15", "Text16"},
};

} // namespace

frmBC::frmBC(AppSession& session, forms::WindowHooks hooks, const LabelGeneratorVariant& variant,
             QWidget* parent)
    : forms::FormWindow(variant.window, QStringLiteral("Bar Code Generator"), parent),
      m_labels(adopt(std::make_unique<LabelGenerator>(session, std::move(hooks), variant)))
{
    // Positions are relative to the parent named in each row, and a frame stands before the
    // controls inside it. The item frame has to exist before the loop below, which looks it up by
    // name to place the spin boxes and previews.
    build({
        {kMainFrame, ControlKind::Frame, {}, 0, 0, 11160, 7200},
        {"Frame1", ControlKind::Group, kMainFrame, 120, 60, 10920, 2400, "Settings"},
        {"Check1", ControlKind::Check, "Frame1", 240, 300, 2640, 300, "Print Business Name"},
        {"Check2", ControlKind::Check, "Frame1", 240, 700, 2640, 300, "Print Product "},
        {"Check3", ControlKind::Check, "Frame1", 240, 1100, 2640, 300, "Print Sale Price"},
        {"Frame2", ControlKind::Group, "Frame1", 3000, 200, 3720, 1260, "Layout"},
        {"Option1", ControlKind::Option, "Frame2", 120, 260, 3480, 300, "1. Full Page large fonts"},
        {"Option2", ControlKind::Option, "Frame2", 120, 580, 3480, 300, "2. Full Page small fonts"},
        {"Option3", ControlKind::Option, "Frame2", 120, 900, 3480, 300,
         "3. Barcode Thermal Printer"},
        {"Frame6", ControlKind::Group, "Frame1", 6840, 200, 3960, 1260, "Thermal Columns"},
        {"Option4", ControlKind::Option, "Frame6", 120, 260, 3720, 300,
         "1. Single Column printing"},
        {"Option5", ControlKind::Option, "Frame6", 120, 580, 3720, 300,
         "2. Double Column printing"},
        {"Option6", ControlKind::Option, "Frame6", 120, 900, 3720, 300,
         "3. Tripple Column printing"},
        {"Label1", ControlKind::Label, "Frame1", 240, 1620, 900, 300, "Heading:"},
        {kHeadingBox, ControlKind::Box, "Frame1", 1140, 1580, 3480, 360},
        {"Frame4", ControlKind::Group, "Frame1", 4800, 1500, 2880, 780, "Product"},
        {"Option7", ControlKind::Option, "Frame4", 120, 330, 1200, 300, "Code"},
        {"Option8", ControlKind::Option, "Frame4", 1440, 330, 1200, 300, "Name"},
        {"Frame5", ControlKind::Group, "Frame1", 7800, 1500, 3000, 780, "Price"},
        {"Option9", ControlKind::Option, "Frame5", 120, 330, 1200, 300, "STP"},
        {"Option10", ControlKind::Option, "Frame5", 1440, 330, 1200, 300, "Retail"},
        {kItemFrame, ControlKind::Group, kMainFrame, 120, 2520, 10920, 4000, "Items"},
        {"Label2", ControlKind::Label, kItemFrame, 120, 260, 1800, 300, "Item Code"},
        {"Label3", ControlKind::Label, kItemFrame, 2040, 260, 960, 300, "Copies"},
        {"Label5", ControlKind::Label, kItemFrame, 3120, 260, 3000, 300, "Name"},
        {"Label6", ControlKind::Label, kItemFrame, 7680, 260, 2400, 300, "Label"},
    });
    for (int i = 0; i < 3; ++i) {
        const LineControls& line = kLineControls[i];
        const int top = kFirstLine + i * kLineStep;
        build({line.code, ControlKind::Box, kItemFrame, 120, top, 1800, 360, {}, forms::Centred});
        build(
            {line.copies, ControlKind::Box, kItemFrame, 2040, top, 700, 360, QStringLiteral("30")});
        // The spin box stands flush against the copies box, which ends at 2040 + 700 = 2740. It
        // opens at the same 30 as that box, and its limit of 999 matches the three characters the
        // box accepts. It takes no focus.
        auto* spin = new QSpinBox;
        spin->setRange(0, 999);
        spin->setValue(30);
        spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        addControl(spin, QLatin1String(line.spin), control(kItemFrame), 2740, top, 300, 360,
                   forms::NoFocus);
        build({line.name, ControlKind::Label, kItemFrame, 3120, top, 4440, 360});
        addControl(new BarcodePreview, QLatin1String(line.barcode), control(kItemFrame), 7680, top,
                   3120, 600);
        // The price goes under the preview, which is 600 high, leaving a gap of 30.
        build({line.price,
               ControlKind::Label,
               kItemFrame,
               7680,
               top + 630,
               3120,
               300,
               {},
               forms::Centred});
        // The batch row starts 90 below the code box and ends at `top` + 780, before the next line
        // at `top` + 1150. Its last box ends at 6960, left of the preview at 7680. For the plain
        // variant these controls are never created, so a lookup of `Text8` to `Text16` must allow
        // for that.
        if (variant.batchLines) {
            const int batchTop = top + 450;
            build({
                {QStringLiteral("LbBatch%1").arg(i + 1), ControlKind::Label, kItemFrame, 120,
                 batchTop + 30, 780, 300, "Batch #"},
                {line.batch, ControlKind::Box, kItemFrame, 900, batchTop, 1200, 330},
                {QStringLiteral("LbMfg%1").arg(i + 1), ControlKind::Label, kItemFrame, 2220,
                 batchTop + 30, 1020, 300, "MFG Date"},
                {line.made, ControlKind::Box, kItemFrame, 3240, batchTop, 1320, 330},
                {QStringLiteral("LbExp%1").arg(i + 1), ControlKind::Label, kItemFrame, 4680,
                 batchTop + 30, 960, 300, "Exp Date"},
                {line.expires, ControlKind::Box, kItemFrame, 5640, batchTop, 1320, 330},
            });
        }
        // The cast relies on the code box being a `QLineEdit`; another widget type would give a
        // null pointer here.
        auto* code = qobject_cast<QLineEdit*>(control(QLatin1String(line.code)));
        // Any item code whole: a box cut short would name another item.
        code->setMaxLength(kItemCodeLength);
        QFont bold = code->font();
        bold.setBold(true);
        code->setFont(bold);
        qobject_cast<QLineEdit*>(control(QLatin1String(line.copies)))->setMaxLength(3);
    }
    // `Frame3` has the same place and size as the item frame and starts hidden, so the search
    // results can take the place of the item lines.
    build({
        {"Frame3", ControlKind::Group, kMainFrame, 120, 2520, 10920, 4000, "Items Found",
         forms::Hidden},
        {"Command2", ControlKind::Button, kMainFrame, 7800, 6660, 1560, 450, "Print"},
        {"Command1", ControlKind::Button, kMainFrame, 9480, 6660, 1560, 450, "Close"},
    });
    // The grid is held by `LabelGenerator`; the window only gives it a name and a place in the
    // results frame.
    addControl(&m_labels.grid(), QStringLiteral("MSG"), control(QStringLiteral("Frame3")), 120, 300,
               10680, 3560);
    // These two calls come last, when the controls of all three lines and the grid are in place.
    keepCentred(kMainFrame);
    seedScreenState();
}

// `FocusOut` also arrives when the whole window loses activation, so the heading can be stored
// without the user moving to another box. The event still goes on to the base class, which leaves
// the box's normal focus handling intact.
bool frmBC::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == control(kHeadingBox))
        m_labels.headingLeft();
    return forms::FormWindow::eventFilter(watched, event);
}

// Copies the widget as it is drawn on screen, at its current size, not the data behind it.
// `picture` must not be null. The image is taken before the clipboard is emptied.
void frmBC::pCopyToClipBoard(QWidget* picture)
{
    const QImage image = picture->grab().toImage();
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(image);
}

} // namespace vz::labels
