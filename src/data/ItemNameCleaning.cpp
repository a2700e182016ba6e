#include "data/ItemNameCleaning.h"

#include "data/DbHelpers.h"
#include "data/Dialect.h"

#include <QStringList>

namespace vz {

namespace {

// The longest item name the windows and printed layouts have room for.
constexpr int kItemNameRoom = 50;

// Characters that break the quoted texts and separated lists item names are written into.
const char* const kNameBreakers[] = {"/", ";", ",", "]", "[", ")", "("};

} // namespace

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

// Null, longer than 50 UTF-16 units (a name has at least as many UTF-8 bytes), a first or last
// character outside printable ASCII (every blank that trimming removes is one), or a character
// that the cleaning replaces.
QString uncleanItemNameCondition(const Dialect& dialect)
{
    const bool sqlite = dialect.isSqlite();
    const QString bytes = sqlite ? QStringLiteral("length(CAST(ItemName AS BLOB))")
                                 : QStringLiteral("octet_length(ItemName)");
    // The code of the first character (PostgreSQL: the first byte outside UTF-8 databases,
    // which is above 126 all the same for any other character).
    const QString code = sqlite ? QStringLiteral("unicode(%1)") : QStringLiteral("ascii(%1)");
    const QString first = code.arg(QStringLiteral("ItemName"));
    const QString last = code.arg(QStringLiteral("substr(ItemName, length(ItemName))"));
    QStringList conditions = {QStringLiteral("ItemName IS NULL"),
                              bytes + QStringLiteral(" > ") + QString::number(kItemNameRoom)};
    for (const QString& end : {first, last})
        conditions << QStringLiteral("%1 < 33 OR %1 > 126").arg(end);
    QStringList characters = {QStringLiteral("''"), QStringLiteral("*")};
    for (const char* breaker : kNameBreakers)
        characters << QString::fromLatin1(breaker);
    for (const QString& character : characters)
        conditions << QStringLiteral("ItemName LIKE '%%1%'").arg(character);
    return conditions.join(QStringLiteral(" OR "));
}

QString uncleanItemNameIndexSql(const Dialect& dialect)
{
    // The index holds the name itself, so that the read takes nothing from the table (SQLite
    // walks a covering index rather than a partial one that is not).
    return QStringLiteral("CREATE INDEX IF NOT EXISTS ix_stock_unclean_name ON stock (ItemName) "
                          "WHERE %1")
        .arg(uncleanItemNameCondition(dialect));
}

} // namespace vz
