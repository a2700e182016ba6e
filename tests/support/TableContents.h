#pragma once

#include "data/Database.h"

#include <QByteArray>

namespace vz::test {

// A digest of the tables the connection sees and of every row in them: equal digests, the same
// tables holding the same rows. Rows changed and changed back may come in another order and give
// another digest; different contents never give the same one.
QByteArray tableContentsDigest(Database& db);

} // namespace vz::test
