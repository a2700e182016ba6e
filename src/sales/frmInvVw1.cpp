/*
 * Builds the invoice viewer window and connects it to its InvoiceViewer, which is created first
 * and handed hooks that hide, close and report progress through this window. The constructor then
 * lays out header, rows and footer inside the frame `frmMn`, in twips, and gives each control the
 * name by which it can be found later. The eight columns come from one table, which sets the
 * boxes, the headings above them and the widest text each box has to hold. Labels built with an
 * empty text are only placed here. The one key handled here is the Down arrow; other keys go on to
 * QWidget.
 */
#include "sales/frmInvVw1.h"

#include "forms/ControlNames.h"
#include "forms/WholeBoxes.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace vz::sales {

using forms::indexed;

namespace {

// The eight boxes of a row: their left edge and width in twips.
// What a box of a row shows at its widest.
enum class RowFigure { Name, Code, Quantity, Amount, Percent };

// One column of the rows. `array` is the base name of its boxes, completed by the row number, and
// `figure` picks the sample text that the box must show whole.
struct RowPlace {
    const char* array;
    int left;
    int width;
    RowFigure figure;
};
// From left to right, each box starts 10 twips after the one before it ends: 20 + 1080 + 10 =
// 1110, the left edge of Text2. The last ends at 10180 + 1300 = 11480, inside the 11520 twips of
// the rows' frame. A changed width therefore moves every box to its right.
constexpr RowPlace kRowPlaces[] = {
    {"Text1", 20, 1080, RowFigure::Code},      {"Text2", 1110, 4125, RowFigure::Name},
    {"Text5", 5245, 1370, RowFigure::Amount},  {"Text3", 6625, 845, RowFigure::Quantity},
    {"Text4", 7480, 870, RowFigure::Quantity}, {"Text7", 8360, 780, RowFigure::Percent},
    {"Text13", 9150, 1020, RowFigure::Amount}, {"Text6", 10180, 1300, RowFigure::Amount}};

// A name has no fixed widest text, so it gives an empty string, which buildRows takes as "do not
// hold this box". The constructor widens the name column separately.
QString widestOf(RowFigure figure)
{
    switch (figure) {
    case RowFigure::Code:
        return forms::widestItemCodeText();
    case RowFigure::Quantity:
        return forms::widestQuantityText();
    case RowFigure::Amount:
        return forms::widestAmountText();
    case RowFigure::Percent:
        return forms::widestPercentText();
    case RowFigure::Name:
        break;
    }
    return {};
}
// Both the height of a box and the step from row to row, so the rows touch. The frame's 2970 twips
// take 11 such rows.
constexpr int kViewerRowPitch = 270;

// In the order of kRowPlaces: buildHeader walks both arrays with one index, so a column added or
// moved in one must be added or moved in the other.
const char* const kViewerHeadings[] = {"Code", "Item Name", "Price", "Qty",
                                       "Bon",  "Disc",      "S.Tax", "Net"};

// Pairs of a key and its meaning: an even index is the key, the odd one after it the text.
// buildRows derives position and width from that parity.
const char* const kLegend[] = {"F4", " Print", "Ctrl+i", "Invoice",
                               "R",  "Return", "F9",     "Return Whole Invoice"};

} // namespace

// withWindow runs while the members are initialised, before any control of the window is built, so
// the hooks it makes must not need a control at that moment. The steps that name `frmMn` and
// `Text2` come after the build functions that add them.
frmInvVw1::frmInvVw1(AppSession& session, ViewerHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("frmInvVw1"), QStringLiteral("Invoice Details"), parent),
      m_viewer(adopt(std::make_unique<InvoiceViewer>(session, withWindow(std::move(hooks)))))
{
    setAutoFillBackground(true);
    // A box whose tab stop the logic takes away still takes a click.
    setFocusPolicyOff(Qt::ClickFocus);
    auto* main =
        addControl(new QFrame, QStringLiteral("frmMn"), this, 0, 0, 11900, 8400, forms::Filled);
    buildHeader(main);
    buildRows(main);
    buildFooter(main);
    keepCentred(QStringLiteral("frmMn"));
    // A name as long as the invoice's lines take it shows whole where the window has the room.
    widenIntoRoom(QStringLiteral("frmMn"), QStringLiteral("Text2"), forms::itemNameText(50));
    seedScreenState();
}

