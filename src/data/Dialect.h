#pragma once

#include "data/SchemaTypes.h"
#include "data/Value.h"

#include <QHash>
#include <QStringList>

namespace vz {

enum class Backend { Sqlite, Postgres };

// The few places where SQLite and PostgreSQL differ. Everything else is written once in
// standard SQL.
class Dialect {
public:
    explicit Dialect(Backend backend) : m_backend(backend) {}

    Backend backend() const { return m_backend; }
    bool isSqlite() const { return m_backend == Backend::Sqlite; }

    QString columnType(ColumnType type) const;

    // Date parts of a date expression as whole numbers. SQLite holds dates as ISO text
    // (yyyy-MM-dd, a time after it), so its parts are read by position: several times cheaper
    // than its date functions over a year of invoice lines.
    QString yearOf(const QString& expr) const;
    QString monthOf(const QString& expr) const;
    QString dayOf(const QString& expr) const;
    // The number at the start of a text, 0 when it has none ("12 pcs" -> 12).
    QString leadingNumber(const QString& expr) const;
    // A double rounded to whole cents as Money.h's roundToCents does: read to 15 significant
    // digits, halves away from zero.
    QString roundToCents(const QString& expr) const;
    // A whole number or any value as text.
    QString asText(const QString& expr) const;
    // "The text column is like the bound pattern, whatever the case of its letters", with "\"
    // escaping the pattern's wildcards. SQLite's own LIKE already ignores the case of the letters
    // that its UPPER changes, and is much faster without UPPER on every row.
    QString likeIgnoringCase(const QString& column) const;

    // A column that tells the rows of a table apart where the table has no key of its own. It
    // stays valid while the row is not updated.
    QString rowIdentity() const
    {
        return isSqlite() ? QStringLiteral("rowid") : QStringLiteral("ctid");
    }

    // Whole numbers as one bound value, PostgreSQL's array literal: a statement binding a list
    // as `CAST(? AS bigint[])` keeps one text whatever the list's length, and the server plans
    // it at once (a list of fifty bound numbers cost it more to plan than to read).
    static Value numberArray(const QList<qint32>& numbers)
    {
        QStringList texts;
        texts.reserve(numbers.size());
        for (qint32 number : numbers)
            texts << QString::number(number);
        return Value(QLatin1Char('{') + texts.join(QLatin1Char(',')) + QLatin1Char('}'));
    }

    // The condition that `column` is one of the numbers `numbers` selects. PostgreSQL gets them as
    // one array: then it reads an index of the column once, in order, for all of them (as a
    // sub-select it hashed the numbers in each parallel worker and looked them up one by one).
    QString amongNumbers(const QString& column, const QString& numbers) const
    {
        return isSqlite() ? QStringLiteral("%1 IN (%2)").arg(column, numbers)
                          : QStringLiteral("%1 = ANY(ARRAY(%2))").arg(column, numbers);
    }

    // `table` read through `index` where a statement can name it (SQLite, whose planner without
    // statistics takes a larger index that also answers over a small partial one).
    QString throughIndex(const QString& table, const QString& index) const
    {
        return isSqlite() ? QStringLiteral("%1 INDEXED BY %2").arg(table, index) : table;
    }

    // A table of this connection alone, found before a shared table of the same name: the
    // qualified name to drop it by.
    QString temporaryTable(const QString& name) const
    {
        return (isSqlite() ? QStringLiteral("temp.") : QStringLiteral("pg_temp.")) + name;
    }

    // The statement that clears the old row versions of a table rewritten in bulk and renews its
    // statistics (PostgreSQL, outside a transaction); empty on SQLite (see RewrittenTables.h).
    QString tidyAfterRewrite(const QString& table) const
    {
        return isSqlite() ? QString() : QStringLiteral("VACUUM (ANALYZE) %1").arg(table);
    }

    // Statements that open a writing transaction which holds the numbering lock, so that two
    // workstations taking "largest + 1" inside it never get the same number.
    QStringList beginLockedTransaction() const;

    // The value as it is bound into a statement; dates go as ISO text to SQLite.
    QVariant bindable(const Value& value) const;

    // A value as read from a result column. SQLite hands dates back as text: the columns that
    // the schema declares as dates or times are turned back into dates here.
    Value read(const QVariant& raw, const QString& columnName) const;
    // False when read() takes every value of the column as it comes (no date is restored): a
    // reader of many rows asks once per column instead of once per value.
    bool restoresDates(const QString& columnName) const
    {
        return isSqlite() && m_temporal.contains(columnName.toLower());
    }

    // Names of columns declared as dates or times in the schema (lower case).
    void setTemporalColumns(QHash<QString, ColumnType> columns) { m_temporal = std::move(columns); }

private:
    Backend m_backend;
    QHash<QString, ColumnType> m_temporal;
};

} // namespace vz
