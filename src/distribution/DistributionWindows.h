#pragma once

namespace vz {
class MainWindowAccess;
}

namespace vz::distribution {

// Registers the distribution windows: the panel `Dist`, the company reports panel `frmDist2` and
// the salesman master `FrmSaleman`.
void registerWindows(MainWindowAccess& main);

} // namespace vz::distribution
