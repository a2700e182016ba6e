#pragma once

#include "../stock/StockRows.h"
#include "distribution/frmPRC.h"
#include "distribution/frmSale.h"
#include "forms/QueryGrid.h"
#include "support/CapturePort.h"
#include "support/FakeTicks.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/WidgetDriver.h"

#include <QPointer>
#include <QTest>

#include <memory>

namespace vz::test {

// The registers over a fortnight of documents; today is 14 March 2026.
// Masters: companies 5 "Acme" and 6 "Bolt"; areas 3 "City" and 7 "Saddar"; customers 11
// "Ahmad Store" (area 3), 12 "Bilal Traders" (area 7), 13 "Chand Medical" (area 3); salesmen 1
// "Sajid" and 2 "Kamran"; suppliers 7 "Noor Pharma" and 20 "Karim Pharma"; items A1 "Amoxil"
// and A2 "Brufen" of Acme from Karim, B1 "Bolt one" of Bolt from Noor.
// Sales:
// - 101 of 2 March, Bilal, salesman 1: A1 10 + 1 bonus, 12.00 less 10 %, net 108, profit 9;
//   B1 5 at 20.00, net 100.25, profit 25;
// - 102 of 5 March, Ahmad, salesman 2: A1 4 sold and all 4 returned through the viewer;
// - the return invoice -3 of 10 March, Bilal: A1 2 and 1 bonus back, net 21.60, profit 3.60;
// - 90 of 20 February, Chand: A2 1 at 1000, net 1000, profit 200.
// Purchases: card 7 of 3 March from Karim (A1 100 + 5 at 9.50 less 2 %, 950; A2 10 at 15.25,
// 152.50), card 8 of 12 March from Noor (B1 20 at 4.00 less 5 %, 76).
struct RegisterFixture {
    TestEnv env;
    RecordingPresenter presenter;
    FakeTicks ticks;
    std::shared_ptr<CapturePort> port = std::make_shared<CapturePort>();
    int closed = 0;

    static QDate today() { return QDate(2026, 3, 14); }

    explicit RegisterFixture(bool realBoxes = false)
    {
        if (realBoxes)
            env.useRealBoxes();
        env.clock.set(QDateTime(today(), QTime(11, 0)));
        env.session().globals.businessName = "Vaza Traders";
        addDocuments(env.db());
    }

