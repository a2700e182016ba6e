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

// A column's fill for Null, as an expression over the row's values before the update.
struct ColumnFill {
    const char* column;
    const char* fill;
};

// Every fill of one table goes into one statement, so that each table is read once. All the
// fills of a row see the row as it was: stcard's retail takes STP before STP is filled from TP.
struct TableFill {
    const char* table;
    std::vector<ColumnFill> columns;
    const char* trimmed = nullptr; // a code column whose blanks around the code are cut
};

// The fills made before the item names are cleaned.
const std::vector<TableFill>& fillsBeforeNames()
{
    static const std::vector<TableFill> fills = {
        {"stock",
         {{"Batch", "'0'"},
          {"Pack", "1"},
          {"Bonp", "0"},
          {"Stax", "0"},
          {"Disc", "0"},
          {"Retail", "Tradeprice"},
          {"STP", "Tradeprice"},
          {"cdisc", "15"},
          {"Grop", "'A'"}}},
        {"StockReturn", {}, "ItemCode"},
    };
    return fills;
}

const std::vector<TableFill>& fillsAfterNames()
{
    static const std::vector<TableFill> fills = {
        {"Invoice", {{"Stax", "0"}, {"Disc", "0"}}},
        {"stcard",
         {{"Stax", "0"},
          {"Batch", "'0'"},
          {"Disc", "0"},
          {"Bonus", "0"},
          {"retail", "STP"},
          {"STP", "TP"},
          {"cdisc", "0"}}},
        {"PartyNet", {{"Amount", "0"}, {"Op", "0"}}},
        {"\"return\"", {{"Qty", "0"}, {"Bonus", "0"}, {"Amount", "0"}}, "ItemCode"},
        {"AccDet",
         {{"Entry", "1"}, {"CurrAmt", "0"}, {"Debit", "0"}, {"Credit", "0"}, {"Bal", "0"}}},
        {"PartyDet",
         {{"Entry", "1"}, {"CurrAmt", "0"}, {"Credit", "0"}, {"Debit", "0"}, {"Bal", "0"}}},
    };
    return fills;
}

// Only the rows that change are written: rows with a Null among the columns, or a code with
// blanks around it.
QString fillSql(const TableFill& fill)
{
    QStringList sets;
    QStringList conditions;
    if (fill.trimmed) {
        const QString column = QString::fromLatin1(fill.trimmed);
        sets << QStringLiteral("%1 = trim(%1)").arg(column);
        conditions << QStringLiteral("%1 <> trim(%1)").arg(column);
    }
    for (const ColumnFill& c : fill.columns) {
        const QString column = QString::fromLatin1(c.column);
        sets << QStringLiteral("%1 = COALESCE(%1, %2)").arg(column, QString::fromLatin1(c.fill));
        conditions << QStringLiteral("%1 IS NULL").arg(column);
    }
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(QString::fromLatin1(fill.table), sets.join(QStringLiteral(", ")),
             conditions.join(QStringLiteral(" OR ")));
}

// The bar moves one step per filled column, as many as there are fills.
int fillSteps(const TableFill& fill)
{
    return static_cast<int>(fill.columns.size()) + (fill.trimmed ? 1 : 0);
}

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
