/*
 * Builds the invoice posting window around its InvoicePosting, which supplies the grid, the screen
 * state and the way to close. The constructor creates the logic, then the controls, then places
 * the grid, and opens the logic last, when everything it may fill exists. Afterwards the window
 * steps in only to paint the colour of the received box.
 */
#include "sales/frmPostInv.h"

#include "data/ColourSettings.h"
#include "platform/FlexGrid.h"

namespace vz {

namespace {

using forms::ControlKind;

// The one box of the window that is not read-only, and the only one whose colour showOwnChange
// handles.
const QString kReceivedBox = QStringLiteral("Text6");

// A colour as a style sheet writes it: by its name where it has one.
QString styleColour(int colour)
{
    const QColor shown = toQColor(colour);
    for (const QString& name : QColor::colorNames()) {
        // Colours are compared by value, so where two names mean the same colour, such as aqua and
        // cyan, the first in Qt's list is used. A colour without a name comes back as #rrggbb.
        if (QColor(name) == shown)
            return name;
    }
    return shown.name();
}

} // namespace

frmPostInv::frmPostInv(AppSession& session, QWidget* parent)
    : forms::FormWindow(QStringLiteral("frmPostInv"), QStringLiteral("Invoice Posting"), parent),
      m_posting(adopt(std::make_unique<InvoicePosting>(session, [this] { closeWindow(); })))
{
    build({
        {"frmMn", ControlKind::Group, {}, 600, 120, 10800, 6900, "Posting of Invoice Accounts"},
        {"Label1", ControlKind::Label, "frmMn", 120, 5280, 1200, 300, "Inv #"},
        {"Label2", ControlKind::Label, "frmMn", 1420, 5280, 1200, 300, "C. Code"},
        {"Label3", ControlKind::Label, "frmMn", 2720, 5280, 3200, 300, "Customer Name"},
        {"Label4", ControlKind::Label, "frmMn", 6020, 5280, 1600, 300, "Date"},
        {"Label5", ControlKind::Label, "frmMn", 7720, 5280, 1400, 300, "Inv Amount"},
        {"Label6", ControlKind::Label, "frmMn", 9220, 5280, 1400, 300, "Received"},
        {"Text1", ControlKind::Box, "frmMn", 120, 5600, 1200, 360, {}, forms::ReadOnly},
        {"Text2", ControlKind::Box, "frmMn", 1420, 5600, 1200, 360, {}, forms::ReadOnly},
        {"Text3", ControlKind::Box, "frmMn", 2720, 5600, 3200, 360, {}, forms::ReadOnly},
        {"Text4", ControlKind::Box, "frmMn", 6020, 5600, 1600, 360, {}, forms::ReadOnly},
        {"Text5", ControlKind::Box, "frmMn", 7720, 5600, 1400, 360, {}, forms::ReadOnly},
        {"Text6", ControlKind::Box, "frmMn", 9220, 5600, 1400, 360},
        {"Command1", ControlKind::Button, "frmMn", 7720, 6240, 1400, 450, "Save"},
        {"Command2", ControlKind::Button, "frmMn", 9220, 6240, 1400, 450, "Close"},
    });
    // The grid belongs to the posting logic and so is not in the table above; it needs `frmMn`,
    // which that table builds.
    addControl(&m_posting.grid(), QStringLiteral("MSR"), control(QStringLiteral("frmMn")), 120, 300,
               10560, 4800);
    seedScreenState();
    m_posting.open();
}

// Returns true only when the change has been shown here; false for every other control and aspect.
bool frmPostInv::showOwnChange(const QString& name, QWidget* widget, forms::ControlAspect aspect)
{
    if (name != kReceivedBox || aspect != forms::ControlAspect::Colours)
        return false;
    // The received box shows its mark by a style sheet, which no widget style paints over.
    const int back = m_posting.screen().control(name).back;
    // A negative colour means no mark: the empty style sheet takes an earlier mark away and gives
    // the box its normal look back.
    widget->setStyleSheet(
        back < 0 ? QString()
                 : QStringLiteral("QLineEdit { background: %1; }").arg(styleColour(back)));
    return true;
}

} // namespace vz
