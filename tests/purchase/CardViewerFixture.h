#pragma once

#include "purchase/CardViewer.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"

#include <algorithm>
#include <memory>

namespace vz::test {

// The card viewers' fixture (15 September 2025): company 1 "ACME"; supplier 12 "STAR LINE
// TRADERS"; card 40 of one line stored on 14 September; card 41 of supplier 12 stored on
// 15 September with two lines, A1 "PARAMOL 500MG" (qty 10, bonus 2, TP 100, cost 50, disc 5,
// stax 1.5, total 968, sale price 110, retail 125, company discount 15, batch B7) and B2 "KIDS
// COUGH SYRUP SUGAR FREE 120ML" (qty 5, TP 40, total 200, no retail price, batch C1), none
// with an expiry; purchase return 1 of one line.
struct CardViewerFixture {
    TestEnv env;
    purchase::CardViewerHooks hooks;
    std::unique_ptr<purchase::CardViewer> viewer;

    CardViewerFixture() { setUp(); }
    struct RealBoxes {};
    explicit CardViewerFixture(RealBoxes)
    {
        env.useRealBoxes();
        setUp();
    }
    Database& db() { return env.db(); }

    void setUp()
    {
        env.clock.set(QDateTime(QDate(2025, 9, 15), QTime(10, 0)));
        env.session();
        insertRow(db(), "company", {{"SNO", 1}, {"NAME", "ACME"}});
        insertRow(db(), "Topay",
                  {{"AccNo", 12}, {"Name", "STAR LINE TRADERS"}, {"Address", "MAIN ROAD"}});
        line("stcard", 40, 1, QDate(2025, 9, 14), "Z9", "OTHER ITEM", 3, 0, 10.0, 30.0);
        line("stcard", 41, 1, QDate(2025, 9, 15), "A1", "PARAMOL 500MG", 10, 2, 100.0, 968.0,
             {{"Per", 50.0},
              {"Disc", 5.0},
              {"Stax", 1.5},
              {"STP", 110.0},
              {"retail", 125.0},
              {"cdisc", 15.0},
              {"Batch", "B7"}});
        line("stcard", 41, 2, QDate(2025, 9, 15), "B2", "KIDS COUGH SYRUP SUGAR FREE 120ML", 5, 0,
             40.0, 200.0, {{"Per", 40.0}, {"retail", 0.0}, {"cdisc", 0.0}, {"Batch", "C1"}});
        line("StockReturn", 1, 1, QDate(2025, 9, 10), "R7", "RETURNED SYRUP", 4, 0, 25.0, 100.0);
    }

    // One stored line of card `nbr` of supplier 12 in company 1; `more` adds or replaces columns.
    void line(const QString& table, int nbr, int sno, const QDate& dat, const QString& code,
              const QString& name, int qty, int bonus, double tp, double total,
              const Row& more = {})
    {
        Row row = {{"nbr", nbr},
                   {"SNO", sno},
                   {"dat", dat},
                   {"Party", 12},
                   {"Name", "STAR LINE TRADERS"},
                   {"ItemCode", code},
                   {"ItemName", name},
                   {"Stock", qty},
                   {"Bonus", bonus},
                   {"TP", tp},
                   {"Total", total},
                   {"Cmp", 1}};
        for (const auto& [column, value] : more) {
            auto same = std::find_if(row.begin(), row.end(),
                                     [&](const auto& cell) { return cell.first == column; });
            if (same != row.end())
                same->second = value;
            else
                row.append({column, value});
        }
        insertRow(db(), table, row);
    }

    // Card `nbr` of `count` lines L0, L1, ...; line 0 without a retail price, the others at 9.
    void longCard(int nbr, int count)
    {
        for (int k = 0; k < count; ++k)
            line("stcard", nbr, k + 1, QDate(2025, 9, 15), QStringLiteral("L%1").arg(k),
                 QStringLiteral("LINE %1").arg(k), 1, 0, 1.0, 1.0,
                 {{"retail", k == 0 ? 0.0 : 9.0}});
    }

    purchase::CardViewer& make(purchase::Variant variant = purchase::Variant::Detailed)
    {
        viewer = std::make_unique<purchase::CardViewer>(env.session(),
                                                        purchase::viewerProfileFor(variant), hooks);
        viewer->open();
        return *viewer;
    }

    QString text(const QString& control) const { return viewer->screen().text(control); }
    QString focus() const { return viewer->screen().focus(); }
    // Types the text into the card number box as a clerk would (it replaces what it held), then
    // presses Enter.
    void openCard(const QString& number)
    {
        viewer->textTyped("TxtCNo", number);
        viewer->keyPress("TxtCNo", 13);
    }
    bool key(int k) { return viewer->keyDown(focus(), k); }
    void tick(bool on)
    {
        viewer->textTyped("Check1", on ? "1" : "0");
        viewer->clicked("Check1");
    }
};

} // namespace vz::test
