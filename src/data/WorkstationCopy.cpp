#include "data/WorkstationCopy.h"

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

    // On a server a hundred rows to a statement keep a long document to a few round trips. The
    // embedded engine has no round trips and parses one long statement more slowly than it runs
    // a short one many times.
    const size_t kRowsPerStatement = db.dialect().isSqlite() ? 1 : 100;
    QStringList marks;
    for (qsizetype c = 0; c <= columns.size(); ++c)
        marks << QStringLiteral("?");
    const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, CompN) VALUES ")
                               .arg(table, columns.join(QStringLiteral(", ")));
    for (size_t first = 0; first < rows.size(); first += kRowsPerStatement) {
        const size_t last = std::min(rows.size(), first + kRowsPerStatement);
        QStringList placeholders;
        QList<Value> values;
        for (size_t i = first; i < last; ++i) {
            placeholders << row;
            values << rows[i] << Value(workstationKey);
        }
        db.exec(insert + placeholders.join(QStringLiteral(", ")), values);
        progress.setValue(int(last));
    }
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
}

} // namespace vz
