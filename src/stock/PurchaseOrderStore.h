#pragma once

#include "data/BoundQuery.h"

#include <QString>
#include <functional>
#include <optional>

namespace vz {
class Database;
}

namespace vz::stock {

// The purchase order list `PerOrder`: one table that every workstation shares, each item listed
// once. Every function throws DbError on failure, and a function that writes leaves nothing
// changed when it throws.

// The quantity an item is listed with.
inline constexpr int kOrderedQuantity = 10;

// The items of a company by name, as the item list shows them: code, name and the units in stock
// with the bonus units.
BoundQuery companyItems(qint32 company);
// The companies by name, each as its code, eight blanks and its name.
QStringList companyEntries(Database& db);

// Lists the item with the usual quantity; false, and nothing written, when it is listed already
// (whoever listed it).
bool addToPurchaseOrder(Database& db, const QString& itemCode, const QString& itemName);

// The rows as the order grid shows them: the row's identity first (hidden), then the item code,
// name, quantity, `Per`, and the line number in the order of the item names, the unit cost (the
// item's current cost, 0 for an item without a `stock` row) and the net (cost x quantity), these
// three worked as they are read.
BoundQuery purchaseOrderRows(Database& db);
// The result column of the quantity in purchaseOrderRows.
inline constexpr int kOrderQuantityColumn = 3;

// The number of listed items and what they cost at the items' current cost; an item without a
// `stock` row costs nothing.
struct PurchaseOrderTotals {
    int items = 0;
    double amount = 0.0;
};
PurchaseOrderTotals purchaseOrderTotals(Database& db);

// Stores the quantity of the row of that identity that still lists the item; the row's identity
// after the write, or none when there is no such row any more (an identity may be given to
// another row once its own is deleted).
std::optional<Value> setOrderQuantity(Database& db, const Value& rowId, const QString& itemCode,
                                      qint32 quantity);

// Empties the list.
void clearPurchaseOrder(Database& db);

// True when an item is listed.
bool purchaseOrderListed(Database& db);

// The printed rows, numbered and priced as the grid shows them, worked as they are read (the
// printing stores nothing): the page layout's line number, name, quantity, net and cost, or the
// roll layout's name, cost, quantity and net.
BoundQuery orderReportRows(bool roll);

} // namespace vz::stock
