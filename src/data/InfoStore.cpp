/*
 * Seeds, reads and writes the numbered rows of the `info` settings table. The defaults table feeds
 * the seeding of a new database; afterwards InfoStore finds rows by number. Single reads and
 * writes share the condition from singleInfoRow, while readRows applies the same rule itself over
 * one query, so a number stored twice must stay unusable in both places.
 */
#include "data/InfoStore.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/DefaultAdminPassword.h"
#include "data/Passwords.h"
#include "data/Schema.h"
#include "data/SupplierRebuildCode.h"

#include <QSet>

namespace vz {

// The result is put into SQL text, since a column name cannot be a bound parameter, so it must
// come from this fixed list.
QString infoColumnName(InfoColumn column)
{
    switch (column) {
    case InfoColumn::Vallu0:
        return QStringLiteral("Vallu0");
    case InfoColumn::Vallu2:
        return QStringLiteral("Vallu2");
    case InfoColumn::Vallu4:
        return QStringLiteral("Vallu4");
    case InfoColumn::Valu:
        return QStringLiteral("Valu");
    }
    // Reached only for a value outside the enumerators. The switch has no default label, so a
    // compiler can warn when a new column is not handled.
    return QStringLiteral("Vallu0");
}

// A new database starts at the latest schema level, seeded in row 13 below.
static_assert(kLatestSchemaLevel == 21, "seed the new level in settings row 13");

// Built on the first call and shared from then on. Within a row, nullptr and "" differ: nullptr is
// stored as Null, "" as an empty text. Row 3, for example, starts with "0" in Vallu0, "1" in
// Vallu2 and Null in Vallu4. The "21" in row 13 must move together with the schema level asserted
// above.
const std::vector<InfoDefault>& infoDefaults()
{
    // Colours are decimal RGB values as the windows store them; options are "0"/"1" texts.
    static const std::vector<InfoDefault> defaults = {
        {1, "", nullptr, nullptr},
        {2, "", "0", nullptr},
        {3, "0", "1", nullptr},
        {4, "0", "1", "1"},
        {5, "Y", "1", "1"},
        {6, "", "1", "1"},
        {7, "1", nullptr, nullptr},
        {8, "0", nullptr, nullptr},
        {9, "0", nullptr, nullptr},
        {10, "10", nullptr, nullptr},
        {11, "32768", "0", "0"},
        {12, "0", "0", nullptr},
        {13, "", "21", nullptr},
        {14, "", "1", "0"},
        {15, "", nullptr, ""},
        {16, "", nullptr, ""},
        {17, "", nullptr, ""},
        {18, "12640511", nullptr, ""},
        {19, "0", nullptr, ""},
        {20, "16777215", nullptr, ""},
        {21, "8421376", nullptr, ""},
        {22, "16744576", nullptr, nullptr},
        {23, "16777215", nullptr, nullptr},
        {24, "12648384", nullptr, nullptr},
        {25, "8421376", nullptr, nullptr},
        {26, "16744576", nullptr, nullptr},
        {27, "16777215", nullptr, nullptr},
        {28, "12648384", nullptr, nullptr},
        {29, "8421376", nullptr, nullptr},
        {30, "16744576", nullptr, nullptr},
        {31, "16777215", nullptr, nullptr},
        {32, "12648384", nullptr, nullptr},
        {33, "", nullptr, nullptr},
        {34, "0", nullptr, nullptr},
        {35, "200", nullptr, nullptr},
        {36, "0", nullptr, nullptr},
        {37, "5", nullptr, nullptr},
        {38, "0", nullptr, nullptr},
        {39, "6", nullptr, nullptr},
        {40, "", nullptr, nullptr},
        {41, "0", nullptr, nullptr},
        {42, "", nullptr, nullptr},
        {43, "", nullptr, nullptr},
        {44, "", nullptr, nullptr},
        {45, "", nullptr, nullptr},
        {46, "", nullptr, nullptr},
        {47, "", nullptr, nullptr},
        {48, "0", nullptr, nullptr},
        {49, "1", nullptr, nullptr},
        {50, "0", nullptr, nullptr},
        {51, "1", nullptr, nullptr},
        {52, "0", nullptr, nullptr},
        {53, "", nullptr, nullptr},
        {54, "", nullptr, nullptr},
        {55, "", nullptr, nullptr},
        {56, "0", nullptr, nullptr},
        {57, "", nullptr, nullptr},
        {58, "0", nullptr, nullptr},
        {59, "1", nullptr, nullptr},
        {60, "0", nullptr, nullptr},
        {61, "0", nullptr, nullptr},
        {62, "0", nullptr, nullptr},
        {63, "0", nullptr, nullptr},
        {64, "0", nullptr, nullptr},
        {65, "0", nullptr, nullptr},
        {66, "0", nullptr, nullptr},
        {67, "0", nullptr, nullptr},
        {68, "0", nullptr, nullptr},
        {69, "0", nullptr, nullptr},
        {70, "0", nullptr, nullptr},
        {71, "0", nullptr, nullptr},
        {72, "0", nullptr, nullptr},
        {73, "0", nullptr, nullptr},
        {74, "0", nullptr, nullptr},
        {75, "0", nullptr, nullptr},
        {76, "0", nullptr, nullptr},
        {77, "0", nullptr, nullptr},
        {78, "", nullptr, nullptr},
        {79, "1", nullptr, nullptr},
        {80, "", nullptr, nullptr},
        {81, "DataBase", nullptr, nullptr},
        {82, "", nullptr, nullptr},
        {83, "", nullptr, nullptr},
        {84, "", nullptr, nullptr},
        {85, "", nullptr, nullptr},
        {86, "", nullptr, nullptr},
        {87, "", nullptr, nullptr},
    };
    return defaults;
}

namespace {

// Tests the pointer first so that a column without a default becomes a database Null and not a
// text.
Value textOrNull(const char* text)
{
    return text ? Value(QString::fromUtf8(text)) : Value::null();
}

} // namespace

// Inserts without looking for existing rows, so it expects an `info` table that does not hold
// these numbers yet. `Valu` is not listed and keeps whatever the table gives an unnamed column.
void seedInfoRows(Database& db)
{
    for (const InfoDefault& row : infoDefaults()) {
        db.exec(
            QStringLiteral("insert into info (nbr, Vallu0, Vallu2, Vallu4) values (?, ?, ?, ?)"),
            {Value(row.nbr), textOrNull(row.vallu0), textOrNull(row.vallu2),
             textOrNull(row.vallu4)});
    }
    // This seed, unlike the loop above, looks for its row before it inserts.
    seedSupplierRebuildCode(db);
    seedDefaultAdminPassword(db);
}

// Any stored row of this number stops the insert, even one with an empty value or one of several
// copies, so a value already in use is not overwritten. Only the hash of `plain` reaches the
// table.
void seedHashedInfoRow(Database& db, int nbr, const QString& plain)
{
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM info WHERE nbr = ?"), {Value(nbr)})
            .numberOr(0) > 0)
        return;
    db.exec(QStringLiteral("INSERT INTO info (nbr, Vallu0) VALUES (?, ?)"),
            {Value(nbr), Value(Passwords::hash(plain))});
}

