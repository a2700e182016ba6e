#pragma once

namespace vz {

class Database;

// Writes that belong together: begun at construction (holding the numbering lock), committed by
// commit(), rolled back by the destructor when commit() was not reached. A guard opened while
// another is active joins it; when the inner one is left without commit the whole transaction
// is rolled back at the end.
class Transaction {
public:
    // What the commit waits for. The books' writes wait until the disk holds them. A copy of the
    // work in hand (an unsaved invoice's or card's lines, a print's lines) is scratch: its commit
    // hands the rows to the system without waiting for the disk, which on a busy disk took 100 to
    // 380 ms of the window's thread. The database stays whole either way; a power cut right after
    // a scratch commit may lose that copy, never what a synced commit stored before or after it.
    enum class Durability { Synced, Scratch };

    explicit Transaction(Database& db, Durability durability = Durability::Synced);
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
    // The outer transaction is over: `statement` (a ROLLBACK) runs first when given, the
    // connection hears of the end when it had begun, and the sync level that a scratch
    // transaction lowered is set back whatever happened.
    void finish(const QString& statement, bool begun = true);

    Database& m_db;
    bool m_outer = false;
    bool m_done = false;
    // SQLite: the connection's sync level before a scratch transaction lowered it; empty when
    // nothing was lowered.
    QString m_syncedLevel;
};

} // namespace vz
