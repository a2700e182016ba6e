/*
 * Runs the dialogue that changes the administrator password, working on control names and a
 * ScreenState instead of widgets. Key presses and arriving focus pass through moveTo, which keeps
 * the logic's focus in step with the screen. A click on the save button leads to saveChanges,
 * which checks the old password, then the confirmation, and only then stores the new one.
 */
#include "shell/AdminPasswordChange.h"

#include "data/AppSession.h"
#include "data/Passwords.h"
#include "forms/KeyCodes.h"

namespace vz {

namespace {

const QString kOld = QStringLiteral("Text1");
const QString kNew = QStringLiteral("Text2");
const QString kConfirm = QStringLiteral("Text3");
const QString kAdminSave = QStringLiteral("Command1");
const QString kAdminClose = QStringLiteral("Command2");
const QString kAdminTitle = QStringLiteral("Administrator Password");

using forms::kEnter;

// The boxes in their order: Enter and the arrows move along it.
const QStringList& boxes()
{
    static const QStringList order = {kOld, kNew, kConfirm};
    return order;
}

} // namespace

AdminPasswordChange::AdminPasswordChange(AppSession& session, std::function<void()> close)
    : m_session(session), m_close(std::move(close))
{
}

void AdminPasswordChange::open()
{
    m_screen.placeFocus(kOld);
}

// Down stops at the last box and Up at the first: there, as for other keys and controls, the
// result is false and the key is not taken.
bool AdminPasswordChange::keyDown(const QString& control, int key, Qt::KeyboardModifiers)
{
    const qsizetype at = boxes().indexOf(control);
    if (at < 0)
        return false;
    if (key == Qt::Key_Down && at < boxes().size() - 1) {
        moveTo(boxes().at(at + 1));
        return true;
    }
    if (key == Qt::Key_Up && at > 0) {
        moveTo(boxes().at(at - 1));
        return true;
    }
    return false;
}

UiPrompt* AdminPasswordChange::refusalPrompt()
{
    return &m_session.services.prompt;
}

// Returns the character to be typed, and 0 swallows it. Enter in the confirmation box only moves
// to the save button; it does not save.
int AdminPasswordChange::keyPress(const QString& control, int ascii)
{
    const qsizetype at = boxes().indexOf(control);
    if (at < 0 || ascii != kEnter)
        return ascii;
    moveTo(at < boxes().size() - 1 ? boxes().at(at + 1) : kAdminSave);
    return 0;
}

void AdminPasswordChange::focusArrived(const QString& control)
{
    // Known as the logic's focus, so that Enter reaches the button the user moved to.
    moveTo(control);
}

// Selects the text of a box it enters, so typing replaces what was there. Buttons have no text to
// select and only get the focus.
void AdminPasswordChange::moveTo(const QString& control)
{
    m_screen.placeFocus(control);
    if (boxes().contains(control))
        m_screen.selectAll(control);
}

void AdminPasswordChange::clicked(const QString& control)
{
    if (control == kAdminSave)
        saveChanges();
    else if (control == kAdminClose && m_close)
        m_close();
}

// The checks run in order and the first failure ends the attempt, with a message. After a wrong
// old password or a mismatch the focus returns to the box to be corrected, and nothing has been
// stored.
void AdminPasswordChange::saveChanges()
{
    UiPrompt& prompt = m_session.services.prompt;
    if (!checkAdminPassword(m_session, m_screen.text(kOld))) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Invalid Password"),
                       QStringLiteral("Old Password incorrect"));
        moveTo(kOld);
        return;
    }
    if (m_screen.text(kNew) != m_screen.text(kConfirm)) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Invalid Password"),
                       QStringLiteral("Confirm Password does not match the new password"));
        moveTo(kNew);
        return;
    }
    // The two new entries are equal at this point, so either could be passed. When storing fails
    // the focus stays where it is.
    if (!changeAdminPassword(m_session, m_screen.text(kConfirm))) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Invalid Password"),
                       QStringLiteral("The new password could not be saved. The old password "
                                      "stays in use."));
        return;
    }
    prompt.message(PromptIcon::None, kAdminTitle, QStringLiteral("Password Changed"));
    m_screen.placeFocus(kAdminClose);
}

} // namespace vz
