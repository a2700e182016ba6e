#include "data/ItemNameCase.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/DbHelpers.h"
#include "data/RowInserts.h"
#include "data/SqliteHandle.h"
#include "data/Transaction.h"

#include <QByteArray>
#include <QHash>
#include <sqlite3.h>

#include <iterator>
#include <utility>
#include <vector>

namespace vz {

namespace {

QString initialCapital(const QString& name)
{
    if (name.isEmpty())
        return name;
    // The first letter takes its simple (one character) upper case, so that a name already in
    // this case maps onto itself.
    const char32_t first = name.at(0).isHighSurrogate() && name.size() > 1
                               ? QChar::surrogateToUcs4(name.at(0), name.at(1))
                               : name.at(0).unicode();
    const qsizetype firstLength = QChar::requiresSurrogates(first) ? 2 : 1;
    const char32_t upper = QChar::toUpper(first);
    return QString::fromUcs4(&upper, 1) + name.mid(firstLength).toLower();
}

const QString kNameChanges = QStringLiteral("ItemNameChanges");
const char* const kCaseFunction = "vz_item_name_case";

// SQLite reckons each row's new name in the pass of the update that writes it, through a function
// of the program's own: a table's names are neither read out first nor joined to a table of
// changes. Each distinct name is put into the case once.
struct CaseFunction {
    ItemNameCase style;
    QHash<QByteArray, QByteArray> done;
};

void nameInCase(sqlite3_context* context, int, sqlite3_value** values)
{
    sqlite3_value* name = values[0];
    if (sqlite3_value_type(name) != SQLITE_TEXT) {
        sqlite3_result_value(context, name);
        return;
    }
    auto* function = static_cast<CaseFunction*>(sqlite3_user_data(context));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(name));
    const QByteArray stored = QByteArray::fromRawData(text, sqlite3_value_bytes(name));
    auto found = function->done.constFind(stored);
    if (found == function->done.cend()) {
        const QByteArray key(stored.constData(), stored.size()); // a copy of its own
        found = function->done.insert(
            key, applyItemNameCase(QString::fromUtf8(key), function->style).toUtf8());
    }
    sqlite3_result_text(context, found->constData(), int(found->size()), SQLITE_TRANSIENT);
}

// The function on `connection` while the object lives. SQLite owns its state and lets it go
// when the function is taken off again, or with the connection.
class CaseFunctionInstalled {
public:
    CaseFunctionInstalled(sqlite3* connection, ItemNameCase style) : m_connection(connection)
    {
        const auto release = [](void* function) {
            delete static_cast<CaseFunction*>(function);
        };
        if (sqlite3_create_function_v2(connection, kCaseFunction, 1,
                                       SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                       new CaseFunction{style, {}}, nameInCase, nullptr, nullptr,
                                       release) != SQLITE_OK)
            throw DbError(QStringLiteral("The text style cannot be applied: ") +
                          QString::fromUtf8(sqlite3_errmsg(connection)));
    }
    ~CaseFunctionInstalled()
    {
        sqlite3_create_function_v2(m_connection, kCaseFunction, 1, SQLITE_UTF8, nullptr, nullptr,
                                   nullptr, nullptr, nullptr);
    }
    CaseFunctionInstalled(const CaseFunctionInstalled&) = delete;
    CaseFunctionInstalled& operator=(const CaseFunctionInstalled&) = delete;

private:
    sqlite3* m_connection;
};

// Every row whose name changes is written once, in the table's own order.
void rewriteTableInPlace(Database& db, const QString& table)
{
    db.exec(QStringLiteral("UPDATE %1 SET ItemName = %2(ItemName) WHERE ItemName IS NOT NULL AND "
                           "%2(ItemName) <> ItemName")
                .arg(table, QLatin1String(kCaseFunction)));
}

// PostgreSQL: every changed name of the table with its new form, then one update that writes each
// row of such a name once, the server joining the two by a hash of the names: a statement per
// name would read the whole table for each of them.
void rewriteTable(Database& db, const QString& table, const QString& changes, ItemNameCase style)
{
    std::vector<std::pair<QString, QString>> renamed;
    {
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT DISTINCT ItemName FROM %1 WHERE ItemName IS NOT NULL")
                        .arg(table));
        while (q.next()) {
            const QString name = db.read(q, 0).toText();
            QString changed = applyItemNameCase(name, style);
            if (changed != name)
                renamed.emplace_back(name, std::move(changed));
        }
    }
    if (renamed.empty())
        return;
    db.exec(QStringLiteral("DELETE FROM %1").arg(changes));
    insertRows(db, changes, {QStringLiteral("OldName"), QStringLiteral("NewName")}, renamed.size(),
               [&](size_t i) {
                   return QList<Value>{Value(renamed[i].first), Value(renamed[i].second)};
               });
    db.exec(QStringLiteral("UPDATE %1 SET ItemName = c.NewName FROM %2 c WHERE %1.ItemName = "
                           "c.OldName")
                .arg(table, changes));
}

} // namespace

QString applyItemNameCase(const QString& name, ItemNameCase style)
{
    switch (style) {
    case ItemNameCase::InitialCapital:
        return initialCapital(name);
    case ItemNameCase::ProperCase:
        return ToProperCase(name);
    case ItemNameCase::AllCapital:
        return name.toUpper();
    }
    return name;
}

void rewriteStoredItemNames(Database& db, ItemNameCase style,
                            const std::function<void(const QString&, int, int)>& progress)
{
    // "return" is a word of SQL and must be quoted as a table name.
    static const char* const tables[] = {"stock", "stcard", "Invoice", "\"return\""};
    constexpr int tableCount = int(std::size(tables));
    Transaction transaction(db);
    if (sqlite3* connection = sqliteHandle(db.qt())) {
        const CaseFunctionInstalled function(connection, style);
        for (int i = 0; i < tableCount; ++i) {
            const QString table = QString::fromLatin1(tables[i]);
            if (progress)
                progress(table, i, tableCount);
            rewriteTableInPlace(db, table);
        }
        transaction.commit();
        return;
    }
    const QString changes = db.dialect().temporaryTable(kNameChanges);
    db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(changes));
    db.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (OldName %2 PRIMARY KEY, NewName %2)")
                .arg(kNameChanges, db.dialect().columnType(ColumnType::Text)));
    for (int i = 0; i < tableCount; ++i) {
        const QString table = QString::fromLatin1(tables[i]);
        if (progress)
            progress(table, i, tableCount);
        rewriteTable(db, table, changes, style);
    }
    db.exec(QStringLiteral("DROP TABLE %1").arg(changes));
    transaction.commit();
}

} // namespace vz
