#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace vz {
class Database;
}

namespace vz::distribution {

// What a stock-and-sale table is built for.
struct StockSaleOptions {
    qint32 company = 0;
    QDate start; // the period, both days included
    QDate end;
    // First and last item group letter; a blank one sets no bound.
    QString fromGroup;
    QString toGroup;
    // Only items with a sale, a customer return, a receipt or a return to a supplier in the
    // period get a row.
    bool transactedOnly = false;
    // Quantities as packs and loose pieces ("7/1"); an item without a pack size keeps plain
    // numbers. The bonus split ignores it.
    bool packing = false;
    // Sold and returned bonus kept apart from the quantities (the statement with bonus).
    bool bonusSplit = false;
};

// Builds this workstation's rows of `GRP`: one row per item of the company in the group range,
// with its opening, received, sold, returned and closing quantities over the period and their
// values at trade price. The current quantity (stock plus bonus) is the net of every movement,
// so the opening and closing quantities are worked back from it with the movements dated from
// the start and after the end. One grouped read per movement table; the workstation's earlier
// rows are replaced in one transaction (`beforeCommit` runs just before its commit), other
// workstations' rows stay. Throws DbError with the earlier rows kept. Returns the rows written.
int buildStockSaleTable(Database& db, const QString& workstationKey,
                        const StockSaleOptions& options,
                        const std::function<void()>& beforeCommit = {});

// "packs/pieces" of a quantity, both parts carrying its sign (-15 in tens: "-1/-5"); the plain
// number when the pack size is 0 or less.
QString packedQuantity(qint64 quantity, qint64 pack);

} // namespace vz::distribution
