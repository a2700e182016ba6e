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
#include "support/TestEnv.h"
#include "support/WidgetDriver.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

namespace vz::test::salereports {

// The pinned day of the fixture's clock and the two days before it.
inline QDate day(const TestEnv& env, int back = 0)
{
    return env.clock.today().addDays(-back);
}

// One invoice line with every figure the reports add up (Null-free, as the invoice window
// stores them).
inline void addLine(Database& db, int invNo, int nbr, const QString& code, const QString& name,
                    int company, const Row& figures)
{
    Row row = {{"Qty", 0},    {"Bonus", 0},  {"Ret", 0},   {"BonRet", 0}, {"Tradeprice", 0.0},
               {"Disc", 0.0}, {"Stax", 0.0}, {"Net", 0.0}, {"Per", 0.0},  {"Cmp", company}};
    for (const auto& [column, value] : figures) {
        for (auto& [key, kept] : row) {
            if (key == column)
                kept = value;
        }
    }
    addInvoiceLine(db, invNo, nbr, code, name, row);
}

// Two areas; companies 7 "Abbott" and 12 "Getz Pharma"; supplier 5 with two of company 12's
// items (one out of stock); invoices 1 (two days back, area 1), 2 and the return -1 (a day
// back, area 2; its figures positive, as the return store keeps them) and 3 (the pinned day,
// area 1). The business header in info rows 1, 15, 16.
inline void addSaleReportRows(Database& db, const QDate& today)
{
    db.exec("DELETE FROM Terr");
    insertRow(db, "Terr", {{"SNO", 1}, {"Area", "Model Town"}});
    insertRow(db, "Terr", {{"SNO", 2}, {"Area", "Saddar"}});
    addCompany(db, 7, "Abbott");
    addCompany(db, 12, "Getz Pharma");
    insertRow(db, "Topay", {{"AccNo", 5}, {"Name", "Ali Traders"}});
    insertRow(db, "customer", {{"AccNo", 4}, {"Name", "Al-Shifa Medicos"}, {"Terr", 1}});
    addItem(db, "G1", "Panadol", 12, 100, 5, {{"Tradeprice", 10.0}, {"Supp", 5}});
    addItem(db, "G2", "Brufen", 12, 0, 0, {{"Tradeprice", 20.0}, {"Supp", 5}});
    addItem(db, "A1", "Augmentin", 7, 30, 0, {{"Tradeprice", 50.0}, {"Supp", 0}});

    const auto header = [&](int invNo, int back, int area) {
        addInvoiceHeader(db, invNo, 4, "Al-Shifa Medicos", today.addDays(-back),
                         {{"Terr", area}, {"Address", "Shop 3, Main Bazar"}});
    };
    header(1, 2, 1);
    addLine(db, 1, 1, "G1", "Panadol", 12,
            {{"Qty", 10},
             {"Bonus", 1},
             {"Tradeprice", 10.0},
             {"Disc", 5.0},
             {"Stax", 1.0},
             {"Net", 95.0},
             {"Per", 5.0}});
    addLine(db, 1, 2, "A1", "Augmentin", 7, {{"Qty", 2}, {"Tradeprice", 50.0}, {"Net", 100.0}});
    header(2, 1, 2);
    addLine(db, 2, 1, "G1", "Panadol", 12, {{"Qty", 5}, {"Tradeprice", 10.0}, {"Net", 50.0}});
    addLine(db, 2, 2, "G2", "Brufen", 12, {{"Bonus", 3}, {"Tradeprice", 20.0}});
    header(-1, 1, 2);
    addLine(db, -1, 1, "G1", "Panadol", 12,
            {{"Ret", 2}, {"BonRet", 1}, {"Tradeprice", 10.0}, {"Net", 20.0}});
    header(3, 0, 1);
    addLine(db, 3, 1, "G1", "Panadol", 12, {{"Qty", 1}, {"Tradeprice", 10.0}, {"Net", 10.0}});

    for (const auto& [nbr, text] : {std::pair{1, "Vaza Traders"}, std::pair{15, "12 Mall Road"},
                                    std::pair{16, "Tel 042-111"}})
        db.exec("UPDATE info SET Vallu0 = ? WHERE nbr = ?", {Value(QString(text)), Value(nbr)});
}

// The panel as a menu item shows it, on the test's database, with a recording presenter and a
// captured port.
struct SaleReportDesk {
    TestEnv env;
    RecordingPresenter presenter;
    std::shared_ptr<CapturePort> port = std::make_shared<CapturePort>();
    std::unique_ptr<distribution::Dist> dist;

    explicit SaleReportDesk(const QString& item)
    {
        addSaleReportRows(env.db(), env.clock.today());
        distribution::DistHooks hooks;
        hooks.reports = &presenter;
        hooks.port = port;
        dist = std::make_unique<distribution::Dist>(env.session(), std::move(hooks));
        dist->open();
        dist->panel().showPanel(*distribution::findDistPanel(item));
    }
    distribution::DistributionPanel& panel() { return dist->panel(); }
    forms::ScreenState& screen() { return dist->panel().screen(); }
    void press(const QString& button) { dist->panel().clicked(button); }
};

// Types the text over what a box of the panel holds.
inline void typeInto(QWidget* box, const QString& text)
{
    box->setFocus();
    qobject_cast<QLineEdit*>(box)->selectAll();
    keys::type(text);
}

// A main window on the test's database whose "&Distribution" menu opens the panel.
struct SaleReportMain {
    TestEnv env;
    DistMainOnRows window{env, addSaleReportRows};
    distribution::Dist* run(const QString& item) { return window.run(item); }
    const RenderedReport* shownReport() const { return window.shownReport(); }
};

} // namespace vz::test::salereports
