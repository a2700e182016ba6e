#pragma once

#include "data/OptionTicks.h"
#include "sales/InvoiceEntry.h"
#include "support/FakeTicks.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"

#include <QSet>

namespace vz::test {

// One invoice window's logic on a fresh database, with helpers to add the rows it reads and to
// type into its controls as the window would.
struct InvoiceFixture {
    TestEnv env;
    FakeTicks ticks;
    sales::InvoiceHooks hooks;
    std::unique_ptr<sales::InvoiceEntry> entry;

    InvoiceFixture() { env.session(); }
    // The program draws its boxes with Qt (for window tests that answer them by their buttons).
    struct RealBoxes {};
    explicit InvoiceFixture(RealBoxes)
    {
        env.useRealBoxes();
        env.session();
    }
    Database& db() { return env.db(); }

    // Creates the window's logic (after the test has set ticks, rows and hooks).
    sales::InvoiceEntry& make()
    {
        entry = std::make_unique<sales::InvoiceEntry>(env.session(), ticks, hooks);
        return *entry;
    }
    sales::ScreenState& screen() { return entry->screen(); }
    QString text(const QString& control) { return entry->screen().text(control); }

    void company(int sno, const QString& name)
    {
        insertRow(db(), "company", {{"SNO", sno}, {"NAME", name}});
    }
    // A customer of the account, in place of the counter account a database starts with.
    void customer(int accNo, const QString& name, double balance, const QString& address = {},
                  const QString& city = {}, const QString& phone = {}, const QString& cell = {})
    {
        db().exec("DELETE FROM customer WHERE AccNo = ?", {Value(accNo)});
        insertRow(db(), "customer",
                  {{"AccNo", accNo},
                   {"Name", name},
                   {"BALANCE", balance},
                   {"Address", address},
                   {"City", city},
                   {"PhNo", phone},
                   {"CellNo", cell}});
    }
    void item(const QString& code, const QString& name, int stock, double cost, double stp,
              int cmp = 1, double tradePrice = 0, double retail = 0, double stax = 0)
    {
        insertRow(db(), "stock",
                  {{"ItemCode", code},
                   {"ItemName", name},
                   {"Stock", stock},
                   {"Bonus", 0},
                   {"perpr", cost},
                   {"STP", stp},
                   {"Tradeprice", tradePrice == 0 ? stp : tradePrice},
                   {"retail", retail == 0 ? stp : retail},
                   {"Stax", stax},
                   {"Cmp", cmp}});
    }

    // Sets a box's text as typing would, without running key handlers.
    void type(const QString& control, const QString& text) { entry->textTyped(control, text); }
    // Enter in a control: key down, then the key press.
    void enter(const QString& control)
    {
        if (!entry->keyDown(control, Qt::Key_Return, Qt::NoModifier))
            entry->keyPress(control, 13);
    }
    bool key(const QString& control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return entry->keyDown(control, key, modifiers);
    }
};

} // namespace vz::test
