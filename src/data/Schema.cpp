#include "data/Schema.h"

#include "data/Database.h"
#include "data/InfoStore.h"
#include "data/Transaction.h"

namespace vz {

namespace {

using T = ColumnType;

std::vector<TableDef> buildTables()
{
    return {
        {"info",
         {{"nbr", T::Integer},
          {"Vallu0", T::Text, 255},
          {"Vallu2", T::Text},
          {"Vallu4", T::Text, 200},
          {"Picture", T::Blob},
          {"FileLength", T::Integer},
          {"Valu", T::Text}}},
        {"company", {{"SNO", T::Integer}, {"Name", T::Text}}},
        {"stock", {{"ItemCode", T::Text}, {"ItemName", T::Text}}},
        {"InvPar", {{"InvNo", T::Integer}, {"dat", T::Date}, {"InvTime", T::Time}}},
    };
}

std::vector<IndexDef> buildIndexes()
{
    return {{"ix_info_nbr", "info", "nbr"}};
}

QString quoted(const QString& name)
{
    // "return" is a word of SQL; every other name of the schema is used bare.
    if (name.compare(QLatin1String("return"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("\"return\"");
    return name;
}

} // namespace

const std::vector<TableDef>& schemaTables()
{
    static const std::vector<TableDef> tables = buildTables();
    return tables;
}

std::vector<ViewDef> schemaViews(const Dialect&)
{
    return {};
}

const std::vector<IndexDef>& schemaIndexes()
{
    static const std::vector<IndexDef> indexes = buildIndexes();
    return indexes;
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

bool schemaPresent(Database& db)
{
    return db.tableExists(QStringLiteral("info"));
}

void createSchema(Database& db)
{
    Transaction tx(db);
    for (const TableDef& t : schemaTables())
        db.exec(createTableSql(t, db.dialect()));
    for (const IndexDef& i : schemaIndexes())
        db.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(i.name, quoted(i.table), i.columns));
    for (const ViewDef& v : schemaViews(db.dialect()))
        db.exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(v.name, v.selectSql));
    seedInfoRows(db);
    tx.commit();
}

} // namespace vz
