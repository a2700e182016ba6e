#pragma once

#include "PartyFixture.h"
#include "accounts/AccountStatementWindow.h"

namespace vz::test {

// The parties ledger after its first save (12 received 2000, 7 paid 1800, both on 12 March),
// with a second "Ali" customer and customer 40 whose name begins with "12", and the statement
// logic of either window.
struct StatementFixture : PartyFixture {
    int closed = 0;
    accounts::AccountStatementHooks statementHooks;
    std::unique_ptr<accounts::AccountStatement> statement;

    StatementFixture() { setUpStatements(); }
    explicit StatementFixture(RealBoxes boxes) : PartyFixture(boxes) { setUpStatements(); }

    void setUpStatements()
    {
        env.session().globals.businessName = "Vaza Traders";
        insertRow(db(), "customer", {{"AccNo", 40}, {"Name", "12 Star Mart"}, {"BALANCE", 0.0}});
        insertRow(db(), "customer", {{"AccNo", 41}, {"Name", "Ali Brothers"}, {"BALANCE", 0.0}});
        // What the receipts and payments windows store for those two entries.
        insertRow(db(), "AccDet",
                  {{"NBR", 3},
                   {"AccNo", 12},
                   {"Dat", QDate(2024, 3, 12)},
                   {"InvNo", 0},
                   {"Detail", "Cash received"},
                   {"CurrAmt", 0.0},
                   {"Debit", 2000.0},
                   {"Credit", 0.0},
                   {"Bal", 4200.0},
                   {"Loc", 0},
                   {"Entry", 3},
                   {"InvBal", 0.0},
                   {"SID", 1}});
        db().exec("UPDATE customer SET BALANCE = 4200 WHERE AccNo = 12");
        insertRow(db(), "PartyDet",
                  {{"SNO", 3},
                   {"AccNo", 7},
                   {"Dat", QDate(2024, 3, 12)},
                   {"Nbr", 0},
                   {"Detail", "Cheque 1234"},
                   {"CurrAmt", 0.0},
                   {"Debit", 0.0},
                   {"Credit", 1800.0},
                   {"Bal", 1700.0},
                   {"Loc", 0},
                   {"Entry", 3}});
        db().exec("UPDATE Topay SET AMT = 1700 WHERE AccNo = 7");
        statementHooks.reports = &presenter;
        statementHooks.close = [this] {
            ++closed;
        };
    }

    accounts::AccountStatement& openStatement(const accounts::AccountStatementKind& kind)
    {
        statement =
            std::make_unique<accounts::AccountStatement>(env.session(), kind, statementHooks);
        statement->open();
        return *statement;
    }
    // Types the text into `Text1` and presses Enter there.
    void search(const QString& typed)
    {
        statement->textTyped("Text1", typed);
        statement->keyPress("Text1", 13);
    }
};

// A statement window of its own over a main window, with real boxes; its close hook closes it.
struct StatementWindowRoad : StatementFixture {
    BoxAnswerer boxes;
    std::unique_ptr<QMainWindow> main = std::make_unique<QMainWindow>();
    QPointer<accounts::AccountStatementWindow> window;

    StatementWindowRoad() : StatementFixture(RealBoxes{}) {}

    accounts::AccountStatementWindow& openWindow(const accounts::AccountStatementKind& kind)
    {
        main->resize(1000, 760);
        main->show();
        accounts::AccountStatementHooks hooks = statementHooks;
        hooks.close = [this] {
            ++closed;
            window->close();
        };
        window = new accounts::AccountStatementWindow(env.session(), kind, hooks, main.get());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        window->show();
        QApplication::setActiveWindow(window);
        keys::settle();
        return *window;
    }
    QWidget* widget(const QString& control) const { return window->control(control); }
    QString shown(const QString& control) const { return shownText(widget(control)); }
    QStringList outOfStep() const
    {
        return controlsOutOfStep(*window, window->statement().screen());
    }
};

} // namespace vz::test
