/*
 * Gives the receipts and payments tests a seeded database and two ways to drive the entry screen.
 * PartyFixture runs the PartyEntry logic alone, feeding it text and keys by control name, while
 * PartyWindowRoad shows a real window over the same rows. Both constructors end in setUp, which
 * fixes the clock, fills the hooks and inserts the accounts, so a test calls open or openWindow
 * and can then start typing. The stored balances agree with the last ledger row of each account,
 * and results are read back through the database or the loopback server.
 */
#pragma once

#include "accounts/PartyEntryWindow.h"
#include "data/InfoStore.h"
#include "data/SmsSettings.h"
#include "support/DocumentWindowRoad.h"
#include "support/FakeTicks.h"
#include "support/LoopbackHttpServer.h"
#include "support/RecordingPresenter.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"

#include "platform/FlexGrid.h"
#include "platform/HttpClient.h"

#include <QPointer>

namespace vz::test {

// Two salesmen, two customers with a receipt entry and an invoice posting, and a supplier with
// an opening and a purchase card posting, on 12 March 2024.
struct PartyFixture {
    TestEnv env;
    FakeTicks ticks;
    RecordingPresenter presenter;
    LoopbackHttpServer server;
    QtHttpClient http{5000};
    accounts::PartyEntryHooks hooks;
    // Declared after the session, ticks, presenter and client it works with, so it is destroyed
    // before them.
    std::unique_ptr<accounts::PartyEntry> entry;

    PartyFixture() { setUp(); }
    // An empty tag that picks the constructor below, which must switch the boxes before setUp
    // first asks for the session.
    struct RealBoxes {};
    explicit PartyFixture(RealBoxes)
    {
        env.useRealBoxes();
        setUp();
    }

    Database& db() { return env.db(); }

    void setUp()
    {
        // The clock is set before the session is first asked for, so nothing in it can start on
        // the real date.
        env.clock.set(QDateTime(QDate(2024, 3, 12), QTime(10, 0)));
        env.session();
        hooks.reports = &presenter;
        hooks.http = &http;
        insertRow(db(), "Saleman", {{"SID", 1}, {"Name", "BILAL"}});
        insertRow(db(), "Saleman", {{"SID", 2}, {"Name", "ZAHID"}});
        insertRow(db(), "customer",
                  {{"AccNo", 12},
                   {"Name", "Ali Traders"},
                   {"Address", "Main Bazar"},
                   {"City", "Lahore"},
                   {"CellNo", "03001234567"},
                   {"BALANCE", 6200.0}});
        // The apostrophe would break any SQL that pasted the name between quotes.
        insertRow(db(), "customer", {{"AccNo", 15}, {"Name", "O'Brien Store"}, {"BALANCE", 800.0}});
        // In AccDet a credit raises what the customer owes: 5000, then 5000 + 1200 = 6200, the
        // BALANCE stored for account 12.
        ledgerRow(12, 1, QDate(2024, 3, 1), 0, 0, 5000, 0, 5000, 0, 1, 1);
        ledgerRow(12, 2, QDate(2024, 3, 5), 101, 1200, 1200, 0, 6200, 1, 2, 1);
        ledgerRow(15, 1, QDate(2024, 3, 1), 0, 0, 800, 0, 800, 0, 1, 2);
        insertRow(db(), "InvPar", {{"InvNo", 101}, {"AccNo", 12}, {"dat", QDate(2024, 3, 5)}});
        insertRow(
            db(), "Topay",
            {{"AccNo", 7}, {"Name", "Karim's Pharma"}, {"Address", "Mall Road"}, {"AMT", 3500.0}});
        // PartyDet runs the other way round from AccDet: here a debit raises the balance, 500 +
        // 3000 = 3500, which is the AMT stored in Topay.
        insertRow(db(), "PartyDet",
                  {{"SNO", 1},
                   {"AccNo", 7},
                   {"Dat", QDate(2024, 3, 1)},
                   {"Nbr", 0},
                   {"Detail", "Opening"},
                   {"CurrAmt", 0.0},
                   {"Debit", 500.0},
                   {"Credit", 0.0},
                   {"Bal", 500.0},
                   {"Loc", 0},
                   {"Entry", 1}});
        insertRow(db(), "PartyDet",
                  {{"SNO", 2},
                   {"AccNo", 7},
                   {"Dat", QDate(2024, 3, 2)},
                   {"Nbr", 55},
                   {"Detail", "Card # 55"},
                   {"CurrAmt", 3000.0},
                   {"Debit", 3000.0},
                   {"Credit", 0.0},
                   {"Bal", 3500.0},
                   {"Loc", 1},
                   {"Entry", 2}});
    }

