#pragma once

#include "data/BoundQuery.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vz {
class Database;
}

namespace vz::stock {

// The lowest company code no company has: 1 for an empty table, otherwise the smallest whole
// number from 0 up that no row's code equals. Throws DbError.
qint64 lowestFreeCompanyCode(Database& db);

// The companies by name as the company list shows them: the code filled with blanks to nine
// characters, then the name. Throws DbError.
QStringList companyListItems(Database& db);

// The company code of a list item: the whole number of its first seven characters, blanks
// removed; 0 when they hold none.
qint64 companyCodeOfItem(const QString& item);

// The statement of a company's items with their stock and bonus together.
BoundQuery companyItemsQuery(qint64 company);

// The statement of the company grid.
BoundQuery companyGridQuery();

// The name of the company with the code typed, when exactly one has it ("  " for a company
// without a name); nothing otherwise. Throws DbError.
std::optional<QString> companyNameOfCode(Database& db, const QString& typed);

} // namespace vz::stock
