/*
 * Puts a new item into the stock table and, if it opens with stock or bonus, a matching line into
 * stcard. Amounts are checked before the transaction starts; the code is checked and both rows are
 * written inside it. An exception on the way leaves before the commit, so the two tables change
 * together or not at all.
 */
#include "sales/AddItemStore.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Money.h"
#include "data/Transaction.h"

#include <cmath>

namespace vz::sales {

double retailOfCost(double cost)
{
    // A cost of 85 gives 100, a cost of 170 gives 200.
    return roundToCents(cost * 100 / 85);
}

std::optional<qint32> addItemWithCard(Database& db, const NewItem& item)
{
    requireAmountWithinLimit(item.cost, QStringLiteral("The cost"));
    requireAmountWithinLimit(item.salePrice, QStringLiteral("The sale price"));
    requireAmountWithinLimit(item.tax, QStringLiteral("The tax"));
    requireAmountWithinLimit((std::fabs(item.cost) + std::fabs(item.tax)) *
                                 (double(item.stock) + double(item.bonus)),
                             QStringLiteral("The line's amount"));
    Transaction transaction(db);
    const Value existing =
        db.scalar(QStringLiteral("SELECT ItemName FROM stock WHERE ItemCode = ? LIMIT 1"),
                  {Value(item.code)});
    if (!existing.isEmpty())
        throw CodeExists(existing.textOr(QString()));

    const QString name = item.name.toUpper();
    const double retail = retailOfCost(item.cost);
    // The cost is stored twice, as Tradeprice and as Perpr; the Load Card frame reads Perpr to
    // work out profit.
    db.exec(QStringLiteral("INSERT INTO stock (ItemCode, ItemName, Tradeprice, STP, Stax, Stock, "
                           "Bonus, Batch, Perpr, Bonp, Disc, Cmp, Retail, cdisc, OpStock, "
                           "OpBonus, Track, Pack) VALUES (?, ?, ?, ?, ?, ?, ?, ' ', ?, 0, 0, 0, ?, "
                           "15, 0, 0, ?, 10)"),
            {Value(item.code), Value(name), Value(item.cost), Value(item.salePrice),
             Value(item.tax), Value(item.stock), Value(item.bonus), Value(item.cost), Value(retail),
             Value::yesNo(true)});

    std::optional<qint32> card;
    if (item.stock != 0 || item.bonus != 0) {
        // Taken inside the transaction, together with the row that uses it.
        card = NextNumber(db, QStringLiteral("stcard"), QStringLiteral("nbr"));
        // Total is cost plus tax for the stock alone: (85 + 5) * 10 = 900, whatever the bonus,
        // though the limit check above counts bonus too.
        db.exec(
            QStringLiteral("INSERT INTO stcard (SNO, nbr, dat, ItemCode, ItemName, retail, "
                           "Batch, TP, cdisc, Per, Stock, Bonus, STP, Disc, Party, Total, Cmp, "
                           "Stax, Name) VALUES (0, ?, ?, ?, ?, ?, ' ', ?, 15, ?, ?, ?, ?, 0, 0, "
                           "?, 0, ?, 'Unknown')"),
            {Value(*card), Value(item.day), Value(item.code), Value(name), Value(retail),
             Value(item.cost), Value(item.cost), Value(item.stock), Value(item.bonus),
             Value(item.salePrice), Value(roundToCents((item.cost + item.tax) * item.stock)),
             Value(item.tax)});
    }
    transaction.commit();
    return card;
}

} // namespace vz::sales
