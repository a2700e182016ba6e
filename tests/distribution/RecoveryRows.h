#pragma once

#include "DistMainWindow.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "distribution/Dist.h"
#include "distribution/DistPanels.h"
#include "forms/WindowRegistry.h"
#include "report/ReportPreview.h"
#include "shell/MainCommands.h"
#include "shell/frmMD.h"
#include "stock/StockRows.h"
#include "support/CapturePort.h"
#include "support/RecordingPresenter.h"
#include "support/RecordingTextPage.h"
#include "support/TestEnv.h"
#include "support/WidgetDriver.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>
#include <memory>

namespace vz::test::recovery {

// A customer ledger row as the invoice save and the receipts write it.
inline void addLedgerRow(Database& db, int nbr, int accNo, const QDate& day, int invNo,
                         double amount, double debit, double balance)
{
    insertRow(db, "AccDet",
              {{"NBR", nbr},
               {"Accno", accNo},
               {"Dat", day},
               {"Invno", invNo},
               {"CurrAmt", amount},
               {"Debit", debit},
               {"Credit", amount - debit},
               {"Bal", balance},
               {"Entry", nbr}});
}

inline void addCustomer(Database& db, int accNo, const QString& name, double balance, int area = 1)
{
    insertRow(db, "customer",
              {{"AccNo", accNo}, {"Name", name}, {"BALANCE", balance}, {"Terr", area}});
}

inline void setBusiness(Database& db)
{
    for (const auto& [nbr, text] : {std::pair{1, "Vaza Traders"}, std::pair{15, "12 Mall Road"},
                                    std::pair{16, "Tel 042-111"}})
        db.exec("UPDATE info SET Vallu0 = ? WHERE nbr = ?", {Value(QString(text)), Value(nbr)});
}

// Three areas; the invoices 20 to 25 of the pinned day:
//   20 area 1, customer 4: 1000 billed, 400 received, he owes 600 after it
//   21 area 2, customer 5 (a quote in the name): 500 unpaid, owes 500
//   22 area 1, customer 6: 300 paid in full, owes nothing
//   23 area 3, customer 7: 900 unpaid
//   24 area 1, customer 4: 200 unpaid, owes 800
//   25 area 2, customer 5: its ledger row shows a balance of 0
inline void addSlipRows(Database& db, const QDate& today)
{
    db.exec("DELETE FROM Terr");
    insertRow(db, "Terr", {{"SNO", 1}, {"Area", "Model Town"}});
    insertRow(db, "Terr", {{"SNO", 2}, {"Area", "Saddar"}});
    insertRow(db, "Terr", {{"SNO", 3}, {"Area", "Cantt"}});
    const auto invoice = [&](int invNo, int accNo, const QString& name, int area) {
        addInvoiceHeader(db, invNo, accNo, name, today, {{"Terr", area}});
    };
    invoice(20, 4, "Al-Shifa Medicos", 1);
    addLedgerRow(db, 1, 4, today, 20, 1000, 400, 600);
    invoice(21, 5, "D'Souza Store", 2);
    addLedgerRow(db, 1, 5, today, 21, 500, 0, 500);
    invoice(22, 6, "City Pharmacy", 1);
    addLedgerRow(db, 1, 6, today, 22, 300, 300, 0);
    invoice(23, 7, "Cantt Medical", 3);
    addLedgerRow(db, 1, 7, today, 23, 900, 0, 900);
    invoice(24, 4, "Al-Shifa Medicos", 1);
    addLedgerRow(db, 2, 4, today, 24, 200, 0, 800);
    invoice(25, 5, "D'Souza Store", 2);
    addLedgerRow(db, 2, 5, today, 25, 100, 600, 0);
    setBusiness(db);
}

// The panel as a menu item shows it, on the test's database, with a recording presenter, a
// captured port and a recording printer page.
struct PanelDesk {
    TestEnv env;
    RecordingPresenter presenter;
    std::shared_ptr<CapturePort> port = std::make_shared<CapturePort>();
    std::shared_ptr<RecordingTextPage> page = std::make_shared<RecordingTextPage>();
    std::unique_ptr<distribution::Dist> dist;

    // `systemPage`: the system printer's page, in place of the recording one.
    PanelDesk(const QString& item, const std::function<void(Database&, const QDate&)>& rows,
              std::function<void()> beforeCommit = {}, std::shared_ptr<TextPage> systemPage = {})
    {
        rows(env.db(), env.clock.today());
        distribution::DistHooks hooks;
        hooks.reports = &presenter;
        hooks.port = port;
        hooks.page = systemPage ? std::move(systemPage) : page;
        hooks.beforeCommit = std::move(beforeCommit);
        dist = std::make_unique<distribution::Dist>(env.session(), std::move(hooks));
        dist->open();
        dist->panel().showPanel(*distribution::findDistPanel(item));
    }
    forms::ScreenState& screen() { return dist->panel().screen(); }
    void press(const QString& button) { dist->panel().clicked(button); }
};

// A main window on the test's database whose "&Distribution" menu opens the panel.
struct PanelMain {
    explicit PanelMain(const std::function<void(Database&, const QDate&)>& rows)
        : window(env, rows)
    {
    }
    distribution::Dist* run(const QString& item) { return window.run(item); }
    const RenderedReport* shownReport() const { return window.shownReport(); }
    TestEnv env;
    DistMainOnRows window;
};

} // namespace vz::test::recovery
