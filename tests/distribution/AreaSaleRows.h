#pragma once

#include "DistMainWindow.h"
#include "../stock/StockRows.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "distribution/Dist.h"
#include "distribution/DistributionPanel.h"
#include "forms/WindowRegistry.h"
#include "report/ReportPreview.h"
#include "shell/MainCommands.h"
#include "shell/frmMD.h"
#include "support/CapturePort.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/WidgetDriver.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace vz::test {

// Areas 0 "Counter", 3 "City", 7 "Saddar" and 41 "Far Hills"; company 5 "Acme" with its items
// A1 "Amoxil" and A2 "Brufen" of group A and A9 "Zinc" of group Z; company 6 "Bolt" with B1.
inline void addAreaSaleMasters(Database& db)
{
    db.exec("DELETE FROM Terr");
    for (const auto& [sno, area] : {std::pair{0, "Counter"}, std::pair{3, "City"},
                                    std::pair{7, "Saddar"}, std::pair{41, "Far Hills"}})
        insertRow(db, "Terr", {{"SNO", sno}, {"Area", QString(area)}});
    addCompany(db, 5, "Acme");
    addCompany(db, 6, "Bolt");
    addItem(db, "A1", "Amoxil", 5, 0, 0, {{"Tradeprice", 10.0}, {"STP", 12.0}});
    addItem(db, "A2", "Brufen", 5, 0, 0, {{"Tradeprice", 2.5}, {"STP", 3.0}});
    addItem(db, "A9", "Zinc", 5, 0, 0, {{"Tradeprice", 1.0}, {"STP", 1.0}});
    db.exec("UPDATE stock SET Grop = 'Z' WHERE ItemCode = 'A9'");
    addItem(db, "B1", "Bolt one", 6, 0, 0, {{"Tradeprice", 4.0}, {"STP", 4.0}});
    // Customers 10, 11, 12 and 13 in areas 0, 3, 7 and 41; 14 in an area that does not exist.
    for (const auto& [accNo, terr] : {std::pair{10, 0}, std::pair{11, 3}, std::pair{12, 7},
                                      std::pair{13, 41}, std::pair{14, 99}})
        insertRow(db, "customer",
                  {{"AccNo", accNo}, {"Name", QString("Customer %1").arg(accNo)}, {"Terr", terr}});
}

// An invoice of one line: "invNo|accNo|yyyy-MM-dd|terr|code|name|qty|ret|cmp", `terr` the area
// stamped on the invoice.
inline void addAreaSaleInvoices(Database& db, const QStringList& invoices)
{
    for (const QString& invoice : invoices) {
        const QStringList f = invoice.split('|');
        const int invNo = f[0].toInt();
        addInvoiceHeader(db, invNo, f[1].toInt(), QString("Customer %1").arg(f[1]),
                         QDate::fromString(f[2], Qt::ISODate), {{"Terr", f[3].toInt()}});
        addInvoiceLine(db, invNo, 1, f[4], f[5],
                       {{"Qty", f[6].toInt()}, {"Ret", f[7].toInt()}, {"Cmp", f[8].toInt()}});
    }
}

// The panel's logic on the test's database, its reports and port captured.
struct AreaSalePanel {
    explicit AreaSalePanel(TestEnv& env)
    {
        distribution::DistHooks hooks;
        hooks.reports = &reports;
        hooks.port = port;
        hooks.close = [this] {
            ++closed;
        };
        hooks.beforeCommit = [this] {
            if (fault)
                fault();
        };
        panel = std::make_unique<distribution::DistributionPanel>(env.session(), std::move(hooks));
        panel->open();
    }
    forms::ScreenState& screen() { return panel->screen(); }
    void choose(const QString& company, const QDate& start, const QDate& end)
    {
        screen().setText("Combo3", company);
        screen().setText("DTps", start.toString(Qt::ISODate));
        screen().setText("DTPE", end.toString(Qt::ISODate));
    }

    RecordingPresenter reports;
    std::shared_ptr<CapturePort> port = std::make_shared<CapturePort>();
    std::function<void()> fault;
    int closed = 0;
    std::unique_ptr<distribution::DistributionPanel> panel;
};

// The main window on the test's database, its "&Distribution" menu at hand.
using AreaSaleMainWindow = DistMainWindow;

} // namespace vz::test
