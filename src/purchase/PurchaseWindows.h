#pragma once

namespace vz {
class MainWindowAccess;
}

namespace vz::purchase {

// Registers the three purchase entry windows `Stock`, `StockEx` and `shStock` and the three
// card viewers `StCard`, `StCardEx` and `ShStCard`.
void registerWindows(MainWindowAccess& main);

} // namespace vz::purchase
