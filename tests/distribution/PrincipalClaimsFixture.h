#pragma once

#include "data/DbHelpers.h"
#include "distribution/Dist.h"
#include "stock/StockRows.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"

#include <QPointer>
#include <algorithm>
#include <memory>

namespace vz::test {

// A panel whose reports are recorded, on a database with one area (so that the panel loads its
// lists), the principal company 12 "Getz Pharma" and the other company 14.
struct ClaimsFixture {
    TestEnv env;
    RecordingPresenter presenter;

    ClaimsFixture()
    {
        Database& db = env.db();
        db.exec("DELETE FROM Terr");
        insertRow(db, "Terr", {{"SNO", 1}, {"Area", QString("Saddar")}});
        addCompany(db, 12, "Getz Pharma");
        addCompany(db, 14, "Searle");
        env.session().globals.businessName = "Vaza Traders";
    }
    QDate today() const { return env.clock.today(); }
    distribution::DistHooks hooks()
    {
        distribution::DistHooks h;
        h.reports = &presenter;
        return h;
    }
    // The panel as the menu item shows it, its dates the first of the month to today, company
    // 12 chosen from its list when the list has it.
    std::unique_ptr<distribution::DistributionPanel> panel(const QString& item)
    {
        auto p = std::make_unique<distribution::DistributionPanel>(env.session(), hooks());
        p->open();
        p->showPanel(*distribution::findDistPanel(item));
        const std::optional<QStringList> companies = p->screen().control("Combo3").entries;
        if (companies && companies->contains("12      Getz Pharma"))
            p->textTyped("Combo3", "12      Getz Pharma");
        return p;
    }
    // One invoice of one line (a negative number is a return invoice).
    void addLine(int invNo, const QDate& day, const QString& code, int company, const Row& values)
    {
        if (CountRecords(env.db(), "InvPar", "InvNo = ?", {Value(invNo)}).numberOr(0) == 0)
            addInvoiceHeader(env.db(), invNo, 4, QString("Customer %1").arg(invNo), day,
                             {{"City", QString("Lahore")}, {"Address", QString("Mall Road")}});
        Row row = values;
        row += {{"Cmp", company}};
        for (const char* figure : {"Qty", "Bonus", "Ret", "BonRet"}) {
            if (std::none_of(values.cbegin(), values.cend(),
                             [&](const auto& named) { return named.first == figure; }))
                row += {{figure, 0}};
        }
        const int nbr =
            int(CountRecords(env.db(), "Invoice", "InvNo = ?", {Value(invNo)}).numberOr(0)) + 1;
        addInvoiceLine(env.db(), invNo, nbr, code, "Item " + code, row);
    }
};

} // namespace vz::test
