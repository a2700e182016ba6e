#pragma once

namespace vz {
class MainWindowAccess;
}

namespace vz::labels {

// Registers the barcode label windows: the label generators `frmBC` and `frmBCDN` and the label
// designer `frmBarcode`.
void registerWindows(MainWindowAccess& main);

} // namespace vz::labels
