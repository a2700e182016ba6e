#pragma once

#include "data/Database.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

namespace vz::test {

// A PostgreSQL database that a test process makes once and hands to each test as new. Making a
// database costs the server a copy of its template, and dropping one an immediate checkpoint of
// the whole cluster, which every other test process then waits for; so the database is reset in
// its place instead: other connections to it are ended, its own settings and schemas other than
// the public one are dropped, the tables a test filled are emptied and their first rows put back,
// the planner's statistics and the tables' size estimates set back to what they were. When the
// tables, columns, indexes, views, sequences or functions differ from the database as made, the
// public schema is made again. Statistics are the catalogue's to change: a reset that is refused
// (no superuser) makes the database again.
class ReusedPgDatabase {
public:
    // `build` fills a new, empty public schema (the program's schema, or nothing).
    ReusedPgDatabase(QString name, std::function<void(Database&)> build);
    ~ReusedPgDatabase();
    ReusedPgDatabase(const ReusedPgDatabase&) = delete;
    ReusedPgDatabase& operator=(const ReusedPgDatabase&) = delete;

    // The database as `build` left it.
    DatabaseTarget fresh();

private:
    struct Relation {
        qint64 pages = 0;
        double tuples = 0;
        qint64 allVisible = 0;
    };

    DatabaseTarget target() const;
    void make();
    void openOwnConnection();
    void rebuildPublicSchema();
    void record();
    // False when the shape differs and the schema must be made again.
    bool reset();
    void endOtherConnections();
    void dropOtherSchemas();
    void dropSchemas(const QString& list);
    void resetDatabaseSettings();
    QString shape();
    QStringList changedTables();

    QString m_name;
    std::function<void(Database&)> m_build;
    std::unique_ptr<Database> m_db; // the process's own connection to the database
    QString m_shape;
    QStringList m_tables;
    QHash<QString, QString> m_firstRows; // table -> its rows as JSON, for the tables that had any
    QHash<QString, QString> m_firstRowsHash;
    QHash<QString, Relation> m_relations;
};

} // namespace vz::test
