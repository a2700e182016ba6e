/*
 * Rewrites one workstation's rows of a shared work table and keeps lines waiting from a purchase
 * card apart from the workstation's own invoice copy. Rows belong to a workstation by CompN, and a
 * waiting line is told by its mark in Disc1. The same condition, built in one place, serves the
 * deletes, the renumbering and the final clearing of the mark, so they agree on which rows are
 * waiting.
 */
#include "data/WorkstationCopy.h"

#include "data/RowInserts.h"

#include "data/Database.h"
#include "data/HandedOverLines.h"
#include "data/ProgressDisplay.h"
#include "data/Transaction.h"

#include <algorithm>

namespace vz {

namespace {

// Hides the progress display however the write ends.
class ShownProgress {
public:
    ShownProgress(ProgressDisplay& progress, int maximum) : m_progress(progress)
    {
        m_progress.setMaximum(maximum);
        m_progress.setValue(0);
        m_progress.setVisible(true);
    }
    ~ShownProgress() { m_progress.setVisible(false); }
    ShownProgress(const ShownProgress&) = delete;
    ShownProgress& operator=(const ShownProgress&) = delete;

private:
    ProgressDisplay& m_progress;
};

} // namespace

void replaceWorkstationCopy(Database& db, const QString& table, const QString& workstationKey,
                            const QStringList& columns, const std::vector<QList<Value>>& rows,
                            ProgressDisplay& progress, const std::function<void()>& beforeCommit,
                            const RowCondition& kept)
{
    // Declared before the transaction and so destroyed after it. The maximum is one above the row
    // count: with 3 rows the last setValue gives 3 of 4, so the display is not full while the
    // commit is still to come.
    const ShownProgress shown(progress, int(rows.size()) + 1);
    // A copy of the work in hand, not the books: its commit does not wait for the disk.
    Transaction transaction(db, Transaction::Durability::Scratch);
    if (kept.sql.isEmpty()) {
        db.exec(QStringLiteral("DELETE FROM %1 WHERE CompN = ?").arg(table),
                {Value(workstationKey)});
    } else {
        // The workstation key fills the first placeholder and the values of the kept condition the
        // ones after it, in the order of the text.
        db.exec(QStringLiteral("DELETE FROM %1 WHERE CompN = ? AND NOT %2").arg(table, kept.sql),
                QList<Value>{Value(workstationKey)} + kept.values);
    }

    // CompN goes last in the column list and the key last in each row, so the two lists stay in
    // step.
    insertRows(
        db, table, QStringList(columns) << QStringLiteral("CompN"), rows.size(),
        [&](size_t i) { return QList<Value>(rows[i]) << Value(workstationKey); },
        [&](size_t done) { progress.setValue(int(done)); });
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
}

RowCondition handedOverLines()
{
    // Null-safe, so that NOT of it holds for every other row.
    return {QStringLiteral("(Disc1 IS NOT NULL AND Disc1 = ?)"), {Value(kHandedOverLineMark)}};
}

RowCondition invoiceCopyOf(const QString& workstationKey)
{
    const RowCondition handed = handedOverLines();
    return {QStringLiteral("CompN = ? AND NOT ") + handed.sql,
            QList<Value>{Value(workstationKey)} + handed.values};
}

void deleteInvoiceCopy(Database& db, const QString& workstationKey)
{
    const RowCondition copy = invoiceCopyOf(workstationKey);
    db.exec(QStringLiteral("DELETE FROM LastInv WHERE ") + copy.sql, copy.values);
}

void placeHandedOverLinesAfter(Database& db, const QString& workstationKey, qint64 lastSn)
{
    const RowCondition handed = handedOverLines();
    const QList<Value> values = QList<Value>{Value(workstationKey)} + handed.values;
    const Value first = db.scalar(
        QStringLiteral("SELECT MIN(SN) FROM LastInv WHERE CompN = ? AND ") + handed.sql, values);
    // MIN over no rows gives Null: no lines are waiting and nothing has to move.
    if (first.isNull() || first.isEmpty())
        return;
    const qint64 shift = lastSn + 1 - qint64(first.numberOr(0));
    if (shift <= 0)
        return;
    db.exec(QStringLiteral("UPDATE LastInv SET SN = SN + ? WHERE CompN = ? AND ") + handed.sql,
            QList<Value>{Value(shift)} + values);
}

void takeUpHandedOverLines(Database& db, const QString& workstationKey)
{
    const RowCondition handed = handedOverLines();
    db.exec(QStringLiteral("UPDATE LastInv SET Disc1 = NULL WHERE CompN = ? AND ") + handed.sql,
            QList<Value>{Value(workstationKey)} + handed.values);
}

} // namespace vz
