#pragma once

#include "data/Database.h"

#include <QDate>

namespace vz::test {

// A shop with something in every business table, for the roads that only read; its amounts carry
// paisa and its sales' lines add up to paisa that their whole totals drop. Two areas, two
// companies, a salesman; customers (one with neither licence nor phone number, one without an
// address, one that has moved to another area since its invoice was made); suppliers without an
// address beside one with; items of both companies with batches and expiries; a sale of `today`
// (its lines of both companies out of company order, one partly returned) and another sale of
// `today`, an earlier sale and a sale return; a purchase card of `today` (a line saved without an
// expiry) and a purchase return; their ledger and cash rows, a bank with its statement, expenses,
// the month rows of the year report (the running month's as the day's first steps leave it), a
// closed period and a purchase order list. The numbers the fixture's documents take are below.
struct FilledShop {
    static constexpr int kSale = 21;        // of `today`, customer 4, lines of companies 2, 1, 2
    static constexpr int kOtherSale = 22;   // of `today`, customer 6
    static constexpr int kEarlierSale = 20; // of the day before, customer 5
    static constexpr int kSaleReturn = -3;  // of `today`, customer 4
    static constexpr int kCard = 11;        // of `today`, supplier 7 (no address)
    static constexpr int kEarlierCard = 10; // of the day before, supplier 9
    static constexpr int kCardReturn = 2;   // of `today`, supplier 8 (no address)
    static constexpr int kCustomer = 4;
    static constexpr int kSupplier = 7;
    static constexpr int kCompany = 1;
};

void fillShop(Database& db, const QDate& today);

} // namespace vz::test
