/*
 * Reads the expenses in order into memory, then walks them once, comparing each row with the
 * serial and amount remembered from earlier rows and deleting a match by its row identity. Reading
 * and deleting share one transaction.
 */
#include "data/DuplicateExpenses.h"

#include "data/Database.h"
#include "data/Transaction.h"

#include <limits>
#include <optional>
#include <vector>

namespace vz {

namespace {

struct ExpenseRow {
    Value rowId;
    Value serial;
    Value amount;
};

// The remembered values are 32-bit whole numbers (halves to even); a value that gives none
// leaves the remembered one as it was.
std::optional<qint32> wholeNumber(const Value& v)
{
    if (v.isNull() || !v.readsAsNumber())
        return std::nullopt;
    const qint64 n = v.toLong();
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(n);
}

// Compares the unrounded value: 150 equals a remembered 150, 150.40 does not.
bool equals(const Value& v, qint32 remembered)
{
    return !v.isNull() && v.readsAsNumber() && v.toDouble() == static_cast<double>(remembered);
}

} // namespace

void removeDuplicateExpenses(Database& db)
{
    Transaction tx(db);
    const QString id = db.dialect().rowIdentity();
    std::vector<ExpenseRow> rows;
    {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT %1, SNO, Amount FROM Expenses ORDER BY SNO, dat").arg(id));
        while (q.next())
            rows.push_back({db.read(q, 0), db.read(q, 1), db.read(q, 2)});
    }
    // The row identity picks out one of two equal rows; a condition on serial and amount would
    // delete both.
    const QString remove = QStringLiteral("DELETE FROM Expenses WHERE %1 = ?").arg(id);
    qint32 previousSerial = 0;
    qint32 previousAmount = -99;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (equals(rows[i].serial, previousSerial) && equals(rows[i].amount, previousAmount)) {
            db.exec(remove, {rows[i].rowId});
            // Moves on to the row after the deleted one; the break keeps the lines below from
            // reading past the end when the last row was deleted.
            if (++i == rows.size())
                break;
        }
        previousSerial = wholeNumber(rows[i].serial).value_or(previousSerial);
        previousAmount = wholeNumber(rows[i].amount).value_or(previousAmount);
    }
    tx.commit();
}

} // namespace vz
