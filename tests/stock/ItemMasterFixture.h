#pragma once

#include "StockRows.h"

#include "platform/Twips.h"
#include "stock/ItemMasterStore.h"
#include "stock/StockChng.h"
#include "support/CapturePort.h"
#include "support/TestEnv.h"
#include "support/WidgetDriver.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace vz::test {

// The item master editor's window on the fixture's database, with a captured printer port and
// code changes that go to doubles the test can watch or make fail.
struct ItemMasterWindow {
    // `codeDoubles` false: the code changes go to the real store.
    explicit ItemMasterWindow(TestEnv& env, bool codeDoubles = true) : session(env.session())
    {
        stock::ItemMasterHooks hooks;
        hooks.port = std::shared_ptr<RawPort>(&port, [](RawPort*) {});
        hooks.beforeCommit = [this] {
            if (failBeforeCommit)
                throw DbError("disk full");
        };
        if (codeDoubles) {
            hooks.changeItemCode = [this](Database& db, const QString& oldCode,
                                          const QString& newCode, const std::function<void()>&) {
                itemChanges << oldCode + QStringLiteral(">") + newCode;
                if (itemChange)
                    itemChange(db);
            };
            hooks.changeCompanyCode = [this](Database& db, qint32 oldCode, qint32 newCode,
                                             const QString& name, const std::function<void()>&) {
                companyChanges << QStringLiteral("%1>%2 %3").arg(oldCode).arg(newCode).arg(name);
                if (companyChange)
                    companyChange(db);
            };
        }
        window = std::make_unique<stock::StockChng>(session, std::move(hooks));
    }
    stock::ItemMasterEditor& logic() { return window->editor(); }
    // A control of the window by name; the test ends when there is none.
    template <typename W> W* widget(const QString& name)
    {
        W* found = window->findChild<W*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    forms::ScreenState& screen() { return logic().screen(); }
    QString text(const QString& control) { return screen().text(control); }
    void type(const QString& control, const QString& text) { logic().textTyped(control, text); }
    // Enter in a box, as its key-press handler gets it.
    void enter(const QString& control) { logic().keyPress(control, 13); }
    void open() { window->open(); }

    AppSession& session;
    CapturePort port;
    bool failBeforeCommit = false;
    QStringList itemChanges;
    QStringList companyChanges;
    std::function<void(Database&)> itemChange;
    std::function<void(Database&)> companyChange;
    std::unique_ptr<stock::StockChng> window;
};

// An item with every figure the form shows, and its batches.
inline void addPricedItem(Database& db, const QString& code, const QString& name, int company)
{
    addItem(db, code, name, company, 12, 3,
            {{"Batch", "B1"},
             {"Retail", 120.0},
             {"cdisc", 2.5},
             {"Tradeprice", 100.0},
             {"Disc", 4.0},
             {"Bonp", 90.0},
             {"Perpr", 80.0},
             {"Stax", 17.0},
             {"STP", 110.0},
             {"Pack", 10},
             {"Track", 0}});
}

inline void addBatch(Database& db, const QString& code, const QString& batch)
{
    insertRow(db, "Expiry",
              {{"Itemcode", code},
               {"Batch", batch},
               {"Qty", 5},
               {"Cst", 1.0},
               {"TP", 1.0},
               {"STP", 1.0}});
}

} // namespace vz::test
