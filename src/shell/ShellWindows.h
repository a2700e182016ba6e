#pragma once

namespace vz {

struct AppSession;
class frmMD;

// Registers the main window's own windows: the login screen and its gates, the business
// information, the printer settings, the table view and the About box.
void registerShellWindows(frmMD& main, AppSession& session);

} // namespace vz
