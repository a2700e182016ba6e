#pragma once

#include "forms/TabbedWindowControl.h"
#include "sales/ProfitPanelControl.h"
#include "shell/MainMenuTable.h"

namespace vz {

// What the main window asks of the login and main-menu screen `PWRD` when it shows it.
struct LoginScreenState {
    bool loginFrame = false;      // the password frame `Frame3`
    bool menuBoxesEnabled = true; // the nine menu boxes `Text5` to `Text13`
    bool mainMenuFrame = true;    // the keyboard main menu frame `Frame5`
    bool welcome = false;         // the label `Label11` "Welcome !"
    bool focusPassword = false;   // the focus in the password box `Text1`
};

class LoginScreenControl {
public:
    virtual ~LoginScreenControl() = default;
    virtual void applyState(const LoginScreenState& state) = 0;
};

} // namespace vz
