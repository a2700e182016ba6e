/*
 * Builds the closing window from one table of controls and leaves the behaviour to a ClosingPanel.
 * The constructor hands the panel to the base window, creates the controls, adjusts the password
 * box and seeds the screen state last. The control names in the table are the link to the panel:
 * they must match the strings in ClosControls. Positions are in twips, and those of a control
 * inside a frame count from that frame.
 */
#include "closing/Clos.h"

#include "platform/Twips.h"

#include <QLineEdit>

namespace vz::closing {

using forms::ControlKind;

namespace {

// Twips, 1440 to the inch: the window is about 5.4 inches wide and 5.1 high.
constexpr int kClosWidth = 7800;
constexpr int kClosHeight = 7300;
// The longest password the box takes.
constexpr int kClosPasswordLength = 15;

} // namespace

Clos::Clos(AppSession& session, ClosHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("Clos"), QStringLiteral("Closing"), parent),
      m_panel(adopt(std::make_unique<ClosingPanel>(session, std::move(hooks))))
{
    setFixedSize(twipsToPixels(kClosWidth), twipsToPixels(kClosHeight));
    // In the order of the tab stops.
    build({
        {"Label3", ControlKind::Label, {}, 120, 120, 7560, 420, {}, forms::Centred},
        {"Label1", ControlKind::Label, {}, 120, 700, 2600, 300, "Enter Admin PassWord"},
        {"Text1", ControlKind::Box, {}, 2800, 660, 2600, 360},
        {"Frame2", ControlKind::Group, {}, 120, 1200, 7560, 2900, "Closing Report"},
        {"Label2(7)", ControlKind::Label, "Frame2", 120, 320, 2800, 300,
         "Days Since Last Closing  :"},
        {"Label2(0)", ControlKind::Label, "Frame2", 3000, 320, 1500, 300, "0"},
        {"Label2(1)", ControlKind::Label, "Frame2", 120, 680, 2800, 300},
        {"Label5", ControlKind::Label, "Frame2", 3000, 680, 2500, 300, {}, forms::Amount},
        {"Label2(2)", ControlKind::Label, "Frame2", 120, 1040, 2800, 300},
        {"Label6", ControlKind::Label, "Frame2", 3000, 1040, 2500, 300, {}, forms::Amount},
        {"Label2(3)", ControlKind::Label, "Frame2", 120, 1400, 7200, 300},
        {"Label2(4)", ControlKind::Label, "Frame2", 120, 1760, 7200, 300},
        {"Label2(6)", ControlKind::Label, "Frame2", 120, 2120, 7200, 300},
        {"Label2(8)", ControlKind::Label, "Frame2", 120, 2480, 7200, 300},
        {"Check1", ControlKind::Check, {}, 120, 4250, 3600, 300, "Make Stock quantity zero"},
        {"Command3", ControlKind::Button, {}, 120, 4700, 2400, 450, "Close Data"},
        {"Command5", ControlKind::Button, {}, 2700, 4700, 2400, 450, "Set quantity to zero"},
        {"Frame1", ControlKind::Group, {}, 120, 5300, 7560, 1300, "Connect to old closing"},
        {"Combo1", ControlKind::Combo, "Frame1", 120, 360, 3000, 360},
        {"Command1", ControlKind::Button, "Frame1", 3250, 320, 1900, 450, "Connect to closing"},
        {"Command4", ControlKind::Button, "Frame1", 5250, 320, 2200, 450, "Connect Current Data"},
        {"Command2", ControlKind::Button, {}, 5280, 6720, 2400, 450, "Exit"},
    });
    // Text1 must already exist as a line edit here, so this follows build(); the cast result is
    // used without a test.
    auto* password = qobject_cast<QLineEdit*>(control(QStringLiteral("Text1")));
    password->setMaxLength(kClosPasswordLength);
    password->setEchoMode(QLineEdit::Password);
    seedScreenState();
}

} // namespace vz::closing
