#pragma once

#include "data/BoundQuery.h"
#include "data/Value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vz {
class Database;
}

namespace vz::stock {

// One item master row as the item form shows it.
struct ItemRecord {
    QString code;
    Value name, batch, pack, stock, bonus, company, retail, compDisc, tradePrice, bonusPrice, cost,
        saleTax, salePrice, discount, group;
};

// Items whose name begins with the typed text (whatever the case of its letters), or whose code
// is the typed text as it stands, in the order of their names. Errors are raised (DbError).
std::vector<ItemRecord> findItems(Database& db, const QString& typed);
// The first item stored under the code; none when there is none. Errors are raised.
std::optional<ItemRecord> readItem(Database& db, const QString& code);

// The name of the company `sno` when exactly one company has that code; none otherwise. Errors
// are raised.
std::optional<QString> companyName(Database& db, qint32 sno);
// How many companies have the code. Errors are raised.
qint64 companiesWithCode(Database& db, qint32 sno);

// The item form's boxes as typed, for a save.
struct ItemForm {
    QString code;
    QString name, batch, company, retail, compDisc, tradePrice, bonusPrice, cost, saleTax,
        salePrice, group, pack;
};

enum class ItemSaveResult { Saved, UnknownCode };

// Writes the form over the one item stored under its code, marks it changed outside a sale
// (`Track`), and gives every batch row of the item the cost, trade and sale prices the item now
// has, all in one transaction. An empty or unreadable Retail or Trade Price keeps the stored
// value; the other figures read their leading number (empty: 0); an empty group is stored as
// "A". UnknownCode when not exactly one item has the code (nothing is written). Throws DbError
// when a write fails; nothing is then kept. `beforeCommit` runs just before the commit.
ItemSaveResult saveItem(Database& db, const ItemForm& form,
                        const std::function<void()>& beforeCommit = {});

// The item grid: its statement and what a cell edit, a delete and the totals do.
struct ItemGridFilter {
    qint32 company = 1000; // 1000: every company
    double ceiling = 100000;
    // The name prefix of the search box; none lists without it.
    std::optional<QString> namePrefix;
};

// The grid's columns after the hidden row identity (result column 0).
enum ItemGridColumn {
    GridIdentity = 0,
    GridCode,
    GridName,
    GridRetail,
    GridPerpr,
    GridTradePrice,
    GridSTP,
    GridQty,
    GridBonus,
    GridCmp,
    GridSTax,
    GridCdisc,
    GridBatch,
    GridGrop,
    GridPack,
    GridMinQty,
};

// Items whose stock and bonus together do not exceed the ceiling, of the company unless it is
// 1000, with the name prefix when given, by name; the row identity first.
BoundQuery itemGridRows(Database& db, const ItemGridFilter& filter);

// Stores one cell's text in the item the row identity names and marks the item changed, in one
// transaction; returns the row's identity afterwards (it moves on PostgreSQL) and the value
// stored. A text that the column cannot take raises ValueError; a failed write DbError; either
// way nothing is kept.
struct StoredCell {
    Value identity;
    Value value;
};
StoredCell storeGridCell(Database& db, const Value& identity, int column, const QString& text);

// The first table whose rows name the item, with its refusal, in the order the delete tests
// them; none when nothing names it. Errors count as no rows.
std::optional<QString> deleteRefusal(Database& db, const QString& code);
// Deletes the one item row of the identity. Errors are raised.
void deleteItemRow(Database& db, const Value& identity);

// "(Stock + Bonus) * (Perpr + STax)" over every item of the company, "0.00"; 0.00 on any error.
QString companyStockAmount(Database& db, qint32 company);

// The counts of the code changes tab, in the order its labels show them: items, customers,
// companies, parties, items with sales tax. Errors are raised.
QList<qint64> masterCounts(Database& db);
// The companies with their item counts for the grid `MSCS`.
QString companiesWithItemsSql();

} // namespace vz::stock
