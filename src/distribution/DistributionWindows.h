#pragma once

namespace vz {
class MainWindowAccess;
}

namespace vz::distribution {

// Registers the distribution windows: the panel `Dist` and the salesman master `FrmSaleman`.
void registerWindows(MainWindowAccess& main);

} // namespace vz::distribution
