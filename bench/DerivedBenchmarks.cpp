#include "DerivedBenchmarks.h"

#include "Timing.h"

#include "data/Balances.h"
#include "data/StockRecount.h"

#include <QHash>

namespace vz::bench {

namespace {

// Net units and bonus of every item straight from the tables (purchases and sale returns in,
// sales and purchase returns out): the least work any recount must do. Two forms, since either
// can be the faster one on an engine.
const QString kFloorUnion = QStringLiteral(
    "SELECT ItemCode, SUM(q), SUM(b) FROM ("
    "SELECT ItemCode, COALESCE(OpStock, 0) AS q, COALESCE(OpBonus, 0) AS b FROM stock "
    "UNION ALL SELECT ItemCode, COALESCE(Stock, 0), COALESCE(Bonus, 0) FROM stcard "
    "UNION ALL SELECT ItemCode, COALESCE(Ret, 0) - COALESCE(Qty, 0), "
    "COALESCE(BonRet, 0) - COALESCE(Bonus, 0) FROM Invoice "
    "UNION ALL SELECT ItemCode, -COALESCE(Stock, 0), -COALESCE(Bonus, 0) FROM StockReturn"
    ") moves GROUP BY ItemCode");

const QString kFloorJoined = QStringLiteral(
    "SELECT s.ItemCode, COALESCE(s.OpStock, 0) + COALESCE(p.q, 0) + COALESCE(i.q, 0) + "
    "COALESCE(r.q, 0), COALESCE(s.OpBonus, 0) + COALESCE(p.b, 0) + COALESCE(i.b, 0) + "
    "COALESCE(r.b, 0) FROM stock s "
    "LEFT JOIN (SELECT ItemCode, SUM(Stock) AS q, SUM(Bonus) AS b FROM stcard GROUP BY ItemCode) p "
    "ON p.ItemCode = s.ItemCode "
    "LEFT JOIN (SELECT ItemCode, SUM(COALESCE(Ret, 0) - COALESCE(Qty, 0)) AS q, "
    "SUM(COALESCE(BonRet, 0) - COALESCE(Bonus, 0)) AS b FROM Invoice GROUP BY ItemCode) i "
    "ON i.ItemCode = s.ItemCode "
    "LEFT JOIN (SELECT ItemCode, SUM(Stock) AS q, SUM(Bonus) AS b FROM StockReturn "
    "GROUP BY ItemCode) r ON r.ItemCode = s.ItemCode");

const QString kLedgerWalk = QStringLiteral(
    "SELECT rowid, CurrAmt, credit, Debit, Bal FROM AccDet WHERE Accno = ? ORDER BY NBR");

using NetStock = QHash<QString, QPair<qint64, qint64>>;

// Runs a floor query and reads every row, as a recount has to produce every figure.
NetStock readAll(Database& db, const QString& sql)
{
    NetStock net;
    QSqlQuery q = db.exec(sql);
    while (q.next())
        net.insert(q.value(0).toString(), {q.value(1).toLongLong(), q.value(2).toLongLong()});
    return net;
}

// Rows written by this connection so far; -1 where the engine does not count them.
qint64 totalChanges(Database& db)
{
    if (!db.dialect().isSqlite())
        return -1;
    return db.scalar(QStringLiteral("SELECT total_changes()")).toLong();
}

// Times `work` once, after `prepare`, which is not timed; the first run's written rows are kept.
template <typename Prepare, typename Work, typename Restore>
void sample(Database& db, Figure& figure, Prepare&& prepare, Work&& work, Restore&& restore)
{
    prepare();
    const qint64 before = totalChanges(db);
    figure.runsMs.push_back(millisecondsOf(work));
    if (figure.runsMs.size() == 1 && before >= 0)
        figure.rowsWritten = totalChanges(db) - before;
    restore();
}

void finish(Figure& figure)
{
    figure.medianMs = median(figure.runsMs);
}

} // namespace

StockRecountFigures measureStockRecount(Database& db, int runs)
{
    StockRecountFigures f;
    // One untimed pass of each brings the file into the cache, so no run pays for the disk.
    const NetStock expected = readAll(db, kFloorUnion);
    readAll(db, kFloorJoined);
    RecountStock(db, StockFilter::all());

    const auto nothing = [] {
    };
    for (int i = 0; i < runs; ++i) {
        sample(
            db, f.floorUnion, nothing, [&] { readAll(db, kFloorUnion); }, nothing);
        sample(
            db, f.floorJoined, nothing, [&] { readAll(db, kFloorJoined); }, nothing);
        sample(
            db, f.recount, nothing, [&] { RecountStock(db, StockFilter::all()); }, nothing);
        sample(
            db, f.check, nothing, [&] { recountWrongItems(db); }, nothing);
    }
    finish(f.floorUnion);
    finish(f.floorJoined);
    finish(f.recount);
    finish(f.check);

    // A recount ignores its own failure: make sure the timed runs really wrote the figures.
    QSqlQuery q = db.exec(QStringLiteral("SELECT ItemCode, Stock, Bonus FROM stock"));
    while (q.next()) {
        ++f.items;
        const auto it = expected.constFind(q.value(0).toString());
        if (it == expected.constEnd() || it->first != q.value(1).toLongLong() ||
            it->second != q.value(2).toLongLong())
            ++f.mismatches;
    }
    return f;
}

BalanceFigures measureCustomerBalance(Database& db, qint32 accountNo, int runs)
{
    BalanceFigures f;
    const Value account(accountNo);
    f.ledgerRows =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM AccDet WHERE Accno = ?"), {account})
            .toLong();
    const auto recalc = [&] {
        RecalcCustomerBalance(db, accountNo);
    };
    const auto nothing = [] {
    };
    const auto emptyBalances = [&] {
        db.exec(QStringLiteral("UPDATE AccDet SET Bal = NULL, InvBal = NULL WHERE Accno = ?"),
                {account});
    };
    // A number no generated invoice has, so the added row is found again for removal.
    const Value newInvoice(qint32(2000000000));
    const auto addInvoiceRow = [&] {
        db.exec(QStringLiteral("INSERT INTO AccDet (NBR, Accno, Dat, Invno, Detail, CurrAmt, "
                               "Debit, Credit, Loc) SELECT MAX(NBR) + 1, ?, MAX(Dat), ?, ?, ?, 0, "
                               "?, 1 FROM AccDet WHERE Accno = ?"),
                {account, newInvoice, Value(QStringLiteral("Invoice No. new")), Value(12345.5),
                 Value(12345.5), account});
    };
    const Value lastDay =
        db.scalar(QStringLiteral("SELECT MAX(Dat) FROM AccDet WHERE Accno = ?"), {account});
    const auto postInvoiceRow = [&] {
        AddCustomerLedgerRow(db, {accountNo, 12345.5, 12345.5, 0.0, newInvoice.toLong()},
                             {QStringLiteral("Dat"), QStringLiteral("Invno"),
                              QStringLiteral("Detail"), QStringLiteral("Loc")},
                             {lastDay, newInvoice, Value(QStringLiteral("Invoice No. new")),
                              Value(1)});
    };
    const auto removeInvoiceRow = [&] {
        db.exec(QStringLiteral("DELETE FROM AccDet WHERE Accno = ? AND Invno = ?"),
                {account, newInvoice});
        recalc();
    };

    recalc(); // warms the cache like the recount's untimed pass
    for (int i = 0; i < runs; ++i)
        sample(db, f.firstRun, emptyBalances, recalc, nothing);
    for (int i = 0; i < runs; ++i)
        sample(db, f.repeatedRun, nothing, recalc, nothing);
    for (int i = 0; i < runs; ++i) {
        sample(db, f.afterNewRow, nothing, postInvoiceRow, removeInvoiceRow);
        sample(db, f.afterNewRowWalked, addInvoiceRow, recalc, removeInvoiceRow);
    }
    finish(f.firstRun);
    finish(f.repeatedRun);
    finish(f.afterNewRow);
    finish(f.afterNewRowWalked);
    return f;
}

QStringList queryPlans(Database& db, qint32 accountNo)
{
    const bool sqlite = db.dialect().isSqlite();
    const QString explain =
        sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ");
    QList<QPair<QString, QString>> queries = {
        {QStringLiteral("floor, union"), kFloorUnion},
        {QStringLiteral("floor, joined"), kFloorJoined},
        {QStringLiteral("QNetStock"), QStringLiteral("SELECT Itemcode, NQTy, NBon FROM QNetStock")},
    };
    // PostgreSQL cannot prepare an EXPLAIN, and the account is only ever bound, never written
    // into the text: the walk's plan is shown for SQLite alone.
    if (sqlite)
        queries.append({QStringLiteral("ledger walk"), kLedgerWalk});
    QStringList lines;
    for (const auto& [name, sql] : queries) {
        lines << name + QLatin1Char(':');
        QSqlQuery q = sql.contains(QLatin1Char('?')) ? db.exec(explain + sql, {Value(accountNo)})
                                                     : db.exec(explain + sql);
        while (q.next())
            lines << QStringLiteral("    ") + q.value(sqlite ? 3 : 0).toString();
    }
    return lines;
}

} // namespace vz::bench
