#pragma once

namespace vz {

class frmMD;

// Registers the receipts and payments windows `frmCRDN` and `frmCRDNSup`, the supplier balance
// list `frmSuppAccRep`, the ledger viewer `LGR` and the master data window `FrmAdd`.
void registerPartyWindows(frmMD& main);

} // namespace vz
