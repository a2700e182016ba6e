#pragma once

#include "InvoiceFixture.h"
#include "data/Value.h"
#include "sales/frmInv1.h"
#include "support/DocumentWindowRoad.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace vz::test {

// The invoice window shown on screen with real message boxes, driven as a clerk drives it: keys
// into whichever widget has the focus, boxes answered by their buttons, the database read back.
// Customer 12 owes 500 (one ledger row); item A1 has stock 10, cost 8, price 10, sales tax 2.
struct InvoiceWindowRoad : InvoiceFixture {
    BoxAnswerer boxes;
    std::unique_ptr<QMainWindow> main;
    QPointer<sales::frmInv1> window;

    InvoiceWindowRoad() : InvoiceFixture(RealBoxes{})
    {
        company(1, "ACME");
        customer(12, "KHAN TRADERS", 500, "MAIN ROAD", "LAHORE", "042-1", "0300-1");
        insertRow(db(), "AccDet",
                  {{"NBR", 1},
                   {"Entry", 1},
                   {"AccNo", 12},
                   {"CurrAmt", 500.0},
                   {"credit", 500.0},
                   {"Debit", 0.0}});
        item("A1", "PANADOL", 10, 8, 10, 1, 10, 12, 2);
        db().exec("update stock set OpStock = Stock, OpBonus = Bonus");
    }

    // Where the window is shown: a bare document area, or the program's own main window with
    // its menus and their shortcuts.
    enum class Host { DocumentArea, ProgramMainWindow };

    sales::frmInv1& openWindow(Host host = Host::DocumentArea)
    {
        buildWindow();
        window->open();
        return showWindow(host);
    }
    // openWindow in its steps, as the main window takes them: built, opened, then shown
    // maximised in the main window's document area.
    sales::frmInv1& buildWindow()
    {
        // The day's first window makes the dated copy; a database on a server is kept by the
        // server's backup: no copy, no box.
        if (testBackend() == Backend::Sqlite && !firstOpeningDone)
            boxes.expect("Copying data Base", "OK");
        firstOpeningDone = true;
        window = new sales::frmInv1(env.session(), ticks, hooks);
        window->setAttribute(Qt::WA_DeleteOnClose);
        return *window;
    }
    sales::frmInv1& showWindow(Host host = Host::DocumentArea)
    {
        main = host == Host::ProgramMainWindow ? showInProgramMainWindow(env.session(), window)
                                               : showInDocumentArea(window);
        return *window;
    }
    bool firstOpeningDone = false;

    QWidget* widget(const QString& control) const { return window->control(control); }
    QString shown(const QString& control) const { return shownText(widget(control)); }
    bool selectionShown(const QString& control) const
    {
        auto* edit = qobject_cast<QLineEdit*>(widget(control));
        return edit && edit->hasSelectedText();
    }

    // Every control shows what the window's state says: text, and whether it is hidden.
    QStringList outOfStep() const { return controlsOutOfStep(*window, window->entry().screen()); }

    // The account, then A1 at its price, quantity 3, discount 10: one line of 33.00.
    void typeSaleOfA1()
    {
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        keys::typeEnter("A1");
        QCOMPARE(keys::focusName(), QString("Text5(0)"));
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text3(0)"));
        keys::typeEnter("3");
        QCOMPARE(keys::focusName(), QString("Text7(0)"));
        keys::typeEnter("10");
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        QCOMPARE(shown("Label12"), QString("33.00"));
    }

    // The account, then A1 at a typed price of 10.15, quantity 3, discount 10: one line of 33.41
    // (27.405 + 6 of sales tax), whose profit is 33.41 - 3 x 2 - 3 x 8 = 3.41.
    void typePaisaSale(const QString& account)
    {
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter(account);
        keys::typeEnter("A1");
        QCOMPARE(keys::focusName(), QString("Text5(0)"));
        keys::typeEnter("10.15");
        keys::typeEnter("3");
        keys::typeEnter("10");
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        QCOMPARE(shown("Label12"), QString("33.41"));
    }

    // F5 under "On Permission", Yes to the save and Yes to the credit section: the amount
    // received is typed next.
    // The sale of A1 typed and saved by F5 where the credit options ask nothing more ("mnuAlCr"
    // ticked): the window is new again afterwards.
    void saveSaleOfA1()
    {
        typeSaleOfA1();
        boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        keys::press(Qt::Key_F5);
    }

    void saveTakingTheAmountNow()
    {
        boxes.expect("NOT Saved", "Yes");
        boxes.expect("CREDIT", "Yes");
        keys::press(Qt::Key_F5);
    }

    QStringList rows(const char* sql) { return queryRows(db(), sql); }
    double balanceOf(int accNo)
    {
        return db()
            .scalar("SELECT BALANCE FROM customer WHERE AccNo = ?", {Value(accNo)})
            .toDouble();
    }
};

} // namespace vz::test
