#pragma once

#include "data/SchemaTypes.h"

#include <QHash>
#include <QStringList>
#include <vector>

namespace vz {

class Database;
class Dialect;

// The last upgrade step; a new database starts at it (settings row 13, Vallu2).
constexpr int kLatestSchemaLevel = 21;

// Every table of the database, in creation order.
const std::vector<TableDef>& schemaTables();
// Every saved query, written for the dialect at hand.
std::vector<ViewDef> schemaViews(const Dialect& dialect);
// The rows of the view QBNetStock for the items that `items` selects (a statement giving item
// codes, standing in each of the three movement tables: its values are bound three times over);
// only those items' moves are read, through each table's item index (on PostgreSQL the codes go
// to it as one array).
QString batchNetStockOfItems(const Dialect& dialect, const QString& items);
// The rows of the view QSaleInv as a derived table of that name that reads the invoice headers
// first: a list in date order then follows the date index and streams, where the view's own plan
// may sort every line before the first one shows. Each row also carries its line number `nbr`,
// which orders two lines of one item in one invoice alike on every engine.
QString saleLinesByDate(const Dialect& dialect);
// The rows of the view QPurchDet as a derived table of that name, each with its line number
// `SNO` in its card.
QString purchaseLinesNumbered(const Dialect& dialect);

// The index the item lookup's case-insensitive name prefix uses on PostgreSQL; empty on SQLite,
// whose LIKE ignores case by itself and reads the small item table directly.
QString itemNameLookupIndexSql(const Dialect& dialect);
// PostgreSQL's index of the item names in their own order (empty on SQLite), see Schema.cpp.
QString itemNameOrderIndexSql(const Dialect& dialect);
// PostgreSQL's index of the sale lines by company and invoice number (empty on SQLite), see
// Schema.cpp.
QString companySaleLineIndexSql(const Dialect& dialect);
// Indexes on the columns that documents are found by.
const std::vector<IndexDef>& schemaIndexes();

// The tables a closed period's archive leaves out: the settings, the print queue, the label
// sizes and the work and scratch tables. An archive is read with the current database's own.
const QStringList& tablesKeptOutOfArchive();

const TableDef* findTable(const QString& table);
const IndexDef* findIndex(const QString& name);
const ColumnDef* findColumn(const QString& table, const QString& column);

// Columns declared as dates or times, by lower-case name (see Dialect::read).
QHash<QString, ColumnType> temporalColumnTypes();

// True when the database already holds the program's tables.
bool schemaPresent(Database& db);

// Creates every table, view and index, seeds the settings rows, the label sizes, the code 0
// "General" rows of the masters and the counter accounts, and sets the schema level, all in one
// transaction. Throws DbError.
void createSchema(Database& db);
// The indexes the program finds rows by (schemaIndexes and the item name lookup) of the tables
// named, every table when none is; made on the tables the connection finds first by their names.
void createSchemaIndexes(Database& db, const QStringList& tables = {});

// DDL of one table for the database at hand.
QString createTableSql(const TableDef& table, const Dialect& dialect);
// DDL of one index (the same on both databases): as the schema describes it, or without its
// uniqueness and only where it is missing (for files whose rows cannot take the unique form).
enum class CreateIndex { AsDescribed, PlainIfMissing };
QString createIndexSql(const IndexDef& index, const Dialect& dialect,
                       CreateIndex how = CreateIndex::AsDescribed);

} // namespace vz
