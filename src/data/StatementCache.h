#pragma once

#include "data/Value.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

struct sqlite3_stmt;

namespace vz {

class Dialect;

// One connection's prepared statements, kept by their text. A statement is prepared once and then
// reset and bound again for each use; on SQLite it is prepared straight with SQLite, so that its
// '?' placeholders reach the engine as positions (Qt hands SQLite named ones, which the parser
// resolves by a linear search per placeholder).
//
// A run hands out a QSqlQuery that holds its statement until the last copy of the query is gone;
// a statement in use is never handed out twice: a second run of the same text meanwhile gets a
// statement of its own, used once.
class StatementCache {
public:
    // What a run failed with, in the form the connection turns into its DbError.
    struct Failure {
        QSqlError error;
    };

    StatementCache(QSqlDatabase connection, const Dialect& dialect);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // Runs `sql` with `params` bound by position. Returns the forward-only query, or the error.
    QSqlQuery run(const QString& sql, const QList<Value>& params, std::optional<Failure>& failure);

    // Forgets every statement (statements in use go once their query is gone). Called when the
    // schema changes; `close` also when the connection closes: statements in use then stop
    // reading.
    void clear();
    void close();

    qsizetype size() const { return m_entries.size(); }

    // The columns of one statement's result: their names, and whether each can hold a stored
    // date (SQLite).
    struct ResultColumns {
        const QSqlResult* result = nullptr;
        QString sql;
        QStringList names;
        QList<bool> dated;
    };
    // The columns of the query's result, taken from its record once per statement: each call of
    // QSqlQuery::record() copies the whole current row. The last few statements read are known
    // (readers nest: a statement per row of another); clear() forgets them.
    const ResultColumns& columnsOf(const QSqlQuery& query);

    struct Entry;

private:
    std::shared_ptr<Entry> lease(const QString& sql, QSqlError& error);
    std::shared_ptr<Entry> prepare(const QString& sql, QSqlError& error);
    void keep(const std::shared_ptr<Entry>& entry);
    // Drops the kept statement of the text, if any.
    void forget(const QString& sql);

    QSqlDatabase m_connection;
    const Dialect& m_dialect;
    QHash<QString, std::shared_ptr<Entry>> m_entries;
    // Statements used once while their text's kept one was in use: closed with the connection.
    QList<std::weak_ptr<Entry>> m_usedOnce;
    quint64 m_uses = 0;
    // True while a statement whose plan the server refused runs afresh.
    bool m_replanning = false;
    std::array<ResultColumns, 4> m_columns;
    size_t m_nextColumns = 0;
};

} // namespace vz
