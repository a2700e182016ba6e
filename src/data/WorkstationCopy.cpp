#include "data/WorkstationCopy.h"

#include "data/RowInserts.h"

#include "data/Database.h"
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
                            ProgressDisplay& progress, const std::function<void()>& beforeCommit)
{
    const ShownProgress shown(progress, int(rows.size()) + 1);
    Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE CompN = ?").arg(table), {Value(workstationKey)});

    insertRows(
        db, table, QStringList(columns) << QStringLiteral("CompN"), rows.size(),
        [&](size_t i) { return QList<Value>(rows[i]) << Value(workstationKey); },
        [&](size_t done) { progress.setValue(int(done)); });
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
}

} // namespace vz
