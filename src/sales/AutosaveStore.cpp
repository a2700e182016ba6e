/*
 * Keeps a workstation's unsaved invoice lines in the LastInv table and gives them back to a
 * window. Writing replaces the workstation's own lines and moves the waiting handed-over lines
 * behind them. Taking up reads everything in SN order and marks what exceeds the limit as handed
 * over, so that a later write keeps it. Each function does its work in one transaction.
 */
#include "sales/AutosaveStore.h"

#include "data/Database.h"
#include "data/HandedOverLines.h"
#include "data/TextNumber.h"
#include "data/Transaction.h"
#include "data/WorkstationCopy.h"

#include <algorithm>
#include <limits>

namespace vz::sales {

void writeAutosaveCopy(Database& db, const QString& workstationKey, const Value& accNo,
                       const std::vector<AutosaveLine>& lines, ProgressDisplay& progress)
{
    std::vector<QList<Value>> rows;
    rows.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const AutosaveLine& line = lines[i];
        const QString batch = line.batch.trimmed().isEmpty() ? QStringLiteral(" ") : line.batch;
        // The values stand in the order of the column names passed to replaceWorkstationCopy
        // below; change both together.
        rows.push_back({Value(qint64(i + 1)), accNo, Value(line.code), Value(line.name),
                        Value(line.qty), Value(line.bonus), Value(line.price), Value(line.net),
                        Value(line.disc), Value(line.profit), Value(line.stax), Value(line.retail),
                        Value(batch)});
    }
    // Lines a purchase card handed over meanwhile stay for "&Load Unsaved Inv", after these. The
    // copy is scratch: its commit does not wait for the disk.
    Transaction transaction(db, Transaction::Durability::Scratch);
    replaceWorkstationCopy(db, QStringLiteral("LastInv"), workstationKey,
                           {"SN", "Accno", "Code", "Name", "Stock", "Bon", "STP", "Net", "Disc",
                            "Profit", "stax", "Retail", "Batch"},
                           rows, progress, {}, handedOverLines());
    placeHandedOverLinesAfter(db, workstationKey, qint64(lines.size()));
    transaction.commit();
}

AutosaveTakeUp takeUpAutosaveCopy(Database& db, const QString& workstationKey, int limit)
{
    Transaction transaction(db);
    AutosaveTakeUp taken;
    std::vector<qint64> lineNumbers;
    QSqlQuery q = db.exec(QStringLiteral("SELECT Accno, Code, Name, Stock, Bon, STP, Net, Disc, "
                                         "Profit, stax, Retail, Batch, Expiry, SN FROM LastInv "
                                         "WHERE CompN = ? ORDER BY SN"),
                          {Value(workstationKey)});
    while (q.next()) {
        AutosaveRow r;
        int c = 0;
        // The pointers follow the SELECT's column order. After these 13 fields c is 13, the
        // position of SN.
        for (Value* v : {&r.accNo, &r.code, &r.name, &r.qty, &r.bonus, &r.price, &r.net, &r.disc,
                         &r.profit, &r.stax, &r.retail, &r.batch, &r.expiry})
            *v = db.read(q, c++);
        lineNumbers.push_back(qint64(db.read(q, c).numberOr(0)));
        taken.rows.push_back(std::move(r));
    }
    // This must come before the update below: run after it, the lines just set waiting would be
    // taken up as well.
    takeUpHandedOverLines(db, workstationKey);
    // A negative limit counts as 0; cast straight to size_t it would become huge and let all rows
    // through.
    size_t count = std::min(taken.rows.size(), size_t(std::max(limit, 0)));
    if (count < taken.rows.size()) {
        // The lines past the limit wait by their line numbers: a number shared across the limit
        // waits whole.
        while (count > 0 && lineNumbers[count - 1] == lineNumbers[count])
            --count;
        // With limit 3 and line numbers 1, 2, 3, 3, 4 the count drops from 3 to 2, rows above
        // number 2 are marked, and leftWaiting becomes 3. When nothing is taken, the lowest qint64
        // is the bound, so zero and negative numbers are marked too.
        db.exec(QStringLiteral("UPDATE LastInv SET Disc1 = ? WHERE CompN = ? AND SN > ?"),
                {Value(kHandedOverLineMark), Value(workstationKey),
                 Value(count > 0 ? lineNumbers[count - 1] : std::numeric_limits<qint64>::min())});
        taken.leftWaiting = int(taken.rows.size() - count);
        taken.rows.resize(count);
    }
    transaction.commit();
    return taken;
}

} // namespace vz::sales
