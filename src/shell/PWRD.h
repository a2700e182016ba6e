#pragma once

#include "forms/FormWindow.h"
#include "shell/LoginMenu.h"
#include "shell/ScreenControls.h"
#include "shell/ShellAccess.h"

class QLabel;
class QLineEdit;

namespace vz {

// The login and keyboard main-menu screen: a login frame (with the login password change) over
// a menu of nine items from which the counter opens the daily windows by key or by click, on a
// background picture. The work is done by LoginMenu; the window lays the frames out over the
// whole of its frame.
class PWRD : public forms::FormWindow, public LoginScreenControl {
    Q_OBJECT
public:
    static constexpr int kItems = LoginMenu::kItems;

    explicit PWRD(ShellAccess shell, QWidget* parent = nullptr);

    LoginMenu& menu() { return m_menu; }

    void applyState(const LoginScreenState& state) override { m_menu.applyState(state); }
    // The frames with a margin round them, for a frame restored from maximised by hand.
    QSize sizeHint() const override;

    void showChangeFace() { m_menu.showChangeFace(); }
    void changePassword() { m_menu.changePassword(); }
    void clickItem(int item) { m_menu.clickItem(item); }
    void choose(int choice) { m_menu.choose(choice); }
    void chooseNewPicture() { m_menu.chooseNewPicture(); }

    // Items are numbered 1 to 9.
    QLineEdit* itemBox(int item) const;
    QLabel* itemLabel(int item) const;
    int highlightedItem() const { return m_menu.highlightedItem(); }

protected:
    bool showOwnChange(const QString& name, QWidget* widget, forms::ControlAspect aspect) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLoginFrame();
    void buildMenuFrame();
    void showPictureBackground(QLabel& picture);

    LoginMenu& m_menu;
};

} // namespace vz
