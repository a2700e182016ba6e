#pragma once

#include "distribution/SalesmanBook.h"
#include "stock/StockRows.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"

#include <memory>

namespace vz::test {

// Salesmen 0 "COUNTER" and 3 "ASLAM" (with invoices), areas 1 and 2, companies 12 and 14 (after
// the general company 0), and
// the items of groups A and B that Aslam's invoices sell.
struct SalesmanFixture {
    TestEnv env;
    RecordingPresenter presenter;
    int commits = 0;

    // Real boxes: the program draws its message boxes with Qt, for tests that answer them.
    explicit SalesmanFixture(bool realBoxes = false)
    {
        if (realBoxes)
            env.useRealBoxes();
        Database& db = env.db();
        db.exec("DELETE FROM Terr");
        insertRow(db, "Terr", {{"SNO", 1}, {"Area", QString("Saddar")}});
        insertRow(db, "Terr", {{"SNO", 2}, {"Area", QString("Model Town")}});
        addCompany(db, 12, "Getz Pharma");
        addCompany(db, 14, "Searle");
        db.exec("DELETE FROM Saleman");
        insertRow(db, "Saleman", {{"SID", 0}, {"Name", QString("COUNTER")}, {"Address", "-"}});
        insertRow(db, "Saleman",
                  {{"SID", 3}, {"Name", QString("ASLAM")}, {"Address", QString("0300-1234567")}});
        env.session().globals.businessName = "Vaza Traders";
    }
    // Aslam's sales: invoice 10 (area 1, the first of the month) and 11 (area 2, today) and
    // the return invoice -2; the counter's invoice 12.
    void addSales()
    {
        Database& db = env.db();
        addItem(db, "1001", "Panadol", 12);
        addItem(db, "1002", "Brufen", 12);
        addItem(db, "2001", "Flagyl", 14);
        db.exec("UPDATE stock SET Grop = 'B' WHERE ItemCode = '1002'");
        const QDate first = today().addDays(1 - today().day());
        addInvoiceHeader(db, 10, 4, "Shifa", first, {{"SID", 3}, {"Terr", 1}});
        addInvoiceLine(db, 10, 1, "1001", "Panadol",
                       {{"Qty", 10}, {"Bonus", 2}, {"Ret", 1}, {"BonRet", 0}, {"Net", 900.004}});
        addInvoiceLine(db, 10, 2, "2001", "Flagyl",
                       {{"Qty", 5}, {"Bonus", 0}, {"Ret", 0}, {"BonRet", 0}, {"Net", 500.0}});
        addInvoiceHeader(db, 11, 5, "Rehman", today(), {{"SID", 3}, {"Terr", 2}});
        addInvoiceLine(db, 11, 1, "1001", "Panadol",
                       {{"Qty", 4}, {"Bonus", 1}, {"Ret", 0}, {"BonRet", 0}, {"Net", 400.0}});
        addInvoiceLine(db, 11, 2, "1002", "Brufen",
                       {{"Qty", 6}, {"Bonus", 0}, {"Ret", 0}, {"BonRet", 0}, {"Net", 300.0}});
        addInvoiceHeader(db, -2, 4, "Shifa", today(), {{"SID", 3}, {"Terr", 1}});
        addInvoiceLine(db, -2, 1, "1001", "Panadol",
                       {{"Qty", 0}, {"Bonus", 0}, {"Ret", 2}, {"BonRet", 1}, {"Net", 180.0}});
        addInvoiceHeader(db, 12, 4, "Shifa", today(), {{"SID", 0}, {"Terr", 1}});
        addInvoiceLine(db, 12, 1, "1001", "Panadol",
                       {{"Qty", 7}, {"Bonus", 0}, {"Ret", 0}, {"BonRet", 0}, {"Net", 700.0}});
    }
    QDate today() const { return env.clock.today(); }
    forms::WindowHooks hooks()
    {
        forms::WindowHooks h;
        h.reports = &presenter;
        h.beforeCommit = [this] {
            ++commits;
        };
        return h;
    }
    std::unique_ptr<distribution::SalesmanBook> book()
    {
        auto b = std::make_unique<distribution::SalesmanBook>(env.session(), hooks());
        b->open();
        return b;
    }
};

} // namespace vz::test
