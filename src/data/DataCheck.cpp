#include "data/DataCheck.h"

#include "data/CashBook.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/HandedOverLines.h"
#include "data/IgnoringErrors.h"
#include "data/ItemNameCleaning.h"
#include "data/NullFills.h"
#include "data/ProgressDisplay.h"
#include "data/RunGlobals.h"
#include "data/StartupCheck.h"
#include "data/Transaction.h"
#include "platform/UiPrompt.h"

#include <vector>

namespace vz {

namespace {

// The bar moves one step per filled column, as many as there are fills.
int fillSteps(const TableFill& fill)
{
    return static_cast<int>(fill.columns.size()) + (fill.trimmed ? 1 : 0);
}

class CheckRun {
public:
    CheckRun(Database& db, ProgressDisplay& progress) : m_db(db), m_progress(progress) {}

    void run(const QString& workstationKey)
    {
        // Each fill's condition and the names' are those of a partial index, which holds only the
        // rows they would change. A server's planner cannot tell how few rows a condition such as
        // "ItemCode <> trim(ItemCode)" matches and read the whole table instead (the returns of a
        // long history: 40 ms on a quiet machine, 170 ms on a busy one, on the window's thread):
        // within the check's statements it takes the indexes.
        if (!m_db.dialect().isSqlite())
            m_db.exec(QStringLiteral("SET LOCAL enable_seqscan = off"));
        emptyWorkTables(workstationKey);
        m_db.exec(QStringLiteral("DELETE FROM Topay WHERE Name IS NULL"));
        m_db.exec(QStringLiteral("DELETE FROM Topay WHERE AMT IS NULL"));

        const int items = static_cast<int>(
            CountRecords(m_db, QStringLiteral("stock"), QStringLiteral("ItemCode = ItemCode"))
                .numberOr(0));
        m_progress.setMaximum(items + 300);
        m_progress.setValue(0);
        m_progress.setVisible(true);

        for (const TableFill& fill : fillsBeforeNames())
            step(fill);
        cleanItemNames();
        advance(20);
        for (const TableFill& fill : fillsAfterNames())
            step(fill);
        // Within a caller's transaction the setting would outlive the check.
        if (!m_db.dialect().isSqlite())
            m_db.exec(QStringLiteral("SET LOCAL enable_seqscan TO DEFAULT"));
    }

private:
    // Only this workstation's unsaved lines: another workstation may be working on its own.
    void emptyWorkTables(const QString& workstationKey)
    {
        for (const char* table : {"printinv2", "PrintInv3"})
            m_db.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        // A copy holding lines handed over from a purchase card is unsaved work the invoice
        // window has not taken up yet: it stays whole, with the invoice lines they joined.
        m_db.exec(
            QStringLiteral("DELETE FROM LastInv WHERE CompN = ? AND NOT EXISTS (SELECT 1 "
                           "FROM LastInv handed WHERE handed.CompN = ? AND handed.Disc1 = ?)"),
            {Value(workstationKey), Value(workstationKey), Value(kHandedOverLineMark)});
        for (const char* table : {"Lastinv2", "LastInv3"})
            m_db.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        m_db.exec(QStringLiteral("DELETE FROM ChngStock WHERE CompN = ?"), {Value(workstationKey)});
        for (const char* table : {"Chngstock2", "Chngstock3"})
            m_db.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    }

    void cleanItemNames()
    {
        const QString id = m_db.dialect().rowIdentity();
        std::vector<std::pair<Value, Value>> names;
        {
            QSqlQuery q = m_db.exec(QStringLiteral("SELECT %1, ItemName FROM stock WHERE %2")
                                        .arg(id, uncleanItemNameCondition(m_db.dialect())));
            while (q.next())
                names.emplace_back(m_db.read(q, 0), m_db.read(q, 1));
        }
        const QString update = QStringLiteral("UPDATE stock SET ItemName = ? WHERE %1 = ?").arg(id);
        for (const auto& [rowId, name] : names) {
            const QString clean = cleanItemName(name);
            if (name.isNull() || clean != name.toText())
                m_db.exec(update, {Value(clean), rowId});
        }
        // The bar moves one step per item row, as when every name was read.
        advance(int(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM stock")).toLong()));
    }

    void step(const TableFill& fill)
    {
        m_db.exec(fillSql(fill));
        advance(fillSteps(fill));
    }

    void advance(int by)
    {
        m_value += by;
        m_progress.setValue(m_value);
    }

    Database& m_db;
    ProgressDisplay& m_progress;
    int m_value = 0;
};

} // namespace

void reportDataCheckFailure(const Database& db, UiPrompt& prompt, const std::exception& error)
{
    const auto* dbError = dynamic_cast<const DbError*>(&error);
    // Kept out by another workstation: said once, in words, and not in the database's own.
    if (dbError && isBusy(*dbError, db.backend())) {
        prompt.message(PromptIcon::Warning, QStringLiteral("Database Busy"),
                       explainProblem(StartupProblem{StartupFault::Busy, {}, {}}, db.target()) +
                           QStringLiteral("\n\nThe data were not checked, and nothing was "
                                          "changed: check the data again once it is done."));
        return;
    }
    const QString number =
        dbError && !dbError->code().isEmpty() ? dbError->code() : QStringLiteral("0");
    prompt.message(PromptIcon::Critical, QStringLiteral("Data Check Error"),
                   number + QStringLiteral(" : ") + QString::fromStdString(error.what()));
}

bool DataCheck(Database& db, const RunGlobals& globals, const QDate& today, UiPrompt& prompt,
               ProgressDisplay& progress)
{
    if (globals.closingDataOpen)
        return true;
    try {
        Transaction tx(db);
        CheckRun(db, progress).run(globals.workstationKey);
        tx.commit();
    } catch (const std::exception& error) {
        progress.setValue(0);
        progress.setVisible(false);
        // Kept out by another workstation's lock where the caller waits for it: the caller's
        // wait says so, and the check runs again once the lock is free.
        if (busyToPassOn(db, error))
            throw;
        reportDataCheckFailure(db, prompt, error);
        return false;
    }
    // The summary is a derived figure that passes over its own failures; it is written after the
    // commit so that such a failure cannot take the check back with it.
    UpdateMonthSummary(db, today, false);
    progress.setValue(0);
    progress.setVisible(false);
    return true;
}

} // namespace vz