    static void addDocuments(Database& db)
    {
        addCompany(db, 5, "Acme");
        addCompany(db, 6, "Bolt");
        for (const auto& [sno, area] : {std::pair{3, "City"}, std::pair{7, "Saddar"}})
            insertRow(db, "Terr", {{"SNO", sno}, {"Area", QString(area)}});
        for (const auto& [accNo, name, terr] :
             {std::tuple{11, "Ahmad Store", 3}, std::tuple{12, "Bilal Traders", 7},
              std::tuple{13, "Chand Medical", 3}})
            insertRow(db, "customer", {{"AccNo", accNo}, {"Name", QString(name)}, {"Terr", terr}});
        for (const auto& [sid, name] : {std::pair{1, "Sajid"}, std::pair{2, "Kamran"}})
            insertRow(db, "Saleman", {{"SID", sid}, {"Name", QString(name)}});
        for (const auto& [accNo, name] :
             {std::pair{7, "Noor Pharma"}, std::pair{20, "Karim Pharma"}})
            insertRow(db, "Topay", {{"AccNo", accNo}, {"Name", QString(name)}});
        addItem(db, "A1", "Amoxil", 5, 90, 5, {{"Tradeprice", 10.0}, {"Supp", 20}});
        addItem(db, "A2", "Brufen", 5, 0, 0, {{"Tradeprice", 15.25}, {"Supp", 20}});
        addItem(db, "B1", "Bolt one", 6, -2, 0, {{"Tradeprice", 4.0}, {"Supp", 7}});

        const auto sale = [&db](int invNo, int accNo, const QDate& day, int sid, int nbr,
                                const QString& code, const QString& name, const Row& figures) {
            if (nbr == 1)
                addInvoiceHeader(db, invNo, accNo, QString("Customer %1").arg(accNo), day,
                                 {{"SID", sid}});
            addInvoiceLine(db, invNo, nbr, code, name, figures);
        };
        // The quantities a line does not name are 0.
        const auto zeros = [](Row figures) {
            for (const char* column : {"Qty", "Bonus", "Ret", "BonRet"}) {
                const bool named =
                    std::any_of(figures.cbegin(), figures.cend(),
                                [&](const auto& f) { return f.first == QLatin1String(column); });
                if (!named)
                    figures.append({QString::fromLatin1(column), Value(0)});
            }
            return figures;
        };
        sale(101, 12, QDate(2026, 3, 2), 1, 1, "A1", "Amoxil",
             zeros({{"Qty", 10},
                    {"Bonus", 1},
                    {"Tradeprice", 12.0},
                    {"Disc", 10.0},
                    {"Net", 108.0},
                    {"profit", 9.0},
                    {"Cmp", 5},
                    {"Batch", "X1"}}));
        sale(101, 12, QDate(2026, 3, 2), 1, 2, "B1", "Bolt one",
             zeros({{"Qty", 5},
                    {"Tradeprice", 20.0},
                    {"Disc", 0.0},
                    {"Net", 100.25},
                    {"profit", 25.0},
                    {"Cmp", 6},
                    {"Batch", "B"}}));
        sale(102, 11, QDate(2026, 3, 5), 2, 1, "A1", "Amoxil",
             zeros({{"Qty", 4},
                    {"Ret", 4},
                    {"Tradeprice", 12.0},
                    {"Disc", 0.0},
                    {"Net", 0.0},
                    {"profit", 0.0},
                    {"Cmp", 5},
                    {"Batch", "X1"}}));
        sale(-3, 12, QDate(2026, 3, 10), 1, 1, "A1", "Amoxil",
             zeros({{"Ret", 2},
                    {"BonRet", 1},
                    {"Tradeprice", 12.0},
                    {"Disc", 10.0},
                    {"Net", 21.6},
                    {"profit", 3.6},
                    {"Cmp", 5},
                    {"Batch", "X2"}}));
        sale(90, 13, QDate(2026, 2, 20), 2, 1, "A2", "Brufen",
             zeros({{"Qty", 1},
                    {"Tradeprice", 1000.0},
                    {"Disc", 0.0},
                    {"Net", 1000.0},
                    {"profit", 200.0},
                    {"Cmp", 5},
                    {"Batch", "Y"}}));

        const auto card = [&db](int nbr, int sno, const QDate& day, int party, const QString& code,
                                const QString& name, double tp, double per, int units, int bonus,
                                double disc, double total, int cmp) {
            insertRow(db, "stcard",
                      {{"nbr", nbr},
                       {"SNO", sno},
                       {"dat", day},
                       {"Party", party},
                       {"ItemCode", code},
                       {"ItemName", name},
                       {"TP", tp},
                       {"Per", per},
                       {"Stock", units},
                       {"Bonus", bonus},
                       {"Disc", disc},
                       {"Total", total},
                       {"Cmp", cmp}});
        };
        card(7, 1, QDate(2026, 3, 3), 20, "A1", "Amoxil", 9.5, 9.31, 100, 5, 2, 950.0, 5);
        card(7, 2, QDate(2026, 3, 3), 20, "A2", "Brufen", 15.25, 15.25, 10, 0, 0, 152.5, 5);
        card(8, 1, QDate(2026, 3, 12), 7, "B1", "Bolt one", 4.0, 3.8, 20, 0, 5, 76.0, 6);
    }

    // A register's window opened and shown; it goes when closed.
    template <typename Window> QPointer<Window> shownWindow()
    {
        auto* window = new Window(env.session(), hooks());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        window->show();
        return window;
    }

    distribution::RegisterHooks hooks()
    {
        distribution::RegisterHooks h;
        h.reports = &presenter;
        h.ticks = &ticks;
        h.port = port;
        h.close = [this] {
            ++closed;
        };
        return h;
    }
};

// The grid's rows as shown, the hidden number column left out, cells joined by '|'.
inline QStringList registerRows(const QueryGrid& grid)
{
    QStringList rows;
    for (int r = 0; r < grid.rows().totalRows(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid.model()->columnCount(); ++c)
            cells << grid.text(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

inline QString registerHeader(const QueryGrid& grid)
{
    QStringList cells;
    for (int c = 1; c < grid.model()->columnCount(); ++c)
        cells << grid.rows().headerText(c);
    return cells.join(QLatin1Char('|'));
}

// A register's logic over the fixture's documents, driven as its controls drive it.
template <typename Register> struct RegisterLogic : RegisterFixture {
    std::unique_ptr<Register> reg;

    // Makes and opens the logic; the option ticks are set before.
    void start()
    {
        reg = std::make_unique<Register>(env.session(), hooks());
        reg->open();
    }
    forms::ScreenState& screen() { return reg->screen(); }
    // Ticks or unticks a box as a click on it does.
    void tick(const QString& box)
    {
        reg->textTyped(box, screen().text(box) == "1" ? "0" : "1");
        reg->clicked(box);
    }
    void set(const QString& control, const QString& text) { reg->textTyped(control, text); }
    // "Show List", and the rows it shows.
    QStringList shownList()
    {
        reg->clicked("Command1");
        return registerRows(reg->grid());
    }
};

} // namespace vz::test
