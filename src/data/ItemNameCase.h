#pragma once

#include <QString>

namespace vz {

class Database;

// The case that item names are kept in (the "Text Style" option).
enum class ItemNameCase {
    InitialCapital, // "Panadol extra 500mg": first character upper case, the rest lower case
    ProperCase,     // "Panadol Extra 500Mg": see ToProperCase
    AllCapital,     // "PANADOL EXTRA 500MG"
};

// One name in the given case.
QString applyItemNameCase(const QString& name, ItemNameCase style);

// Rewrites the stored item names of the item list, the purchase card lines, the invoice lines and
// the sale returns into the given case, in one transaction: either every table changes or none.
// Null names are left alone. Throws DbError when a statement fails.
void rewriteStoredItemNames(Database& db, ItemNameCase style);

} // namespace vz
