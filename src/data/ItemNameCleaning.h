#pragma once

#include "data/Value.h"

#include <QString>

namespace vz {

class Dialect;

// An item name as the data check leaves it: Null becomes "Unknown", a name longer than the
// windows' room is cut, the blanks around it go, and the characters that break quoted texts and
// separated lists become blanks (a "*" an "x").
QString cleanItemName(const Value& stored);

// The condition of the item rows whose names cleanItemName() could change, and a few it leaves
// as they are. Only these rows are read: on a database server the full list of names cost more
// than the rest of the check, and on any engine it grows with the item list.
QString uncleanItemNameCondition(const Dialect& dialect);

// The partial index of exactly those rows (the same condition, word for word, so that both
// engines answer the check's read from the index): on a checked database it is empty.
QString uncleanItemNameIndexSql(const Dialect& dialect);

} // namespace vz
