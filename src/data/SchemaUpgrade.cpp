#include "data/SchemaUpgrade.h"

#include "data/CounterAccounts.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/DefaultAdminPassword.h"
#include "data/GeneralRows.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/ItemNameCleaning.h"
#include "data/LedgerRepair.h"
#include "data/NullFills.h"
#include "data/Schema.h"
#include "data/SupplierRebuildCode.h"
#include "data/Transaction.h"
#include "data/Workstation.h"

#include <QSqlRecord>

#include <limits>

namespace vz {

namespace {

void tolerant(Database& db, const QString& sql, const QList<Value>& params = {})
{
    ignoringErrors(db, [&] { db.exec(sql, params); });
}

bool hasColumn(Database& db, const QString& table, const QString& column)
{
    return ignoringErrors(db, false, [&] { return FieldExists(db, table, column); });
}

// Adds the column with the type the schema gives it, when the table lacks it.
void addMissingColumn(Database& db, const QString& table, const QString& column)
{
    const ColumnDef* def = findColumn(table, column);
    if (!def || hasColumn(db, table, column))
        return;
    tolerant(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                     .arg(table, def->name, db.dialect().columnType(def->type)));
}

// A step and the level it stores are kept together: an interrupted step leaves nothing half
// done (a settings column added but not yet filled) and is run again at the next start. Inside a
// transaction that holds the whole upgrade the step is a savepoint of it: a failed step is undone
// and passed over, and the steps around it are kept.
template <typename Work> void asOneStep(Database& db, Work work)
{
    if (db.transactionDepth() == 0) {
        ignoringErrors(db, [&] {
            Transaction tx(db);
            work();
            tx.commit();
        });
        return;
    }
    const bool abandonedBefore = db.rollbackOnly();
    try {
        db.exec(QStringLiteral("SAVEPOINT vz_step"));
        work();
        db.exec(QStringLiteral("RELEASE SAVEPOINT vz_step"));
    } catch (const std::exception& error) {
        try {
            db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT vz_step"));
            db.exec(QStringLiteral("RELEASE SAVEPOINT vz_step"));
        } catch (const DbError&) {
            // The transaction was spoilt before; its owner will see that.
        }
        // A guard of the step left without commit spoilt nothing that is kept.
        db.rollbackOnly() = abandonedBefore;
        if (busyToPassOn(db, error))
            throw;
    }
}

void storeLevel(Database& db, int level)
{
    tolerant(db, QStringLiteral("UPDATE info SET Vallu2 = ? WHERE nbr = ?"),
             {Value(QString::number(level)), Value(InfoRow::LoginPicturePath)});
}

struct BarcodeSize {
    int sno;
    const char* name;
    int columns;
    double width;
    double height;
    const char* font;
};

// The label sizes the program is delivered with; the fourth has 4 columns although its name
// says 3.
constexpr BarcodeSize kBarcodeSizes[] = {
    {1, "38x28 (1 Col)", 1, 76, 56, "ADVC39B"}, {2, "25x50 (2 Col)", 2, 99, 51, "ADVC39C"},
    {3, "32x19 (3 Col)", 3, 66, 41, "ADVC39B"}, {4, "34x24 (3 Col)", 4, 71, 51, "ADVC39B"},
    {5, "0x0 (3 Col)", 3, 84, 16, "ADVC39B"},
};

} // namespace

int readSchemaLevel(Database& db)
{
    const Value stored = InfoStore(db).read(InfoRow::LoginPicturePath, InfoColumn::Vallu2);
    if (stored.isNull() || !stored.readsAsNumber())
        return 0;
    const qint64 level = stored.toLong();
    if (level < std::numeric_limits<qint16>::min() || level > std::numeric_limits<qint16>::max())
        return 0;
    return static_cast<int>(level);
}

void moveOldSettingsColumn(Database& db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM info WHERE 1 = 0"));
    const QSqlRecord record = q.record();
    q.finish();
    if (record.count() < 3 || record.fieldName(2).toUpper() != QLatin1String("VALU"))
        return;
    Transaction tx(db);
    db.exec(QStringLiteral("ALTER TABLE info ADD COLUMN Vallu0 TEXT"));
    db.exec(QStringLiteral("UPDATE info SET Vallu0 = Valu"));
    db.exec(QStringLiteral("ALTER TABLE info DROP COLUMN Valu"));
    tx.commit();
}

void seedBarcodeSettings(Database& db)
{
    // A count that fails counts as no row: the inserts are then tried and fail in their turn.
    const qint64 firstRows = ignoringErrors(db, qint64(0), [&] {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM BCSetting WHERE SNO = 1")).toLong();
    });
    if (firstRows != 0)
        return;
    for (const BarcodeSize& size : kBarcodeSizes) {
        tolerant(db,
                 QStringLiteral("INSERT INTO BCSetting (SNO, BCName, Cols, LabW, LabH, FontN, "
                                "EdLock) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {Value(size.sno), Value(size.name), Value(size.columns), Value(size.width),
                  Value(size.height), Value(size.font), Value(1)});
    }
}

void upgradeToLevel1(Database& db, const BusyNotice& busy)
{
    if (busy)
        busy(true);
    asOneStep(db, [&] {
        tolerant(db, QStringLiteral("DROP TABLE IF EXISTS Assets"));
        tolerant(db, QStringLiteral("DROP TABLE IF EXISTS Liab"));
        addMissingColumn(db, QStringLiteral("customer"), QStringLiteral("CNIC"));
        tolerant(db, QStringLiteral("UPDATE customer SET CNIC = ? WHERE CNIC IS NULL"),
                 {Value("00000-0000000-7")});
        addMissingColumn(db, QStringLiteral("customer"), QStringLiteral("CellNo"));
        tolerant(db, QStringLiteral("UPDATE customer SET CellNo = ? WHERE CellNo IS NULL"),
                 {Value("00000")});
        addMissingColumn(db, QStringLiteral("PartyDet"), QStringLiteral("Loc"));
        tolerant(db, QStringLiteral("UPDATE PartyDet SET Loc = 0 WHERE Loc IS NULL"));
        addMissingColumn(db, QStringLiteral("info"), QStringLiteral("Vallu4"));
        // Rows 14 to 21 keep the text-message settings in Vallu4; "0" is the mode "off".
        for (int row = 14; row <= 21; ++row) {
            tolerant(db,
                     QStringLiteral("UPDATE info SET Vallu4 = ? WHERE nbr = ? AND Vallu4 IS NULL"),
                     {Value("0"), Value(row)});
        }
        storeLevel(db, 1);
    });
    if (busy)
        busy(false);
}

void upgradeToLevel2(Database& db)
{
    asOneStep(db, [&] {
        if (!db.tableExists(QStringLiteral("BCSetting")))
            tolerant(db, createTableSql(*findTable(QStringLiteral("BCSetting")), db.dialect()));
        seedBarcodeSettings(db);
        if (!hasColumn(db, QStringLiteral("info"), QStringLiteral("Vallu0"))) {
            addMissingColumn(db, QStringLiteral("info"), QStringLiteral("Vallu0"));
            tolerant(db, QStringLiteral("UPDATE info SET Vallu0 = Vallu"));
            tolerant(db, QStringLiteral("ALTER TABLE info DROP COLUMN Vallu"));
        }
        storeLevel(db, 2);
    });
}

void upgradeToLevel3(Database& db)
{
    asOneStep(db, [&] {
        const IndexDef& index = *findIndex(QStringLiteral("ix_invpar_invno"));
        // Numbers stored twice by older versions cannot go under a unique index; such a file
        // keeps (or gets) the plain index, and the saves' numbering lock still keeps new numbers
        // apart.
        const bool repeated = ignoringErrors(db, true, [&] {
            return !db.scalar(QStringLiteral("SELECT InvNo FROM InvPar WHERE InvNo IS NOT NULL "
                                             "GROUP BY InvNo HAVING COUNT(*) > 1 LIMIT 1"))
                        .isEmpty();
        });
        if (repeated) {
            tolerant(db, createIndexSql(index, db.dialect(), CreateIndex::PlainIfMissing));
        } else {
            tolerant(db, QStringLiteral("DROP INDEX IF EXISTS %1").arg(index.name));
            tolerant(db, createIndexSql(index, db.dialect()));
        }
        const IndexDef& entry = *findIndex(QStringLiteral("ix_accdet_entry"));
        tolerant(db, createIndexSql(entry, db.dialect(), CreateIndex::PlainIfMissing));
        storeLevel(db, 3);
    });
}

void upgradeToLevel4(Database& db)
{
    asOneStep(db, [&] {
        // The step runs under the numbering lock, so two workstations upgrading at once add
        // each row only once.
        for (GeneralMaster master : kGeneralMasters)
            ignoringErrors(db, [&] { ensureGeneralRow(db, master); });
        storeLevel(db, 4);
    });
}

void upgradeToLevel5(Database& db)
{
    asOneStep(db, [&] {
        if (!db.dialect().isSqlite()) {
            // The net stock view sums each movement table in one pass; the columns stay, so the
            // views built on it are kept.
            for (const ViewDef& view : schemaViews(db.dialect())) {
                if (view.name == QLatin1String("QNetStock"))
                    tolerant(db, QStringLiteral("CREATE OR REPLACE VIEW %1 AS %2")
                                     .arg(view.name, view.selectSql));
            }
            tolerant(db, itemNameLookupIndexSql(db.dialect()));
        }
        storeLevel(db, 5);
    });
}

void upgradeToLevel6(Database& db)
{
    asOneStep(db, [&] {
        for (const QString& index : unfilledRowIndexesSql())
            tolerant(db, index);
        for (const char* name : {"ix_invpar_invno_accno", "ix_cashinhand_empty"})
            tolerant(db, createIndexSql(*findIndex(QString::fromLatin1(name)), db.dialect(),
                                        CreateIndex::PlainIfMissing));
        // The ledger's invoice index takes the account too.
        tolerant(db, QStringLiteral("DROP INDEX IF EXISTS ix_accdet_invno"));
        tolerant(db, createIndexSql(*findIndex(QStringLiteral("ix_accdet_invno")), db.dialect()));
        storeLevel(db, 6);
    });
}

void upgradeToLevel7(Database& db)
{
    asOneStep(db, [&] {
        for (const char* name : {"ix_partydet_nbr", "ix_partydet_entry"})
            tolerant(db, createIndexSql(*findIndex(QString::fromLatin1(name)), db.dialect(),
                                        CreateIndex::PlainIfMissing));
        storeLevel(db, 7);
    });
}

void upgradeToLevel8(Database& db)
{
    asOneStep(db, [&] {
        const QString id = db.dialect().rowIdentity();
        // The rows of every repeated number, oldest first: the first keeps the number, each
        // later one gets the next number after the largest.
        std::vector<Value> renumbered;
        {
            QSqlQuery q = db.exec(
                QStringLiteral("SELECT nbr, %1 FROM BStat WHERE nbr IN (SELECT nbr FROM BStat "
                               "GROUP BY nbr HAVING COUNT(*) > 1) ORDER BY nbr, %1")
                    .arg(id));
            Value previous;
            while (q.next()) {
                const Value nbr = db.read(q, 0);
                if (nbr == previous)
                    renumbered.push_back(db.read(q, 1));
                previous = nbr;
            }
        }
        qint64 next = db.scalar(QStringLiteral("SELECT MAX(nbr) FROM BStat")).numberOr(0);
        for (const Value& row : renumbered)
            db.exec(QStringLiteral("UPDATE BStat SET nbr = ? WHERE %1 = ?").arg(id),
                    {Value(++next), row});
        tolerant(db, QStringLiteral("DROP INDEX IF EXISTS ix_bstat_nbr"));
        db.exec(createIndexSql(*findIndex(QStringLiteral("ix_bstat_nbr")), db.dialect()));
        storeLevel(db, 8);
    });
}

void upgradeToLevel9(Database& db)
{
    asOneStep(db, [&] {
        // A file still on the old settings column has nowhere to keep the code.
        if (hasColumn(db, QStringLiteral("info"), QStringLiteral("Vallu0")))
            seedSupplierRebuildCode(db);
        storeLevel(db, 9);
    });
}

void upgradeToLevel10(Database& db)
{
    asOneStep(db, [&] {
        // The sales' item index takes the invoice number too.
        tolerant(db, QStringLiteral("DROP INDEX IF EXISTS ix_invoice_itemcode"));
        tolerant(db,
                 createIndexSql(*findIndex(QStringLiteral("ix_invoice_itemcode")), db.dialect()));
        tolerant(db, createIndexSql(*findIndex(QStringLiteral("ix_invpar_invno_dat")), db.dialect(),
                                    CreateIndex::PlainIfMissing));
        storeLevel(db, 10);
    });
}

void upgradeToLevel11(Database& db, const QString& computerName)
{
    asOneStep(db, [&] {
        // Work rows stored under the cut key of this workstation's name take its key now. The
        // step knows no other workstation's name: their rows stay under the key they were
        // stored with.
        const QString cut = cutWorkstationKey(computerName);
        const QString key = makeWorkstationKey(computerName);
        if (cut != key) {
            for (const TableDef& table : schemaTables()) {
                if (!findColumn(table.name, QStringLiteral("CompN")))
                    continue;
                tolerant(db,
                         QStringLiteral("UPDATE %1 SET CompN = ? WHERE CompN = ?").arg(table.name),
                         {Value(key), Value(cut)});
            }
        }
        storeLevel(db, 11);
    });
}

void upgradeToLevel12(Database& db)
{
    asOneStep(db, [&] {
        // On SQLite the ledger indexes in walking order take the figures of the balance walk.
        for (const char* name : {"ix_accdet_accno_nbr", "ix_partydet_accno_sno"}) {
            if (!db.dialect().isSqlite())
                break;
            tolerant(db, QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(name)));
            tolerant(db, createIndexSql(*findIndex(QString::fromLatin1(name)), db.dialect()));
        }
        storeLevel(db, 12);
    });
}

