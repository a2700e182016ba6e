#pragma once

#include "data/DbHelpers.h"

#include <QSqlQuery>
#include <QString>

namespace vz {

class Database;

// A statement's rows kept by PostgreSQL in a cursor and fetched a page at a time, on a connection
// that runs nothing else while the cursor lives (a reader's beside the window). The cursor is
// declared inside a read-only transaction that lasts as long as it does: the server plans it for
// a quick first page, sends each page as soon as it has it, and never stores the rest.
class ServerCursor {
public:
    // Begins the transaction and declares the cursor over the statement; a failure raises
    // DbError.
    ServerCursor(Database& db, const QString& statement, const Params& params);
    // Ends the transaction, and the cursor with it.
    ~ServerCursor();
    ServerCursor(const ServerCursor&) = delete;
    ServerCursor& operator=(const ServerCursor&) = delete;

    // The next `count` rows. A failure raises DbError.
    QSqlQuery fetch(int count);

private:
    Database& m_db;
};

} // namespace vz
