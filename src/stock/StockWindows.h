#pragma once

namespace vz {
class MainWindowAccess;
}

namespace vz::stock {

// Registers the item master and the stock and sales report windows: the item master editor
// `StockChng`, the daily report `DLREP`, the period summary `DSale`, the expiry report `frmExp`,
// the purchase order list `frmList`, the stock summary `frmStockSummary` and the company-wise
// stock report `frmCompStock`.
void registerWindows(MainWindowAccess& main);

} // namespace vz::stock
