#pragma once

#include "data/Database.h"
#include "platform/AppPaths.h"

#include <QTemporaryDir>

#include <memory>

namespace vz::bench {

// A copy of the generated data that a benchmark may change (settings, a closing, the tools of
// the Data menu), and a throwaway DATA and STATE folder beside it; everything is removed again
// when the copy goes, so that the generated data stay as they were made.
class ScratchCopy {
public:
    virtual ~ScratchCopy() = default;
    virtual Database& db() = 0;
    // Takes the copy's connection away (the copy itself stays until this object goes).
    virtual std::unique_ptr<Database> takeDb() = 0;
    AppPaths paths() const { return AppPaths(m_roots.filePath("data"), m_roots.filePath("state")); }

protected:
    QTemporaryDir m_roots;
};

// Makes fresh copies of one generated database: SQLite's file copied with the program's own
// copy into a throwaway folder; on PostgreSQL `CREATE DATABASE ... TEMPLATE` the generated
// database (named by `dbname=` in the options), through a connection to the server's `postgres`
// database, and dropped again when the copy goes. A template may have no other connection while
// it is copied: the maker closes `source` on PostgreSQL.
class ScratchCopies {
public:
    ScratchCopies(const DatabaseTarget& generated, std::unique_ptr<Database>& source,
                  QString scratchName);
    ~ScratchCopies();
    ScratchCopies(const ScratchCopies&) = delete;
    ScratchCopies& operator=(const ScratchCopies&) = delete;

    std::unique_ptr<ScratchCopy> fresh();

private:
    DatabaseTarget m_generated;
    Database* m_source = nullptr; // SQLite: the file's connection, kept by the caller
    QString m_scratchName;
    QString m_templateName;
    std::unique_ptr<Database> m_admin; // PostgreSQL
};

} // namespace vz::bench
