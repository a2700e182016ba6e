#pragma once

#include "support/SampleRows.h"

#include <QDate>

namespace vz::test {

// The rows of the stock-and-sale tests: companies, items, invoices, purchase cards and returns
// to suppliers, naming only the columns the builder reads.

inline void addStockItem(Database& db, const QString& code, const QString& name, int company,
                         const QString& group, double tradePrice, int current, const Row& more = {})
{
    Row row = {{"ItemCode", code},         {"ItemName", name}, {"Cmp", company},
               {"Tradeprice", tradePrice}, {"Stock", current}, {"Bonus", 0}};
    row << QPair<QString, Value>("Grop", group.isNull() ? Value::null() : Value(group));
    row += more;
    insertRow(db, "stock", row);
}

// An invoice of one line; a return invoice has a negative number and the quantities in Ret and
// BonRet.
inline void addSaleLine(Database& db, int invNo, const QDate& day, const QString& code,
                        const Row& quantities)
{
    insertRow(db, "InvPar", {{"InvNo", invNo}, {"AccNo", 4}, {"Name", "Al-Shifa"}, {"dat", day}});
    Row line = {{"InvNo", invNo}, {"nbr", 1}, {"ItemCode", code}};
    line += quantities;
    insertRow(db, "Invoice", line);
}

// A purchase card line ("stcard") or a return to a supplier ("StockReturn").
inline void addCardLine(Database& db, const QString& table, const QDate& day, const QString& code,
                        int stock, int bonus = 0)
{
    insertRow(db, table,
              {{"nbr", 1}, {"dat", day}, {"ItemCode", code}, {"Stock", stock}, {"Bonus", bonus}});
}

// One item over March 2026 at trade price 10, opened with 89: bought 20 on the 5th and 10 on 2
// April; sold 10 and 2 bonus on the 10th and 6 on 5 April; 3 back from a customer on the 15th; 4
// back to the supplier on the 20th. Its current quantity is the net of all that: 100.
inline void addMarchOfOneItem(Database& db, int company = 1, const QString& code = "101",
                              const QString& name = "Panadol Tablets", const QString& group = "A",
                              int pack = 12)
{
    const int current = 89 + 20 + 10 - 12 - 6 + 3 - 4;
    addStockItem(db, code, name, company, group, 10, current, {{"OpStock", 89}, {"Pack", pack}});
    addCardLine(db, "stcard", QDate(2026, 3, 5), code, 20);
    addCardLine(db, "stcard", QDate(2026, 4, 2), code, 10);
    const int base = code.toInt() * 10;
    addSaleLine(db, base + 1, QDate(2026, 3, 10), code, {{"Qty", 10}, {"Bonus", 2}});
    addSaleLine(db, base + 2, QDate(2026, 4, 5), code, {{"Qty", 6}, {"Bonus", 0}});
    addSaleLine(db, -(base + 1), QDate(2026, 3, 15), code, {{"Ret", 3}, {"BonRet", 0}});
    addCardLine(db, "StockReturn", QDate(2026, 3, 20), code, 4);
}

} // namespace vz::test
