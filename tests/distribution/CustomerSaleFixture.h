#pragma once

#include "DistMainWindow.h"
#include "support/SampleRows.h"

#include <QSet>

namespace vz::test {

// Sales cut by company, customer, date, salesman and area. Companies 123 and 1234, areas 123 and
// 1234 and salesmen 1234 and 12345 share their leading digits, so a code cut short picks up the
// other's sales. Customer 5 (area 1234) buys on the panels' end date (today) and the day after;
// customer 6 (area 123) buys today and returned an item yesterday, both through salesman 12345.
inline void addCustomerSaleRows(Database& db, const QDate& today)
{
    db.exec("DELETE FROM Terr");
    db.exec("DELETE FROM Saleman");
    for (const auto& [sno, area] : {std::pair{1, "Model Town"}, std::pair{123, "Gulberg"},
                                    std::pair{1234, "Cantt"}, std::pair{2, "Saddar"}})
        insertRow(db, "Terr", {{"SNO", sno}, {"Area", QString(area)}});
    for (const auto& [sno, name] :
         {std::pair{12, "Getz Pharma"}, std::pair{123, "Sami"}, std::pair{1234, "Abbott"}})
        insertRow(db, "company", {{"SNO", sno}, {"Name", QString(name)}});
    for (const auto& [sid, name] :
         {std::pair{0, "Counter"}, std::pair{1234, "Bashir"}, std::pair{12345, "Kamran"}})
        insertRow(db, "Saleman", {{"SID", sid}, {"Name", QString(name)}});
    insertRow(db, "customer",
              {{"AccNo", 5},
               {"Name", "City Pharmacy"},
               {"Address", "Shop 1"},
               {"City", "Lahore"},
               {"Terr", 1234}});
    insertRow(db, "customer",
              {{"AccNo", 6},
               {"Name", "Gulberg Store"},
               {"Address", "Main Blvd"},
               {"City", "Lahore"},
               {"Terr", 123}});
    insertRow(db, "stock", {{"ItemCode", "A1"}, {"ItemName", "Amoxil"}, {"Cmp", 1234}});
    insertRow(db, "stock", {{"ItemCode", "S1"}, {"ItemName", "Surbex"}, {"Cmp", 123}});

    struct Header {
        int invNo;
        int accNo;
        const char* name;
        const char* address;
        int area;
        int salesman;
        int days; // from today
    };
    for (const Header& h : {Header{10, 5, "City Pharmacy", "Shop 1", 1234, 1234, 0},
                            Header{11, 5, "City Pharmacy", "Shop 1", 1234, 1234, 1},
                            Header{12, 6, "Gulberg Store", "Main Blvd", 123, 12345, 0},
                            Header{-13, 6, "Gulberg Store", "Main Blvd", 123, 12345, -1},
                            Header{14, 5, "City Pharmacy", "Shop 2", 1234, 1234, 0}}) {
        insertRow(db, "InvPar",
                  {{"InvNo", h.invNo},
                   {"AccNo", h.accNo},
                   {"Name", QString(h.name)},
                   {"Address", QString(h.address)},
                   {"City", "Lahore"},
                   {"Terr", h.area},
                   {"SID", h.salesman},
                   {"dat", today.addDays(h.days)}});
    }
    struct Line {
        int invNo;
        const char* item;
        int qty, bonus, ret, bonRet;
        double price, disc, net;
    };
    int nbr = 0;
    for (const Line& l :
         {Line{10, "A1", 10, 2, 1, 1, 100, 10, 810}, Line{10, "S1", 3, 0, 0, 0, 100, 0, 300},
          Line{11, "A1", 5, 0, 0, 0, 100, 0, 500}, Line{12, "S1", 4, 0, 0, 0, 100, 0, 400},
          Line{12, "A1", 1, 0, 0, 0, 100, 0, 100}, Line{-13, "S1", 0, 0, 1, 0, 100, 0, 100},
          Line{14, "A1", 1, 0, 0, 0, 50, 0, 50}}) {
        const bool amoxil = QLatin1String(l.item) == QLatin1String("A1");
        insertRow(db, "Invoice",
                  {{"InvNo", l.invNo},
                   {"nbr", ++nbr},
                   {"ItemCode", QString(l.item)},
                   {"ItemName", amoxil ? "Amoxil" : "Surbex"},
                   {"Qty", l.qty},
                   {"Bonus", l.bonus},
                   {"Ret", l.ret},
                   {"BonRet", l.bonRet},
                   {"Tradeprice", l.price},
                   {"Disc", l.disc},
                   {"Net", l.net},
                   {"Cmp", amoxil ? 1234 : 123}});
    }
}

// The main window on the test's database: a menu item of "&Distribution" opens the panel, whose
// reports come up in the main window's previews.
struct CustomerSaleFixture {
    TestEnv env;
    DistMainOnRows main;

    explicit CustomerSaleFixture(const std::function<void(Database&)>& more = {})
        : main(env, [&more](Database& db, const QDate& today) {
              addCustomerSaleRows(db, today);
              if (more)
                  more(db);
          })
    {
    }
    distribution::Dist* run(const QString& item) { return main.run(item); }
    // The reports shown since the last call, oldest first.
    std::vector<RenderedReport> shownReports()
    {
        std::vector<RenderedReport> reports;
        for (ReportPreview* preview : main.md->findChildren<ReportPreview*>()) {
            if (m_seen.contains(preview))
                continue;
            m_seen.insert(preview);
            reports.push_back(preview->report());
        }
        return reports;
    }
    // Chooses the list's item by arrow keys from the first, where the load leaves every list.
    void choose(distribution::Dist& dist, const char* list, int downs)
    {
        dist.control(QLatin1String(list))->setFocus();
        for (int i = 0; i < downs; ++i)
            keys::press(Qt::Key_Down);
    }
    void press(distribution::Dist& dist, const char* button)
    {
        dist.control(QLatin1String(button))->setFocus();
        keys::press(Qt::Key_Space);
    }

private:
    QSet<const ReportPreview*> m_seen;
};

} // namespace vz::test