void seedSupplierRebuildCode(Database& db)
{
    seedHashedInfoRow(db, InfoRow::SupplierRebuildCode, QStringLiteral("846"));
}

// The subquery counts the rows that share the outer row's number. With number 40 stored twice the
// count is 2 for both copies, so neither matches. It refers to the outer table as `info`, so the
// statement using it must not give that table another alias.
QString singleInfoRow()
{
    return QStringLiteral("nbr = ? AND (SELECT COUNT(*) FROM info twin WHERE twin.nbr = info.nbr) "
                          "= 1");
}

Value InfoStore::read(int nbr, InfoColumn column) const
{
    return GetFieldValue(m_db, QStringLiteral("info"), infoColumnName(column), singleInfoRow(),
                         {Value(nbr)});
}

// SQL puts all Null numbers into one group, which would pass for a repeated number, so they are
// left out first. The map comes back sorted by number.
QMap<int, int> InfoStore::repeatedRows() const
{
    QMap<int, int> repeated;
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT nbr, COUNT(*) FROM info WHERE nbr IS NOT NULL "
                                           "GROUP BY nbr HAVING COUNT(*) > 1"));
    while (q.next())
        repeated.insert(int(m_db.read(q, 0).toLong()), int(m_db.read(q, 1).toLong()));
    return repeated;
}

