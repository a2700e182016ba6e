#include "data/Schema.h"

#include "data/CounterAccounts.h"
#include "data/Database.h"
#include "data/GeneralRows.h"
#include "data/InfoStore.h"
#include "data/ItemNameCleaning.h"
#include "data/NullFills.h"
#include "data/SchemaUpgrade.h"
#include "data/Transaction.h"

namespace vz {

namespace {

QString quoted(const QString& name)
{
    // "return" is a word of SQL; every other name of the schema is used bare.
    if (name.compare(QLatin1String("return"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("\"return\"");
    return name;
}

} // namespace

QString createIndexSql(const IndexDef& index, const Dialect& dialect, CreateIndex how)
{
    QStringList columns;
    QString names = index.columns;
    if (dialect.isSqlite() && !index.sqliteCarries.isEmpty())
        names += QStringLiteral(", ") + index.sqliteCarries;
    for (const QString& c : names.split(QLatin1Char(',')))
        columns << quoted(c.trimmed());
    const bool unique = index.unique && how == CreateIndex::AsDescribed;
    return QStringLiteral("CREATE %1INDEX %2%3 ON %4 (%5)%6")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(),
             how == CreateIndex::PlainIfMissing ? QStringLiteral("IF NOT EXISTS ") : QString(),
             index.name, quoted(index.table), columns.join(QStringLiteral(", ")),
             index.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + index.where);
}

const IndexDef* findIndex(const QString& name)
{
    for (const IndexDef& i : schemaIndexes()) {
        if (i.name.compare(name, Qt::CaseInsensitive) == 0)
            return &i;
    }
    return nullptr;
}

const TableDef* findTable(const QString& table)
{
    for (const TableDef& t : schemaTables()) {
        if (t.name.compare(table, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

const ColumnDef* findColumn(const QString& table, const QString& column)
{
    const TableDef* t = findTable(table);
    if (!t)
        return nullptr;
    for (const ColumnDef& c : t->columns) {
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

QHash<QString, ColumnType> temporalColumnTypes()
{
    QHash<QString, ColumnType> result;
    for (const TableDef& t : schemaTables()) {
        for (const ColumnDef& c : t.columns) {
            if (c.type == ColumnType::Date || c.type == ColumnType::Time)
                result.insert(c.name.toLower(), c.type);
        }
    }
    return result;
}

QString createTableSql(const TableDef& table, const Dialect& dialect)
{
    QStringList columns;
    for (const ColumnDef& c : table.columns) {
        QString def = quoted(c.name) + QLatin1Char(' ') + dialect.columnType(c.type);
        if (c.type == ColumnType::Counter && dialect.isSqlite())
            def += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        columns << def;
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), columns.join(", "));
}

QString itemNameLookupIndexSql(const Dialect& dialect)
{
    // SQLite's LIKE ignores the case of ASCII letters, as the NOCASE collation does: with the
    // name indexed under it, LIKE 'abc%' (bound, with its ESCAPE) walks the index instead of
    // reading every item row.
    if (dialect.isSqlite())
        return QStringLiteral("CREATE INDEX IF NOT EXISTS ix_stock_itemname_nocase ON stock "
                              "(ItemName COLLATE NOCASE)");
    // Pattern operators let LIKE 'ABC%' walk the index whatever the database's collation.
    return QStringLiteral("CREATE INDEX IF NOT EXISTS ix_stock_itemname_upper ON stock "
                          "(UPPER(ItemName) text_pattern_ops)");
}

QString itemNameOrderIndexSql(const Dialect& dialect)
{
    // A list of every item by name is read through a cursor that the server plans for its first
    // rows: with the names in index order it sends the first page without sorting the whole
    // table. SQLite keeps its sort: it reads a list's later pages from the statement it started,
    // and an index walked live would show them with edits made since (a renamed item twice, or
    // not at all), where the sorted rows stay as they were when the list was loaded.
    if (dialect.isSqlite())
        return QString();
    return QStringLiteral("CREATE INDEX IF NOT EXISTS ix_stock_itemname ON stock (ItemName)");
}

QString companySaleLineIndexSql(const Dialect& dialect)
{
    // A principal company's data files read its sale lines of a period: the server finds them by
    // the company and the period's invoice numbers, where it read every line of every company
    // (the lines of one company lie on nearly every page of the table). SQLite plans without
    // statistics: it would take this index for every statement that names a company, a day's
    // report as well, and walk the company's lines of every year (one day of one company at
    // scale 1: 22 ms, against under 1 ms through the day's invoices).
    if (dialect.isSqlite())
        return QString();
    return QStringLiteral(
        "CREATE INDEX IF NOT EXISTS ix_invoice_cmp_invno ON Invoice (Cmp, InvNo)");
}

bool schemaPresent(Database& db)
{
    return db.tableExists(QStringLiteral("info"));
}

void createSchemaIndexes(Database& db, const QStringList& tables)
{
    const auto wanted = [&](const QString& table) {
        return tables.isEmpty() || tables.contains(table, Qt::CaseInsensitive);
    };
    for (const IndexDef& i : schemaIndexes()) {
        if (wanted(i.table))
            db.exec(createIndexSql(i, db.dialect()));
    }
    if (wanted(QStringLiteral("stock"))) {
        db.exec(itemNameLookupIndexSql(db.dialect()));
        db.exec(uncleanItemNameIndexSql(db.dialect()));
        if (const QString order = itemNameOrderIndexSql(db.dialect()); !order.isEmpty())
            db.exec(order);
    }
    if (wanted(QStringLiteral("Invoice"))) {
        if (const QString lines = companySaleLineIndexSql(db.dialect()); !lines.isEmpty())
            db.exec(lines);
    }
}

void createSchema(Database& db)
{
    Transaction tx(db);
    for (const TableDef& t : schemaTables())
        db.exec(createTableSql(t, db.dialect()));
    createSchemaIndexes(db);
    for (const QString& index : unfilledRowIndexesSql())
        db.exec(index);
    for (const ViewDef& v : schemaViews(db.dialect()))
        db.exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(v.name, v.selectSql));
    seedInfoRows(db);
    seedBarcodeSettings(db);
    ensureGeneralRows(db);
    ensureCounterAccounts(db);
    tx.commit();
}

} // namespace vz
