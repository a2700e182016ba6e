/*
 * Makes sure that master tables hold a row with code 0 named "General". generalRow describes the
 * row for a master, and ensureGeneralRow inserts it only when its key is not there yet, so an
 * existing row keeps its contents and repeated calls add nothing.
 */
#include "data/GeneralRows.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Transaction.h"

namespace vz {

namespace {

// columns and values run in parallel, so the first value is the key's and serves the lookup too.
struct GeneralRow {
    const char* table;
    const char* key;
    QStringList columns; // the key first
    QList<Value> values;
};

GeneralRow generalRow(GeneralMaster master)
{
    const Value code(0);
    const Value name(QStringLiteral("General"));
    switch (master) {
    case GeneralMaster::Company:
        return {"company", "SNO", {"SNO", "Name"}, {code, name}};
    case GeneralMaster::Salesman:
        return {"Saleman", "SID", {"SID", "Name", "Address"}, {code, name, Value("Local")}};
    case GeneralMaster::Area:
        return {"Terr", "SNO", {"SNO", "Area"}, {code, name}};
    case GeneralMaster::Supplier:
        // A supplier row needs its balance: the data check removes suppliers without one.
        return {"Topay",
                "AccNo",
                {"AccNo", "Name", "Address", "AMT"},
                {code, name, Value("Local"), Value(0.0)}};
    }
    return {};
}

} // namespace

void ensureGeneralRow(Database& db, GeneralMaster master)
{
    const GeneralRow row = generalRow(master);
    const QString table = QLatin1String(row.table);
    const QString key = QLatin1String(row.key);
    if (RecordExists(db, table, key, key + QStringLiteral(" = ?"), {row.values.first()}))
        return;
    // One mark for each column, so that Topay's four columns give "?, ?, ?, ?" and the values are
    // bound in the same order.
    QStringList marks;
    for (qsizetype i = 0; i < row.columns.size(); ++i)
        marks << QStringLiteral("?");
    db.exec(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, row.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        row.values);
}

void ensureGeneralRows(Database& db)
{
    // ensureGeneralRow opens no transaction itself; this one covers the rows of all masters in the
    // list.
    Transaction tx(db);
    for (GeneralMaster master : kGeneralMasters)
        ensureGeneralRow(db, master);
    tx.commit();
}

} // namespace vz
