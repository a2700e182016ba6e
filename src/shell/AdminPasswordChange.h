#pragma once

#include "forms/WindowLogic.h"

#include <functional>

namespace vz {

struct AppSession;

// What the administrator password window `FrmAdmn` does: the old password, the new one and its
// confirmation; Enter and the arrows move between the boxes.
class AdminPasswordChange : public forms::WindowLogic {
public:
    // `close` unloads the window.
    AdminPasswordChange(AppSession& session, std::function<void()> close);

    forms::ScreenState& screen() override { return m_screen; }

    // The window's load: the focus in the old password's box.
    void open();

    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers = {}) override;
    int keyPress(const QString& control, int ascii) override;
    UiPrompt* refusalPrompt() override;
    void focusArrived(const QString& control) override;
    void clicked(const QString& control) override;

    // "Save Changes".
    void saveChanges();

private:
    void moveTo(const QString& control);

    AppSession& m_session;
    std::function<void()> m_close;
    forms::ScreenState m_screen;
};

} // namespace vz
