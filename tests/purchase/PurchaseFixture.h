#pragma once

#include "data/InfoStore.h"
#include "purchase/PurchaseEntry.h"
#include "support/FakeTicks.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"

#include <memory>

namespace vz::test {

// One purchase window's logic on the shared purchase fixture (15 September 2025): company 1
// "ACME"; supplier 12 "AL-NOOR TRADERS" owing 1500 with an opening amount of 200; item A1
// "PANADOL" (TP 100, cost 50, sale price 110, retail 125, company discount 20, discount 5, tax
// 1.5, 20 in stock) with batches B5 and B6; a stored card 40; average cost, bonus entry and
// Proper Case on.
struct PurchaseFixture {
    TestEnv env;
    FakeTicks ticks;
    purchase::PurchaseHooks hooks;
    std::unique_ptr<purchase::PurchaseEntry> entry;

    PurchaseFixture() { setUp(); }
    struct RealBoxes {};
    explicit PurchaseFixture(RealBoxes)
    {
        env.useRealBoxes();
        setUp();
    }
    Database& db() { return env.db(); }

    void setUp()
    {
        env.clock.set(QDateTime(QDate(2025, 9, 15), QTime(10, 0)));
        env.session();
        insertRow(db(), "company", {{"SNO", 1}, {"NAME", "ACME"}});
        insertRow(db(), "Topay",
                  {{"AccNo", 12},
                   {"Name", "AL-NOOR TRADERS"},
                   {"Address", "MAIN ROAD"},
                   {"AMT", 1500.0}});
        insertRow(db(), "PartyDet",
                  {{"SNO", 1},
                   {"AccNo", 12},
                   {"Dat", QDate(2025, 9, 1)},
                   {"Entry", 1},
                   {"Detail", "Card # 39"},
                   {"CurrAmt", 1500.0},
                   {"Debit", 1500.0},
                   {"Credit", 0.0},
                   {"Bal", 1500.0}});
        insertRow(db(), "PartyNet",
                  {{"AccNo", 12}, {"Dat", QDate(2025, 9, 14)}, {"Amount", 1500.0}, {"Op", 200.0}});
        item("A1", "PANADOL");
        insertRow(db(), "Expiry", {{"Itemcode", "A1"}, {"Batch", "B5"}, {"Qty", 8}, {"BSNo", 1}});
        insertRow(db(), "Expiry", {{"Itemcode", "A1"}, {"Batch", "B6"}, {"Qty", 12}, {"BSNo", 2}});
        insertRow(db(), "stcard",
                  {{"nbr", 40},
                   {"SNO", 1},
                   {"ItemCode", "Z9"},
                   {"ItemName", "Other"},
                   {"Stock", 1},
                   {"Cmp", 1}});
        db().exec("UPDATE info SET Vallu2 = '1' WHERE nbr = ?", {Value(InfoRow::OwnerName)});
        ticks.ticked << "mnuBonSt"
                     << "mnuTxt2";
    }

    void item(const QString& code, const QString& name, int cmp = 1)
    {
        insertRow(db(), "stock",
                  {{"ItemCode", code},
                   {"ItemName", name},
                   {"Cmp", cmp},
                   {"Tradeprice", 100.0},
                   {"Perpr", 50.0},
                   {"STP", 110.0},
                   {"Retail", 125.0},
                   {"cdisc", 20.0},
                   {"Disc", 5.0},
                   {"Stax", 1.5},
                   {"Stock", 20},
                   {"OpStock", 20},
                   {"Bonus", 0},
                   {"OpBonus", 0},
                   {"Bonp", 0}});
    }

    purchase::PurchaseEntry& make(purchase::Variant variant = purchase::Variant::Detailed)
    {
        entry = std::make_unique<purchase::PurchaseEntry>(env.session(), ticks,
                                                          purchase::profileFor(variant), hooks);
        entry->open();
        return *entry;
    }

    QString text(const QString& control) const { return entry->screen().text(control); }
    QString focus() const { return entry->screen().focus(); }
    // Types into the focused box as a clerk would (the text replaces what it held), then Enter.
    void typeEnter(const QString& text)
    {
        entry->textTyped(focus(), text);
        enter();
    }
    void enter()
    {
        const QString at = focus();
        if (!entry->keyDown(at, Qt::Key_Return))
            entry->keyPress(at, 13);
    }
    bool key(int k) { return entry->keyDown(focus(), k); }

    // From the code cell, A1 through every cell to a sale price of `price`: qty 10, bonus 2, tax
    // 1.5, discount 5, in batch B7 (supplier 12 typed before).
    void typeLineOfA1(const QString& price = "110", const QString& qty = "10")
    {
        const QString code = "A1";
        typeEnter(code);  // to the batch cell
        typeEnter("B7");  // retail (the company cell is locked)
        enter();          // company discount
        enter();          // TP
        enter();          // quantity
        typeEnter(qty);   // bonus
        typeEnter("2");   // tax
        typeEnter("1.5"); // discount
        typeEnter("5");   // sale price
        typeEnter(price); // the commit
    }
};

} // namespace vz::test
