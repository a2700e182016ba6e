#pragma once

namespace vz {

class frmMD;

// Registers the three purchase entry windows `Stock`, `StockEx` and `shStock`.
void registerPurchaseWindows(frmMD& main);

} // namespace vz
