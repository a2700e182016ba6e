#pragma once

#include <QString>
#include <QStringList>

namespace vz {

class Database;

// Which items a stock recount covers.
struct StockFilter {
    enum class Kind { AllItems, InvoiceItems, ItemList, CardItems };
    Kind kind = Kind::AllItems;
    qint32 number = 0; // invoice or purchase card number
    QStringList items; // item codes, for ItemList

    static StockFilter all() { return {}; }
    static StockFilter invoice(qint32 invNo) { return {Kind::InvoiceItems, invNo, {}}; }
    static StockFilter card(qint32 cardNo) { return {Kind::CardItems, cardNo, {}}; }
    static StockFilter itemList(QStringList codes) { return {Kind::ItemList, 0, std::move(codes)}; }
};

// Writes the net stock and bonus of QNetStock into the item master for the items of the filter,
// in one statement. Items that QNetStock does not return keep their stored quantities. Errors
// are ignored: a failed recount changes nothing and the next one puts the right values back.
// For the recounts that stand alone (start-up, the Data menu).
void RecountStock(Database& db, const StockFilter& filter);

// The same recount for a caller whose writes depend on it: a document save that recounts
// inside its transaction must not commit with stale stock. Throws DbError.
void recountStockOrThrow(Database& db, const StockFilter& filter);

// The same for one item. Throws DbError.
void RecountItemStock(Database& db, const QString& itemCode);

} // namespace vz
