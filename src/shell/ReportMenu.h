#pragma once

namespace vz {

struct AppSession;
class frmMD;

// Sets the handlers of the main window's Report menu items that print reports themselves, and
// of F6 "Change Default Printer"; what they need lives as long as the window.
void wireReportMenu(frmMD& window, AppSession& session);

} // namespace vz
