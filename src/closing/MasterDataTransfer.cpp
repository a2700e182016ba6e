#include "closing/MasterDataTransfer.h"

#include "data/AppDatabase.h"
#include "data/CounterAccounts.h"
#include "data/DbHelpers.h"
#include "data/GeneralRows.h"
#include "data/LiveDatabaseFiles.h"
#include "data/Money.h"
#include "data/QuantityLimit.h"
#include "data/RewrittenTables.h"
#include "data/RowInserts.h"
#include "data/Schema.h"
#include "data/StartupCheck.h"
#include "data/Transaction.h"

#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlRecord>

#include <cmath>

namespace vz::closing {

namespace {

// The six masters: checked for duplicate keys in this order, with the box's text and the word
// the duplicates frame names them by.
struct ImportMasterKeys {
    const char* table;
    const char* key;
    const char* name;
    const char* message;
    const char* word;
};

constexpr ImportMasterKeys kImportMasterKeys[] = {
    {"Company", "SNO", "Name",
     "Duplicate codes found in Company. Remove duplication and then try again.", "Company"},
    {"Stock", "ItemCode", "ItemName",
     "Duplicate codes found in Stock Table. Remove duplication and then try again.", "Stock"},
    {"Terr", "SNO", "Area",
     "Duplicate codes found in Area Table (Terr) Table. Remove duplication and then try again.",
     "Terr"},
    {"Saleman", "SID", "Name",
     "Duplicate codes found in Salesman Table. Remove duplication and then try again.", "Saleman"},
    {"Customer", "AccNo", "Name",
     "Duplicate codes found in Customer Table. Remove duplication and then try again.", "Customer"},
    {"Topay", "AccNo", "Name",
     "Duplicate codes found in Topay Table(Topay). Remove duplication and then try again.",
     "ToPay"},
};

// The masters copied, in this order; a code 0 row of the source is not copied where the present
// database keeps its own.
struct ImportedMaster {
    const char* table;
    const char* key;
    bool keepsGeneralRow;
};

constexpr ImportedMaster kImportedMasters[] = {
    {"Terr", "SNO", true},        {"Saleman", "SID", true}, {"Company", "SNO", true},
    {"Customer", "AccNo", false}, {"Topay", "AccNo", true}, {"Stock", "ItemCode", false},
};

// The present data the import replaces, deleted in this order.
constexpr const char* kTablesEmptiedByImport[] = {
    "Invoice",   "InvPar",     "Expiry",   "PrintInv",  "\"return\"", "stockReturn", "LastInv",
    "ChngStock", "CASHINhAND", "RemPrint", "YearRep",   "grp",        "NWLog",       "Closing",
    "Batch",     "AccDet",     "BStat",    "Bank",      "CashPaid",   "Expenses",    "ExpHead",
    "PartyDet",  "PartyNet",   "StCard",   "SaleTrack", "Stock",      "YearSale",
};

constexpr const char* kImportKeepsGeneralRows[][2] = {
    {"Terr", "SNO"}, {"Topay", "AccNo"}, {"Company", "SNO"}, {"Saleman", "SID"}};

const QString kImportOpeningDetail = QStringLiteral("Opening Balance");

QStringList importColumnNames(Database& db, const QString& table)
{
    const QSqlRecord record =
        db.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)).record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

// The rows of one master as read from the source, under the present table's column names.
struct ImportedRows {
    QString table;
    QStringList columns;
    QList<QList<Value>> rows;
};

ImportedRows readImportedMaster(Database& present, Database& source, const ImportedMaster& master)
{
    const QString table = QLatin1String(master.table);
    const QString key = QLatin1String(master.key);
    const QStringList presentColumns = importColumnNames(present, table);
    ImportedRows result{table, {}, {}};
    // Only names of the present table are used, so no name from the source reaches a statement.
    const QStringList sourceColumns = importColumnNames(source, table);
    for (const QString& own : presentColumns) {
        if (sourceColumns.contains(own, Qt::CaseInsensitive))
            result.columns << own;
    }
    if (result.columns.isEmpty())
        return result;
    const QStringList& read = result.columns;
    QString condition = key + QStringLiteral(" IS NOT NULL");
    if (master.keepsGeneralRow)
        condition += QStringLiteral(" AND ") + key + QStringLiteral(" <> 0");
    QSqlQuery q = source.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                                  .arg(read.join(QStringLiteral(", ")), table, condition, key));
    // Dates come back from SQLite as text under the columns the schema declares as dates.
    QList<bool> restores;
    for (const QString& column : read)
        restores << source.dialect().restoresDates(column);
    while (q.next()) {
        QList<Value> row;
        row.reserve(read.size());
        for (int i = 0; i < read.size(); ++i)
            row << (restores[i] ? source.read(q, i) : Value::fromVariant(q.value(i)));
        result.rows << row;
    }
    // A read that fails part-way ends like one that reached the last row.
    if (q.lastError().isValid())
        throw DbError(QStringLiteral("The table %1 of the data source cannot be read: %2")
                          .arg(table, q.lastError().text()),
                      q.lastError().nativeErrorCode());
    return result;
}

