#include "closing/ItemCodeArrangement.h"

#include "data/Database.h"
#include "data/ItemCodeColumns.h"
#include "data/RewrittenTables.h"
#include "data/Transaction.h"

namespace vz::closing {

namespace {

const QString kCodeMoves = QStringLiteral("item_code_moves");

void refuseRepeatedCodes(Database& db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT ItemCode, COUNT(*) FROM stock "
                                         "WHERE ItemCode IS NOT NULL GROUP BY ItemCode "
                                         "HAVING COUNT(*) > 1 ORDER BY ItemCode"));
    if (!q.next())
        return;
    const QString code = db.read(q, 0).textOr(QString());
    const qint64 count = qint64(db.read(q, 1).numberOr(0));
    throw ItemCodesRefused(QStringLiteral("More than one items"),
                           QString::number(count) + QStringLiteral(" Items with the code : ") +
                               code + QStringLiteral(" exist. Can not change"));
}

// Rows that a deleted item left under a code that an item now gets would count as that item's.
// Only the new codes that are no item's old code can find such rows. The first such code is
// read from the whole answer, with no LIMIT: under a LIMIT PostgreSQL expects an early find and
// probes the table once a code, which for a table without an item index ("return") read the
// whole table some ten thousand times (76 s for 76,000 rows); planned for every row it hashes
// the table's codes once.
void refuseLeftRowsUnderNewCodes(Database& db, const QString& moves)
{
    for (const TableColumn& target : kItemCodeColumns) {
        if (qstrcmp(target.table, "stock") == 0)
            continue;
        const QString table = QLatin1String(target.table);
        const QString column = QLatin1String(target.column);
        const Value left = db.scalar(
            QStringLiteral("SELECT m.NewCode FROM %3 m WHERE m.NewCode NOT IN (SELECT OldCode "
                           "FROM %3) AND EXISTS (SELECT 1 FROM %1 WHERE %1.%2 = m.NewCode) "
                           "ORDER BY m.OldCode")
                .arg(table, column, moves));
        if (!left.isEmpty())
            throw ItemCodesRefused(QStringLiteral("Item Code in Use"),
                                   QStringLiteral("Rows of another item are still stored under "
                                                  "the code : ") +
                                       left.textOr(QString()) + QStringLiteral(" (") +
                                       QString(table).remove('"') +
                                       QStringLiteral("). Can not change"));
    }
}

} // namespace

qint64 arrangeItemCodes(Database& db, const std::function<void()>& beforeCommit)
{
    const Dialect& dialect = db.dialect();
    const QString moves = dialect.temporaryTable(kCodeMoves);
    const QString text = dialect.columnType(ColumnType::Text);

    // Under the numbering lock that every document save holds: no save adds a line under an old
    // code while the codes move.
    Transaction transaction(db);
    refuseRepeatedCodes(db);
    db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(moves));
    db.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (OldCode %2 PRIMARY KEY, NewCode %2 NOT NULL "
                           "UNIQUE)")
                .arg(kCodeMoves, text));
    db.exec(QStringLiteral("INSERT INTO %1 (OldCode, NewCode) SELECT ItemCode, %2 FROM stock "
                           "WHERE ItemCode IS NOT NULL")
                .arg(moves, dialect.asText(QStringLiteral(
                                "ROW_NUMBER() OVER (ORDER BY ItemName, ItemCode)"))));
    const qint64 coded =
        qint64(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(moves)).numberOr(0));
    refuseLeftRowsUnderNewCodes(db, moves);

    // Each table moves all its codes in one statement, so an item's new code never meets
    // another item's old one half way.
    for (const TableColumn& target : kItemCodeColumns) {
        const QString table = QLatin1String(target.table);
        const QString column = QLatin1String(target.column);
        db.exec(QStringLiteral("UPDATE %1 SET %2 = m.NewCode FROM %3 m WHERE %1.%2 = m.OldCode "
                               "AND m.NewCode <> m.OldCode")
                    .arg(table, column, moves));
    }
    db.exec(QStringLiteral("DROP TABLE %1").arg(moves));
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
    QStringList rewritten;
    for (const TableColumn& target : kItemCodeColumns)
        rewritten << QLatin1String(target.table);
    tidyRewrittenTables(db, rewritten);
    return coded;
}

} // namespace vz::closing
