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

private:
    Database& m_db;
    bool m_outer = false;
    bool m_done = false;
};

} // namespace vz
