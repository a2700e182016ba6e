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
    if (row.isEmpty())
        return;
    // Relative to what the row holds: two workstations changing one batch never overwrite each
    // other's change.
    m_db.exec(QStringLiteral("UPDATE %1 SET Qty = COALESCE(Qty, 0) + ? WHERE %2 = ?")
                  .arg(tableOf(reg), m_db.dialect().rowIdentity()),
              {Value(units), row});
    count(reg, row, code, batch, units);
}

void BatchRegisterChanges::count(BatchRegister reg, const Value& row, const QString& code,
                                 const QString& batch, qint64 units)
{
    const QString key = tableOf(reg) + QLatin1Char(':') + row.toText();
    const auto found = m_index.constFind(key);
    if (found != m_index.constEnd()) {
        m_rows[*found].units += units;
        return;
    }
    m_index.insert(key, m_rows.size());
    m_rows.push_back({reg, row, code, batch, units});
}

void BatchRegisterChanges::refuseBelowZero() const
{
    for (const RowChange& change : m_rows) {
        if (change.units >= 0)
            continue;
        const qint64 now = unitsOfRow(m_db, change.reg, change.row);
        if (now < 0)
            throw BatchBelowZero(change.code, change.batch, now - change.units, -change.units);
    }
}

} // namespace vz
