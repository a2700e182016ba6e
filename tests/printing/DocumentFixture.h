#pragma once

#include "data/Database.h"
#include "printing/DocumentLayouts.h"
#include "support/FakeTicks.h"
#include "support/RecordingPresenter.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"

#include <QTest>

namespace vz::test {

// Saved invoices on a fresh database, printed through the document layouts into a recorder.
struct DocumentFixture {
    TestEnv env;
    FakeTicks ticks;
    RecordingPresenter presenter;

    DocumentFixture() { env.session(); }
    Database& db() { return env.db(); }

    void invoice(qint32 invNo, int accNo = 12, const QString& name = "KHAN TRADERS")
    {
        insertRow(db(), "InvPar",
                  {{"InvNo", invNo},
                   {"AccNo", accNo},
                   {"Name", name},
                   {"Address", "MAIN ROAD"},
                   {"dat", QDate(2026, 12, 14)},
                   {"InvTime", QTime(10, 15)}});
    }
    // One line; a return line keeps its quantities in Ret and BonRet.
    void line(qint32 invNo, int nbr, const QString& name, int qty, double price, double disc,
              double stax, double net, bool returned = false)
    {
        insertRow(db(), "Invoice",
                  {{"InvNo", invNo},
                   {"nbr", nbr},
                   {"ItemCode", name.left(2)},
                   {"ItemName", name},
                   {returned ? "Ret" : "Qty", qty},
                   {returned ? "Qty" : "Ret", 0},
                   {"Bonus", 0},
                   {"BonRet", 0},
                   {"Tradeprice", price},
                   {"Disc", disc},
                   {"Stax", stax},
                   {"Net", net},
                   {"Batch", "B1"}});
    }
    void info(int nbr, const QString& text)
    {
        db().exec("UPDATE info SET Vallu0 = ? WHERE nbr = ?", {Value(text), Value(nbr)});
    }

    static printing::DocumentLayoutCall fullCall(qint32 invNo)
    {
        printing::DocumentLayoutCall call;
        call.member = printing::DocumentMember::Full;
        call.report = "rptInv";
        call.docNo = invNo;
        call.salesman = "1      ALI";
        return call;
    }

    printing::DocumentPrintContext context()
    {
        return {db(),       env.session().globals, ticks,       presenter,
                env.prompt, env.clock.today(),     env.paths(), env.clock.now().time()};
    }

    void print(const printing::DocumentLayoutCall& call)
    {
        printing::DocumentPrintContext run = context();
        QVERIFY(printing::printDocumentLayout(run, call));
    }
};

// The first item of a control on any page, hidden or not; nullptr when it is not there.
inline const RenderedItem* itemOf(const RenderedReport& report, const QString& control)
{
    for (const RenderedPage& page : report.pages()) {
        for (const RenderedItem& item : page.items) {
            if (item.control == control)
                return &item;
        }
    }
    return nullptr;
}

// The text of a control's first item.
inline QString text(const RenderedReport& report, const QString& control)
{
    return report.texts(control).value(0);
}

// The control has an item and it is visible.
inline bool shown(const RenderedReport& report, const QString& control)
{
    const RenderedItem* item = itemOf(report, control);
    return item && item->visible;
}

// The top of a control's item inside the band it was placed with.
inline int topInBand(const RenderedReport& report, const QString& control)
{
    for (const RenderedPage& page : report.pages()) {
        for (const PlacedBand& band : page.bands) {
            for (int i = band.first; i < band.first + band.count; ++i) {
                if (page.items[size_t(i)].control == control)
                    return page.items[size_t(i)].rect.top() - band.top;
            }
        }
    }
    return -1;
}

} // namespace vz::test
