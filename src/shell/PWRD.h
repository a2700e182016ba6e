#pragma once

#include "shell/ScreenControls.h"
#include "shell/ShellAccess.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vz {

// The login and keyboard main-menu screen: a login frame (with the login password change) over
// a menu of nine items from which the counter opens the daily windows by key or by click.
class PWRD : public QWidget, public LoginScreenControl {
    Q_OBJECT
public:
    static constexpr int kItems = 9;

    explicit PWRD(ShellAccess shell, QWidget* parent = nullptr);

    void applyState(const LoginScreenState& state) override;
    // The frames with a margin round them, for a frame restored from maximised by hand.
    QSize sizeHint() const override;

    // Handlers of the login frame.
    void login();          // "&OK", Enter in the password box
    void cancelLogin();    // "&Cancel": ends the program
    void showChangeFace(); // "Change &Password"
    void showLoginFace();  // "Cancel" of the change
    void changePassword(); // "C&hange", Enter in the last change box

    // Handlers of the menu; items are numbered 1 to 9, choices 0 to 8.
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

    QLineEdit* itemBox(int item) const { return m_items[item - 1].box; }
    QLabel* itemLabel(int item) const { return m_items[item - 1].label; }
    int highlightedItem() const { return m_highlighted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Item {
        QLabel* label = nullptr;
        QLineEdit* box = nullptr;
    };
    void buildLoginFrame();
    void buildMenuFrame();
    void load();
    void showPicture(const QString& path);
    void setItemsEnabled(bool enabled);
    // The login face hides the menu and disables its boxes; the menu face shows them.
    void showLoginFrame(bool shown);
    void paintItem(int item, bool highlighted);
    int itemOfBox(QObject* object) const;
    int itemOfLabel(QObject* object) const;
    bool passwordBoxKey(QLineEdit* box, int key);
    // Runs a menu choice after the event that asked for it, since the choice may close this
    // window.
    void chooseLater(int choice);
    void exitWithMonthSummary();
    void closeSelf();

    ShellAccess m_shell;
    QLabel* m_picture;
    QFrame* m_loginFrame;
    QFrame* m_changeFrame;
    QFrame* m_menuFrame;
    QLineEdit* m_password;
    QLineEdit* m_oldPassword;
    QLineEdit* m_newPassword;
    QLineEdit* m_againPassword;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_change;
    QPushButton* m_doChange;
    QPushButton* m_cancelChange;
    QCheckBox* m_noPassword;
    QLabel* m_welcome;
    QLabel* m_company;
    QLabel* m_copying;
    std::array<Item, kItems> m_items;
    int m_highlighted = 0;
    // While the login frame is up the menu behind it answers nothing.
    bool m_waitingForLogin = true;
};

} // namespace vz
