/*
 * Closes an accounting period inside one database transaction: the data is copied into an archive
 * first, then the period and month rows are written, ledgers, documents and cash book are emptied,
 * and balances and stock are carried on as opening figures. closePeriod drives the run and holds a
 * Transaction and an Archive side by side, so that the two succeed or fail together. The order of
 * its steps matters, because totals and counts are read from tables that a later step empties. The
 * small functions around it supply table names, archive names and the figures and dates of
 * periods.
 */
#include "closing/PeriodClosing.h"

#include "data/CashBook.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Money.h"
#include "data/RewrittenTables.h"
#include "data/SaleSign.h"
#include "data/Schema.h"
#include "data/Transaction.h"
#include "platform/AppPaths.h"
#include "report/Formatter.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace vz::closing {

namespace {

const QString kArchiveFileName = QStringLiteral("QData.db");
const QString kOpeningBalance = QStringLiteral("Opening Balance");

// The archive of a closing: made before the steps change anything, removed again unless the
// closing commits.
class Archive {
public:
    // Only works out names and touches no disk or table. On PostgreSQL m_file and m_part stay
    // empty, which complete() and removeFile() take to mean that there is nothing to do.
    Archive(Database& db, const AppPaths& paths, const QDate& day) : m_db(db)
    {
        if (db.backend() == Backend::Postgres) {
            m_address = archiveSchemaName(day);
        } else {
            const QString folder =
                paths.path(AppPaths::Path::ClosingFolder) + QLatin1Char('/') + archiveDayName(day);
            m_file = folder + QLatin1Char('/') + kArchiveFileName;
            m_part = m_file + QStringLiteral(".part");
            m_address = QStringLiteral("Closing/") + archiveDayName(day) + QLatin1Char('/') +
                        kArchiveFileName;
        }
    }
    // Undoes the files of a run that did not reach keep(). The final file goes only if this run
    // put it there, so an earlier archive of the same day survives a failure before complete(). On
    // PostgreSQL the schema disappears with the transaction's rollback instead.
    ~Archive()
    {
        if (m_kept)
            return;
        removeFile(m_part);
        if (m_renamed)
            removeFile(m_file);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    const QString& address() const { return m_address; }

    void write()
    {
        if (m_db.backend() == Backend::Postgres)
            writeSchema();
        else
            writeFile();
    }

    // The archive file takes its place (SQLite); the schema is in the transaction already.
    void complete()
    {
        // Empty on PostgreSQL.
        if (m_file.isEmpty())
            return;
        // QFile::rename does not replace an existing file, so the archive of an earlier closing on
        // the same day has to go first.
        if (QFileInfo::exists(m_file))
            removeFile(m_file);
        if (!QFile::rename(m_part, m_file))
            throw DbError(QStringLiteral("The archive cannot be written: ") + m_file);
        // Set right after the rename, so that the destructor removes the file if the commit that
        // follows throws.
        m_renamed = true;
        // The period's books stay the owner's alone, and no one writes to them again.
        QFile::setPermissions(m_file, QFile::ReadOwner);
    }
    // To be called only after the commit; until then the destructor treats the run as failed.
    void keep() { m_kept = true; }

private:
    static void removeFile(const QString& path)
    {
        if (path.isEmpty() || !QFileInfo::exists(path))
            return;
        // complete() leaves an archive read-only, and Windows does not delete a file so marked
        // until it is made writable.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(path);
    }

    // Builds the copy under the ".part" name, so that the final name never stands for a
    // half-written archive; complete() renames it.
    void writeFile()
    {
        const QString folder = QFileInfo(m_file).absolutePath();
        if (!AppPaths::ensureFolder(folder))
            throw DbError(QStringLiteral("The archive folder cannot be made: ") + folder);
        // VACUUM INTO refuses a target that already holds data, such as a part left by an
        // interrupted run.
        removeFile(m_part);
        {
            // The closing's connection holds the write lock and has changed nothing yet: a
            // second connection reads the database as the steps start from.
            DatabaseTarget source;
            source.backend = Backend::Sqlite;
            source.sqliteFile = m_db.target().sqliteFile;
            source.readOnly = true;
            // VACUUM cannot run inside a transaction, and the closing's own connection has one
            // open, so this connection must do it. It ends with the block, before the copy is
            // opened for changes.
            std::unique_ptr<Database> reader = Database::open(source);
            reader->exec(QStringLiteral("VACUUM INTO ?"), {Value(m_part)});
        }
        dropKeptOutTables();
    }

    // VACUUM INTO copies the whole database, so the tables that archivedTables() passes over are
    // dropped from the copy afterwards. An error is kept as text and thrown only once the
    // connection has been removed.
    void dropKeptOutTables()
    {
        static QAtomicInt counter;
        // Connection names are shared by the whole process, and adding one already in use would
        // replace that connection. The counter returns its old value, so the first name is
        // "vz-archive-1".
        const QString name = QStringLiteral("vz-archive-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
        QString failure;
        {
            // The handle and the query must be gone before removeDatabase() is called, hence the
            // inner block; Qt would otherwise report the connection as still in use.
            QSqlDatabase archive = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            archive.setDatabaseName(m_part);
            if (!archive.open()) {
                failure = archive.lastError().text();
            } else {
                QSqlQuery query(archive);
                for (const QString& table : tablesKeptOutOfArchive()) {
                    if (!query.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table))) {
                        failure = query.lastError().text();
                        break;
                    }
                }
                query.finish();
                archive.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
        if (!failure.isEmpty())
            throw DbError(QStringLiteral("The archive cannot be written: ") + failure);
    }

    // Copies the tables inside the closing's own transaction. PostgreSQL rolls back schemas,
    // tables and triggers like rows, so a failed run needs no cleaning up here.
    void writeSchema()
    {
        const QString schema = m_address;
        // Read before the search path changes: the copies name their source tables by this schema,
        // and the old path is put back from the text read next.
        const QString current = m_db.scalar(QStringLiteral("SELECT current_schema()")).toText();
        const QString searchPath =
            m_db.scalar(QStringLiteral("SELECT current_setting('search_path')")).toText();
        const QStringList tables = archivedTables(m_db);
        // Other workstations read on but cannot write until the closing ends.
        QStringList locked;
        for (const QString& t : tables)
            locked << sqlTableName(t);
        m_db.exec(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(locked.join(", ")));
        // A second closing of the day replaces the first (rolled back with the closing).
        m_db.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
        m_db.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
        // The rows go in before the indexes: an index filled row by row costs several times
        // one built over the rows (the year's sale lines: 20 s against 4 s).
        for (const QString& t : tables) {
            m_db.exec(
                QStringLiteral("CREATE TABLE %1.%2 (LIKE %3.%2 INCLUDING ALL EXCLUDING INDEXES)")
                    .arg(schema, sqlTableName(t), current));
            m_db.exec(QStringLiteral("INSERT INTO %1.%2 SELECT * FROM %3.%2")
                          .arg(schema, sqlTableName(t), current));
        }
        // The saved queries read the archive's own tables, and the indexes are made on them.
        m_db.exec(QStringLiteral("SELECT set_config('search_path', ?, true)"),
                  {Value(schema + QStringLiteral(", ") + current)});
        // Names without a schema now mean the archive's tables first. The `true` given to
        // set_config limits the setting to this transaction, so a failure before the path is put
        // back does not leave the connection pointed at the archive.
        createSchemaIndexes(m_db, tables);
        // PostgreSQL binds a view to its tables when the view is created, so these go on reading
        // the archive after the path is restored.
        for (const ViewDef& v : schemaViews(m_db.dialect()))
            m_db.exec(QStringLiteral("CREATE VIEW %1.%2 AS %3").arg(schema, v.name, v.selectSql));
        // Needed before returning: closePeriod names its tables without a schema, and its DELETE
        // and UPDATE statements would otherwise hit the archive just made.
        m_db.exec(QStringLiteral("SELECT set_config('search_path', ?, true)"), {Value(searchPath)});
        // Nothing writes into a closed period.
        m_db.exec(QStringLiteral("CREATE FUNCTION %1.refuse_change() RETURNS trigger LANGUAGE "
                                 "plpgsql AS $$ BEGIN RAISE EXCEPTION 'The data of a closed "
                                 "period cannot be changed'; END $$")
                      .arg(schema));
        // Made after the rows are in, since the trigger would refuse the INSERTs above too. It
        // fires once per statement, so even a change that matches no row is refused, and TRUNCATE
        // allows no other kind.
        for (const QString& t : tables) {
            m_db.exec(QStringLiteral("CREATE TRIGGER refuse_change BEFORE INSERT OR UPDATE OR "
                                     "DELETE OR TRUNCATE ON %1.%2 FOR EACH STATEMENT EXECUTE "
                                     "FUNCTION %1.refuse_change()")
                          .arg(schema, sqlTableName(t)));
        }
    }

    Database& m_db;
    // Stored in the closing row's Address; on PostgreSQL it is the schema's name as well.
    QString m_address;
    QString m_file;
    QString m_part;
    bool m_renamed = false;
    bool m_kept = false;
};

double closingCount(Database& db, const QString& sql)
{
    return db.scalar(sql).numberOr(0.0);
}

} // namespace

// Any spelling of the name comes back in small letters, which counts on PostgreSQL, where a quoted
// name is matched by case.
QString sqlTableName(const QString& table)
{
    // "return" is a word of SQL.
    if (table.compare(QLatin1String("return"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("\"return\"");
    return table;
}

// Tables that the database lacks are passed over, since locking or copying a missing one would
// fail the whole closing.
QStringList archivedTables(Database& db)
{
    QStringList tables;
    for (const TableDef& t : schemaTables()) {
        if (!tablesKeptOutOfArchive().contains(t.name, Qt::CaseInsensitive) &&
            db.tableExists(t.name))
            tables << t.name;
    }
    return tables;
}

// The names are plain, with "return" among them, so they go through sqlTableName() before they
// enter a statement.
const QStringList& periodDocumentTables()
{
    static const QStringList tables{
        QStringLiteral("NWLog"),    QStringLiteral("InvPar"),      QStringLiteral("Invoice"),
        QStringLiteral("CashPaid"), QStringLiteral("Expenses"),    QStringLiteral("ExpHead"),
        QStringLiteral("PartyNet"), QStringLiteral("StockReturn"), QStringLiteral("return"),
        QStringLiteral("StCard"),   QStringLiteral("RemPrint")};
    return tables;
}

// One name per day: a second closing on the same day meets the first one's archive and replaces
// it.
QString archiveDayName(const QDate& day)
{
    return Formatter::formatDate(day, QStringLiteral("dd-mmm-yyyy"));
}

// 5 March 2024 gives closing_20240305, which needs no quoting in SQL.
QString archiveSchemaName(const QDate& day)
{
    return QStringLiteral("closing_") + day.toString(QStringLiteral("yyyyMMdd"));
}

// The join leaves out lines whose InvNo has no InvPar row. An empty Net or profit counts as 0, and
// so does the NULL that SUM gives over no lines.
PeriodFigures openPeriodFigures(Database& db)
{
    PeriodFigures figures;
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT SUM(%1), SUM(%2) FROM Invoice i INNER JOIN InvPar p ON p.InvNo = "
                       "i.InvNo")
            .arg(signedSaleFigure(QStringLiteral("COALESCE(i.Net, 0)"), QStringLiteral("p.InvNo")),
                 signedSaleFigure(QStringLiteral("COALESCE(i.profit, 0)"),
                                  QStringLiteral("p.InvNo"))));
    if (q.next()) {
        figures.sale = db.read(q, 0).numberOr(0.0);
        figures.profit = db.read(q, 1).numberOr(0.0);
    }
    return figures;
}

// Goes by the lowest InvNo above 0, not by the earliest dat. A dat that is no date counts as no
// sale.
std::optional<QDate> firstSaleDate(Database& db)
{
    const Value dat =
        db.scalar(QStringLiteral("SELECT dat FROM InvPar WHERE InvNo > 0 ORDER BY InvNo"));
    if (!dat.isDate())
        return std::nullopt;
    return dat.toDate();
}

std::optional<QDate> lastClosingDate(Database& db)
{
    // The last row is the open period; the one before it was closed last.
    QSqlQuery q = db.exec(QStringLiteral("SELECT SNO, DatEnd FROM closing ORDER BY SNO DESC"));
    // The first next() steps onto the open row, the second onto the closed one. With SNO 3 open,
    // the DatEnd of SNO 2 is returned; with one row or none there is no answer.
    if (!q.next() || !q.next())
        return std::nullopt;
    const Value end = db.read(q, 1);
    if (!end.isDate())
        return std::nullopt;
    return end.toDate();
}

std::optional<ClosedPeriod> closePeriod(Database& db, const AppPaths& paths,
                                        const ClosingRequest& request,
                                        const std::function<void(int step)>& afterStep)
{
    if (db.target().isArchive())
        throw DbError(QStringLiteral("A closed period's data cannot be closed again."));
    // An exception thrown by the callback leaves closePeriod like a failed statement, so it undoes
    // the run in the same way. The numbers reported are 2 to 12 and 14.
    const auto stepDone = [&](int step) {
        if (afterStep)
            afterStep(step);
    };
    const QDate today = request.today;
    const Value day(today);

    // Begun before the archive is written, so that no other connection can change the data between
    // the copy and the steps.
    Transaction tx(db);
    const qint64 periods = db.scalar(QStringLiteral("SELECT COUNT(*) FROM closing")).toLong();
    std::optional<QDate> firstSale;
    // Without a closing row the period's start must come from the first sale. Leaving here is
    // harmless to the data: the transaction has written nothing and no archive exists yet.
    if (periods == 0) {
        firstSale = firstSaleDate(db);
        if (!firstSale)
            return std::nullopt;
    }

    Archive archive(db, paths, today);
    // On PostgreSQL the copy sees this transaction's own changes, so it has to precede them all.
    archive.write();
    stepDone(2);

    // The month's totals (step 4) are read before anything changes.
    const double assets = assetsFigure(db);
    // Runs from the first of the month up to, but not including, the first of the next: on 15
    // March 2024, from 1 March to before 1 April.
    const QDate monthStart(today.year(), today.month(), 1);
    const double monthExpenses = roundToCents(
        db.scalar(QStringLiteral("SELECT SUM(Amount) FROM Expenses WHERE dat >= ? AND dat < ?"),
                  {Value(monthStart), Value(monthStart.addMonths(1))})
            .numberOr(0.0));

    // The period's row, then the next open one.
    if (periods == 0)
        db.exec(QStringLiteral("INSERT INTO closing (SNO, DatStart) VALUES (1, ?)"),
                {Value(*firstSale)});
    // The row with the highest SNO is the one to close, which on a first closing is the row just
    // inserted.
    ClosedPeriod closed;
    QDate start;
    {
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT SNO, DatStart FROM closing ORDER BY SNO DESC"));
        if (q.next()) {
            closed.period = qint32(db.read(q, 0).toLong());
            const Value datStart = db.read(q, 1);
            if (datStart.isDate())
                start = datStart.toDate();
        }
    }
    // The plain difference of the dates: from 1 March to 31 March is 30. A start that is no date
    // gives 0.
    closed.days = start.isValid() ? qint32(start.daysTo(today)) : 0;
    closed.address = archive.address();
    // The counts and the Expenses total must be taken while the documents are still there. Profit
    // and sale are stored as the request gives them, not worked out again, and Liab adds up only
    // the positive Topay amounts.
    db.exec(
        QStringLiteral(
            "UPDATE closing SET DatEnd = ?, Address = ?, Days = ?, Profit = ?, Sale = ?, Stock = "
            "?, Customer = ?, Company = ?, Exp = ?, Liab = ?, Invoices = ?, Assets = ? WHERE SNO = "
            "?"),
        {day, Value(closed.address), Value(closed.days), Value(request.profit), Value(request.sale),
         Value(closingCount(db, QStringLiteral("SELECT COUNT(ItemCode) FROM stock"))),
         Value(closingCount(db, QStringLiteral("SELECT COUNT(*) FROM customer"))),
         Value(closingCount(db, QStringLiteral("SELECT COUNT(*) FROM company"))),
         Value(roundToCents(
             db.scalar(QStringLiteral("SELECT SUM(Amount) FROM Expenses")).numberOr(0.0))),
         Value(Value(SumColumnText(db, QStringLiteral("SELECT AMT FROM Topay WHERE AMT > 0")))
                   .toDouble()),
         Value(qint64(closingCount(db, QStringLiteral("SELECT COUNT(*) FROM InvPar")))),
         Value(assets), Value(closed.period)});
    // The next period starts on the day this one ends.
    db.exec(QStringLiteral("INSERT INTO closing (SNO, DatStart) VALUES (?, ?)"),
            {Value(closed.period + 1), day});
    stepDone(3);
    stepDone(4);

    // The month's row keeps what was sold and earned in the closed columns.
    const Value year(today.year());
    const Value month(today.month());
    const qint64 monthRows =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM YearRep WHERE mont = ? AND Yr = ?"),
                  {month, year})
            .toLong();
    // SQL reads the old values throughout a SET list, so Sale can be added and cleared in one
    // statement: csale 200 and Sale 50 become 250 and 0. A second closing in the month adds to
    // that, while Exp is replaced by the month's total.
    if (monthRows == 1) {
        db.exec(QStringLiteral("UPDATE YearRep SET csale = COALESCE(csale, 0) + COALESCE(Sale, 0), "
                               "cprofit = COALESCE(cprofit, 0) + COALESCE(profit, 0), Sale = 0, "
                               "profit = 0, Exp = ? WHERE mont = ? AND Yr = ?"),
                {Value(monthExpenses), month, year});
    } else if (monthRows == 0) {
        db.exec(QStringLiteral("INSERT INTO YearRep (Yr, mont, Sale, profit, csale, cprofit, "
                               "Assets, Exp, Liab) VALUES (?, ?, 0, 0, 0, 0, ?, ?, 0)"),
                {year, month, Value(assets), Value(monthExpenses)});
    }
    stepDone(5);

    // Each balance becomes one opening row, numbered in account order.
    db.exec(QStringLiteral("DELETE FROM AccDet"));
    // A balance of 500 gives Credit 500 and Debit 0; one of -200 gives Credit 0 and Debit 200; Bal
    // keeps the sign. Accounts 1 to 3 and zero balances get no row, and as the numbering follows
    // that filter, accounts 5 and 9 alone would be entries 1 and 2.
    db.exec(QStringLiteral(
                "INSERT INTO AccDet (Dat, NBR, AccNo, Detail, Entry, CurrAmt, LOC, Credit, Debit, "
                "Bal) SELECT ?, 1, AccNo, ?, ROW_NUMBER() OVER (ORDER BY AccNo), 0, 0, CASE WHEN "
                "BALANCE > 0 THEN BALANCE ELSE 0 END, CASE WHEN BALANCE > 0 THEN 0 ELSE -BALANCE "
                "END, BALANCE FROM customer WHERE AccNo > 3 AND BALANCE <> 0"),
            {day, Value(kOpeningBalance)});
    stepDone(6);
    db.exec(QStringLiteral("DELETE FROM PartyDet"));
    db.exec(QStringLiteral("INSERT INTO PartyDet (Dat, SNO, AccNo, Detail, CurrAmt, Entry, Credit, "
                           "Debit, Bal) SELECT ?, 1, AccNo, ?, 0, ROW_NUMBER() OVER (ORDER BY "
                           "AccNo), 0, AMT, AMT FROM Topay WHERE AMT <> 0"),
            {day, Value(kOpeningBalance)});
    stepDone(7);

    // Not to be moved up: the counts and expense totals above are read from these tables.
    for (const QString& table : periodDocumentTables())
        db.exec(QStringLiteral("DELETE FROM %1").arg(sqlTableName(table)));
    stepDone(8);

    carryStockIntoOpening(db);
    stepDone(9);
    if (request.zeroStock) {
        db.exec(QStringLiteral("DELETE FROM Expiry"));
        db.exec(QStringLiteral("DELETE FROM Batch"));
    }
    stepDone(10);
    db.exec(QStringLiteral("UPDATE stock SET Track = 0"));
    stepDone(11);

    // Must be read before the book is emptied. Inc 1000 and Out 350 leave one line of 650; an
    // empty book gives 0, and a line is posted for that too.
    const double cash = roundToCents(
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(Inc), 0) - COALESCE(SUM(Out), 0) FROM "
                                 "CashinHand"))
            .numberOr(0.0));
    db.exec(QStringLiteral("DELETE FROM CashinHand"));
    PostCashLine(db, 0, 0, QStringLiteral("Correction of Op Bal"), cash, 0.0, today, 0, 0);
    stepDone(12);

    // Also clears the opening quantities that carryStockIntoOpening() set at step 9.
    if (request.zeroStock)
        db.exec(QStringLiteral("UPDATE stock SET Stock = 0, Bonus = 0, OpStock = 0, OpBonus = 0"));
    stepDone(14);

    // The file takes its place before the commit, so a failed rename still rolls the database
    // back, and keep() follows the commit, so a failed commit still removes the file.
    archive.complete();
    tx.commit();
    archive.keep();
    // Must name the tables that the steps above rewrite; one that a new step empties or updates
    // belongs here too.
    QStringList rewritten = {QStringLiteral("closing"), QStringLiteral("YearRep"),
                             QStringLiteral("AccDet"),  QStringLiteral("PartyDet"),
                             QStringLiteral("stock"),   QStringLiteral("CashinHand")};
    for (const QString& table : periodDocumentTables())
        rewritten << sqlTableName(table);
    if (request.zeroStock)
        rewritten << QStringLiteral("Expiry") << QStringLiteral("Batch");
    // Runs when the closing is already committed and its archive kept, so an error here undoes
    // neither.
    tidyRewrittenTables(db, rewritten);
    return closed;
}

void carryStockIntoOpening(Database& db)
{
    db.exec(QStringLiteral("UPDATE stock SET OpStock = Stock, OpBonus = Bonus"));
}

// Commits a transaction of its own, so it is not for use within closePeriod, which runs the same
// UPDATE inside its own.
void zeroAllStock(Database& db)
{
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE stock SET Stock = 0, Bonus = 0, OpStock = 0, OpBonus = 0"));
    tx.commit();
    tidyRewrittenTables(db, {QStringLiteral("stock")});
}

} // namespace vz::closing
