#pragma once

namespace vz {

class Database;

// Removes expense rows entered twice: walking the rows by serial and date, a row with the serial
// and the amount of the row before it is deleted. The row before is remembered with its amount
// rounded to a whole number, so 150.40 entered twice stays twice; and the row after a deleted
// one is only remembered, not compared, so of three identical rows the third stays. One
// transaction. Throws DbError.
void removeDuplicateExpenses(Database& db);

} // namespace vz
