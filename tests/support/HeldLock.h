#pragma once

#include "data/Database.h"

#include <memory>

namespace vz::test {

// Another workstation holding the database while it writes: on SQLite its write lock on the file,
// on PostgreSQL an exclusive lock on `table` (others may still read it). Meanwhile `db` gives up
// waiting after a moment instead of its usual wait, so a test sees the failure at once.
class HeldLock {
public:
    HeldLock(Database& db, const QString& table);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    // The other workstation is done; `db` waits as usual again.
    void release();

private:
    Database& m_db;
    std::unique_ptr<Database> m_other;
};

} // namespace vz::test
