/*
 * Runs the password gate on its screen state: open fills the boxes, keys and clicks lead to ok or
 * cancel, and both can end in finish, which calls the close callback. The code and caption travel
 * through the screen, where ok reads them back for openGateTarget.
 */
#include "shell/SectionGate.h"

#include "data/AppSession.h"
#include "data/Passwords.h"
#include "forms/KeyCodes.h"
#include "shell/SectionGateTargets.h"

namespace vz {

namespace {

const QString kPassword = QStringLiteral("Text1");
const QString kCode = QStringLiteral("Text2");
const QString kCaption = QStringLiteral("Label3");
const QString kOk = QStringLiteral("Command1");
const QString kCancel = QStringLiteral("Command2");

using forms::kEnter;
using forms::kEscape;

} // namespace

SectionGate::SectionGate(ShellAccess shell, const QString& code, const QString& caption,
                         std::function<void()> close)
    : m_shell(std::move(shell)), m_code(code), m_caption(caption), m_close(std::move(close))
{
}

void SectionGate::open()
{
    m_screen.setText(kPassword, kPassword); // the box comes up holding its own name
    m_screen.setText(kCode, m_code);
    m_screen.setText(kCaption, m_caption);
    m_screen.placeFocus(kPassword);
    m_screen.selectAll(kPassword);
}

int SectionGate::keyPress(const QString& control, int ascii)
{
    if (control != kPassword)
        return ascii;
    if (ascii == kEnter)
        ok();
    else if (ascii == kEscape)
        cancel();
    else
        return ascii;
    // 0 marks Enter or Esc as used up; other keys, and keys in other controls, go back unchanged.
    return 0;
}

void SectionGate::focusArrived(const QString& control)
{
    m_screen.placeFocus(control);
    if (control == kPassword)
        m_screen.selectAll(kPassword);
}

void SectionGate::clicked(const QString& control)
{
    if (control == kOk)
        ok();
    else if (control == kCancel)
        cancel();
}

void SectionGate::ok()
{
    if (!checkAdminPassword(m_shell.session, m_screen.text(kPassword))) {
        m_shell.session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Sorry!"),
                                                QStringLiteral("Password invalid. Can not open"));
        // Focus and selection return to the box, so that the next typing replaces the refused
        // password.
        m_screen.placeFocus(kPassword);
        m_screen.selectAll(kPassword);
        return;
    }
    // The target opens before finish, because the shell and the screen texts are members of the
    // gate that finish unloads.
    openGateTarget(m_shell, m_screen.text(kCode), m_screen.text(kCaption));
    finish();
}

void SectionGate::cancel()
{
    finish();
}

void SectionGate::finish()
{
    // Set before m_close, which unloads the gate; no member is touched after that call.
    m_finished = true;
    if (m_close)
        m_close();
}

} // namespace vz
