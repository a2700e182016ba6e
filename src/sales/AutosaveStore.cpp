#include "sales/AutosaveStore.h"

#include "data/Database.h"
#include "data/TextNumber.h"
#include "data/Transaction.h"
#include "data/WorkstationCopy.h"

namespace vz::sales {

void writeAutosaveCopy(Database& db, const QString& workstationKey, const Value& accNo,
                       const std::vector<AutosaveLine>& lines, ProgressDisplay& progress)
{
    std::vector<QList<Value>> rows;
    rows.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const AutosaveLine& line = lines[i];
        const QString batch = line.batch.trimmed().isEmpty() ? QStringLiteral(" ") : line.batch;
        rows.push_back({Value(qint64(i + 1)), accNo, Value(line.code), Value(line.name),
                        Value(line.qty), Value(line.bonus), Value(line.price), Value(line.net),
                        Value(line.disc), Value(line.profit), Value(line.stax), Value(line.retail),
                        Value(batch)});
    }
    // Lines a purchase card handed over meanwhile stay for "&Load Unsaved Inv", after these.
    Transaction transaction(db);
    replaceWorkstationCopy(db, QStringLiteral("LastInv"), workstationKey,
                           {"SN", "Accno", "Code", "Name", "Stock", "Bon", "STP", "Net", "Disc",
                            "Profit", "stax", "Retail", "Batch"},
                           rows, progress, {}, handedOverLines());
    placeHandedOverLinesAfter(db, workstationKey, qint64(lines.size()));
    transaction.commit();
}

std::vector<AutosaveRow> takeUpAutosaveCopy(Database& db, const QString& workstationKey)
{
    Transaction transaction(db);
    std::vector<AutosaveRow> rows;
    QSqlQuery q = db.exec(QStringLiteral("SELECT Accno, Code, Name, Stock, Bon, STP, Net, Disc, "
                                         "Profit, stax, Retail, Batch, Expiry FROM LastInv "
                                         "WHERE CompN = ? ORDER BY SN"),
                          {Value(workstationKey)});
    while (q.next()) {
        AutosaveRow r;
        int c = 0;
        for (Value* v : {&r.accNo, &r.code, &r.name, &r.qty, &r.bonus, &r.price, &r.net, &r.disc,
                         &r.profit, &r.stax, &r.retail, &r.batch, &r.expiry})
            *v = db.read(q, c++);
        rows.push_back(std::move(r));
    }
    takeUpHandedOverLines(db, workstationKey);
    transaction.commit();
    return rows;
}

} // namespace vz::sales
