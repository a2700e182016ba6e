#pragma once

#include "printing/InvoicePrintRequest.h"

#include <QDateTime>
#include <QString>
#include <array>

namespace vz {
class Database;
class OptionTicks;
} // namespace vz

namespace vz::printing {

// The texts the invoice text styles print around the lines.
struct InvoiceTextHeader {
    // Settings slots 1 to 9: business name, owner, address, phone, warranty heading lines 1 to
    // 3, warranty body, warranty heading line 4 (index 0 unused).
    std::array<QString, 10> slot;
    QString address; // the customer's
    QString city;
    QString date;    // "dd-mm-yyyy"
    QString time;    // when printing
    QString invoice; // the number as plain digits
    QString salesman;
};

// The settings slots: business name, owner, address and phone (rows 1, 14, 15, 16), then the
// warranty's heading lines 1 to 3, body and line 4 (rows 43-45, 47, 82, or 83-85, 87, 86 for the
// second warranty).
std::array<QString, 10> readTextSlots(Database& db, bool secondWarranty);

// Reads the slots (warranty 2 when `WarPrint2` is ticked), the customer's address and city,
// the salesman's name, and the date, time and number of the request.
InvoiceTextHeader readInvoiceTextHeader(Database& db, const OptionTicks& ticks,
                                        const InvoicePrintRequest& request, const QDateTime& now);

} // namespace vz::printing
