#pragma once

#include <QString>
#include <vector>

namespace vz {

// Column types in the words the schema is described with. Each backend maps them to its own
// types (Dialect::columnType). Text columns are unbounded in storage on both backends; the
// described length is kept for the code that must cut values to fit (the workstation key).
enum class ColumnType {
    Text,    // text, text(n)
    Integer, // long, integer, byte, whole numbers
    Real,    // single, double, decimal amounts
    Date,    // date (stored as ISO text in SQLite)
    Time,    // time of day
    YesNo,   // yes/no, stored as -1 / 0
    Blob,    // large object (pictures)
    Counter, // auto-numbered whole number
};

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Text;
    int length = 0; // described length of a text column, 0 when none
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
};

struct ViewDef {
    QString name;
    QString selectSql; // portable SELECT, may call Dialect functions through placeholders
};

struct IndexDef {
    QString name;
    QString table;
    QString columns; // "InvNo" or "AccNo, NBR"
    bool unique = false;
    QString where = {}; // a partial index holds only the rows that meet this condition
    // Columns SQLite keeps in the index after the keys, so that a read of them needs no table
    // page. PostgreSQL leaves them to the table: there an update of an indexed column cannot stay
    // on its page (no HOT update) and leaves a dead entry in every index of the table.
    QString sqliteCarries = {};
};

} // namespace vz
