#pragma once

#include "shell/MainMenuTable.h"
#include "shell/ScreenControls.h"

#include <QHash>
#include <functional>

namespace vz {

struct AppSession;
class OptionsModel;
class WindowRegistry;

// The handlers of the main window's menu items and toolbar buttons, apart from the widgets: the
// common steps of the items that open windows (old-data refusal, close first, section gate,
// close, show) and the small commands of the shell.
class MainCommands {
public:
    MainCommands(AppSession& session, WindowRegistry& windows, OptionsModel& options);

    // Runs the handler of a menu item by its name.
    void run(const QString& itemName);
    // Runs the toolbar button with this key; run-time errors are ignored.
    void runToolbarButton(const QString& key);

    // Unloads the common child windows before another section opens; other windows stay.
    void CloseChildForms();
    // Runs the common steps of an item that opens a window (also used by the keyboard menu,
    // whose items take the same steps with texts of their own).
    void runOpenSteps(const OpenSteps& steps);
    // Shows the section password gate with a target code and a caption.
    void ShowSectionGate(const QString& code, const QString& caption);
    // Shows the login and main-menu screen.
    void showLoginScreen(const LoginScreenState& state, ShowMode mode);

    // Handlers of items that belong to other parts of the program, added as those parts are
    // built. An item without a handler says that it is not available yet.
    using Handler = std::function<void()>;
    void setHandler(const QString& itemName, Handler handler);
    // Runs a handler set under a name that is no menu item (work shared by several callers);
    // false when none is set.
    bool runHandler(const QString& name);
    void setGateOpener(std::function<void(const QString&, const QString&)> opener);

    // The window class an item opens when the choice depends on options (purchase windows by
    // form style, label window by user code).
    QString resolveTarget(const QString& target) const;

private:
    void showDistPanel(const QString& itemName);
    void exitProgram();
    void startCalculator();
    void notAvailable(const MenuEntry& entry);

    AppSession& m_session;
    WindowRegistry& m_windows;
    OptionsModel& m_options;
    QHash<QString, Handler> m_handlers;
    std::function<void(const QString&, const QString&)> m_gateOpener;
};

} // namespace vz