void upgradeToLevel13(Database& db)
{
    asOneStep(db, [&] {
        // SQLite's item name lookup walks an index of the names (PostgreSQL has had its own since
        // step 5).
        if (db.dialect().isSqlite())
            tolerant(db, itemNameLookupIndexSql(db.dialect()));
        storeLevel(db, 13);
    });
}

void upgradeToLevel14(Database& db)
{
    asOneStep(db, [&] {
        // The stock summary is built per workstation, and the daily report finds a day's
        // invoices by their date text.
        addMissingColumn(db, QStringLiteral("Summary"), QStringLiteral("CompN"));
        for (const char* name : {"ix_summary_compn", "ix_invpar_srl"})
            tolerant(db, createIndexSql(*findIndex(QString::fromLatin1(name)), db.dialect(),
                                        CreateIndex::PlainIfMissing));
        storeLevel(db, 14);
    });
}

void upgradeToLevel15(Database& db)
{
    asOneStep(db, [&] {
        // The distribution reports build their tables per workstation.
        const char* const keyed[][2] = {{"GRP", "ix_grp_compn"},
                                        {"ArSale", "ix_arsale_compn"},
                                        {"TempArSale", "ix_temparsale_compn"},
                                        {"YearSale", "ix_yearsale_compn"},
                                        {"SaleSummary", "ix_salesummary_compn"}};
        for (const auto& [table, index] : keyed) {
            addMissingColumn(db, QString::fromLatin1(table), QStringLiteral("CompN"));
            tolerant(db, createIndexSql(*findIndex(QString::fromLatin1(index)), db.dialect(),
                                        CreateIndex::PlainIfMissing));
        }
        storeLevel(db, 15);
    });
}

