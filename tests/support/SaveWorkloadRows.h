#pragma once

#include "data/InfoStore.h"
#include "data/Workstation.h"
#include "support/SampleRows.h"
#include "tools/SaveWorkload.h"

// The rows the save worker's invoices are stored against.
namespace vz::test::workload {

// Customers, items with a large opening stock and one batch each, and autosaved lines of each
// of the workstations.
inline void seedRows(Database& db, const QStringList& workstations)
{
    insertRow(db, "customer", {{"AccNo", kCounterAccount}, {"Name", "COUNTER SALE"}});
    for (int accNo : creditAccounts())
        insertRow(db, "customer",
                  {{"AccNo", accNo}, {"Name", QStringLiteral("Customer %1").arg(accNo)}});
    for (const QString& code : items()) {
        insertRow(db, "stock",
                  {{"ItemCode", code},
                   {"ItemName", code},
                   {"Stock", kOpeningStock},
                   {"OpStock", kOpeningStock},
                   {"Bonus", 0},
                   {"OpBonus", 0},
                   {"perpr", 8.5},
                   {"Cmp", 1}});
        insertRow(db, "Expiry",
                  {{"Itemcode", code}, {"Batch", kBatch}, {"Qty", kOpeningStock}, {"BSno", 1}});
    }
    InfoStore(db).write(InfoRow::DayProfit, Value("0"));
    for (const QString& station : workstations)
        insertRow(db, "LastInv", {{"Code", "R1"}, {"CompN", makeWorkstationKey(station)}});
}

} // namespace vz::test::workload
