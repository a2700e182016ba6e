#pragma once

#include "data/Database.h"
#include "data/SqliteHandle.h"

#include <sqlite3.h>

namespace vz::test {

// Counts, in hundreds, the steps that SQLite's engine takes on a connection while this lives:
// the work of every statement run on it, however many rows it reads. Work beside the window runs
// on a connection of its own and counts nothing here. SQLite only.
class SqliteSteps {
public:
    explicit SqliteSteps(Database& db) : m_handle(sqliteHandle(db.qt()))
    {
        sqlite3_progress_handler(
            m_handle, 100,
            [](void* counted) {
                ++*static_cast<qint64*>(counted);
                return 0;
            },
            &m_hundreds);
    }
    ~SqliteSteps() { sqlite3_progress_handler(m_handle, 0, nullptr, nullptr); }
    SqliteSteps(const SqliteSteps&) = delete;
    SqliteSteps& operator=(const SqliteSteps&) = delete;

    qint64 hundreds() const { return m_hundreds; }

private:
    sqlite3* m_handle;
    qint64 m_hundreds = 0;
};

} // namespace vz::test
