#pragma once

namespace vz {

class Database;

// Writes that belong together: begun at construction (holding the numbering lock), committed by
// commit(), rolled back by the destructor when commit() was not reached. A guard opened while
// another is active joins it; when the inner one is left without commit the whole transaction
// is rolled back at the end.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws DbError when the commit fails or an inner guard was abandoned; the transaction is
    // then rolled back.
    void commit();

    // Until the end of the transaction, the statements get plans made for the values they run
    // with (PostgreSQL). A kept statement otherwise switches after five runs to one plan for any
    // values, and a report over a date range may then read a year invoice by invoice in one
    // process. For the heavy reads of a report build; nothing on SQLite.
    void planForTheValues();

private:
    Database& m_db;
    bool m_outer = false;
    bool m_done = false;
};

} // namespace vz