void upgradeToLevel16(Database& db)
{
    asOneStep(db, [&] {
        // The default administrator password leaves the program for its own settings row,
        // hashed. A file still on the old settings column has nowhere to keep it.
        if (hasColumn(db, QStringLiteral("info"), QStringLiteral("Vallu0")))
            seedDefaultAdminPassword(db);
        storeLevel(db, 16);
    });
}

void upgradeToLevel17(Database& db)
{
    asOneStep(db, [&] {
        // The customer ledger's indexes of uneven rows and open invoices.
        for (const char* name : {"ix_accdet_uneven", "ix_accdet_open_invoices"})
            tolerant(db, createIndexSql(*findIndex(QString::fromLatin1(name)), db.dialect(),
                                        CreateIndex::PlainIfMissing));
        storeLevel(db, 17);
    });
}

void upgradeToLevel18(Database& db)
{
    asOneStep(db, [&] {
        // Under the numbering lock, so two workstations upgrading at once add each account once.
        ensureCounterAccounts(db);
        storeLevel(db, 18);
    });
}

void upgradeToLevel19(Database& db)
{
    asOneStep(db, [&] {
        // The data check reads the item names it could change from their own partial index, and
        // the bank balances from an index of each bank's entries in number order.
        tolerant(db, uncleanItemNameIndexSql(db.dialect()));
        tolerant(db, QStringLiteral("DROP INDEX IF EXISTS ix_bstat_bsno"));
        tolerant(db, createIndexSql(*findIndex(QStringLiteral("ix_bstat_bsno")), db.dialect()));
        storeLevel(db, 19);
    });
}

