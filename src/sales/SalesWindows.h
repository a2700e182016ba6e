#pragma once

namespace vz {
class MainWindowAccess;
}

namespace vz::sales {

// Registers the sales invoice window `frmInv1`, the invoice viewer `frmInvVw1` and the invoice
// posting window `frmPostInv`.
void registerWindows(MainWindowAccess& main);

} // namespace vz::sales