// Fills only the hooks the caller left empty, so a caller can replace one and keep the window's
// own behaviour for the rest. The closures hold `this` and are valid only as long as the window
// lives.
ViewerHooks frmInvVw1::withWindow(ViewerHooks hooks)
{
    if (!hooks.hide)
        hooks.hide = [this] {
            hideWindow();
        };
    if (!hooks.close)
        hooks.close = [this] {
            closeWindow();
        };
    // Must follow the filling of `close`: it copies that hook, and an earlier copy would be empty
    // when the caller gave neither.
    if (!hooks.closeRelated)
        hooks.closeRelated = hooks.close;
    if (!hooks.progress)
        hooks.progress = progressBar(QStringLiteral("PG"));
    return hooks;
}

QWidget* frmInvVw1::label(const QString& name, const QString& text, QWidget* parent, int left,
                          int top, int width, int height, unsigned flags)
{
    return addControl(new QLabel(text), name, parent, left, top, width, height, flags);
}

void frmInvVw1::buildHeader(QWidget* main)
{
    auto* heading =
        label(QStringLiteral("Label1"), QStringLiteral("INVOICE VIEW"), main, 4200, 60, 3500, 450);
    heading->setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold));
    label(QStringLiteral("Label2"), QStringLiteral("Enter Invoice No"), main, 120, 620, 1700);
    addControl(new QLineEdit, QStringLiteral("Text10"), main, 1850, 600, 1400, 330);
    label(QStringLiteral("Label3"), QStringLiteral("Acc No"), main, 120, 1020, 1700);
    // Click focus only: the Tab key passes this box by.
    addControl(new QLineEdit, QStringLiteral("Text8"), main, 1850, 1000, 1400, 330)
        ->setFocusPolicy(Qt::ClickFocus);
    label(indexed(QStringLiteral("Label4"), 0), QString(), main, 3400, 1020, 4200);
    label(indexed(QStringLiteral("Label4"), 1), QString(), main, 3400, 1340, 4200);
    label(QStringLiteral("Label8"), QString(), main, 7800, 620, 2600, 300, forms::Clickable);
    label(QStringLiteral("Label7"), QString(), main, 10450, 620, 1400, 300, forms::Clickable);
    label(QStringLiteral("Label9"), QString(), main, 7800, 1020, 3000);
    auto* number = label(QStringLiteral("Label16"), QString(), main, 7800, 1340, 1750, 350);
    number->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    addControl(new QCheckBox(QStringLiteral("Show Return Invoice")), QStringLiteral("Check1"), main,
               9600, 1340, 2250, 300, forms::NoFocus | forms::Filled);
    // The headings stand in `frmMn` but the boxes in `Frm`, whose left edge is at 60, hence the
    // added 60. Text2 at 1110 in its frame gets its heading at 1170.
    for (int k = 0; k < 8; ++k)
        label(indexed(QStringLiteral("Label5"), k), QString::fromLatin1(kViewerHeadings[k]), main,
              60 + kRowPlaces[k].left, 1750, kRowPlaces[k].width);
}

// Names each box by column and row, such as Text2 with the row's index, and places it relative to
// `Frm`, so moving that frame moves all rows together. Every box is read-only.
void frmInvVw1::buildRows(QWidget* main)
{
    auto* frame =
        addControl(new QFrame, QStringLiteral("Frm"), main, 60, 2050, 11520, 2970, forms::Filled);
    for (int row = 0; row < InvoiceViewer::kVisibleRows; ++row) {
        for (const RowPlace& place : kRowPlaces) {
            auto* edit = new QLineEdit;
            const QString array = QString::fromLatin1(place.array);
            if (array == QLatin1String("Text2"))
                edit->setFont(QFont(QStringLiteral("Arial"), 9));
            if (array == QLatin1String("Text3") || array == QLatin1String("Text4"))
                edit->setAlignment(Qt::AlignCenter);
            // A click in a code box moves the cursor row there.
            addControl(edit, indexed(array, row), frame, place.left, kViewerRowPitch * row,
                       place.width, kViewerRowPitch,
                       forms::ReadOnly | (array == QLatin1String("Text1") ? forms::Clickable : 0u));
            if (const QString widest = widestOf(place.figure); !widest.isEmpty())
                holdWhole(indexed(array, row), widest);
        }
    }
    auto* legend = addControl(new QFrame, QStringLiteral("Frame2"), main, 60, 5100, 11520, 330);
    for (int k = 0; k < 8; ++k) {
        const QString name = indexed(QStringLiteral("Lb2"), k);
        // Each pair takes 2800 twips, with the text 700 after its key. For k = 3, 3 / 2 = 1 gives
        // 2800 + 700 = 3500 and a width of 2000; its key, k = 2, stands at 2800 with a width of
        // 650.
        label(name, QString::fromLatin1(kLegend[k]), legend, (k / 2) * 2800 + (k % 2) * 700, 0,
              k % 2 ? 2000 : 650, 300, forms::Clickable);
    }
}

