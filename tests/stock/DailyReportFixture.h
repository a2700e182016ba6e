#pragma once

#include "StockRows.h"
#include "forms/QueryGrid.h"
#include "stock/DLREP.h"
#include "stock/DailyReport.h"
#include "support/RecordingPresenter.h"
#include "support/RecordingTextPage.h"
#include "support/TestEnv.h"

#include <QDateTime>

#include <memory>

namespace vz::test {

// The daily report's tests run on 12 March 2024.
inline QDate reportToday()
{
    return QDate(2024, 3, 12);
}

inline void pinReportDay(TestEnv& env)
{
    env.clock.set(QDateTime(reportToday(), QTime(9, 0)));
}

// The figures of one invoice line, all of them given.
struct LineFigures {
    int qty = 0;
    int bonus = 0;
    int ret = 0;
    int bonRet = 0;
    double price = 0;
    double disc = 0;
    double stax = 0;
    double per = 0;
    double net = 0;
    double profit = 0;
};

inline void addSaleLine(Database& db, int invNo, int nbr, const QString& code, const QString& name,
                        const LineFigures& f)
{
    addInvoiceLine(db, invNo, nbr, code, name,
                   {{"Qty", f.qty},
                    {"Bonus", f.bonus},
                    {"Ret", f.ret},
                    {"BonRet", f.bonRet},
                    {"Tradeprice", f.price},
                    {"Disc", f.disc},
                    {"Stax", f.stax},
                    {"Per", f.per},
                    {"Net", f.net},
                    {"profit", f.profit}});
}

inline const QString& longCustomerName()
{
    static const QString name = QStringLiteral("Al-Madina Medical Store and General Suppliers");
    return name;
}

// The invoice of the worked example alone: 10 of item 101 at 100, 10 % off, tax 5 a unit, cost
// 80, one free; nothing returned yet.
inline void addExampleInvoice(Database& db)
{
    addCompany(db, 1, "Alpha Pharma");
    addItem(db, "101", "Panadol 500", 1, 40, 2);
    addItem(db, "102", "Brufen 400", 1, 12, 0);
    addInvoiceHeader(db, 1, 5, "Ali Traders", reportToday(),
                     {{"Address", "Main Road"}, {"City", "Lahore"}});
    addSaleLine(db, 1, 1, "101", "Panadol 500", {10, 1, 0, 0, 100, 10, 5, 80, 950, 20});
}

// 4 units and the free one returned against the example's line, which keeps the amount and the
// profit of the 6 units kept (570; 20 less the 4 units' share, 8) as the viewer leaves it.
inline void returnAgainstExample(Database& db)
{
    db.exec(QStringLiteral("UPDATE Invoice SET Ret = 4, BonRet = 1, Net = 570, profit = 12 WHERE "
                           "InvNo = 1 AND nbr = 1"));
}

// A return invoice of 2 units of item 101: its line stores the returned amount and profit.
inline void addReturnInvoice(Database& db)
{
    addInvoiceHeader(db, -1, 5, "Ali Traders", reportToday(),
                     {{"Address", "Main Road"}, {"City", "Lahore"}});
    addSaleLine(db, -1, 1, "101", "Panadol 500", {0, 0, 2, 0, 100, 10, 5, 80, 190, 20});
}

// The whole set the searches are tried on:
//   invoice 1 (account 5, 12 March): the example's line with 4 + 1 returned, and 5 of item 102
//     at 55.50 less 2.5 %, cost 40;
//   invoice -1 (account 5, 12 March): the return invoice;
//   invoice 2 (account 7, 13 March, a name too long for its print column): 6 of item 101 at 100;
//   invoice 3 (account 5, 20 February): 2 of item 102 at 50.
inline void addReportInvoices(Database& db)
{
    addExampleInvoice(db);
    returnAgainstExample(db);
    addSaleLine(db, 1, 2, "102", "Brufen 400", {5, 0, 0, 0, 55.5, 2.5, 0, 40, 270.56, 70.56});
    addReturnInvoice(db);
    addInvoiceHeader(db, 2, 7, longCustomerName(), reportToday().addDays(1));
    addSaleLine(db, 2, 1, "101", "Panadol 500", {6, 0, 0, 0, 100, 0, 0, 80, 600, 120});
    addInvoiceHeader(db, 3, 5, "Ali Traders", QDate(2024, 2, 20));
    addSaleLine(db, 3, 1, "102", "Brufen 400", {2, 0, 0, 0, 50, 0, 0, 40, 100, 20});
}

// Every row a grid holds as its cells joined by "|".
inline QStringList gridLines(const QueryRowsModel& rows)
{
    QStringList lines;
    for (int row = 0; row < rows.totalRows(); ++row) {
        QStringList cells;
        for (int column = 0; column < rows.columnCount(); ++column)
            cells << rows.text(row, column);
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

inline QStringList gridHeaders(const QueryRowsModel& rows)
{
    QStringList headers;
    for (int column = 0; column < rows.columnCount(); ++column)
        headers << rows.headerText(column);
    return headers;
}

// The report's logic with recording report and page hooks.
struct DailyReportLogic {
    explicit DailyReportLogic(TestEnv& env) : page(std::make_shared<RecordingTextPage>())
    {
        stock::DailyReportHooks hooks;
        hooks.reports = &reports;
        hooks.page = page;
        hooks.close = [this] {
            ++closed;
        };
        logic = std::make_unique<stock::DailyReport>(env.session(), std::move(hooks));
    }
    forms::ScreenState& screen() { return logic->screen(); }
    QString text(const QString& control) { return screen().text(control); }

    RecordingPresenter reports;
    std::shared_ptr<RecordingTextPage> page;
    int closed = 0;
    std::unique_ptr<stock::DailyReport> logic;
};

// The window itself with the same hooks.
struct DailyReportWindow {
    explicit DailyReportWindow(TestEnv& env) : page(std::make_shared<RecordingTextPage>())
    {
        stock::DailyReportHooks hooks;
        hooks.reports = &reports;
        hooks.page = page;
        window = std::make_unique<stock::DLREP>(env.session(), std::move(hooks));
    }
    stock::DailyReport& logic() { return window->report(); }

    RecordingPresenter reports;
    std::shared_ptr<RecordingTextPage> page;
    std::unique_ptr<stock::DLREP> window;
};

} // namespace vz::test