BusinessLines InfoStore::businessLines() const
{
    // readRows gives exactly one value for each number asked, in that order, so positions 0, 1 and
    // 2 stay name, address and phone even when a row is missing.
    const QList<Value> rows =
        readRows({InfoRow::BusinessName, InfoRow::BusinessAddress, InfoRow::BusinessPhone});
    return {rows.value(0).textOr(QString()), rows.value(1).textOr(QString()),
            rows.value(2).textOr(QString())};
}

// Fetches all the rows with one query, then lays them out in the caller's order. Asked for 1, 15
// and 16 with 15 missing, it returns three values, the middle one Empty. A number asked twice gets
// its value twice.
QList<Value> InfoStore::readRows(const QList<int>& rows, InfoColumn column) const
{
    QList<Value> values;
    values.reserve(rows.size());
    QHash<int, Value> found;
    try {
        QStringList marks;
        Params params;
        for (int nbr : rows) {
            marks << QStringLiteral("?");
            params << Value(nbr);
        }
        // Only the column name and the question marks go into the text, "?,?,?" for three rows;
        // the numbers themselves are bound.
        QSqlQuery q = m_db.exec(QStringLiteral("select nbr, %1 from info where nbr in (%2)")
                                    .arg(infoColumnName(column), marks.join(',')),
                                params);
        // Repeats are collected here and removed after the loop. Removing one at its second copy
        // would let a third copy enter `found` again as if it were the only one.
        QSet<int> repeated;
        while (q.next()) {
            const int nbr = static_cast<int>(m_db.read(q, 0).toLong());
            if (found.contains(nbr))
                repeated.insert(nbr);
            else
                found.insert(nbr, m_db.read(q, 1));
        }
        // A number stored more than once reads as missing, as the single-value read has it.
        for (int nbr : repeated)
            found.remove(nbr);
    } catch (const std::exception&) {
        // As the single-value read: a failed read gives Empty values.
    }
    // Walks the asked list and not the query's result, because without an ORDER BY the database
    // may return rows in any order.
    for (int nbr : rows)
        values << found.value(nbr, Value());
    return values;
}

// The number 5 is stored as the text "5"; Null, Empty and byte values go through unchanged. A
// missing or repeated number matches no row, so nothing is written and the result is false.
bool InfoStore::write(int nbr, InfoColumn column, const Value& value)
{
    // Settings are texts: numbers are stored as their decimal digits.
    const Value stored = (value.isNull() || value.isEmpty() || value.kind() == Value::Kind::Bytes)
                             ? value
                             : Value(value.toText());
    // The order of the bound values matters: the new value fills the mark in SET, the number the
    // one inside singleInfoRow.
    QSqlQuery q = m_db.exec(QStringLiteral("UPDATE info SET %1 = ? WHERE %2")
                                .arg(infoColumnName(column), singleInfoRow()),
                            {stored, Value(nbr)});
    // Both engines count a matched row even if it already held the same value, so rewriting an
    // unchanged setting still returns true.
    return q.numRowsAffected() > 0;
}

} // namespace vz
