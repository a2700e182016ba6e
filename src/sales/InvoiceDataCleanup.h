#pragma once

namespace vz {
class Database;
}

namespace vz::sales {

// Tidies the stored invoice headers and items in one transaction: header names, addresses and
// cities lose their outer blanks; item names and batches are trimmed or cut to 49 characters
// when longer than 50; missing names, batches, prices and figures get their defaults, and
// prices and rates are rounded to two decimals. A failure rolls everything back (DbError).
void cleanInvoiceData(Database& db);

} // namespace vz::sales