// The number a value holds where a column keeps numbers: 0 for none, the finite number of a
// number or of a text that reads whole as one; nothing for any other value.
std::optional<double> importedNumber(const Value& value)
{
    if (value.isEmpty() || value.isNull())
        return 0.0;
    double number = 0;
    if (value.isNumber()) {
        number = value.toDouble();
    } else if (value.isText()) {
        bool ok = false;
        number = QLocale::c().toDouble(value.toText().trimmed(), &ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

// Why a value cannot be imported into a column that keeps numbers, or nothing when it can: it
// must be a number, an amount (a column of decimals) no larger than any window takes, and a
// whole-number column (quantities and codes) within the stock limit.
std::optional<QString> numberFault(const Value& value, ColumnType type)
{
    const std::optional<double> number = importedNumber(value);
    if (!number)
        return QStringLiteral("which is not a number");
    if (type == ColumnType::Real && beyondAmountLimit(*number))
        return QStringLiteral("which is more than ") + largestAmountText();
    if (type == ColumnType::Integer && std::fabs(*number) > kLargestQuantity)
        return QStringLiteral("which is more than 2147483647");
    return std::nullopt;
}

// An item's paid and bonus units together, which the windows keep within the stock limit.
constexpr const char* kStockUnitColumns[] = {"Stock", "Bonus"};

// The first value of the rows that cannot stand in its column of the present schema, refused
// naming the table, the row by its key and the column as the schema spells it.
void checkImportedNumbers(const ImportedRows& master, const QString& key)
{
    QList<const ColumnDef*> numeric(master.columns.size(), nullptr);
    qsizetype keyColumn = -1;
    QList<qsizetype> stockUnits;
    for (qsizetype i = 0; i < master.columns.size(); ++i) {
        const QString& column = master.columns.at(i);
        if (column.compare(key, Qt::CaseInsensitive) == 0)
            keyColumn = i;
        const ColumnDef* def = findColumn(master.table, column);
        if (def && (def->type == ColumnType::Integer || def->type == ColumnType::Real))
            numeric[i] = def;
        for (const char* units : kStockUnitColumns) {
            if (master.table.compare(QLatin1String("Stock"), Qt::CaseInsensitive) == 0 &&
                column.compare(QLatin1String(units), Qt::CaseInsensitive) == 0)
                stockUnits << i;
        }
    }
    for (const QList<Value>& row : master.rows) {
        const auto refuse = [&](qsizetype i, const QString& why) {
            const QString rowKey = keyColumn < 0 ? QString() : row.at(keyColumn).textOr(QString());
            throw DbError(QStringLiteral("The data source cannot be imported: in table %1, row "
                                         "%2 %3, column %4 holds \"%5\", %6.")
                              .arg(master.table, key, rowKey, numeric.at(i)->name,
                                   row.at(i).textOr(QString()), why));
        };
        double units = 0;
        for (qsizetype i = 0; i < numeric.size(); ++i) {
            if (!numeric.at(i))
                continue;
            if (const std::optional<QString> fault = numberFault(row.at(i), numeric.at(i)->type))
                refuse(i, *fault);
            if (stockUnits.contains(i)) {
                units += importedNumber(row.at(i)).value_or(0);
                if (units > kLargestQuantity)
                    refuse(i, QStringLiteral("which makes the item's paid and bonus units "
                                             "together more than 2147483647"));
            }
        }
    }
}

// A refusal that names the source, with the engine's own words.
DbError sourceRefusal(Database& source, const StartupProblem& problem)
{
    const QString what = problem.fault == StartupFault::Damaged
                             ? QStringLiteral("The data source is damaged and cannot be imported: ")
                             : QStringLiteral("The data source cannot be read: ");
    return DbError(what + databaseName(source.target()) + QStringLiteral("\n\n") + problem.message,
                   problem.code);
}

// Runs a read of the source; a read that meets a damaged page is refused naming the source.
template <typename Read> auto readingSource(Database& source, Read read)
{
    try {
        return read();
    } catch (const DbError& error) {
        const StartupProblem problem = problemOf(error, source.backend());
        if (problem.fault == StartupFault::Damaged)
            throw sourceRefusal(source, problem);
        throw;
    }
}

// Every page of an SQLite source is read, and every index compared with its table, before
// anything is taken from it: the import reads the masters in the order of their keys, through
// their indexes, and an index that leads to another row would give one account another's name
// and balance.
void checkSourcePages(Database& source)
{
    const StartupProblem found = findDamage(source, DamageSearch::WholeFileAndIndexes);
    if (found.fault != StartupFault::None)
        throw sourceRefusal(source, found);
}

// The masters as the import copies them, from a source whose pages and numbers were checked.
QList<ImportedRows> readCheckedMasters(Database& present, Database& source)
{
    checkSourcePages(source);
    return readingSource(source, [&] {
        QList<ImportedRows> masters;
        for (const ImportedMaster& master : kImportedMasters) {
            masters << readImportedMaster(present, source, master);
            checkImportedNumbers(masters.last(), QLatin1String(master.key));
        }
        return masters;
    });
}

// The source's settings by number; files below schema level 2 keep them in the column Vallu.
QList<QPair<Value, Value>> readImportedSettings(Database& source)
{
    QString column;
    if (FieldExists(source, QStringLiteral("info"), QStringLiteral("Vallu0")))
        column = QStringLiteral("Vallu0");
    else if (FieldExists(source, QStringLiteral("info"), QStringLiteral("Vallu")))
        column = QStringLiteral("Vallu");
    else
        throw DbError(QStringLiteral("The settings table of the data source has no settings "
                                     "column."));
    QList<QPair<Value, Value>> settings;
    QSqlQuery q = source.exec(
        QStringLiteral("SELECT nbr, %1 FROM info WHERE nbr IS NOT NULL ORDER BY nbr").arg(column));
    while (q.next()) {
        const Value stored = Value::fromVariant(q.value(1));
        // A setting without a value is written as an empty text (a null QString binds as Null).
        QString text = stored.isNull() ? QString() : stored.toText();
        if (text.isNull())
            text = QLatin1String("");
        settings.append({Value::fromVariant(q.value(0)), Value(text)});
    }
    return settings;
}

void insertImportedRows(Database& present, const ImportedRows& master)
{
    if (master.columns.isEmpty())
        return;
    insertRows(present, master.table, master.columns, size_t(master.rows.size()),
               [&master](size_t i) { return master.rows.at(qsizetype(i)); });
}

void deletePresentDataForImport(Database& present)
{
    for (const char* table : kTablesEmptiedByImport)
        present.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    present.exec(QStringLiteral("DELETE FROM Customer"));
    for (const auto& [table, key] : kImportKeepsGeneralRows)
        present.exec(QStringLiteral("DELETE FROM %1 WHERE %2 <> 0")
                         .arg(QLatin1String(table), QLatin1String(key)));
}

// Items of a company and customers of an area that the copied masters do not hold fall back on
// the code 0 rows.
void repairImportedReferences(Database& present)
{
    present.exec(QStringLiteral("UPDATE Stock SET Cmp = 0 WHERE Cmp IS NULL OR Cmp NOT IN "
                                "(SELECT SNO FROM Company WHERE SNO IS NOT NULL)"));
    present.exec(QStringLiteral("UPDATE Customer SET Terr = 0 WHERE Terr IS NULL OR Terr NOT IN "
                                "(SELECT SNO FROM Terr WHERE SNO IS NOT NULL)"));
}

// Each balance becomes one opening row, numbered in account order.
void importCustomerOpeningRows(Database& present, const QDate& today)
{
    present.exec(QStringLiteral(
                     "INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, "
                     "Bal, LOC, Entry, InvBal) SELECT 1, AccNo, ?, 0, ?, 0, CASE WHEN BALANCE < 0 "
                     "THEN -BALANCE ELSE 0 END, CASE WHEN BALANCE > 0 THEN BALANCE ELSE 0 END, "
                     "BALANCE, 0, ROW_NUMBER() OVER (ORDER BY AccNo), 0 FROM Customer "
                     "WHERE BALANCE <> 0 AND AccNo > 3"),
                 {Value(today), Value(kImportOpeningDetail)});
}

void importSupplierOpeningRows(Database& present, const QDate& today)
{
    present.exec(QStringLiteral(
                     "INSERT INTO PartyDet (SNO, AccNo, Dat, NBR, Detail, CurrAmt, Debit, Credit, "
                     "Bal, Entry) SELECT 1, AccNo, ?, 0, ?, 0, CASE WHEN AMT > 0 THEN AMT ELSE 0 "
                     "END, CASE WHEN AMT < 0 THEN -AMT ELSE 0 END, AMT, ROW_NUMBER() OVER (ORDER "
                     "BY AccNo) FROM Topay WHERE AMT <> 0"),
                 {Value(today), Value(kImportOpeningDetail)});
}

void applyImportOptions(Database& present, const TransferOptions& options, const QDate& today)
{
    if (options.stock)
        present.exec(QStringLiteral("UPDATE Stock SET OpStock = Stock, OpBonus = Bonus"));
    else
        present.exec(
            QStringLiteral("UPDATE Stock SET OpStock = 0, OpBonus = 0, Stock = 0, Bonus = 0"));
    if (options.customerBalances) {
        importCustomerOpeningRows(present, today);
        present.exec(QStringLiteral("UPDATE Customer SET BALANCE = 0 WHERE AccNo <= 3"));
        present.exec(QStringLiteral("UPDATE Customer SET CNIC = '0000000000000'"));
    } else {
        present.exec(QStringLiteral("UPDATE Customer SET BALANCE = 0"));
    }
    if (options.supplierBalances)
        importSupplierOpeningRows(present, today);
    else
        present.exec(QStringLiteral("UPDATE Topay SET AMT = 0"));
}

} // namespace

std::unique_ptr<Database> openImportSource(const Database& present, const QString& path)
{
    if (path.isEmpty())
        throw DbError(QStringLiteral("No data source was chosen."));
    if (isLiveDatabaseFile(present, path))
        throw DbError(liveDatabaseFileRefusal(path));
    std::unique_ptr<Database> source;
    if (path.endsWith(QStringLiteral(".conf"), Qt::CaseInsensitive)) {
        const std::optional<DatabaseTarget> target = connectionFileTarget(path);
        if (!target)
            throw DbError(QStringLiteral("The connection file names no database: ") + path);
        source = Database::open(*target);
        source->exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
    } else {
        // SQLite would make an empty database of a name that does not exist.
        if (!QFileInfo(path).isFile())
            throw DbError(QStringLiteral("The file cannot be found: ") + path);
        DatabaseTarget target;
        target.sqliteFile = path;
        target.readOnly = true;
        source = Database::open(target);
        // A file that is no database fails at its first read.
        source->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    }
    for (const char* table : {"info", "Terr", "Saleman", "Company", "Customer", "Topay", "Stock"}) {
        if (!source->tableExists(QLatin1String(table)))
            throw DbError(QStringLiteral("The data source is no database of this program: it has "
                                         "no table %1.")
                              .arg(QLatin1String(table)));
    }
    return source;
}

void checkImportSource(Database& present, Database& source)
{
    readCheckedMasters(present, source);
}

std::optional<DuplicateKeys> findDuplicateKeys(Database& source)
{
    return readingSource(source, [&]() -> std::optional<DuplicateKeys> {
        for (const ImportMasterKeys& master : kImportMasterKeys) {
            const QString statement =
                QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (SELECT %1 FROM %3 GROUP BY %1 "
                               "HAVING COUNT(*) > 1) ORDER BY %1, %2")
                    .arg(QLatin1String(master.key), QLatin1String(master.name),
                         QLatin1String(master.table));
            QSqlQuery q = source.exec(statement);
            if (q.next())
                return DuplicateKeys{QLatin1String(master.message), QLatin1String(master.word),
                                     statement};
            if (q.lastError().isValid())
                throw DbError(q.lastError().text(), q.lastError().nativeErrorCode());
        }
        return std::nullopt;
    });
}

QList<StoredSetting> transferMasterData(Database& present, Database& source,
                                        const TransferOptions& options, const QDate& today,
                                        const TransferHooks& hooks)
{
    // Everything is read and checked before the present data is touched: a source that cannot
    // be read, or is damaged, deletes nothing.
    const QList<ImportedRows> masters = readCheckedMasters(present, source);
    const QList<QPair<Value, Value>> settings =
        readingSource(source, [&] { return readImportedSettings(source); });

    QList<StoredSetting> unusable;
    Transaction tx(present);
    deletePresentDataForImport(present);
    for (const auto& [nbr, value] : settings) {
        const int row = int(nbr.numberOr(0));
        if (nbr.isNumber() && !isUsableSetting(row, value))
            unusable.append({row, value});
        const Value stored = nbr.isNumber() ? usableSetting(row, value) : value;
        present.exec(QStringLiteral("UPDATE info SET Vallu0 = ? WHERE nbr = ?"), {stored, nbr});
    }
    for (const ImportedRows& master : masters) {
        insertImportedRows(present, master);
        if (hooks.tableCopied)
            hooks.tableCopied(master.table);
    }
    ensureGeneralRows(present);
    repairImportedReferences(present);
    // The counter-sale accounts 1 to 3 that every sale falls back on.
    ensureCounterAccounts(present);
    applyImportOptions(present, options, today);
    if (hooks.beforeCommit)
        hooks.beforeCommit();
    tx.commit();
    QStringList rewritten;
    for (const char* table : kTablesEmptiedByImport)
        rewritten << QLatin1String(table);
    for (const ImportedMaster& master : kImportedMasters)
        rewritten << QLatin1String(master.table);
    rewritten << QStringLiteral("info");
    rewritten.removeDuplicates();
    tidyRewrittenTables(present, rewritten);
    return unusable;
}

} // namespace vz::closing
