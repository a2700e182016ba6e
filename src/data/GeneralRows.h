#pragma once

namespace vz {

class Database;

// The masters that keep a code 0 row named "General": company 0 takes the lines of items whose
// company is gone, salesman 0 the sales of no salesman, area 0 the customers of no area, and
// supplier 0 the purchases from no listed supplier.
enum class GeneralMaster { Company, Salesman, Area, Supplier };
inline constexpr GeneralMaster kGeneralMasters[] = {GeneralMaster::Company, GeneralMaster::Salesman,
                                                    GeneralMaster::Area, GeneralMaster::Supplier};

// Adds the code 0 "General" row of the master when it has none; a row that is there, whatever
// its name, is left as it is. It checks and then inserts: run it inside a Transaction, whose
// numbering lock keeps two workstations from both adding the row. Throws DbError.
void ensureGeneralRow(Database& db, GeneralMaster master);

// The code 0 rows of all four masters, in one transaction (or the caller's). A new database is
// created with them; whatever deletes rows of these masters calls this afterwards, so that the
// documents and reports that fall back on code 0 always find it. Throws DbError.
void ensureGeneralRows(Database& db);

} // namespace vz
