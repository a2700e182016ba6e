#pragma once

namespace vz {

class Database;

namespace InfoRow {
// The administrator password that the data deletion puts back, kept hashed (Vallu0) beside the
// supplier rebuild code.
constexpr int DefaultAdminPassword = 89;
} // namespace InfoRow

// Adds the default administrator password row with the delivered password, hashed, when the
// database has none.
void seedDefaultAdminPassword(Database& db);

} // namespace vz
