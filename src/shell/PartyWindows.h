#pragma once

namespace vz {

class frmMD;

// Registers the receipts and payments windows `frmCRDN` and `frmCRDNSup`, the supplier balance
// list `frmSuppAccRep`, the master data window `FrmAdd`, the ledger viewer `LGR` and the statement
// windows `AccStatment` and `frmPartyDet`, which open as windows of their own.
void registerPartyWindows(frmMD& main);

} // namespace vz
