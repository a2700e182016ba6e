#pragma once

#include "data/BoundQuery.h"

#include <QString>
#include <functional>
#include <optional>

namespace vz {
class Database;
class Dialect;
} // namespace vz

namespace vz::distribution {

class DistributionPanel;

// A calendar year's sale, optionally of one company's items and of one area's customers.
struct YearSaleChoice {
    int year = 0;
    std::optional<qint32> company;
    std::optional<qint32> area;
};

// The year's net quantities (`QSale`) by item code and month (`Mont`), with the least of the
// item's names in the month; with a company chosen, only its items.
BoundQuery yearSaleLines(const Dialect& dialect, const YearSaleChoice& choice);
// The same lines one row each, not grouped: what the build sums itself on SQLite.
BoundQuery yearSaleEachLine(const Dialect& dialect, const YearSaleChoice& choice);
// Writes this workstation's `YearSale` rows: one per item code, named after the item's name in its
// earliest month of the year, with each month's net quantity (sold and bonus less returned, of
// every name of the item) in `A` (January) to `L` (December), 0 for a month without sale, and the
// year's total. Only invoices whose customer exists count. One transaction; `beforeCommit` runs
// just before the commit. Throws on failure and leaves the table as it was.
void buildYearSale(Database& db, const QString& workstationKey, const YearSaleChoice& choice,
                   const std::function<void()>& beforeCommit = {});
// The rows as the layout binds them, by item code.
BoundQuery yearSaleRows(const QString& workstationKey);

// The panel's "Show Report" of the yearly sale; the panel closes after the report shows.
void showYearSale(DistributionPanel& panel);

} // namespace vz::distribution
