#pragma once

namespace vz {

struct AppSession;
class frmMD;

// Registers the sales invoice window and the invoice viewer with the main window's registry.
void registerSalesWindows(frmMD& main, AppSession& session);

} // namespace vz
