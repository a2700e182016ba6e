#pragma once

namespace vz {
class MainWindowAccess;
}

namespace vz::accounts {

// Registers the accounts windows: the receipts and payments windows `frmCRDN` and `frmCRDNSup`,
// the master data window `FrmAdd`, the ledger viewer `LGR`, the statement windows `AccStatment`
// and `frmPartyDet` (windows of their own), the supplier balance list `frmSuppAccRep`, the cash
// book `CashnHand`, the bank statement `BankSt`, the expenses `frmExpenses`, the balance sheet
// `CRD` and the customer report `FrmCust`.
void registerWindows(MainWindowAccess& main);

} // namespace vz::accounts
