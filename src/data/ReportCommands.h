#pragma once

#include "data/Dialect.h"
#include "data/Value.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

namespace vz {

class Database;

// A named data source of the report connection. A flat command is one statement; a master-detail
// command adds a child statement whose rows belong to the parent row with the same values in the
// related columns. Statements name their parameters as ":name" placeholders.
struct ReportCommand {
    QString name;
    QString parentSql;
    QString childSql;                        // empty for a flat command
    QList<QPair<QString, QString>> relation; // parent column -> child column
    QStringList parameters;                  // in the order the reports hand them over
    // Result columns that hold dates under a name of their own, which SQLite hands back as text.
    QStringList dateColumns;

    bool isMasterDetail() const { return !childSql.isEmpty(); }
};

// Rows as a report reads them: column names in result order and one list of values per row.
struct ReportTable {
    QStringList columns;
    QList<QList<Value>> rows;

    // Index of a column by name, without regard to case; -1 when there is none.
    int column(const QString& name) const;
    // The value of a row by column name; throws DbError for an unknown column.
    Value value(int row, const QString& column) const;
};

struct ReportResult {
    ReportTable parent;
    // For a master-detail command, the child rows of each parent row, at the parent row's index.
    std::vector<ReportTable> children;
};

// Every report command, written for the database at hand.
const std::vector<ReportCommand>& reportCommands(Backend backend);
// The command by name, without regard to case; nullptr when there is none.
const ReportCommand* findReportCommand(Backend backend, const QString& name);

// Runs a command on the report connection. Each statement runs once; the child rows are handed
// to their parents here. Throws DbError for an unknown command, a missing parameter or a failing
// statement.
ReportResult runReportCommand(Database& de1, const QString& name,
                              const QHash<QString, Value>& parameters);

// Hands every child row to the parent rows whose related columns hold the same values. Values
// are compared as text, so a whole number 5 matches a decimal 5.0; a Null never matches, as in
// SQL. Child rows keep their order. Throws DbError when a related column is missing.
std::vector<ReportTable> relateChildRows(const ReportTable& parent, const ReportTable& child,
                                         const QList<QPair<QString, QString>>& relation);

} // namespace vz
