#pragma once

#include <functional>

namespace vz {

struct AppSession;
class MainCommands;
class OptionsModel;
class WindowRegistry;

// What the login screen, the section gate and the administrator window reach of the main window.
struct ShellAccess {
    AppSession& session;
    WindowRegistry& windows;
    MainCommands& commands;
    OptionsModel& options;
    // Enables the main window's menus and toolbar after the login.
    std::function<void()> enableMenus;
    // Shows the year report (requeried, with its header); supplied by the reports.
    std::function<void()> showYearReport;
};

} // namespace vz
