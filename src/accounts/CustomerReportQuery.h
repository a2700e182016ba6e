#pragma once

#include "data/BoundQuery.h"

#include <optional>

namespace vz::accounts {

// What the customer reports dialog asks for: which balances, one area or all, the order, and
// whether the general report (with the city) or the area recovery sheet.
struct CustomerReportChoice {
    enum class Balances { All, Positive, NotPositive };
    enum class Order { Name, Code, Address };
    Balances balances = Balances::All;
    std::optional<qint64> area; // the area's number
    Order order = Order::Name;
    bool general = true;
};

// The customers the report lists.
BoundQuery customerReportQuery(const CustomerReportChoice& choice);
// The areas for the dialog's pick list, by name.
BoundQuery customerAreaList();

} // namespace vz::accounts
