/*
 * Writes many rows with few statements. insertRows packs rows into multi-row VALUES lists,
 * insertRowsAtOnce sends them as JSON texts that the server unpacks, and updateRows folds updates
 * into one UPDATE with a CASE per column. The JSON route hands over to insertRows wherever a name
 * or a value might not arrive as it would when bound. No transaction is opened here, so undoing
 * the earlier statements after a later one fails is up to the caller's transaction.
 */
#include "data/RowInserts.h"

#include "data/Database.h"
#include "data/DbError.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>

namespace vz {

// At 1, SQLite gets single-row inserts, and updateRows sends each update through updateRow; the
// CASE form runs only on the other backend.
size_t rowsPerInsert(const Dialect& dialect)
{
    return dialect.isSqlite() ? 1 : 100;
}

// Asks valuesOf for each index once, in order, just before the statement that carries it. With 100
// rows per statement, 250 rows go as 100, 100 and 50; a count of 0 runs nothing.
void insertRows(Database& db, const QString& table, const QStringList& columns, size_t count,
                const std::function<QList<Value>(size_t)>& valuesOf,
                const std::function<void(size_t)>& afterStatement)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                               .arg(table, columns.join(QStringLiteral(", ")));
    const size_t perStatement = rowsPerInsert(db.dialect());
    for (size_t first = 0; first < count; first += perStatement) {
        const size_t last = std::min(count, first + perStatement);
        QStringList placeholders;
        QList<Value> values;
        for (size_t i = first; i < last; ++i) {
            placeholders << row;
            values << valuesOf(i);
        }
        db.exec(insert + placeholders.join(QStringLiteral(", ")), values);
        // Gets the total written so far, not the batch size: 100, 200 and 250 for 250 rows. A
        // statement that throws is not reported.
        if (afterStatement)
            afterStatement(last);
    }
}

namespace {

// Rows one JSON text carries: a few megabytes.
constexpr size_t kRowsPerJsonText = 5000;

void appendJsonString(QString& out, const QString& text)
{
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
}

// The text a value reaches its column with when bound: the driver's literal without its quotes.
// Empty where the JSON text could store another value than the bound one.
std::optional<QString> boundText(const QSqlDriver& driver, const Value& value,
                                 QMetaType::Type column)
{
    const bool wholeColumn =
        column == QMetaType::Int || column == QMetaType::LongLong || column == QMetaType::Short;
    switch (value.kind()) {
    case Value::Kind::Text:
        return value.toText();
    case Value::Kind::Integer:
        return QString::number(value.toLong());
    case Value::Kind::Real: {
        // A bound number is a numeric constant: the server rounds it into a whole-number column
        // and writes its own digits into a text column, where the column's input would refuse
        // or keep the driver's.
        const double number = value.toDouble();
        // For a whole-number column 2.5 gives up here, while 2.0 goes on as the driver's literal.
        // NaN differs even from itself, so it gives up for such a column too.
        if (column == QMetaType::QString || (wholeColumn && number != std::trunc(number)))
            return std::nullopt;
        QSqlField field(QString(), QMetaType(QMetaType::Double));
        field.setValue(number);
        QString literal = driver.formatValue(field);
        // A literal may come quoted, as SQL needs for NaN; left in, the quotes would become part
        // of the value.
        if (literal.startsWith(QLatin1Char('\'')) && literal.endsWith(QLatin1Char('\'')))
            literal = literal.mid(1, literal.size() - 2);
        return literal;
    }
    // Nulls don't get this far, since rowsAsJson writes them itself.
    default:
        return std::nullopt;
    }
}

// The rows as one JSON array of objects keyed by the columns' names as the server folds them;
// empty where a value could be stored otherwise than bound.
std::optional<QString> rowsAsJson(const QSqlDriver& driver, const QStringList& keys,
                                  const QList<QMetaType::Type>& types,
                                  const std::vector<QList<Value>>& rows, size_t first, size_t last)
{
    QString json;
    // A guess of 24 characters per value that only saves reallocations; 5000 rows of 10 columns
    // reserve 1,200,000.
    json.reserve(qsizetype((last - first) * size_t(keys.size()) * 24));
    json += QLatin1Char('[');
    for (size_t r = first; r < last; ++r) {
        if (r > first)
            json += QLatin1Char(',');
        json += QLatin1Char('{');
        const QList<Value>& row = rows[r];
        // Checked before row.at(c) could run past the end of a short row.
        if (row.size() != keys.size())
            throw DbError(
                QStringLiteral("The statement's parameters and values differ in number."));
        for (qsizetype c = 0; c < keys.size(); ++c) {
            if (c > 0)
                json += QLatin1Char(',');
            appendJsonString(json, keys.at(c));
            json += QLatin1Char(':');
            const Value& value = row.at(c);
            // A JSON null arrives as SQL NULL; an empty string in quotes would be refused by a
            // number column.
            if (value.isEmpty() || value.isNull()) {
                json += QStringLiteral("null");
                continue;
            }
            const std::optional<QString> text = boundText(driver, value, types.at(c));
            if (!text)
                return std::nullopt;
            appendJsonString(json, *text);
        }
        json += QLatin1Char('}');
    }
    json += QLatin1Char(']');
    return json;
}

// One row's update by itself: only the columns it changes.
void updateRow(Database& db, const QString& table, const QString& keyColumn,
               const QStringList& columns, const RowUpdate& update)
{
    // An absent optional leaves its column out, while a present Null is written. With columns a,
    // b, c and values 1, absent, 3 the text is "a = ?, c = ?", bound to 1, 3 and last the key.
    QStringList sets;
    QList<Value> values;
    for (size_t c = 0; c < update.values.size() && c < size_t(columns.size()); ++c) {
        if (!update.values[c])
            continue;
        sets << columns.at(qsizetype(c)) + QStringLiteral(" = ?");
        values << *update.values[c];
    }
    if (sets.isEmpty())
        return;
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                .arg(table, sets.join(QStringLiteral(", ")), keyColumn),
            values << update.key);
}

} // namespace

