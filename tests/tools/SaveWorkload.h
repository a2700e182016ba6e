#pragma once

#include "data/Workstation.h"
#include "sales/SaleInvoiceStore.h"

#include <QStringList>

// The invoices that the save worker stores, one workstation's k-th after the other, and the
// rows they are stored against. The reliability test rebuilds the same invoices to know what the
// database must hold afterwards.
namespace vz::test::workload {

inline const QStringList& items()
{
    static const QStringList codes = {"R1", "R2", "R3", "R4", "R5"};
    return codes;
}
inline const QList<int>& creditAccounts()
{
    static const QList<int> accounts = {4, 5, 6};
    return accounts;
}
constexpr int kCounterAccount = 1;
constexpr int kOpeningStock = 100000;
const QString kBatch = QStringLiteral("B1");
const QDate kDay(2026, 3, 5);

// Invoice k (from 1) of a workstation: every fourth a counter sale, the others on credit to one
// of three customers, one in five of those with an amount received at the save; one to three
// lines, each carrying the invoice's own tag in its item name.
inline sales::SaleInvoice invoice(const QString& workstation, int k)
{
    sales::SaleInvoice inv;
    inv.accNo = k % 4 == 0 ? kCounterAccount : creditAccounts().at(k % 3);
    inv.oldAccNo = inv.accNo;
    inv.invDate = kDay;
    inv.postingDate = kDay;
    inv.saveDate = kDay;
    inv.time = QTime(9, 0).addSecs(k);
    inv.salesmanId = 1;
    inv.name = QStringLiteral("%1 %2").arg(workstation).arg(k);
    inv.address = QStringLiteral("Main Bazar");
    inv.workstationKey = makeWorkstationKey(workstation);
    const int lines = 1 + k % 3;
    for (int j = 0; j < lines; ++j) {
        sales::SaleLine line;
        line.code = items().at((k + j) % items().size());
        line.name = inv.name;
        line.qty = 1 + (k + j) % 4;
        line.bonus = j == 0 ? 1 : 0;
        line.price = 10.5f;
        line.net = 10.5 * line.qty;
        line.profit = QStringLiteral("2.00");
        line.retail = 12;
        line.batch = kBatch;
        inv.total += line.net;
        inv.lines.push_back(line);
    }
    if (inv.accNo != kCounterAccount && k % 5 == 0)
        inv.received = 5;
    return inv;
}

} // namespace vz::test::workload
