/*
 * Lays out three masked password boxes and two buttons over an AdminPasswordChange, which does the
 * work and closes the window through the callback it is given. All set-up happens in the
 * constructor.
 */
#include "shell/FrmAdmn.h"

#include "platform/Twips.h"

#include <QLineEdit>

namespace vz {

namespace {

// In twips, like the control positions below.
constexpr int kAdminWidth = 4600;
constexpr int kAdminHeight = 2500;

} // namespace

FrmAdmn::FrmAdmn(AppSession& session, QWidget* parent)
    : forms::FormWindow(QStringLiteral("FrmAdmn"), QStringLiteral("Administrator Password"),
                        parent),
      m_change(adopt(std::make_unique<AdminPasswordChange>(session, [this] { closeWindow(); })))
{
    using forms::ControlKind;
    setFixedSize(twipsToPixels(kAdminWidth), twipsToPixels(kAdminHeight));
    build({
        {"OldLabel", ControlKind::Label, {}, 240, 240, 1700, 300, "Old Password"},
        {"Text1", ControlKind::Box, {}, 2000, 200, 2300, 360, {}, forms::Centred},
        {"NewLabel", ControlKind::Label, {}, 240, 700, 1700, 300, "New Password"},
        {"Text2", ControlKind::Box, {}, 2000, 660, 2300, 360, {}, forms::Centred},
        {"ConfirmLabel", ControlKind::Label, {}, 240, 1160, 1700, 300, "Confirm Password"},
        {"Text3", ControlKind::Box, {}, 2000, 1120, 2300, 360, {}, forms::Centred},
        {"Command1", ControlKind::Button, {}, 400, 1740, 1800, 450, "Save Changes"},
        {"Command2", ControlKind::Button, {}, 2500, 1740, 1800, 450, "Close"},
    });
    // All three boxes take the same 20 characters, so a password entered as new can later be typed
    // in full as the old one.
    for (const char* name : {"Text1", "Text2", "Text3"}) {
        auto* box = qobject_cast<QLineEdit*>(control(QLatin1String(name)));
        box->setMaxLength(20);
        box->setEchoMode(QLineEdit::Password);
    }
    // The order matters: the controls must exist before the state is seeded, and the seeding comes
    // before open() so that it cannot overwrite what opening sets.
    seedScreenState();
    m_change.open();
}

} // namespace vz
