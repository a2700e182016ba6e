#pragma once

namespace vz {

class frmMD;

// Registers the cash book, bank statement, expenses, balance sheet and customer report windows.
void registerCashBankWindows(frmMD& main);

} // namespace vz
