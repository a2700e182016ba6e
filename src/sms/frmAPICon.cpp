/*
 * Lays out the settings window in twips and leaves its behaviour to a SmsGatewaySetup, which
 * addresses the controls by name. All the work is in the constructor and its order counts: the
 * logic object is adopted, the controls are built from top to bottom, the screen state is seeded
 * and the stored settings are loaded.
 */
#include "sms/frmAPICon.h"

#include "platform/HttpClient.h"
#include "platform/Twips.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace vz {

namespace {

constexpr int kWidth = 6940;
constexpr int kHeight = 6100;
// The boxes end at 1900 + 4800 = 6700, which leaves the same 240 at the right of the 6940 wide
// window as the labels have at the left.
constexpr int kBoxLeft = 1900;
constexpr int kBoxWidth = 4800;

struct GatewayDetailBox {
    const char* name;
    const char* caption;
    bool secret;
};

// The detail boxes, one a row from the top.
const GatewayDetailBox kDetailBoxes[] = {
    {"Text3", "User Name:", false},   {"Text10", "Password:", true},
    {"Text11", "IP Address:", false}, {"Text12", "Brand Name:", false},
    {"Text13", "Password:", true},    {"Text14", "API Text:", true},
    {"Text15", "API URL:", false},
};

} // namespace

frmAPICon::frmAPICon(AppSession& session, std::unique_ptr<HttpClient> http, QWidget* parent)
    : forms::FormWindow(QStringLiteral("frmAPICon"), QStringLiteral("API Setting"), parent),
      m_setup(adopt(
          std::make_unique<SmsGatewaySetup>(session, std::move(http), [this] { closeWindow(); })))
{
    using forms::ControlKind;
    setFixedSize(twipsToPixels(kWidth), twipsToPixels(kHeight));
    build({
        {"Option1", ControlKind::Option, {}, 240, 120, 1800, 300, "Block SMS"},
        {"Option2", ControlKind::Option, {}, 2200, 120, 1800, 300, "SMART Phone"},
        {"Option3", ControlKind::Option, {}, 4160, 120, 2540, 300, "Network Provider API"},
    });
    // Rows are 420 apart: the tops run from 600 to 3120 for the seventh box, which ends at 3480,
    // above the buttons at 3660. An eighth row would start at 3540 and overlap them, so everything
    // below would have to move down.
    int top = 600;
    for (const GatewayDetailBox& d : kDetailBoxes) {
        const QString name = QLatin1String(d.name);
        build(forms::ControlSpec(name + QLatin1String("Caption"), ControlKind::Label, {}, 240,
                                 top + 40, 1600, 300, QLatin1String(d.caption)));
        auto* box = qobject_cast<QLineEdit*>(
            build(forms::ControlSpec(name, ControlKind::Box, {}, kBoxLeft, top, kBoxWidth, 360)));
        if (d.secret)
            box->setEchoMode(QLineEdit::Password);
        top += 420;
    }
    build({
        {"Command3", ControlKind::Button, {}, 240, 3660, 1300, 420, "Check"},
        {"Label1", ControlKind::Panel, {}, 1700, 3660, 2400, 420, {}, forms::Centred},
        {"Command2", ControlKind::Button, {}, 4260, 3660, 1200, 420, "Save"},
        {"Command1", ControlKind::Button, {}, 5580, 3660, 1120, 420, "Close"},
        {"MessageCaption", ControlKind::Label, {}, 240, 4300, 1600, 300, "Send Text "},
    });
    auto* message = new QPlainTextEdit;
    message->setLayoutDirection(Qt::RightToLeft);
    addControl(message, QStringLiteral("Text4"), this, kBoxLeft, 4260, kBoxWidth, 1100);
    build({
        {"MobileCaption", ControlKind::Label, {}, 240, 5520, 1600, 300, "To mobile #"},
        {"Text5", ControlKind::Box, {}, kBoxLeft, 5480, 1800, 360},
        {"Command7", ControlKind::Button, {}, 3900, 5460, 2800, 420, "Send SMS for Testing"},
    });
    qobject_cast<QLineEdit*>(control(QStringLiteral("Text5")))->setMaxLength(11);
    // Comes after the last control is added and before open(), which puts the stored settings on
    // these controls.
    seedScreenState();
    m_setup.open();
}

} // namespace vz
