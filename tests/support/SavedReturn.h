#pragma once

#include "sales/SaleReturnStore.h"
#include "support/TestEnv.h"

#include <QDate>

namespace vz::test {

// What a customer brings back on one line of a return.
struct ReturnedItem {
    QString code;
    QString name;
    qint32 qty = 0;
    double price = 0; // without discount or sales tax
    double profit = 0;
};

// A sale return saved through the return store, as the invoice window saves one on `day` for
// the customer, the amount paid back directly. The store keeps the figures of what came back
// positive under a negative invoice number, which it returns.
inline qint32 saveSaleReturn(TestEnv& env, const QDate& day, int accNo, const QString& customer,
                             const ReturnedItem& item)
{
    sales::SaleLine line;
    line.code = item.code;
    line.name = item.name;
    line.qty = item.qty;
    line.price = item.price;
    line.net = item.qty * item.price;
    line.profit = QString::number(item.profit, 'f', 2);
    sales::SaleReturn ret;
    ret.day = day;
    ret.accNo = accNo;
    ret.name = customer;
    ret.amount = line.net;
    ret.workstationKey = env.session().globals.workstationKey;
    ret.lines = {line};
    return sales::saveSaleReturn(env.db(), ret).invNo;
}

} // namespace vz::test
