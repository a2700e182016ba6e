#pragma once

#include "data/Database.h"
#include "support/SampleRows.h"

#include <QDate>
#include <QString>

namespace vz::test {

// The company files' small world (today 14 March 2026, the period 1 to 14 March): a counter
// account, a customer with a 45-character name, one whose area has no `Terr` row and one without
// an address; three items of company 12 (one with negative stock, one without a card in the
// period, three of whose units went back to the supplier in it) and one of company 7; sale
// invoices with a blank and a Null batch, a sale line with a return against it, a return invoice
// and an invoice before the period.
inline const QString kLongCustomerName =
    QStringLiteral("Al-Shifa Medical Store and General Pharmacy 1");

inline void addCompanyFileRows(Database& db)
{
    for (const char* table : {"Terr", "company", "customer", "stock"})
        db.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    insertRow(db, "Terr", {{"SNO", 1}, {"Area", "Saddar"}});
    insertRow(db, "Terr", {{"SNO", 2}, {"Area", "Model Town"}});
    insertRow(db, "company", {{"SNO", 12}, {"Name", "Getz Pharma"}});
    insertRow(db, "company", {{"SNO", 7}, {"Name", "Abbott"}});

    const Value null = Value::null();
    auto customer = [&](int acc, const QString& name, const Value& address, int terr,
                        const Value& phone, const Value& licence, const QString& type) {
        insertRow(db, "customer",
                  {{"AccNo", acc},
                   {"Name", name},
                   {"Address", address},
                   {"Terr", terr},
                   {"PhNo", phone},
                   {"LIC", licence},
                   {"Type", type}});
    };
    customer(1, "Counter Sale", "Shop", 1, null, null, "R");
    customer(4, kLongCustomerName, "Main Bazar Road", 1, "0300-1234567", "L-77", "W");
    customer(5, "Noor Clinic", "Mall Road", 9, "111", "L-5", "R");
    customer(6, "Rehman Medicos", null, 2, "042-111", null, "R");

    auto item = [&](const QString& code, const QString& name, int cmp, const QString& group,
                    double price, int stock, int bonus, const Value& batch) {
        insertRow(db, "stock",
                  {{"ItemCode", code},
                   {"ItemName", name},
                   {"Cmp", cmp},
                   {"Grop", group},
                   {"Tradeprice", price},
                   {"Stock", stock},
                   {"Bonus", bonus},
                   {"Batch", batch}});
    };
    item("P100", "Panadol 500mg", 12, "A", 105.5, 40, 2, "B1");
    item("P200", "Brufen Syrup", 12, "B", 80, -5, 0, null);
    item("Q300", "Calpol", 12, "C", 50, 10, 0, "C9");
    item("X900", "Surbex Z", 7, "A", 30, 3, 0, "X");

    auto header = [&](int invNo, int acc, const QString& name, const Value& address,
                      const QDate& day, int terr) {
        insertRow(db, "InvPar",
                  {{"InvNo", invNo},
                   {"AccNo", acc},
                   {"Name", name},
                   {"Address", address},
                   {"dat", day},
                   {"Terr", terr}});
    };
    header(101, 4, "Al-Shifa", "Main Bazar Road", QDate(2026, 3, 5), 1);
    header(102, 6, "Rehman Medicos", null, QDate(2026, 3, 10), 2);
    header(-3, 4, "Al-Shifa", "Main Bazar Road", QDate(2026, 3, 12), 1);
    header(99, 4, "Al-Shifa", "Main Bazar Road", QDate(2026, 2, 20), 1);

    auto line = [&](int invNo, int nbr, const QString& code, const QString& name, int cmp, int qty,
                    int bonus, int ret, int bonRet, double price, double disc, double net,
                    const Value& batch) {
        insertRow(db, "Invoice",
                  {{"InvNo", invNo},
                   {"nbr", nbr},
                   {"ItemCode", code},
                   {"ItemName", name},
                   {"Cmp", cmp},
                   {"Qty", qty},
                   {"Bonus", bonus},
                   {"Ret", ret},
                   {"BonRet", bonRet},
                   {"Tradeprice", price},
                   {"Disc", disc},
                   {"Net", net},
                   {"Batch", batch}});
    };
    line(101, 1, "P100", "Panadol 500mg", 12, 10, 1, 0, 0, 105.5, 5, 1002.25, "B1");
    // Two of the four units came back: Net holds the value of the two kept.
    line(101, 2, "P200", "Brufen Syrup", 12, 4, 0, 2, 0, 80, 0, 160, " ");
    line(102, 1, "P100", "Panadol 500mg", 12, 3, 0, 0, 0, 105.5, 0, 316.5, null);
    line(102, 2, "X900", "Surbex Z", 7, 2, 0, 0, 0, 30, 0, 60, "X");
    line(-3, 1, "P100", "Panadol 500mg", 12, 0, 0, 1, 1, 105.5, 4, -101.28, "B1");
    line(99, 1, "P100", "Panadol 500mg", 12, 1, 0, 0, 0, 105.5, 0, 105.5, "B1");

    auto card = [&](int nbr, const QDate& day, const QString& code, int units, const QString& batch,
                    const QDate& expiry) {
        insertRow(db, "stcard",
                  {{"nbr", nbr},
                   {"dat", day},
                   {"ItemCode", code},
                   {"Stock", units},
                   {"Bonus", 0},
                   {"Cmp", 12},
                   {"Batch", batch},
                   {"Exp_Date", expiry}});
    };
    card(1, QDate(2026, 3, 2), "P100", 50, "B1", QDate(2027, 6, 30));
    card(2, QDate(2026, 3, 3), "P200", 20, "Z5", QDate(2027, 1, 31));
    card(3, QDate(2026, 2, 1), "Q300", 15, "C9", QDate(2027, 2, 28));
    insertRow(db, "StockReturn",
              {{"nbr", 1},
               {"dat", QDate(2026, 3, 9)},
               {"ItemCode", "Q300"},
               {"Stock", 3},
               {"Bonus", 0},
               {"Cmp", 12},
               {"Batch", "C9"}});
}

} // namespace vz::test
