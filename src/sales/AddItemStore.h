#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <stdexcept>

namespace vz {
class Database;
} // namespace vz

namespace vz::sales {

// An item added from the invoice window, with its opening stock.
struct NewItem {
    QString code;
    QString name; // stored in capitals
    double cost = 0;
    double salePrice = 0;
    double tax = 0;
    qint32 stock = 0;
    qint32 bonus = 0;
    QDate day; // the card line's date
};

// Another item has the code already; nothing was written.
class CodeExists : public std::runtime_error {
public:
    explicit CodeExists(QString existingName)
        : std::runtime_error("the item code exists"), name(std::move(existingName))
    {
    }
    QString name;
};

// The retail price the program gives a new item: its cost with a 15% margin on retail.
double retailOfCost(double cost);

// Writes the item master row and, when it has stock or bonus, a purchase-card line on a new
// card (the largest card number + 1, taken here) in one transaction; the code is checked again
// inside it. Returns the card number when a card line was written. Throws CodeExists, or the
// database's error, with nothing written.
std::optional<qint32> addItemWithCard(Database& db, const NewItem& item);

} // namespace vz::sales
