#pragma once

#include <QString>

namespace vz {

class Database;

namespace InfoRow {
// The administrator password that the data deletion puts back, kept hashed (Vallu0) beside the
// supplier rebuild code.
constexpr int DefaultAdminPassword = 89;
} // namespace InfoRow

// The administrator password as delivered; the README names it, and the data deletion, which puts
// it back, tells the owner.
QString deliveredAdminPassword();

// Adds the default administrator password row with the delivered password, hashed, when the
// database has none.
void seedDefaultAdminPassword(Database& db);

} // namespace vz
