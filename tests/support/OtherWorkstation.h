#pragma once

#include "data/Database.h"
#include "data/Transaction.h"

#include <memory>
#include <optional>

namespace vz::test {

// Another workstation in the middle of a save on the same database: it holds the write lock
// (SQLite) or the numbering lock (PostgreSQL) until it lets go.
struct OtherWorkstation {
    std::unique_ptr<Database> db;
    std::optional<Transaction> saving;
    bool holdingRow = false;

    explicit OtherWorkstation(const DatabaseTarget& target) : db(Database::open(target))
    {
        saving.emplace(*db);
    }
    // Only one settings row changed in an open transaction: on PostgreSQL that row's lock alone,
    // on SQLite the write lock again.
    OtherWorkstation(const DatabaseTarget& target, int settingsRow) : db(Database::open(target))
    {
        db->exec(QStringLiteral("BEGIN"));
        holdingRow = true;
        db->exec(QStringLiteral("UPDATE info SET Vallu0 = Vallu0 WHERE nbr = ?"),
                 {Value(settingsRow)});
    }
    ~OtherWorkstation() { letGo(); }
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

    void letGo()
    {
        saving.reset();
        if (holdingRow) {
            holdingRow = false;
            db->exec(QStringLiteral("ROLLBACK"));
        }
    }
};

} // namespace vz::test
