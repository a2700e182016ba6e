// The receipts and payments logic: staging checks, loading and re-saving entries, faults.

#include "PartyFixture.h"
#include "accounts/PartyEntryStore.h"
#include "data/Balances.h"
#include "data/RowInserts.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::accounts;
using vz::test::PartyFixture;

namespace {

const PartyLedger& ledgerNamed(const QString& name)
{
    return name == "customer" ? customerLedger() : supplierLedger();
}

} // namespace

class PartyEntryTest : public QObject {
    Q_OBJECT
private slots:
    // Each refusal shows the window's message and stages nothing.
    void refusedLines_data()
    {
        QTest::addColumn<QString>("ledger");
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("salesman"); // -1: none chosen
        QTest::addColumn<int>("due");
        QTest::addColumn<int>("paid");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::newRow("blank code") << "customer"
                                    << "" << 0 << 0 << 100 << "Customer"
                                    << "Enter a customer code please."
                                    << "Text3";
        QTest::newRow("counter account") << "customer"
                                         << "2" << 0 << 0 << 100 << "Customer"
                                         << "Enter a valid customer please."
                                         << "Text3";
        QTest::newRow("unknown account") << "customer"
                                         << "99" << 0 << 0 << 100 << "Customer"
                                         << "Enter a valid customer please."
                                         << "Text3";
        QTest::newRow("both amounts 0") << "customer"
                                        << "12" << 0 << 0 << 0 << "Amount"
                                        << "Enter Amount please."
                                        << "Text7";
        QTest::newRow("no salesman") << "customer"
                                     << "12" << -1 << 0 << 100 << ""
                                     << "Enter Salesman please."
                                     << "Combo1";
        QTest::newRow("supplier blank code") << "supplier"
                                             << "" << 0 << 0 << 100 << "Supplier"
                                             << "Enter a Supplier code please."
                                             << "Text3";
        QTest::newRow("unknown supplier") << "supplier"
                                          << "70" << 0 << 0 << 100 << "Supplier"
                                          << "Enter a valid Supplier please."
                                          << "Text3";
        QTest::newRow("supplier amounts 0") << "supplier"
                                            << "7" << 0 << 0 << 0 << "Amount"
                                            << "Enter Amount please."
                                            << "Text7";
    }
    void refusedLines()
    {
        QFETCH(QString, ledger);
        QFETCH(QString, account);
        QFETCH(int, salesman);
        QFETCH(int, due);
        QFETCH(int, paid);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        PartyFixture f;
        auto& e = f.open(ledgerNamed(ledger));
        f.type("Text3", account);
        if (e.ledger().salesman)
            e.salesmen().setCurrentIndex(salesman);
        f.type("Text7", QString::number(due));
        f.type("Text8", QString::number(paid));
        f.env.prompt.expectMessage(title, text);
        f.enter("Text8");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.screen().focus(), focus);
        QCOMPARE(f.rows("SELECT COUNT(*) FROM " + e.ledger().work), QStringList{"0"});
    }

    // An account staged twice is refused, except the line taken back for editing.
    void duplicateAccount()
    {
        PartyFixture f;
        auto& e = f.open(customerLedger());
        f.stage(12, 1, "first", 0, 100);
        f.env.prompt.expectMessage("Duplicate",
                                   "This customer is already entered. Plz edit the record.");
        f.type("Text3", "12");
        f.enter("Text3");
        QCOMPARE(e.screen().focus(), QString("Text3"));
        e.grid().setCurrentCell(1, 1);
        e.gridDoubleClicked();
        QCOMPARE(e.screen().text("Text8"), QString("100"));
        f.type("Text8", "150");
        f.enter("Text8");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.rows("SELECT SNO, AccNo, Rec, Balance FROM TempAcc"),
                 QStringList{"1|12|150|6050"});
    }

    // Several names begin with the typed text: the pick list, then the chosen customer.
    void pickListByNamePrefix()
    {
        PartyFixture f;
        test::insertRow(f.db(), "customer", {{"AccNo", 20}, {"Name", "Ali Brothers"}});
        auto& e = f.open(customerLedger());
        f.type("Text3", "ali");
        f.enter("Text3");
        QVERIFY(e.screen().control("MsSrc").visible);
        QCOMPARE(e.picker().rows(), 3);
        e.picker().setCurrentCell(2, 1);
        f.enter("MsSrc");
        QCOMPARE(e.screen().text("Text4"), QString("Ali Traders"));
        QCOMPARE(e.screen().text("Text5"), QString("6200"));
        QVERIFY(!e.screen().control("MsSrc").visible);
    }

    // Entry 3 reopened the next day: the second customer's line changed; the rows are replaced
    // and re-dated, balances follow. A workstation that loaded it before is refused.
    void reloadedEntrySavedAgain()
    {
        PartyFixture f;
        auto& first = f.open(customerLedger());
        f.stage(12, 1, "Cash received", 0, 2000);
        f.stage(15, 2, "", 0, 500);
        f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
        first.clicked("Command1");

        // Another workstation loads entry 3 now and saves later.
        test::TestEnv& env = f.env;
        const QString firstKey = env.session().globals.workstationKey;
        env.session().globals.workstationKey = "[ OTHER ]";
        PartyEntry other(env.session(), f.ticks, customerLedger(), f.hooks);
        other.open();
        other.LoadEntry(3);
        env.session().globals.workstationKey = firstKey;

        f.env.clock.set(QDateTime(QDate(2024, 3, 13), QTime(9, 0)));
        auto& e = f.open(customerLedger());
        f.type("Text10", "3");
        f.enter("Text10");
        QVERIFY(e.entryLoaded());
        QCOMPARE(e.grid().rows(), 3);
        // Newest first: 15's row comes first in the ledger, so it is line 1, shown last.
        QCOMPARE(e.grid().text(2, 4), QString("O'Brien Store"));
        QCOMPARE(e.grid().text(2, 7), QString("800.00")); // Prev, to the paisa
        e.grid().setCurrentCell(2, 1);
        e.gridDoubleClicked();
        f.type("Text8", "450");
        f.enter("Text8");
        f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
        e.clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.rows("SELECT AccNo, NBR, Dat, Debit FROM AccDet WHERE Entry = 3 ORDER BY AccNo"),
                 QStringList({"12|3|2024-03-13|2000", "15|2|2024-03-13|450"}));
        QCOMPARE(f.balanceOf(12), 4200.0);
        QCOMPARE(f.balanceOf(15), 350.0);

        env.session().globals.workstationKey = "[ OTHER ]";
        f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
        f.env.prompt.expectMessage("Save", "This entry was changed on another workstation. Load "
                                           "it again.");
        other.clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.rows("SELECT COUNT(*) FROM AccDet WHERE Entry = 3"), QStringList{"2"});
    }

    // Receipts saved on top of each other, then the older entry saved again, so that its rows
    // leave the middle of the ledger for its end: every balance and allocation is what a
    // recomputation from the first rows gives.
    void savedFiguresAreThoseOfAWholeWalk()
    {
        PartyFixture f;
        PartyEntry* e = &f.open(customerLedger());
        const auto save = [&] {
            f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
            e->clicked("Command1");
            VZ_VERIFY_PROMPT(f.env);
        };
        const auto figures = [&] {
            return f.rows("SELECT AccNo, NBR, Bal, InvBal FROM AccDet ORDER BY AccNo, NBR") +
                   f.rows("SELECT AccNo, BALANCE FROM customer ORDER BY AccNo");
        };
        const auto wholeWalk = [&] {
            const QStringList saved = figures();
            RecalcCustomerBalances(f.db(), {12, 15});
            return saved == figures();
        };
        f.stage(12, 1, "Cash received", 0, 700);
        f.stage(15, 2, "", 0, 500);
        save(); // entry 3
        QCOMPARE(f.rows("SELECT InvBal FROM AccDet WHERE InvNo = 101"), QStringList{"700"});
        QVERIFY(wholeWalk());
        e = &f.open(customerLedger());
        f.stage(12, 1, "", 0, 900);
        save(); // entry 4 settles invoice 101
        QCOMPARE(f.rows("SELECT InvBal FROM AccDet WHERE InvNo = 101"), QStringList{"1200"});
        QCOMPARE(f.balanceOf(12), 4600.0);
        QVERIFY(wholeWalk());

        e = &f.open(customerLedger());
        f.type("Text10", "3");
        f.enter("Text10");
        QVERIFY(e->entryLoaded());
        save();
        QCOMPARE(f.rows("SELECT NBR, Entry, Bal FROM AccDet WHERE AccNo = 12 ORDER BY NBR"),
                 QStringList({"1|1|5000", "2|2|6200", "4|4|5300", "5|3|4600"}));
        QVERIFY(wholeWalk());
    }

    // A receipt's rows are written with the balance their account holds stepped on: where that
    // balance is not the ledger's (changed by hand since), the saved figures are still those of a
    // whole walk.
    void savedRowsTakeTheLedgersBalance_data()
    {
        QTest::addColumn<bool>("staleAccount");
        QTest::newRow("account balance as its ledger's") << false;
        QTest::newRow("account balance changed by hand") << true;
    }
    void savedRowsTakeTheLedgersBalance()
    {
        QFETCH(bool, staleAccount);
        PartyFixture f;
        const auto figures = [&] {
            return f.rows("SELECT AccNo, NBR, Bal, InvBal FROM AccDet ORDER BY AccNo, NBR") +
                   f.rows("SELECT AccNo, BALANCE FROM customer ORDER BY AccNo");
        };
        const double before = f.balanceOf(12);
        if (staleAccount)
            f.db().exec("UPDATE customer SET BALANCE = 99999 WHERE AccNo = 12");
        auto& e = f.open(customerLedger());
        f.stage(12, 1, "", 250, 700);
        f.stage(15, 2, "", 0, 500);
        f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
        e.clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.balanceOf(12), before + 250 - 700);
        const QStringList saved = figures();
        RecalcCustomerBalances(f.db(), {12, 15});
        QCOMPARE(saved, figures());
    }

    // Two desks whose long computer names differ only at the end stage receipts at once: each
    // keeps its own lines, and each save posts only its own.
    void receiptsOfTwoLongNamedWorkstationsStayApart()
    {
        PartyFixture f;
        test::FakeSystemInfo name1("COUNTER-DESKTOP-1"), name2("COUNTER-DESKTOP-2");
        auto desk1 = f.env.workstationSession(name1);
        auto desk2 = f.env.workstationSession(name2);
        // The fixture stages on its `entry`; `other` holds the desk not typed at.
        f.entry = std::make_unique<PartyEntry>(*desk1, f.ticks, customerLedger(), f.hooks);
        auto other = std::make_unique<PartyEntry>(*desk2, f.ticks, customerLedger(), f.hooks);
        f.entry->open();
        f.stage(12, 1, "desk 1", 0, 2000);
        std::swap(f.entry, other);
        f.entry->open();
        f.stage(15, 2, "desk 2", 0, 750);
        const auto staged = [&](AppSession& desk) {
            return f.rows("SELECT AccNo, Rec FROM TempAcc WHERE CompN = ?",
                          {Value(desk.globals.workstationKey)});
        };
        QCOMPARE(staged(*desk1), QStringList{"12|2000"});
        QCOMPARE(staged(*desk2), QStringList{"15|750"});

        std::swap(f.entry, other);
        f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
        f.entry->clicked("Command1");
        std::swap(f.entry, other);
        f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
        f.entry->clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.rows("SELECT Entry, AccNo, Debit FROM AccDet WHERE Entry > 2 ORDER BY Entry"),
                 QStringList({"3|12|2000", "4|15|750"}));
        QCOMPARE(f.balanceOf(12), 4200.0);
        QCOMPARE(f.balanceOf(15), 50.0);
    }

    // A posting whose salesman is gone is not loaded, and the save of the entry keeps it.
    void rowSkippedOnLoadSurvives()
    {
        PartyFixture f;
        f.ledgerRow(15, 2, QDate(2024, 3, 2), 0, 0, 0, 100, 700, 0, 1, 9); // salesman 9: none
        auto& e = f.open(customerLedger());
        e.LoadEntry(1);
        QCOMPARE(e.grid().rows(), 3); // 12 and 15's opening rows
        e.grid().setCurrentCell(1, 1);
        e.gridDoubleClicked();
        f.type("Text7", "900");
        f.enter("Text8");
        f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
        e.clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.rows("SELECT AccNo, NBR, Credit, Debit, SID FROM AccDet WHERE Entry = 1 "
                        "ORDER BY AccNo, NBR"),
                 QStringList({"12|3|5000|0|1", "15|2|0|100|9", "15|3|900|0|2"}));
        QCOMPARE(f.balanceOf(15), 800.0);
    }

    // An entry posted by an invoice is not loaded; Prev and Next pass over it.
    void entryPostedByInvoice()
    {
        PartyFixture f;
        f.ledgerRow(15, 2, QDate(2024, 3, 6), 102, 300, 300, 0, 1100, 0, 2, 2);
        auto& e = f.open(customerLedger());
        f.env.prompt.expectMessage(
            "Load Entry", "Entry # 2 was posted by an invoice and cannot be changed here.");
        e.LoadEntry(2);
        QVERIFY(!e.entryLoaded());
        f.type("Text10", "3");
        e.clicked("Command5"); // Prev <<
        QCOMPARE(e.screen().text("Text10"), QString("1"));
        QVERIFY(e.entryLoaded());
        e.clicked("Command4"); // >> Next: nothing above 1 but entry 2
        QCOMPARE(e.screen().text("Text10"), QString("1"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // Lines staged and not saved go only when the clerk says so: Prev, Next and Enter in the
    // entry box ask first; a loaded entry left as it was goes without a question.
    void unsavedLinesGoOnlyWhenTheClerkSaysSo()
    {
        PartyFixture f;
        auto& e = f.open(customerLedger());
        f.stage(12, 1, "first", 0, 100);
        f.env.prompt.expectAsk("NOT Saved !", PromptAnswer::No,
                               "The lines of this list are not saved. Do you want to drop them "
                               "and load entry # 1?");
        f.type("Text10", "3");
        e.clicked("Command5"); // Prev <<
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(!e.entryLoaded());
        QCOMPARE(f.rows("SELECT AccNo, Rec FROM TempAcc"), QStringList{"12|100"});

        f.env.prompt.expectAsk("NOT Saved !", PromptAnswer::Yes);
        f.type("Text10", "1");
        f.enter("Text10");
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(e.entryLoaded());
        QCOMPARE(f.rows("SELECT COUNT(*) FROM TempAcc WHERE Rec = 100"), QStringList{"0"});

        e.LoadEntry(1);
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(e.entryLoaded());
    }

    // Closed-period data: the save writes nothing.
    void closedDataRefusesSave()
    {
        PartyFixture f;
        auto& e = f.open(supplierLedger());
        f.stage(7, 0, "", 0, 100);
        f.env.session().globals.closingDataOpen = true;
        f.env.prompt.expectMessage("Sorry", "Not valid for closed data");
        e.clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.rows("SELECT COUNT(*) FROM PartyDet"), QStringList{"2"});
    }

    // A fault just before the commit leaves the ledger, balances and entry numbers as they were;
    // the staged lines and "Save" stay.
    void faultBeforeCommit_data()
    {
        QTest::addColumn<QString>("ledger");
        QTest::addColumn<int>("account");
        QTest::newRow("receipt") << "customer" << 12;
        QTest::newRow("payment") << "supplier" << 7;
    }
    void faultBeforeCommit()
    {
        QFETCH(QString, ledger);
        QFETCH(int, account);
        PartyFixture f;
        f.hooks.beforeCommit = [] {
            throw std::runtime_error("disk full");
        };
        auto& e = f.open(ledgerNamed(ledger));
        const QString before = f.rows("SELECT * FROM " + e.ledger().ledger).join("\n") +
                               f.rows("SELECT * FROM " + e.ledger().master).join("\n");
        f.stage(account, 0, "", 0, 100);
        f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
        f.env.prompt.expectMessage("Error Informartion", "disk full");
        e.clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.rows("SELECT * FROM " + e.ledger().ledger).join("\n") +
                     f.rows("SELECT * FROM " + e.ledger().master).join("\n"),
                 before);
        QCOMPARE(e.grid().rows(), 2);
        QVERIFY(e.screen().control("Command1").enabled);
    }

    // A batch is posted set-wise: its accounts' row numbers, ledgers and balances are read and
    // written for all lines together, so on a server a batch of six accounts sends no more
    // statements than one of two (SQLite has no round trips and writes a row a statement: the
    // line's row, its balance and its account's). Every balance is its ledger's.
    void batchStatementsDoNotGrowWithItsLines_data()
    {
        QTest::addColumn<QString>("ledger");
        QTest::newRow("receipts") << "customer";
        QTest::newRow("payments") << "supplier";
    }
    void batchStatementsDoNotGrowWithItsLines()
    {
        QFETCH(QString, ledger);
        const PartyLedger& l = ledgerNamed(ledger);
        PartyFixture f;
        for (int acc = 20; acc <= 27; ++acc) {
            if (l.isCustomer())
                test::insertRow(
                    f.db(), "customer",
                    {{"AccNo", acc}, {"Name", QString("C%1").arg(acc)}, {"BALANCE", 0.0}});
            else
                test::insertRow(f.db(), "Topay",
                                {{"AccNo", acc}, {"Name", QString("S%1").arg(acc)}, {"AMT", 0.0}});
        }
        const auto save = [&](const QList<int>& accounts) -> quint64 {
            auto& e = f.open(l);
            for (int acc : accounts)
                f.stage(acc, 1, "", 300, 100);
            f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
            const quint64 before = f.db().statementsRun();
            e.clicked("Command1");
            return f.db().statementsRun() - before;
        };
        const quint64 two = save({20, 21});
        VZ_VERIFY_PROMPT(f.env);
        const quint64 six = save({22, 23, 24, 25, 26, 27});
        VZ_VERIFY_PROMPT(f.env);
        const quint64 perLine = rowsPerInsert(f.db().dialect()) == 1 ? 3 : 0;
        QVERIFY2(six <= two + 4 * perLine,
                 qPrintable(QString("two lines: %1 statements, six lines: %2").arg(two).arg(six)));
        const QString stored =
            l.isCustomer() ? "SELECT AccNo, BALANCE FROM customer" : "SELECT AccNo, AMT FROM Topay";
        QCOMPARE(f.rows(stored + " WHERE AccNo >= 20 ORDER BY AccNo"),
                 QStringList({"20|200", "21|200", "22|200", "23|200", "24|200", "25|200", "26|200",
                              "27|200"}));
        QCOMPARE(f.rows("SELECT AccNo, " + l.lineColumn + ", Bal FROM " + l.ledger +
                        " WHERE AccNo >= 20 ORDER BY AccNo"),
                 QStringList({"20|1|200", "21|1|200", "22|1|200", "23|1|200", "24|1|200",
                              "25|1|200", "26|1|200", "27|1|200"}));
    }

    // An empty batch saves nothing and asks nothing; after a save, Save stays off until Clear.
    void saveEnabling()
    {
        PartyFixture f;
        auto& e = f.open(supplierLedger());
        e.clicked("Command1");
        f.stage(7, 0, "", 300, 0);
        f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
        e.clicked("Command1");
        QVERIFY(!e.screen().control("Command1").enabled);
        QCOMPARE(e.grid().rows(), 2); // the saved lines stay
        e.clicked("Command3");
        QVERIFY(e.screen().control("Command1").enabled);
        QCOMPARE(e.grid().rows(), 1);
        QCOMPARE(e.screen().text("Text2"), QString("4"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // The period report of one salesman and the batch report.
    void entryReports()
    {
        PartyFixture f;
        auto& e = f.open(customerLedger());
        e.dateChosen("DT1", QDate(2024, 3, 1));
        e.salesmanFilter().setCurrentIndex(3); // blank, General, BILAL, ZAHID
        e.clicked("Command7");
        QCOMPARE(f.presenter.shown.size(), size_t(1));
        const RenderedReport& period = f.presenter.last();
        QCOMPARE(period.texts("Label1"), QStringList{"Salesman : 2      ZAHID"});
        QCOMPARE(period.texts("Label2"), QStringList{"From : 01-Mar-2024  To: 12-Mar-2024"});
        QCOMPARE(period.bandLines("Section1"),
                 QStringList{"15 | O'Brien Store | Opening | 800.00 | 0.00 | ZAHID | 01-Mar-2024"});

        f.stage(12, 1, "Cash", 0, 2000);
        e.clicked("Command6");
        QCOMPARE(f.presenter.last().bandLines("Section1"),
                 QStringList{"12 | Ali Traders | Cash | 0.00 | 2000.00 | BILAL | 12-Mar-2024"});
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(PartyEntryTest)
#include "tst_party_entry.moc"
