#pragma once

namespace vz {

class Database;

namespace InfoRow {
// The code that lets the master data cards rebuild the supplier list, kept hashed (Vallu0).
constexpr int SupplierRebuildCode = 88;
} // namespace InfoRow

// Adds the supplier rebuild code row with the delivered code, hashed, when the database has none.
void seedSupplierRebuildCode(Database& db);

} // namespace vz
