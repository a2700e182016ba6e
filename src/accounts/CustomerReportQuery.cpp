/*
 * Builds the SQL of the customer report and of its area list as text with bound values, and runs
 * neither.
 */
#include "accounts/CustomerReportQuery.h"

#include <QStringList>

namespace vz::accounts {

BoundQuery customerReportQuery(const CustomerReportChoice& choice)
{
    using Balances = CustomerReportChoice::Balances;
    using Order = CustomerReportChoice::Order;
    QStringList conditions;
    QList<Value> params;
    // Any other choice adds no condition. A Null balance meets neither comparison, so such a
    // customer appears only then.
    if (choice.balances == Balances::Positive)
        conditions << QStringLiteral("BALANCE > 0");
    else if (choice.balances == Balances::NotPositive)
        conditions << QStringLiteral("BALANCE <= 0");
    if (choice.area) {
        // Each placeholder needs its value added to params in the same order.
        conditions << QStringLiteral("Terr = ?");
        params << Value(*choice.area);
    }
    const QString order = choice.order == Order::Name   ? QStringLiteral(" ORDER BY Name")
                          : choice.order == Order::Code ? QStringLiteral(" ORDER BY AccNo")
                                                        : QStringLiteral(" ORDER BY Address");
    // Positive balances in area 4 by code end in " WHERE BALANCE > 0 AND Terr = ? ORDER BY AccNo",
    // with 4 bound.
    return {QStringLiteral("SELECT AccNo, Name, Address, %1BALANCE AS Balance FROM customer")
                    .arg(choice.general ? QStringLiteral("City, ") : QString()) +
                (conditions.isEmpty() ? QString()
                                      : QStringLiteral(" WHERE ") + conditions.join(" AND ")) +
                order,
            params};
}

BoundQuery customerAreaList()
{
    return {QStringLiteral("SELECT sno, Area FROM Terr ORDER BY Area"), {}};
}

} // namespace vz::accounts
