#include "data/ItemNameCase.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/RowInserts.h"
#include "data/Transaction.h"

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

// Every changed name of the table with its new form, then one update that writes each row of
// such a name once: a statement per name would read the whole table for each of them.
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
    const QString changes = db.dialect().temporaryTable(kNameChanges);
    Transaction transaction(db);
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
