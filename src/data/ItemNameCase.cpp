#include "data/ItemNameCase.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Transaction.h"

#include <QList>
#include <QPair>

namespace vz {

namespace {

QString initialCapital(const QString& name)
{
    if (name.isEmpty())
        return name;
    // The first letter takes its simple (one character) upper case, so that a name already in
    // this case maps onto itself; see rewriteTable.
    const char32_t first = name.at(0).isHighSurrogate() && name.size() > 1
                               ? QChar::surrogateToUcs4(name.at(0), name.at(1))
                               : name.at(0).unicode();
    const qsizetype firstLength = QChar::requiresSurrogates(first) ? 2 : 1;
    const char32_t upper = QChar::toUpper(first);
    return QString::fromUcs4(&upper, 1) + name.mid(firstLength).toLower();
}

void rewriteTable(Database& db, const QString& table, ItemNameCase style)
{
    // One update per distinct name rather than per row keeps a long card or invoice table fast.
    // Every case mapping maps its own results onto themselves, so a name written by one update is
    // never matched again by a later one.
    QList<QPair<QString, QString>> changes;
    QSqlQuery q = db.exec(
        QStringLiteral("select distinct ItemName from %1 where ItemName is not null").arg(table));
    while (q.next()) {
        const QString name = db.read(q, 0).toText();
        const QString changed = applyItemNameCase(name, style);
        if (changed != name)
            changes.append({name, changed});
    }
    for (const auto& [name, changed] : changes) {
        db.exec(QStringLiteral("update %1 set ItemName=? where ItemName=?").arg(table),
                {Value(changed), Value(name)});
    }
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

void rewriteStoredItemNames(Database& db, ItemNameCase style)
{
    Transaction transaction(db);
    // "return" is a word of SQL and must be quoted as a table name.
    for (const char* table : {"stock", "stcard", "Invoice", "\"return\""})
        rewriteTable(db, QString::fromLatin1(table), style);
    transaction.commit();
}

} // namespace vz
