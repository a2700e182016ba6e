/*
 * Builds the old database backwards from today's schema: each table definition is copied, loses
 * the columns addedSinceLevelZero() names, and is created in the dialect of the open connection.
 * The dropped tables and the sample rows follow. A column missing from that list is created here
 * already, so an upgrade step that adds it would not meet a true level-0 table.
 */
#include "support/OldDatabase.h"

#include "data/Schema.h"
#include "support/SampleRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vz::test {

bool addedSinceLevelZero(const QString& table, const QString& column, bool keepCnic)
{
    // Both names are lowered, so "PartyDet" and "Loc" match as "partydet.loc".
    const QString key = table.toLower() + '.' + column.toLower();
    if (key == "customer.cnic")
        return !keepCnic;
    return key == "customer.cellno" || key == "partydet.loc" || key == "info.vallu0" ||
           key == "info.vallu4" || key == "summary.compn" || key == "grp.compn" ||
           key == "arsale.compn" || key == "temparsale.compn" || key == "yearsale.compn" ||
           key == "salesummary.compn";
}

std::unique_ptr<Database> openOldDatabase(const DatabaseTarget& emptyTarget,
                                          const Value& storedLevel, bool keepCnic)
{
    auto db = Database::open(emptyTarget);
    for (const TableDef& table : schemaTables()) {
        if (table.name == "BCSetting")
            continue;
        // A copy, because the shared definition must keep its columns.
        TableDef old = table;
        std::erase_if(old.columns, [&](const ColumnDef& c) {
            return addedSinceLevelZero(table.name, c.name, keepCnic);
        });
        // Vallu0 and Vallu4 have just gone from this table; Vallu holds the texts in their place,
        // and Vallu2 stays for the level.
        if (table.name == "info")
            old.columns.push_back({"Vallu", ColumnType::Text, 255});
        db->exec(createTableSql(old, db->dialect()));
    }
    // Older files number their invoices under a plain index.
    db->exec("CREATE INDEX ix_invpar_invno ON InvPar (InvNo)");
    db->exec("CREATE TABLE Assets (SNO INTEGER, Amount REAL)");
    db->exec("CREATE TABLE Liab (SNO INTEGER, Amount REAL)");

    insertRow(*db, "info", {{"nbr", Value(1)}, {"Vallu", Value("AL-NOOR TRADERS")}});
    insertRow(*db, "info", {{"nbr", Value(13)}, {"Vallu2", storedLevel}});
    // Rows 14 to 22 get only Vallu2 here; the update below gives 14 its text.
    for (int nbr = 14; nbr <= 22; ++nbr)
        insertRow(*db, "info", {{"nbr", Value(nbr)}, {"Vallu2", Value("1")}});
    db->exec("UPDATE info SET Vallu = 'OWNER' WHERE nbr = 14");
    insertRow(*db, "customer",
              {{"AccNo", Value(4)}, {"Name", Value("Bilal")}, {"PhNo", Value("042-111")}});
    insertRow(*db, "customer", {{"AccNo", Value(5)}, {"Name", Value("Umar")}});
    // Without keepCnic the column does not exist, and this statement would fail.
    if (keepCnic)
        db->exec("UPDATE customer SET CNIC = '35202-1234567-1' WHERE AccNo = 4");
    insertRow(*db, "PartyDet", {{"SNO", Value(1)}, {"AccNo", Value(2)}});
    return db;
}

DatabaseTarget sqliteFileTarget(const QString& file)
{
    // SQLite creates a missing file but not its folder, and a file left from an earlier run would
    // already hold tables.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile::remove(file);
    DatabaseTarget target;
    target.sqliteFile = file;
    return target;
}

} // namespace vz::test
