#pragma once

#include "forms/ScreenState.h"
#include "forms/WindowLogic.h"
#include "shell/ScreenControls.h"
#include "shell/ShellAccess.h"

#include <array>
#include <memory>

namespace vz {

// What the login and keyboard main-menu screen `PWRD` does: the login frame `Frame3` (with the
// login password change in `Frame4`) over a menu `Frame5` of nine items, from which the counter
// opens the daily windows by key or by click, and the ways out of the program. Works on the
// screen's controls by name; the window only shows them.
class LoginMenu : public forms::WindowLogic {
public:
    static constexpr int kItems = 9;

    // An item of the menu as it stands: its caption, the box that carries the focus for it and
    // its hint.
    struct Item {
        const char* caption;
        const char* box;
        const char* hint;
    };
    // The nine items from top to bottom.
    static const std::array<Item, kItems>& items();
    // The names of item `item`'s box and label; items are numbered 1 to 9.
    static QString itemBox(int item);
    static QString itemLabel(int item);

    explicit LoginMenu(ShellAccess shell);
    ~LoginMenu() override;

    forms::ScreenState& screen() override { return m_screen; }

    // Opening: the company name and the picture, the SMS settings, and the login face.
    void open();
    // The faces the main window asks for when it shows the screen.
    void applyState(const LoginScreenState& state);
    // While the login frame is up the menu behind it answers nothing, and the screen stays.
    bool waitingForLogin() const { return m_waitingForLogin; }
    // The item shown lit (it has the focus), 0 for none.
    int highlightedItem() const { return m_highlighted; }

    // Handlers of the login frame.
    void login();          // "&OK", Enter in the password box
    void cancelLogin();    // "&Cancel": ends the program
    void showChangeFace(); // "Change &Password"
    void showLoginFace();  // "Cancel" of the change
    void changePassword(); // "C&hange", Enter in the last change box

    // Handlers of the menu; choices are numbered 0 to 8.
    void clickItem(int item);
    void enterItem(int item);
    // A key pressed in an item box, as its key code: the digits of the top row (49 to 57) and
    // of the keypad (97 to 105) are hot keys.
    void itemKey(int item, int keyCode);
    void choose(int choice);
    // Ends the program from the keyboard: after 6 pm the database is copied first.
    void eveningCopyAndExit();
    // Double-click on the background picture.
    void chooseNewPicture();

    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers) override;
    void focusArrived(const QString& control) override { arrived(control); }
    void pointerOver(const QString& control) override;
    void clicked(const QString& control) override;
    void doubleClicked(const QString& control) override;

private:
    void showPicture(const QString& path);
    // The login face hides the menu and disables its boxes; the menu face shows them.
    void showLoginFrame(bool shown);
    void setItemsEnabled(bool enabled);
    void setFaceShown(const QStringList& controls, bool shown);
    void moveFocus(const QString& control);
    // What the focus arriving in a control shows: its item lit, a password box's text selected.
    void arrived(const QString& control);
    void highlight(int item);
    void paintItem(int item, bool highlighted);
    bool passwordBoxKey(const QString& box, int key);
    // Runs a menu choice after the event that asked for it, since the choice may close the
    // window.
    void chooseLater(int choice);
    void exitWithMonthSummary();
    void closeSelf();

    ShellAccess m_shell;
    forms::ScreenState m_screen;
    int m_highlighted = 0;
    bool m_waitingForLogin = true;
    // Gone with the logic: a choice asked for later is dropped when the window has gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vz
