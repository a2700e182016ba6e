#pragma once

namespace vz {
class MainWindowAccess;
}

namespace vz::closing {

// Registers the period closing, the closed-period data switch, the data tools and the master-data
// import windows.
void registerWindows(MainWindowAccess& main);

} // namespace vz::closing
