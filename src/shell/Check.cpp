/*
 * Builds the small password window over a SectionGate, which holds the logic and closes the window
 * through a callback. The constructor keeps a fixed order: the gate is adopted, the controls are
 * built, the screen state is seeded, and only then is the gate opened.
 */
#include "shell/Check.h"

#include "platform/Twips.h"

#include <QLineEdit>

namespace vz {

namespace {

// In twips, 1440 to the inch: 4500 is 3.125 inches wide.
constexpr int kCheckWidth = 4500;
constexpr int kCheckHeight = 1900;

} // namespace

Check::Check(ShellAccess shell, const QString& code, const QString& caption, QWidget* parent)
    : forms::FormWindow(QStringLiteral("Check"), QString(), parent),
      m_gate(adopt(std::make_unique<SectionGate>(std::move(shell), code, caption,
                                                 [this] { closeWindow(); })))
{
    using forms::ControlKind;
    setFixedSize(twipsToPixels(kCheckWidth), twipsToPixels(kCheckHeight));
    // White writing on dark blue.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 96));
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);

    // Text2 lies exactly over Text1 and starts hidden, so one box is seen at a time.
    build({
        {"Label3", ControlKind::Label, {}, 120, 60, 4260, 300},
        {"PasswordLabel", ControlKind::Label, {}, 120, 560, 1600, 300, "Enter  Password "},
        {"Text1", ControlKind::Box, {}, 1800, 520, 2580, 360},
        {"Text2", ControlKind::Box, {}, 1800, 520, 2580, 360, {}, forms::Hidden},
        {"Command1", ControlKind::Button, {}, 600, 1160, 1500, 450, "&Ok"},
        {"Command2", ControlKind::Button, {}, 2400, 1160, 1500, 450, "&Cancel"},
    });
    // The box exists only after build(), so its length limit and masking are set here.
    auto* password = qobject_cast<QLineEdit*>(control(QStringLiteral("Text1")));
    password->setMaxLength(20);
    password->setEchoMode(QLineEdit::Password);
    seedScreenState();
    m_gate.open();
}

} // namespace vz
