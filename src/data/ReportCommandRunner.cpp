/*
 * Runs a named report command and returns its rows in memory, with the matching child rows for
 * each parent row when the command is a master-detail one. runReportCommand() looks the command up
 * for the database's backend, reads the parent and then the child statement through readTable()
 * with the same parameters, and hands both tables to relateChildRows(). That joins them by a text
 * key built from the related columns. Unknown command names and unknown related columns are raised
 * as DbError.
 */
#include "data/Database.h"
#include "data/DbError.h"
#include "data/NamedParameters.h"
#include "data/ReportCommands.h"

#include <QSqlRecord>
#include <optional>

namespace vz {

namespace {

ReportTable readTable(Database& db, const QString& sql, const QHash<QString, Value>& parameters,
                      const QStringList& dateColumns)
{
    const PositionalStatement statement = bindNamedParameters(sql, parameters);
    QSqlQuery query = db.exec(statement.sql, statement.values);
    ReportTable table;
    // Taken from the query, not from a row, so a result without rows still has its column names.
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        table.columns << record.fieldName(i);
    QList<int> dates;
    for (const QString& name : dateColumns) {
        // One list of date columns serves both statements, so a name this result lacks is passed
        // over.
        const int index = table.column(name);
        if (index >= 0)
            dates << index;
    }
    while (query.next()) {
        QList<Value> row;
        row.reserve(table.columns.size());
        for (int i = 0; i < table.columns.size(); ++i)
            row << db.read(query, i);
        for (int i : dates) {
            const QDate date = QDate::fromString(row.at(i).textOr(QString()), Qt::ISODate);
            // Only text that reads as an ISO date becomes a date; other values stay as they came.
            if (row.at(i).isText() && date.isValid())
                row[i] = Value(date);
        }
        table.rows << row;
    }
    return table;
}

QList<int> columnIndexes(const ReportTable& table, const QStringList& names)
{
    QList<int> indexes;
    for (const QString& name : names) {
        const int index = table.column(name);
        if (index < 0)
            throw DbError(QStringLiteral("Item cannot be found in the collection: ") + name);
        indexes << index;
    }
    return indexes;
}

// The related values of a row as one text; nothing when one of them is Null (or Empty).
std::optional<QString> relationKey(const QList<Value>& row, const QList<int>& columns)
{
    QStringList parts;
    for (int i : columns) {
        const Value& v = row.at(i);
        if (v.isNull() || v.isEmpty())
            return std::nullopt;
        parts << v.toText();
    }
    // The separator keeps "1", "23" apart from "12", "3", which would both run together as "123".
    return parts.join(QChar(0x1f));
}

} // namespace

int ReportTable::column(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Only the name is checked here; row must lie within rows.
Value ReportTable::value(int row, const QString& name) const
{
    const int index = column(name);
    if (index < 0)
        throw DbError(QStringLiteral("Item cannot be found in the collection: ") + name);
    return rows.at(row).at(index);
}

std::vector<ReportTable> relateChildRows(const ReportTable& parent, const ReportTable& child,
                                         const QList<QPair<QString, QString>>& relation)
{
    QStringList parentNames;
    QStringList childNames;
    for (const auto& pair : relation) {
        parentNames << pair.first;
        childNames << pair.second;
    }
    // Resolved before any row is looked at, so a wrong column name raises even when both tables
    // are empty.
    const QList<int> parentColumns = columnIndexes(parent, parentNames);
    const QList<int> childColumns = columnIndexes(child, childNames);

    QHash<QString, QList<int>> childRowsByKey;
    for (int r = 0; r < child.rows.size(); ++r) {
        if (const auto key = relationKey(child.rows.at(r), childColumns))
            childRowsByKey[*key] << r;
    }

    // Entry i belongs to parent row i and has no rows where nothing matches. With parent keys A, B
    // and child keys B, A, B, the second entry gets child rows 0 and 2, in the order the child
    // statement gave them.
    std::vector<ReportTable> related;
    related.reserve(parent.rows.size());
    for (const QList<Value>& parentRow : parent.rows) {
        ReportTable rows;
        rows.columns = child.columns;
        if (const auto key = relationKey(parentRow, parentColumns)) {
            for (int r : childRowsByKey.value(*key))
                rows.rows << child.rows.at(r);
        }
        related.push_back(std::move(rows));
    }
    return related;
}

ReportResult runReportCommand(Database& de1, const QString& name,
                              const QHash<QString, Value>& parameters)
{
    const ReportCommand* command = findReportCommand(de1.backend(), name);
    if (!command)
        throw DbError(QStringLiteral("There is no report command named \"%1\".").arg(name));
    ReportResult result;
    result.parent = readTable(de1, command->parentSql, parameters, command->dateColumns);
    if (command->isMasterDetail()) {
        const ReportTable child =
            readTable(de1, command->childSql, parameters, command->dateColumns);
        result.children = relateChildRows(result.parent, child, command->relation);
    }
    return result;
}

} // namespace vz
