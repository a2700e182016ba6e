#include "data/DataCheck.h"

#include "data/CashBook.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/ProgressDisplay.h"
#include "data/RunGlobals.h"
#include "data/Transaction.h"
#include "platform/UiPrompt.h"

#include <vector>

namespace vz {

namespace {

// The longest item name the windows and printed layouts have room for.
constexpr int kItemNameRoom = 50;

const char* const kDefaultsBeforeNames[] = {
    "UPDATE AccDet SET Entry = 1 WHERE Entry IS NULL",
    "UPDATE PartyDet SET Entry = 1 WHERE Entry IS NULL",
    "UPDATE \"return\" SET ItemCode = trim(ItemCode)",
    "UPDATE StockReturn SET ItemCode = trim(ItemCode)",
    "UPDATE stock SET Batch = '0' WHERE Batch IS NULL",
    "UPDATE stock SET Pack = 1 WHERE Pack IS NULL",
    "UPDATE stock SET Bonp = 0 WHERE Bonp IS NULL",
    "UPDATE stock SET Stax = 0 WHERE Stax IS NULL",
    "UPDATE stock SET Disc = 0 WHERE Disc IS NULL",
    "UPDATE stock SET Retail = Tradeprice WHERE Retail IS NULL",
    "UPDATE stock SET STP = Tradeprice WHERE STP IS NULL",
    "UPDATE stock SET cdisc = 15 WHERE cdisc IS NULL",
    "UPDATE stock SET Grop = 'A' WHERE Grop IS NULL",
};

const char* const kDefaultsAfterNames[] = {
    "UPDATE Invoice SET Stax = 0 WHERE Stax IS NULL",
    "UPDATE Invoice SET Disc = 0 WHERE Disc IS NULL",
    "UPDATE stcard SET Stax = 0 WHERE Stax IS NULL",
    "UPDATE stcard SET Batch = '0' WHERE Batch IS NULL",
    "UPDATE stcard SET Disc = 0 WHERE Disc IS NULL",
    "UPDATE stcard SET Bonus = 0 WHERE Bonus IS NULL",
    "UPDATE stcard SET retail = STP WHERE retail IS NULL",
    "UPDATE stcard SET STP = TP WHERE STP IS NULL",
    "UPDATE stcard SET cdisc = 0 WHERE cdisc IS NULL",
    "UPDATE PartyNet SET Amount = 0 WHERE Amount IS NULL",
    "UPDATE PartyNet SET Op = 0 WHERE Op IS NULL",
    "UPDATE \"return\" SET Qty = 0 WHERE Qty IS NULL",
    "UPDATE \"return\" SET Bonus = 0 WHERE Bonus IS NULL",
    "UPDATE \"return\" SET Amount = 0 WHERE Amount IS NULL",
    "UPDATE AccDet SET CurrAmt = 0 WHERE CurrAmt IS NULL",
    "UPDATE AccDet SET Debit = 0 WHERE Debit IS NULL",
    "UPDATE AccDet SET Credit = 0 WHERE Credit IS NULL",
    "UPDATE AccDet SET Bal = 0 WHERE Bal IS NULL",
    "UPDATE PartyDet SET CurrAmt = 0 WHERE CurrAmt IS NULL",
    "UPDATE PartyDet SET Credit = 0 WHERE Credit IS NULL",
    "UPDATE PartyDet SET Debit = 0 WHERE Debit IS NULL",
    "UPDATE PartyDet SET Bal = 0 WHERE Bal IS NULL",
};

// Characters that break the quoted texts and separated lists item names are written into.
const char* const kNameBreakers[] = {"/", ";", ",", "]", "[", ")", "("};

QString cleanItemName(const Value& stored)
{
    if (stored.isNull())
        return QStringLiteral("Unknown");
    const QString name = stored.toText();
    // The cut keeps the blanks it meets: only the decision looks at the trimmed name.
    QString clean =
        name.trimmed().size() > kItemNameRoom ? name.left(kItemNameRoom - 1) : name.trimmed();
    clean = ReplaceAll(clean, QStringLiteral("'"), QStringLiteral(" "));
    clean = ReplaceAll(clean, QStringLiteral("*"), QStringLiteral("x"));
    for (const char* breaker : kNameBreakers)
        clean = ReplaceAll(clean, QString::fromLatin1(breaker), QStringLiteral(" "));
    return clean;
}

class CheckRun {
public:
    CheckRun(Database& db, ProgressDisplay& progress) : m_db(db), m_progress(progress) {}

    void run(const QString& workstationKey)
    {
        emptyWorkTables(workstationKey);
        m_db.exec(QStringLiteral("DELETE FROM Topay WHERE Name IS NULL"));
        m_db.exec(QStringLiteral("DELETE FROM Topay WHERE AMT IS NULL"));
        m_db.exec(QStringLiteral("UPDATE AccDet SET Bal = 0 WHERE Bal IS NULL"));

        const int items = static_cast<int>(
            CountRecords(m_db, QStringLiteral("stock"), QStringLiteral("ItemCode = ItemCode"))
                .numberOr(0));
        m_progress.setMaximum(items + 300);
        m_progress.setValue(0);
        m_progress.setVisible(true);

        for (const char* sql : kDefaultsBeforeNames)
            step(QString::fromLatin1(sql));
        cleanItemNames();
        advance(20);
        for (const char* sql : kDefaultsAfterNames)
            step(QString::fromLatin1(sql));
    }

private:
    // Only this workstation's unsaved lines: another workstation may be working on its own.
    void emptyWorkTables(const QString& workstationKey)
    {
        for (const char* table : {"printinv2", "PrintInv3"})
            m_db.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        m_db.exec(QStringLiteral("DELETE FROM LastInv WHERE CompN = ?"), {Value(workstationKey)});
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
            QSqlQuery q = m_db.exec(QStringLiteral("SELECT %1, ItemName FROM stock").arg(id));
            while (q.next())
                names.emplace_back(m_db.read(q, 0), m_db.read(q, 1));
        }
        const QString update = QStringLiteral("UPDATE stock SET ItemName = ? WHERE %1 = ?").arg(id);
        for (const auto& [rowId, name] : names) {
            const QString clean = cleanItemName(name);
            if (name.isNull() || clean != name.toText())
                m_db.exec(update, {Value(clean), rowId});
            advance(1);
        }
    }

    void step(const QString& sql)
    {
        m_db.exec(sql);
        advance(1);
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

void DataCheck(Database& db, const RunGlobals& globals, const QDate& today, UiPrompt& prompt,
               ProgressDisplay& progress)
{
    if (globals.closingDataOpen)
        return;
    try {
        Transaction tx(db);
        CheckRun(db, progress).run(globals.workstationKey);
        tx.commit();
    } catch (const std::exception& error) {
        const auto* dbError = dynamic_cast<const DbError*>(&error);
        const QString number =
            dbError && !dbError->code().isEmpty() ? dbError->code() : QStringLiteral("0");
        progress.setValue(0);
        progress.setVisible(false);
        prompt.message(PromptIcon::Critical, QStringLiteral("Data Check Error"),
                       number + QStringLiteral(" : ") + QString::fromStdString(error.what()));
        return;
    }
    // The summary is a derived figure that passes over its own failures; it is written after the
    // commit so that such a failure cannot take the check back with it.
    UpdateMonthSummary(db, today, false);
    progress.setValue(0);
    progress.setVisible(false);
}

} // namespace vz
