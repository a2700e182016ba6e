#pragma once

#include "data/Database.h"
#include "data/DbHelpers.h"

#include <QSqlQuery>
#include <QString>

#include <memory>

namespace vz {

// A statement's rows kept by PostgreSQL and fetched a page at a time, so that a long answer costs
// the program only the rows it reads. Two kinds:
// - Held: the cursor lives on the session's own connection and is held across the statements
//   that run there between its pages (WITH HOLD). The server runs the statement through when it
//   is declared and keeps the rows until the cursor is closed, so the first page of a long
//   answer waits for the last row; it is planned for all its rows, as the statement read whole
//   (the connections' cursor_tuple_fraction, see Database::open).
// - Streamed: the cursor lives on a connection of its own, in a read-only transaction kept open
//   until the cursor goes. The server plans it for a quick first page and sends each page as
//   soon as it has it, and never stores the rest. That connection sees what is committed, not
//   the session's temporary tables; it is one the session keeps (Database::spareConnections)
//   and goes back there with its transaction ended.
class ServerCursor {
public:
    enum class Kind { Held, Streamed };

    // Whether a cursor can be declared now: PostgreSQL with no transaction open (a held cursor
    // declared inside one would go with its rollback; a streamed one would not see its rows).
    static bool canDeclare(Database& db);

    // Declares the cursor over the statement; a failure raises DbError.
    ServerCursor(Database& db, const QString& statement, const Params& params,
                 Kind kind = Kind::Held);
    // Closes the cursor, or has it closed with the next one when the connection is busy.
    ~ServerCursor();
    ServerCursor(const ServerCursor&) = delete;
    ServerCursor& operator=(const ServerCursor&) = delete;

    // The next `count` rows, or every row left for a negative count. A failure raises DbError.
    QSqlQuery fetch(int count);
    // Whether the connection is free for a fetch: open, outside any transaction and with no other
    // statement's rows still coming (a fetch would cut them off).
    bool isFree() const;
    // Whether the connection it was declared on is still open.
    bool isOpen() const;

private:
    std::unique_ptr<Database> m_reader;                 // a streamed cursor's own connection
    std::weak_ptr<Database::SpareConnections> m_spares; // where it goes back to
    QString m_connection;
    QString m_name;
};

} // namespace vz
