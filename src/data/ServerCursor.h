#pragma once

#include "data/DbHelpers.h"

#include <QSqlQuery>
#include <QString>

namespace vz {

class Database;

// A statement's rows kept by PostgreSQL and fetched a page at a time, so that a long answer costs
// the program only the rows it reads. The cursor is held across the statements that run between
// its pages (WITH HOLD): the server runs the statement through when it is declared and keeps the
// rows until the cursor is closed.
class ServerCursor {
public:
    // Whether a cursor can be declared now: PostgreSQL with no transaction open (a cursor
    // declared inside one would go with its rollback).
    static bool canDeclare(Database& db);

    // Declares the cursor over the statement; a failure raises DbError.
    ServerCursor(Database& db, const QString& statement, const Params& params);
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
    QString m_connection;
    QString m_name;
};

} // namespace vz
