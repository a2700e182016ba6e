/*
 * Checks quantities about to be added against the stock limit and words the refusal.
 */
#include "data/QuantityLimit.h"

#include "data/Database.h"

#include <QStringList>

#include <algorithm>

namespace vz {

std::optional<QString> itemBeyondQuantityLimit(Database& db, const QHash<QString, double>& added)
{
    QStringList codes = added.keys();
    // A hash has no fixed order; sorting makes the reported item the same each time.
    std::sort(codes.begin(), codes.end());
    for (const QString& code : codes) {
        const double units = added.value(code);
        // An item that gains nothing is passed over, even one already beyond the limit.
        if (units <= 0)
            continue;
        const double stored = db.scalar(QStringLiteral("SELECT COALESCE(Stock, 0) + "
                                                       "COALESCE(Bonus, 0) FROM stock WHERE "
                                                       "ItemCode = ?"),
                                        {Value(code)})
                                  .numberOr(0);
        // With 2147483640 stored, 7 more pass and 8 do not.
        if (stored + units > kLargestQuantity)
            return code;
    }
    return std::nullopt;
}

QString stockLimitRefusal(const QString& itemCode)
{
    return QStringLiteral("The stock of item %1 would be more than 2147483647 units.")
        .arg(itemCode);
}

} // namespace vz
