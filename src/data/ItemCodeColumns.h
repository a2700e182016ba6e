#pragma once

namespace vz {

// A column of a table, both named by code.
struct TableColumn {
    const char* table;
    const char* column;
};

// Every table that names an item by its code, with the column that holds it:
//   stock.ItemCode          the item itself
//   Invoice.ItemCode        sale and sale return lines
//   "return".ItemCode       the log of returned items
//   SaleTrack.ItemCode      each customer's last price of the item
//   stcard.ItemCode         purchase card lines
//   StockReturn.ItemCode    purchase return lines
//   Expiry.Itemcode         batches with their expiry dates
//   Batch.Itemcode          batch quantities
//   PerOrder.ItemCode       the purchase order list
//   LastInv, Lastinv2, LastInv3 .Code        unsaved invoice lines of every workstation
//   ChngStock, Chngstock2, Chngstock3 .Code  unsaved purchase card lines of every workstation
// Tables that reports and printouts empty and refill at each run (GRP, TempQty, TempArSale,
// ArSale, YearSale, Summary, General1, the print buffers PrintInv, printinv2, PrintInv3) keep
// what they hold when codes move: the next run rebuilds them from the tables above.
inline constexpr TableColumn kItemCodeColumns[] = {
    {"stock", "ItemCode"},     {"Invoice", "ItemCode"}, {"\"return\"", "ItemCode"},
    {"SaleTrack", "ItemCode"}, {"stcard", "ItemCode"},  {"StockReturn", "ItemCode"},
    {"Expiry", "Itemcode"},    {"Batch", "Itemcode"},   {"PerOrder", "ItemCode"},
    {"LastInv", "Code"},       {"Lastinv2", "Code"},    {"LastInv3", "Code"},
    {"ChngStock", "Code"},     {"Chngstock2", "Code"},  {"Chngstock3", "Code"},
};

} // namespace vz
