#pragma once

#include <QString>

#include <functional>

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
// Each table is written by one statement, and only its rows whose name changes. `progress`, where
// given, hears of each table before its turn: its name, how many tables are done and how many there
// are. Null names are left alone. Throws DbError when a statement fails.
void rewriteStoredItemNames(
    Database& db, ItemNameCase style,
    const std::function<void(const QString& table, int done, int tables)>& progress = {});

} // namespace vz