void upgradeToLevel20(Database& db)
{
    asOneStep(db, [&] {
        if (const QString order = itemNameOrderIndexSql(db.dialect()); !order.isEmpty())
            tolerant(db, order);
        tolerant(db, QStringLiteral("DROP INDEX IF EXISTS ix_invoice_itemcode"));
        tolerant(db,
                 createIndexSql(*findIndex(QStringLiteral("ix_invoice_itemcode")), db.dialect()));
        storeLevel(db, 20);
    });
}

void upgradeToLevel21(Database& db)
{
    asOneStep(db, [&] {
        if (const QString lines = companySaleLineIndexSql(db.dialect()); !lines.isEmpty())
            tolerant(db, lines);
        storeLevel(db, 21);
    });
}

namespace {

void upgradeToLevel(Database& db, int level, const QString& computerName, const BusyNotice& busy)
{
    switch (level) {
    case 1:
        return upgradeToLevel1(db, busy);
    case 2:
        return upgradeToLevel2(db);
    case 3:
        return upgradeToLevel3(db);
    case 4:
        return upgradeToLevel4(db);
    case 5:
        return upgradeToLevel5(db);
    case 6:
        return upgradeToLevel6(db);
    case 7:
        return upgradeToLevel7(db);
    case 8:
        return upgradeToLevel8(db);
    case 9:
        return upgradeToLevel9(db);
    case 10:
        return upgradeToLevel10(db);
    case 11:
        return upgradeToLevel11(db, computerName);
    case 12:
        return upgradeToLevel12(db);
    case 13:
        return upgradeToLevel13(db);
    case 14:
        return upgradeToLevel14(db);
    case 15:
        return upgradeToLevel15(db);
    case 16:
        return upgradeToLevel16(db);
    case 17:
        return upgradeToLevel17(db);
    case 18:
        return upgradeToLevel18(db);
    case 19:
        return upgradeToLevel19(db);
    case 20:
        return upgradeToLevel20(db);
    case 21:
        return upgradeToLevel21(db);
    }
}
static_assert(kLatestSchemaLevel == 21, "a new step goes into upgradeToLevel");

} // namespace

void upgradeSteps(Database& db, int schemaLevel, const QString& computerName,
                  const BusyNotice& busy, const StepNotice& stored)
{
    // A negative level is no level this program wrote: nothing is run on it.
    if (schemaLevel < 0)
        return;
    for (int level = schemaLevel + 1; level <= kLatestSchemaLevel; ++level) {
        upgradeToLevel(db, level, computerName, busy);
        if (stored)
            stored(level);
    }
}

void defaultMobileNumbers(Database& db)
{
    // Customers stored since without a mobile number; the upgrade gave the older ones "00000".
    tolerant(db, QStringLiteral("UPDATE customer SET CellNo = ? WHERE CellNo IS NULL"),
             {Value("000")});
}

void upkeepAfterUpgrade(Database& db)
{
    defaultMobileNumbers(db);
    FixMissingInv(db);
}

void DataUpdateGen(Database& db, int schemaLevel, const QString& computerName,
                   const BusyNotice& busy)
{
    upgradeSteps(db, schemaLevel, computerName, busy);
    upkeepAfterUpgrade(db);
}

} // namespace vz
