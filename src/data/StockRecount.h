#pragma once

#include <QString>
#include <QStringList>

#include <functional>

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

// Net units and bonus of one item, as QNetStock gives them, read in one pass over each movement
// table's item index (the view sums units and bonus in passes of their own on SQLite). False
// when the item master has no row with the code. Throws DbError.
bool readItemNetStock(Database& db, const QString& itemCode, qint64& units, qint64& bonus);

// The items, among those whose codes lie between `first` and `last`, whose stored stock or bonus
// differ from QNetStock. Reads only. Throws DbError.
QStringList itemsWithWrongStock(Database& db, const QString& first, const QString& last);

// The stock check that stands in for a full recount where nothing may wait for one: compares
// every item's stored figures with QNetStock, `sliceItems` items a read, without any lock, and
// recounts the items found different, each slice's in a short transaction of its own that
// holds the document numbering lock, as every save does, so no save is half done while it
// counts. The stored figures end as RecountStock(db, StockFilter::all()) leaves them. Stops
// between slices once `stop` answers true, and before a write that `mayWrite` refuses (it is asked
// before each write's transaction begins, so it may wait without holding a lock). Returns the
// number of items recounted. Throws DbError.
int recountWrongItems(Database& db, const std::function<bool()>& stop = {}, int sliceItems = 500,
                      const std::function<bool()>& mayWrite = {});

} // namespace vz
