/*
 * Puts the invoice viewer's logic on a seeded database and lets a test drive it by control names.
 * Both constructors end in setUp(), which installs the print hook and writes the rows; no viewer
 * exists until make() or open(). From then on type(), enter(), key() and showNumber() feed it,
 * text() reads its screen state and rows() reads the database. A test that needs other hooks or
 * rows sets them between construction and make().
 */
#pragma once

#include "sales/InvoiceViewer.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"

#include <memory>

namespace vz::test {

// The invoice viewer's logic on a fresh database holding:
// - invoice 10 of customer 12 (address over 30 characters, salesman 4), one line;
// - invoice 11, every line returned;
// - invoice 12, a counter sale of 14 lines, item codes I01..I14;
// - return invoice -3, one line of 4 + 1 returned.
// - invoice 9 of two lines whose nets add up to 987.60, invoice 8 without a header row and
//   invoice 7 whose header has no name.
// Item B1 is in stock 20, bonus 0, cost 40, sale price 60.
struct ViewerFixture {
    // Declared ahead of the viewer so that it outlives it: members are destroyed in reverse order,
    // and the viewer is built on this session.
    TestEnv env;
    sales::ViewerHooks hooks;
    std::unique_ptr<sales::InvoiceViewer> viewer;
    QList<qint32> printed; // numbers the print hook saw
    // Read at each print, so a test can switch it after open(); the number is recorded in
    // `printed` even when the print then fails.
    bool printFails = false;

    ViewerFixture() { setUp(); }
    struct RealBoxes {};
    explicit ViewerFixture(RealBoxes)
    {
        // Has to come before setUp(), whose first step asks for the session.
        env.useRealBoxes();
        setUp();
    }

    Database& db() { return env.db(); }
    QDate today() const { return env.clock.today(); }

    void setUp()
    {
        env.session();
        // The hook captures `this`, so the fixture must stay where it was built and not be copied
        // or moved.
        hooks.print = [this](const printing::ViewedInvoice& shown, bool) {
            printed << qint32(shown.number);
            return !printFails;
        };
        insertRow(db(), "customer", {{"AccNo", 12}, {"Name", "KHAN TRADERS"}, {"BALANCE", 500.0}});
        insertRow(db(), "AccDet",
                  {{"NBR", 1},
                   {"Entry", 1},
                   {"Accno", 12},
                   {"Invno", 10},
                   {"Dat", QDate(2026, 3, 1)},
                   {"CurrAmt", 500.0},
                   {"Debit", 0.0},
                   {"Credit", 500.0}});
        insertRow(db(), "Saleman", {{"SID", 4}, {"Name", "ASLAM"}});
        insertRow(db(), "stock",
                  {{"ItemCode", "B1"},
                   {"ItemName", "BRUFEN"},
                   {"Stock", 20},
                   {"Bonus", 0},
                   {"Perpr", 40.0},
                   {"STP", 60.0}});
        header(10, 12, "KHAN TRADERS", "12 CIRCULAR ROAD NEAR THE OLD BRIDGE, LAHORE");
        // Net 500 is 10 x 50 and profit 100 is 10 x (50 - 40); the 2 bonus units count in neither.
        line(10, 1, "B1", 10, 2, 50.0, 500.0, 100.0, "X1");
        header(11, 1, "WALK IN", "");
        // The last argument returns 2 of the 2 sold, while net and profit keep the figures of the
        // sale.
        line(11, 1, "B1", 2, 0, 60.0, 120.0, 40.0, "X1", 2);
        header(12, 1, "COUNTER", "");
        // Line k sells k units at 1.00, so the nets add up to 105 and the profits to 7. The zero
        // padding keeps I02 ahead of I10 when codes are sorted as text.
        for (int k = 1; k <= 14; ++k)
            line(12, k, QStringLiteral("I%1").arg(k, 2, 10, QLatin1Char('0')), k, 0, 1.0, k, 0.5,
                 "");
        header(9, 1, "CASH", "");
        line(9, 1, "B1", 1, 0, 500.30, 500.30, 10.0, "");
        line(9, 2, "B1", 1, 0, 487.30, 487.30, 10.0, "");
        line(8, 1, "B1", 1, 0, 60.0, 60.0, 20.0, "");
        // Written without header(), which takes the name as a QString and would also fill the
        // address, salesman, date and time.
        insertRow(db(), "InvPar", {{"InvNo", 7}, {"AccNo", 2}, {"Name", Value::null()}});
        line(7, 1, "B1", 1, 0, 60.0, 60.0, 20.0, "");
        header(-3, 1, "RETURNED", "");
        // Written without line(), which fixes BonRet at 0. Nothing is sold here: net 240 is the 4
        // returned x 60, without the returned bonus unit.
        insertRow(db(), "Invoice",
                  {{"InvNo", -3},
                   {"nbr", 1},
                   {"ItemCode", "B1"},
                   {"ItemName", "BRUFEN"},
                   {"Qty", 0},
                   {"Bonus", 0},
                   {"Ret", 4},
                   {"BonRet", 1},
                   {"Tradeprice", 60.0},
                   {"Net", 240.0},
                   {"profit", 0.0}});
    }

    void header(int invNo, int accNo, const QString& name, const QString& address)
    {
        insertRow(db(), "InvPar",
                  {{"InvNo", invNo},
                   {"AccNo", accNo},
                   {"Name", name},
                   {"Address", address},
                   {"SID", 4},
                   {"dat", QDate(2026, 3, 14)},
                   {"InvTime", QTime(9, 5)}});
    }
    void line(int invNo, int nbr, const QString& code, int qty, int bonus, double price, double net,
              double profit, const QString& batch, int ret = 0)
    {
        insertRow(db(), "Invoice",
                  {{"InvNo", invNo},
                   {"nbr", nbr},
                   {"ItemCode", code},
                   {"ItemName", code == "B1" ? QStringLiteral("BRUFEN") : code + " NAME"},
                   {"Qty", qty},
                   {"Bonus", bonus},
                   {"Ret", ret},
                   {"BonRet", 0},
                   {"Tradeprice", price},
                   {"Disc", 0.0},
                   {"Stax", 0.0},
                   {"Net", net},
                   {"profit", profit},
                   {"Batch", batch}});
    }

    // A second call replaces the viewer, and references to the earlier one dangle.
    sales::InvoiceViewer& make()
    {
        viewer = std::make_unique<sales::InvoiceViewer>(env.session(), hooks);
        return *viewer;
    }
    sales::InvoiceViewer& open()
    {
        make().open();
        return *viewer;
    }
    QString text(const QString& control) const { return viewer->screen().text(control); }
    void type(const QString& control, const QString& text) { viewer->textTyped(control, text); }
    // The key press follows only if key down did not take the key, so one Enter is not handled
    // twice.
    void enter(const QString& control)
    {
        if (!viewer->keyDown(control, Qt::Key_Return, Qt::NoModifier))
            viewer->keyPress(control, 13);
    }
    // Sends key down alone and drops its result; a key handled in keyPress needs enter() or a
    // direct call.
    void key(const QString& control, int key) { viewer->keyDown(control, key, Qt::NoModifier); }
    void showNumber(const QString& number)
    {
        type("Text10", number);
        enter("Text10");
    }
    QStringList rows(const QString& sql, const QList<Value>& params = {})
    {
        return queryRows(db(), sql, params);
    }
};

} // namespace vz::test
