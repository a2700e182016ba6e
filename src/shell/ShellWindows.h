#pragma once

namespace vz {

struct AppSession;
class frmMD;

// Registers the main window's own windows: the login screen and its gates, the business
// information, the printer settings, the table view and the About box, and the placeholders of
// the windows of the parts of the program that are not built yet.
void registerShellWindows(frmMD& main, AppSession& session);

} // namespace vz
