#pragma once

namespace vz {

struct AppSession;
class MainCommands;
class OptionsModel;
class WindowRegistry;
class frmMD;

// Registers the login screen, the section password gate and the administrator password window,
// and makes the gate the main window's gate opener (shown modally).
void registerLoginWindows(WindowRegistry& windows, MainCommands& commands, OptionsModel& options,
                          AppSession& session, frmMD& mainWindow);

} // namespace vz
