#pragma once

namespace vz {

struct AppSession;
class frmMD;

// Registers the sales invoice window with the main window's registry.
void registerSalesWindows(frmMD& main, AppSession& session);

} // namespace vz