    // The credit comes before the debit in the arguments, though the row lists Debit first;
    // swapping them compiles without complaint. The balance is stored as given, not worked out, so
    // the caller must keep it in step with the amounts. An invNo of 0 makes the detail "Opening".
    void ledgerRow(int accNo, int nbr, const QDate& dat, int invNo, double currAmt, double credit,
                   double debit, double bal, int loc, int entry, int sid)
    {
        insertRow(db(), "AccDet",
                  {{"NBR", nbr},
                   {"AccNo", accNo},
                   {"Dat", dat},
                   {"InvNo", invNo},
                   {"Detail", invNo ? QString("Inv # %1").arg(invNo) : QString("Opening")},
                   {"CurrAmt", currAmt},
                   {"Debit", debit},
                   {"Credit", credit},
                   {"Bal", bal},
                   {"Loc", loc},
                   {"Entry", entry},
                   {"InvBal", 0.0},
                   {"SID", sid}});
    }

    // SMS notices through the phone gateway at the loopback server.
    void smsGateway()
    {
        // The rows must be written before loadSmsSettings, which reads them from the database into
        // the session's settings.
        InfoStore info(db());
        info.write(14, InfoColumn::Vallu4, Value("1"));
        info.write(15, InfoColumn::Vallu4, Value("shop"));
        info.write(16, InfoColumn::Vallu4, Value("secret"));
        info.write(17, InfoColumn::Vallu4, Value(server.base()));
        loadSmsSettings(db(), env.session().globals.sms);
    }
    // Collects the message field of each request the server received, in order. A target such as
    // "/send?to=1&message=Hi" is cut after the question mark and gives "Hi"; without a question
    // mark indexOf is -1 and the whole target is decoded.
    QStringList smsSent() const
    {
        QStringList messages;
        for (const auto& got : server.received()) {
            const QByteArray target = got.target;
            for (const auto& [name, value] : decodeForm(target.mid(target.indexOf('?') + 1)))
                if (name == "message")
                    messages << value;
        }
        return messages;
    }

    // A second call destroys the earlier entry, so references returned before it must not be used
    // again.
    accounts::PartyEntry& open(const accounts::PartyLedger& ledger)
    {
        entry = std::make_unique<accounts::PartyEntry>(env.session(), ticks, ledger, hooks);
        entry->open();
        return *entry;
    }
    // Types into a box as the user would, with the change handlers.
    void type(const QString& control, const QString& text) { entry->textTyped(control, text); }
    // 13 is the carriage return character, which is how the logic sees Enter.
    void enter(const QString& control) { entry->keyPress(control, 13); }

    // A line through the boxes: account, salesman (by its code), amounts.
    void stage(int accNo, int salesman, const QString& details, int due, int received)
    {
        type("Text3", QString::number(accNo));
        enter("Text3");
        // Only a ledger with salesmen has this choice. The spaces after the code keep salesman 1
        // from matching an item that starts with 10.
        if (entry->ledger().salesman)
            entry->salesmen().setCurrentIndex(entry->salesmen().findText(
                QString::number(salesman) + "      ", Qt::MatchStartsWith));
        type("Text6", details);
        type("Text7", QString::number(due));
        type("Text8", QString::number(received));
        enter("Text8");
    }

    QStringList rows(const QString& sql, const QList<Value>& params = {})
    {
        return queryRows(db(), sql, params);
    }
    // Falls back to -1 instead of 0, so an unreadable balance cannot pass for a settled account.
    double balanceOf(int accNo)
    {
        return db().scalar("SELECT BALANCE FROM customer WHERE AccNo = ?", {accNo}).numberOr(-1);
    }
};

// The receipts or payments window shown in a main window's document area, with real boxes.
struct PartyWindowRoad : PartyFixture {
    BoxAnswerer boxes;
    std::unique_ptr<QMainWindow> main;
    // Turns null by itself once the window is deleted, which a test can use to see that it closed.
    QPointer<accounts::PartyEntryWindow> window;

    PartyWindowRoad() : PartyFixture(RealBoxes{}) {}

    accounts::PartyEntryWindow& openWindow(const accounts::PartyLedger& ledger)
    {
        // Made with a plain new because closing deletes it; nothing here may delete it a second
        // time.
        window = new accounts::PartyEntryWindow(env.session(), ticks, ledger, hooks);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        main = showInDocumentArea(window);
        return *window;
    }
    // This and the two readers below need a window that is still open, as they go through the
    // pointer unchecked.
    QWidget* widget(const QString& control) const { return window->control(control); }
    QString shown(const QString& control) const { return shownText(widget(control)); }
    QStringList outOfStep() const { return controlsOutOfStep(*window, window->entry().screen()); }
};

} // namespace vz::test
