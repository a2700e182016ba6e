#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace vz {

class Database;

// The largest quantity a line or an item's stock takes: the largest 32-bit number. Stock is kept
// as paid units and bonus units, and counted together.
constexpr double kLargestQuantity = 2147483647.0;

// The first item (by code) whose stored stock, paid and bonus units together, would pass the
// limit with the units added to it; nothing when every item stays within it. Throws DbError.
std::optional<QString> itemBeyondQuantityLimit(Database& db, const QHash<QString, double>& added);

// What is said of it: "The stock of item <code> would be more than 2147483647 units."
QString stockLimitRefusal(const QString& itemCode);

} // namespace vz
