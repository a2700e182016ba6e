#include "sales/AutosaveStore.h"

#include "data/Database.h"
#include "data/ProgressDisplay.h"
#include "data/TextNumber.h"
#include "data/Transaction.h"

#include <QStringList>

#include <algorithm>

namespace vz::sales {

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

void writeAutosaveCopy(Database& db, const QString& workstationKey, int accNo,
                       const std::vector<AutosaveLine>& lines, ProgressDisplay& progress)
{
    const ShownProgress shown(progress, int(lines.size()) + 1);
    Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM LastInv WHERE CompN = ?"), {Value(workstationKey)});

    // A hundred rows to a statement keeps a long invoice to a few round trips.
    constexpr size_t kRowsPerStatement = 100;
    const QString row = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (size_t first = 0; first < lines.size(); first += kRowsPerStatement) {
        const size_t last = std::min(lines.size(), first + kRowsPerStatement);
        QStringList rows;
        QList<Value> values;
        for (size_t i = first; i < last; ++i) {
            const AutosaveLine& line = lines[i];
            const QString batch = line.batch.trimmed().isEmpty() ? QStringLiteral(" ") : line.batch;
            rows << row;
            values << Value(qint64(i + 1)) << Value(accNo) << Value(line.code) << Value(line.name)
                   << Value(line.qty) << Value(line.bonus) << Value(line.price) << Value(line.net)
                   << Value(line.disc) << Value(line.profit) << Value(line.stax)
                   << Value(line.retail) << Value(batch) << Value(workstationKey);
        }
        db.exec(QStringLiteral("INSERT INTO LastInv (SN, Accno, Code, Name, Stock, Bon, STP, Net, "
                               "Disc, Profit, stax, Retail, Batch, CompN) VALUES ") +
                    rows.join(QStringLiteral(", ")),
                values);
        progress.setValue(int(last));
    }
    transaction.commit();
}

std::vector<AutosaveRow> readAutosaveCopy(Database& db, const QString& workstationKey)
{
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
    return rows;
}

} // namespace vz::sales
