/*
 * Finds the register row of an item's batch and changes its units, keeping a tally in memory of
 * each row it updates. add looks the row up and hands it to addToRow, which runs the update and
 * counts the result. refuseBelowZero reads only that tally, so it has to run after the save's last
 * change and before the commit.
 */
#include "data/BatchRegisters.h"

#include "data/Database.h"

namespace vz {

namespace {

QString tableOf(BatchRegister reg)
{
    return reg == BatchRegister::Expiry ? QStringLiteral("Expiry") : QStringLiteral("Batch");
}

} // namespace

Value firstBatchRow(Database& db, BatchRegister reg, const QString& code, const QString& batch)
{
    const QString id = db.dialect().rowIdentity();
    // The CASE places Null serials explicitly, since databases differ in where they sort Nulls;
    // the row identity settles ties between equal serials.
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Itemcode = ? AND Batch = ? ORDER BY "
                                    "CASE WHEN BSno IS NULL THEN 0 ELSE 1 END, BSno, %1 LIMIT 1")
                         .arg(id, tableOf(reg)),
                     {Value(code), Value(batch)});
}

namespace {

qint64 unitsOfRow(Database& db, BatchRegister reg, const Value& row)
{
    return db
        .scalar(QStringLiteral("SELECT COALESCE(Qty, 0) FROM %1 WHERE %2 = ?")
                    .arg(tableOf(reg), db.dialect().rowIdentity()),
                {row})
        .toLong();
}

} // namespace

std::optional<qint64> firstBatchRowUnits(Database& db, BatchRegister reg, const QString& code,
                                         const QString& batch)
{
    const Value row = firstBatchRow(db, reg, code, batch);
    // No row gives nullopt, which a caller can tell from a row holding 0.
    if (row.isEmpty())
        return std::nullopt;
    return unitsOfRow(db, reg, row);
}

BatchBelowZero::BatchBelowZero(const QString& code, const QString& batch, qint64 held, qint64 taken)
    : ValueError(
          QStringLiteral("Batch %1 of item %2 holds only %3 units. Can not take %4 out of it.")
              .arg(batch, code)
              .arg(held)
              .arg(taken)
              .toStdString())
{
}

void BatchRegisterChanges::add(BatchRegister reg, const QString& code, const QString& batch,
                               qint64 units)
{
    const Value row = firstBatchRow(m_db, reg, code, batch);
    if (!row.isEmpty())
        addToRow(reg, row, code, batch, units);
}

void BatchRegisterChanges::addToRow(BatchRegister reg, const Value& row, const QString& code,
                                    const QString& batch, qint64 units, const QString& alsoSet,
                                    const QList<Value>& alsoValues)
{
    // Values bind in placeholder order: units, those of alsoSet, then the row.
    const QString id = m_db.dialect().rowIdentity();
    // Relative to what the row holds: two workstations changing one batch never overwrite each
    // other's change.
    QSqlQuery changed = m_db.exec(
        QStringLiteral("UPDATE %1 SET Qty = COALESCE(Qty, 0) + ?%2 WHERE %3 = ? RETURNING %3, Qty")
            .arg(tableOf(reg), alsoSet.isEmpty() ? QString() : QStringLiteral(", ") + alsoSet, id),
        QList<Value>{Value(units)} + alsoValues + QList<Value>{row});
    if (!changed.next())
        return;
    const Value newRow = m_db.read(changed, 0);
    const qint64 now = m_db.read(changed, 1).toLong();
    const QString table = tableOf(reg) + QLatin1Char(':');
    // Looked up by the identity from before the update and refiled under the one after it: a row
    // going from A to B keeps its entry in m_rows, and the next change finds it under B.
    const QString before = table + row.toText();
    size_t index = m_rows.size();
    if (const auto found = m_index.constFind(before); found != m_index.constEnd()) {
        index = *found;
        m_index.remove(before);
    } else {
        m_rows.push_back({code, batch, 0, 0});
    }
    m_index.insert(table + newRow.toText(), index);
    m_rows[index].units += units;
    m_rows[index].now = now;
}

void BatchRegisterChanges::refuseBelowZero() const
{
    for (const RowChange& change : m_rows) {
        // With 10 held and 15 taken, now is -5 and units -15, so the message gets -5 + 15 = 10
        // held. A row raised from -5 to -2 has units 3 and passes.
        if (change.units < 0 && change.now < 0)
            throw BatchBelowZero(change.code, change.batch, change.now - change.units,
                                 -change.units);
    }
}

} // namespace vz