void insertRowsAtOnce(Database& db, const QString& table, const QStringList& columns, size_t count,
                      const std::function<QList<Value>(size_t)>& valuesOf)
{
    // Only unquoted plain names fold predictably to lower case, which the JSON keys rely on.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    bool plain = !db.dialect().isSqlite() && plainName.match(table).hasMatch();
    for (const QString& column : columns)
        plain = plain && plainName.match(column).hasMatch();
    // Up to one batch, insertRows already needs a single statement, so JSON would save nothing.
    if (!plain || count <= rowsPerInsert(db.dialect())) {
        insertRows(db, table, columns, count, valuesOf);
        return;
    }
    // Kept so that valuesOf is asked once per row even when the rows end up going through
    // insertRows.
    std::vector<QList<Value>> rows;
    rows.reserve(count);
    for (size_t i = 0; i < count; ++i)
        rows.push_back(valuesOf(i));
    const QString names = columns.join(QStringLiteral(", "));
    // The columns' types as the driver reports them, to tell where a bound value would be
    // converted by the server on the way.
    QList<QMetaType::Type> types;
    {
        // LIMIT 0 reads no rows but still gives a record with the columns' types, in the order of
        // `columns`.
        const QSqlRecord record =
            db.exec(QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(names, table)).record();
        for (qsizetype c = 0; c < columns.size(); ++c)
            types << QMetaType::Type(record.field(int(c)).metaType().id());
    }
    // PostgreSQL folds unquoted names to lower case and matches JSON keys exactly; a key
    // "ItemCode" would find no column and load NULL.
    QStringList keys;
    for (const QString& column : columns)
        keys << column.toLower();
    const QSqlDriver& driver = *db.qt().driver();
    std::vector<QString> texts;
    // Every text is built before the first insert is sent, so falling back can start again at row
    // 0 without storing a row twice. 12,000 rows make texts of 5000, 5000 and 2000.
    for (size_t first = 0; first < count; first += kRowsPerJsonText) {
        std::optional<QString> json =
            rowsAsJson(driver, keys, types, rows, first, std::min(count, first + kRowsPerJsonText));
        if (!json) {
            insertRows(db, table, columns, count, [&](size_t i) { return rows[i]; });
            return;
        }
        texts.push_back(std::move(*json));
    }
    QStringList taken;
    for (const QString& column : columns)
        taken << QStringLiteral("r.") + column;
    // The cast NULL only lends the table's row type, by which the server converts each string.
    // Selecting just the given columns lets the others take their defaults instead of the record's
    // NULLs.
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM json_populate_recordset(CAST(NULL AS "
                       "%1), CAST(? AS json)) AS r")
            .arg(table, names, taken.join(QStringLiteral(", ")));
    for (const QString& json : texts)
        db.exec(insert, {Value(json)});
}

// A key should occur once in `updates`: within a batch CASE takes the first match, whereas
// separate statements leave the last value standing.
void updateRows(Database& db, const QString& table, const QString& keyColumn,
                const QStringList& columns, const std::vector<RowUpdate>& updates)
{
    const size_t perStatement = rowsPerInsert(db.dialect());
    for (size_t first = 0; first < updates.size(); first += perStatement) {
        const size_t last = std::min(updates.size(), first + perStatement);
        // Also catches a remainder: 101 updates at 100 per statement leave one for updateRow.
        if (last - first == 1) {
            updateRow(db, table, keyColumn, columns, updates[first]);
            continue;
        }
        // Each column takes its rows' values by their keys; a row that leaves the column out
        // keeps what it holds.
        QStringList sets;
        // Must follow the order of the question marks: the key and value pairs column by column,
        // then the IN keys. If row 7 sets a to 1 and row 8 sets a to 2 and b to 3, the list is 7,
        // 1, 8, 2, 8, 3, 7, 8.
        QList<Value> values;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            QString cases;
            for (size_t i = first; i < last; ++i) {
                const std::vector<std::optional<Value>>& row = updates[i].values;
                if (size_t(c) >= row.size() || !row[size_t(c)])
                    continue;
                cases += QStringLiteral(" WHEN ? THEN ?");
                values << updates[i].key << *row[size_t(c)];
            }
            if (!cases.isEmpty())
                sets << QStringLiteral("%1 = CASE %2%3 ELSE %1 END")
                            .arg(columns.at(c), keyColumn, cases);
        }
        // No row of the batch changes anything, and an UPDATE with an empty SET would not parse.
        if (sets.isEmpty())
            continue;
        QStringList keys;
        // Limits the update to the batch's rows; without it, ELSE would rewrite every other row of
        // the table with its own values.
        for (size_t i = first; i < last; ++i) {
            keys << QStringLiteral("?");
            values << updates[i].key;
        }
        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 IN (%4)")
                    .arg(table, sets.join(QStringLiteral(", ")), keyColumn,
                         keys.join(QStringLiteral(", "))),
                values);
    }
}

} // namespace vz
