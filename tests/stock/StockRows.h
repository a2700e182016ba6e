#pragma once

#include "support/SampleRows.h"

#include <QDate>
#include <QLocale>

namespace vz::test {

// The rows the stock and sales report tests share: a company, an item, an invoice header and its
// lines, as the invoice window stores them (`srl` the date as "dd - mmmm - yyyy").

inline void addCompany(Database& db, int sno, const QString& name)
{
    insertRow(db, "company", {{"SNO", sno}, {"Name", name}});
}

inline void addItem(Database& db, const QString& code, const QString& name, int company,
                    double stock = 0, double bonus = 0, const Row& more = {})
{
    Row row = {{"ItemCode", code}, {"ItemName", name}, {"Cmp", company},
               {"Stock", stock},   {"Bonus", bonus},   {"Grop", "A"}};
    row += more;
    insertRow(db, "stock", row);
}

inline QString dateText(const QDate& day)
{
    return QLocale::c().toString(day, QStringLiteral("dd - MMMM - yyyy"));
}

inline void addInvoiceHeader(Database& db, int invNo, int accNo, const QString& name,
                             const QDate& day, const Row& more = {})
{
    Row row = {
        {"InvNo", invNo}, {"AccNo", accNo}, {"Name", name}, {"dat", day}, {"srl", dateText(day)}};
    row += more;
    insertRow(db, "InvPar", row);
}

// One invoice line; `values` names the figures the test cares about (Qty, Tradeprice, Net...).
inline void addInvoiceLine(Database& db, int invNo, int nbr, const QString& itemCode,
                           const QString& itemName, const Row& values)
{
    Row row = {{"InvNo", invNo}, {"nbr", nbr}, {"ItemCode", itemCode}, {"ItemName", itemName}};
    row += values;
    insertRow(db, "Invoice", row);
}

} // namespace vz::test