void frmInvVw1::buildFooter(QWidget* main)
{
    label(QStringLiteral("Label10"), QStringLiteral("Lines :"), main, 120, 5550, 800);
    label(QStringLiteral("Label13"), QString(), main, 950, 5550, 800);
    label(QStringLiteral("Label11"), QStringLiteral("TOTAL :"), main, 8000, 5550, 1100);
    auto* total = label(QStringLiteral("Label12"), QString(), main, 9150, 5550, 2400, 350);
    total->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));

    auto* printing = new QGroupBox(QStringLiteral("Continuous Printing"));
    addControl(printing, QStringLiteral("Frame1"), main, 120, 6000, 5200, 1000, forms::Filled);
    using forms::ControlKind;
    // The entries name their parent by its control name, so `Frame1` is added before this table is
    // built. `PG` starts hidden; it is the bar that withWindow names for the progress hook.
    build({
        {"Label14", ControlKind::Label, "Frame1", 60, 420, 1050, 300, "From Inv #"},
        {"Text9", ControlKind::Box, "Frame1", 1160, 400, 1140, 330},
        {"Label15", ControlKind::Label, "Frame1", 2400, 420, 400, 300, "To:"},
        {"Text11", ControlKind::Box, "Frame1", 2800, 400, 1200, 330},
        {"Command1", ControlKind::Button, "Frame1", 4100, 370, 1000, 400, "Report"},
        {"Command5", ControlKind::Button, "frmMn", 5500, 6100, 1500, 400, "&Print Invoice",
         forms::NoFocus},
        {"Command3", ControlKind::Button, "frmMn", 7100, 6100, 1300, 400, "To Excell",
         forms::NoFocus},
        {"Command4", ControlKind::Button, "frmMn", 8500, 6100, 2700, 400,
         "Posting of missing Invoices", forms::NoFocus},
        {"Command2", ControlKind::Button, "frmMn", 10000, 6600, 1500, 400, "&Close",
         forms::NoFocus},
        {"PG", ControlKind::Progress, "frmMn", 5500, 6650, 4300, 300, {}, forms::Hidden},
    });

    // The invoice's profit and the item's.
    const QString amount = forms::widestAmountText();
    // Two panels of 5760 twips fill the bar to 11520, the width of the rows' frame. Each is given
    // its caption with the widest amount as sample text.
    addStatusBar(QStringLiteral("SB1"), main, 60, 7900, 330,
                 {{5760, {}, QStringLiteral("Inv P : ") + amount},
                  {5760, {}, QStringLiteral("This Item : ") + amount}},
                 forms::Clickable);
}

// Returning without the base call leaves the event accepted, so a Down arrow handled here does not
// travel on to a parent widget. Each further press adds the same step again.
void frmInvVw1::keyPressEvent(QKeyEvent* event)
{
    // A Down arrow that reaches the window itself lowers the rows' frame and makes it taller.
    if (event->key() == Qt::Key_Down) {
        QWidget* frame = control(QStringLiteral("Frm"));
        // Widget geometry is in pixels while the layout is in twips, so the step is converted
        // before it is added.
        const int step = twipsToPixels(450);
        frame->setGeometry(frame->x(), frame->y() + step, frame->width(), frame->height() + step);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vz::sales
