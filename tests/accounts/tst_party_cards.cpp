// The master data cards: lookups, saves and their checks, deletions and their refusals, the
// supplier rebuild, the lists and their reports.

#include "PartyFixture.h"
#include "accounts/FrmAdd.h"
#include "platform/FlexGrid.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTest>

using namespace vz;
using namespace vz::accounts;
using vz::test::PartyFixture;
namespace keys = vz::test::keys;

namespace {

// The suppliers of the fixture: "General", which every database has, and supplier 7.
const QStringList kSuppliersBefore{"0|General|Local|0", "7|Karim's Pharma|Mall Road|3500"};

// Adds to the party fixture what the other cards need: companies 1 and 7, areas 1 and 2, and one
// stock item that ties company 1 to the stock. The card is a member here, so it is destroyed
// before the base and the session it was given from there.
struct CardsFixture : PartyFixture {
    std::unique_ptr<PartyCards> cards;
    PartyCardsHooks cardHooks;

    // The rows go in before any card exists, because the codes offered and the lists are checked
    // straight after open(). Company 1 gets the item and company 7 none, which gives the deletion
    // test one company in use and one free.
    CardsFixture()
    {
        cardHooks.reports = &presenter;
        test::insertRow(db(), "company", {{"SNO", 1}, {"Name", "Acme"}});
        test::insertRow(db(), "company", {{"SNO", 7}, {"Name", "Karim Labs"}});
        test::insertRow(db(), "Terr", {{"SNO", 1}, {"Area", "Saddar"}});
        test::insertRow(db(), "Terr", {{"SNO", 2}, {"Area", "Cantt"}});
        test::insertRow(db(), "stock", {{"ItemCode", "A1"}, {"ItemName", "Pill"}, {"Cmp", 1}});
    }
    // Hands the hooks to a new card and opens it, so a test that needs another hook sets it first,
    // as supplierRebuild does. A second call replaces the card, and references from the first call
    // then dangle.
    PartyCards& openCards()
    {
        cards = std::make_unique<PartyCards>(env.session(), cardHooks);
        cards->open();
        return *cards;
    }
    // Goes through the card pointer, which is null until openCards() has run.
    void typeCard(const QString& control, const QString& text) { cards->textTyped(control, text); }
};

} // namespace

// Each data row runs its test with a fresh fixture, so nothing one row stores is seen by the next.
// Part of the tests drive PartyCards directly by control name; the others put FrmAdd on screen and
// work it by keys, which checks the focus order and the key filters as well.
class PartyCardsTest : public QObject {
    Q_OBJECT
private slots:
    // The code offered is the highest stored plus one, not the first gap: with companies 0, 1 and
    // 7 the box shows 8 although 2 is free. In the same way areas up to 2 give 3 and customers up
    // to 15 give 16.
    void openingShowsNextCodes()
    {
        CardsFixture f;
        auto& c = f.openCards();
        QCOMPARE(c.screen().text("cText1"), QString("8"));
        QCOMPARE(c.screen().text("Text7"), QString("8"));
        QCOMPARE(c.screen().text("Text5"), QString("3"));
        QCOMPARE(c.screen().text("Text1"), QString("16"));
        QCOMPARE(c.areas().currentText(), QString("0      General"));
        // The heading counts as a row, so three companies make four.
        QCOMPARE(c.grid("cMSC").rows(), 4); // General, Acme, Karim Labs
    }

    // Each card's checks and replace question, by a table.
    void simpleCardSaves_data()
    {
        // The control that saves the card. The rows share one test body because the company,
        // supplier and area cards follow the same pattern of check, question and store.
        QTest::addColumn<QString>("save");
        QTest::addColumn<QStringList>("boxes");      // control=text
        QTest::addColumn<QStringList>("boxesShown"); // title|text of each box, in order
        // Read only where a box asks a question; in the rows without one the value has no effect.
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("company: blank code") << "cCommand1" << QStringList{"cText1=", "cText2=X"}
                                             << QStringList{"Code|Company Code is invalid"} << false
                                             << "SELECT COUNT(*) FROM company" << QStringList{"3"};
        // A single space counts as blank, so the name is judged after trimming.
        QTest::newRow("company: blank name") << "cCommand1" << QStringList{"cText1=9", "cText2= "}
                                             << QStringList{"Name|Company name is invalid"} << false
                                             << "SELECT COUNT(*) FROM company" << QStringList{"3"};
        // The spaces around the name are not stored: " Zeta " is read back as "Zeta".
        QTest::newRow("company: added")
            << "cCommand1" << QStringList{"cText1=9", "cText2= Zeta "}
            << QStringList{"New Record|Record Added"} << false
            << "SELECT Name FROM company WHERE SNO = 9" << QStringList{"Zeta"};
        // The question shows the stored name in capitals, ACME for Acme, while the No leaves the
        // row with its own spelling.
        QTest::newRow("company: replace, No")
            << "cCommand1" << QStringList{"cText1=1", "cText2=New"}
            << QStringList{"Company Exists|Company exists with the name ACME. Do you want to "
                           "replace?"}
            << false << "SELECT Name FROM company WHERE SNO = 1" << QStringList{"Acme"};
        QTest::newRow("company: replace, Yes")
            << "cCommand1" << QStringList{"cText1=1", "cText2=New"}
            << QStringList{"Company Exists|Company exists with the name ACME. Do you want to "
                           "replace?",
                           "Update Record|Record updated "}
            << true << "SELECT Name FROM company WHERE SNO = 1" << QStringList{"New"};
        QTest::newRow("supplier: blank address")
            << "Command6" << QStringList{"Text7=9", "Text8=Nadeem", "Text9="}
            << QStringList{"Address|Supplier Address is invalid"} << false
            << "SELECT COUNT(*) FROM Topay" << QStringList{"2"};
        // An apostrophe ends an SQL string early if it is spliced in unescaped, so this name has
        // to come back whole. A new supplier starts with a balance of 0.
        QTest::newRow("supplier: added with an apostrophe")
            << "Command6" << QStringList{"Text7=9", "Text8=D'Souza & Co", "Text9=Mall Road"}
            << QStringList{"New Record|Record Added"} << false
            << "SELECT Name, Address, AMT FROM Topay WHERE AccNo = 9"
            << QStringList{"D'Souza & Co|Mall Road|0"};
        // The title of this question is empty, hence the text that begins with the bar. Replacing
        // changes the name and the address only: the 3500 owed stays.
        QTest::newRow("supplier: replaced")
            << "Command6" << QStringList{"Text7=7", "Text8=Karim", "Text9=New Road"}
            << QStringList{"|Party exists with the name KARIM'S PHARMA. Do you want to replace?",
                           "Update Record|Record updated "}
            << true << "SELECT Name, Address, AMT FROM Topay WHERE AccNo = 7"
            << QStringList{"Karim|New Road|3500"};
        QTest::newRow("area: blank code") << "Command2" << QStringList{"Text5=", "Text6=North"}
                                          << QStringList{"Code|Area Code is invalid"} << false
                                          << "SELECT COUNT(*) FROM Terr" << QStringList{"3"};
        QTest::newRow("area: added")
            << "Command2" << QStringList{"Text5=3", "Text6=North"}
            << QStringList{"New Record|Record Added"} << false
            << "SELECT Area FROM Terr WHERE SNO = 3" << QStringList{"North"};
    }
    // Types the boxes, queues the expected prompts, saves, then compares both the prompts and the
    // stored rows. A refused save must leave the count as it was.
    void simpleCardSaves()
    {
        QFETCH(QString, save);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, boxesShown);
        QFETCH(bool, answerYes);
        QFETCH(QString, check);
        QFETCH(QStringList, stored);
        CardsFixture f;
        auto& c = f.openCards();
        // Only the first '=' separates, so a text may hold further ones, and "cText1=" types an
        // empty text into the box.
        for (const QString& box : boxes)
            f.typeCard(box.section('=', 0, 0), box.section('=', 1));
        // The prompts are queued before the click because the card asks during it. A text that
        // ends in "replace?" is taken as a question with an answer; the rest are plain messages.
        for (const QString& box : boxesShown) {
            const QString title = box.section('|', 0, 0);
            const QString text = box.section('|', 1);
            if (text.endsWith("replace?"))
                f.env.prompt.expectAsk(title, answerYes ? PromptAnswer::Yes : PromptAnswer::No,
                                       text);
            else
                f.env.prompt.expectMessage(title, text);
        }
        c.clicked(save);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.rows(check), stored);
    }

    // Deletions refused while the code is in use, and allowed otherwise (code 0 too).
    void deletions_data()
    {
        // The check counts the rows with the code, so the one query serves both outcomes: 1 when
        // the deletion is refused, 0 when it is done.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("refusal"); // empty: deleted
        QTest::addColumn<QString>("check");
        QTest::newRow("company with items") << "cText1"
                                            << "1"
                                            << "cCommand2"
                                            << "There are some records attached to the company. "
                                               "Can not delete"
                                            << "SELECT COUNT(*) FROM company WHERE SNO = 1";
        QTest::newRow("company unused") << "cText1"
                                        << "7"
                                        << "cCommand2"
                                        << ""
                                        << "SELECT COUNT(*) FROM company WHERE SNO = 7";
        QTest::newRow("supplier with a ledger")
            << "Text7"
            << "7"
            << "Command7"
            << "There are some purchase invoices attached to the Party. Can not delete"
            << "SELECT COUNT(*) FROM Topay WHERE AccNo = 7";
        QTest::newRow("area with customers")
            << "Text5"
            << "1"
            << "Command3"
            << "There are some Customers attached to the Area. Can not delete"
            << "SELECT COUNT(*) FROM Terr WHERE SNO = 1";
        QTest::newRow("customer with ledger rows")
            << "Text1"
            << "15"
            << "B2"
            << "There are some records attached to the customer. Can not delete"
            << "SELECT COUNT(*) FROM customer WHERE AccNo = 15";
        // Zero is a real code here and must not be taken for an empty box.
        QTest::newRow("customer 0") << "Text1"
                                    << "0"
                                    << "B2"
                                    << ""
                                    << "SELECT COUNT(*) FROM customer WHERE AccNo = 0";
    }
    void deletions()
    {
        QFETCH(QString, box);
        QFETCH(QString, code);
        QFETCH(QString, button);
        QFETCH(QString, refusal);
        QFETCH(QString, check);
        CardsFixture f;
        // Gives the "customer 0" row something to delete. He also belongs to area 1, so that area
        // has a customer attached when its deletion is tried.
        test::insertRow(f.db(), "customer", {{"AccNo", 0}, {"Name", "Zero"}, {"Terr", 1}});
        auto& c = f.openCards();
        f.typeCard(box, code);
        // A deletion that goes through asks first and then reports. A refused one shows the
        // refusal alone: the check for attached records comes before the question, so the user is
        // never asked to confirm what can not be done.
        if (refusal.isEmpty()) {
            f.env.prompt.expectAsk("Delete", PromptAnswer::Yes);
            f.env.prompt.expectMessage("Delete", "Record Deleted");
        } else {
            f.env.prompt.expectMessage("Delete", refusal);
        }
        c.clicked(button);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.rows(check), QStringList{refusal.isEmpty() ? "0" : "1"});
    }

    // The customer card stores the fill values, the mobile in both columns and the area.
    void customerSave()
    {
        // Only the name, the address and the area are given; the code stays the 16 offered at
        // opening, and the other columns show what the card fills in by itself.
        CardsFixture f;
        auto& c = f.openCards();
        f.typeCard("Text2", "Rana Medicos");
        f.typeCard("Text3", "Bank Road");
        // The index is the place in the list, not the area's code; here both happen to be 2, the
        // entry "2      Cantt". The test below uses codes that differ from their places.
        c.areas().setCurrentIndex(2); // General, Saddar, Cantt
        f.env.prompt.expectMessage("Save", "Recode Saved");
        c.clicked("B1");
        VZ_VERIFY_PROMPT(f.env);
        // The area is stored twice, its name in City and its code in Terr. PhNo and CellNo both
        // get the mobile's fill value 00, and the balance starts at 0.
        QCOMPARE(f.rows("SELECT Name, Address, City, Terr, PhNo, CellNo, LIC, Type, CNIC, "
                        "BALANCE FROM customer WHERE AccNo = 16"),
                 QStringList{"Rana Medicos|Bank Road|Cantt|2|00|00|00|W|000|0"});
        // The fill value is put in the box too, so the screen agrees with the stored row.
        QCOMPARE(c.screen().text("Text12"), QString("000"));
        QCOMPARE(c.screen().focus(), QString("B3"));

        // Loaded again by its code.
        c.clicked("B3");
        f.typeCard("Text1", "16");
        // Key 13 is Enter; pressed in the code box it loads the customer stored under that code.
        c.keyPress("Text1", 13);
        QCOMPARE(c.screen().text("Text2"), QString("Rana Medicos"));
        QCOMPARE(c.areas().currentText(), QString("2      Cantt"));
    }

    // An area whose code has five digits, beside one whose code is its first four: the card
    // stores the area chosen, its whole code and its name, and shows it again when loaded.
    void customerKeepsAnAreaOfFiveDigits()
    {
        // Area 1234 is there as a trap: a code cut out of the list entry at four characters would
        // turn 12345 into 1234, and the customer would land in Model Town without any error.
        CardsFixture f;
        test::insertRow(f.db(), "Terr", {{"SNO", 1234}, {"Area", "Model Town"}});
        test::insertRow(f.db(), "Terr", {{"SNO", 12345}, {"Area", "Gulberg"}});
        auto& c = f.openCards();
        f.typeCard("Text2", "Rana Medicos");
        f.typeCard("Text3", "Bank Road");
        // findText matches the whole entry by default, so the text needs the exact spacing between
        // code and name. It returns -1 when nothing matches, which the next line catches before it
        // could clear the selection.
        const int gulberg = c.areas().findText("12345      Gulberg");
        QVERIFY(gulberg >= 0);
        c.areas().setCurrentIndex(gulberg);
        f.env.prompt.expectMessage("Save", "Recode Saved");
        c.clicked("B1");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.rows("SELECT City, Terr FROM customer WHERE AccNo = 16"),
                 QStringList{"Gulberg|12345"});
        c.clicked("B3");
        f.typeCard("Text1", "16");
        c.keyPress("Text1", 13);
        QCOMPARE(c.areas().currentText(), QString("12345      Gulberg"));
    }

    // An address without a name is not enough. The focus goes to the name box, where the entry has
    // to be mended, and the count above code 3 stays at customers 12 and 15, leaving the counter
    // accounts out.
    void customerRequiresName()
    {
        CardsFixture f;
        auto& c = f.openCards();
        f.typeCard("Text3", "Bank Road");
        f.env.prompt.expectMessage("Invalid", "Entry is Invalid");
        c.clicked("B1");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(c.screen().focus(), QString("Text2"));
        QCOMPARE(f.rows("SELECT COUNT(*) FROM customer WHERE AccNo > 3"), QStringList{"2"});
    }

    // The customer search by area: a code lists its customers, other text lists none.
    void customerSearchByArea_data()
    {
        // The expected counts include the heading, so 1 means that no customer is listed. "Sad"
        // finds none although it begins the area name Saddar: the search goes by code.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::newRow("area 1") << "1" << 2;
        QTest::newRow("not a number") << "Sad" << 1;
        QTest::newRow("empty: every area") << "" << 5; // the counter accounts' area 0 too
    }
    void customerSearchByArea()
    {
        QFETCH(QString, text);
        QFETCH(int, rows);
        CardsFixture f;
        // Puts customer 12 in area 1 before the card opens; he is the one row below the heading
        // that the search for "1" expects.
        f.db().exec("UPDATE customer SET Terr = 1 WHERE AccNo = 12");
        auto& c = f.openCards();
        // The option that makes the search go by area is chosen before the typing, since the list
        // is filled by the typing itself, with no button in between.
        c.clicked("Option3(1)");
        f.typeCard("Text4", text);
        QCOMPARE(c.grid("MSC").rows(), rows);
    }

    // The rebuild: one supplier per company, its balance from its ledger; a wrong code changes
    // nothing; a fault changes nothing.
    void supplierRebuild_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("fault");
        QTest::addColumn<QStringList>("suppliers");
        // The suppliers are made anew from the companies: Karim's Pharma becomes Karim Labs, Acme
        // appears, and the addresses become Unknown. The 3500 of supplier 7 survives because it is
        // summed from the ledger and not copied from the old row.
        QTest::newRow("right code")
            << "846" << false
            << QStringList{"0|General|Unknown|0", "1|Acme|Unknown|0", "7|Karim Labs|Unknown|3500"};
        QTest::newRow("wrong code") << "000" << false << kSuppliersBefore;
        QTest::newRow("fault before commit") << "846" << true << kSuppliersBefore;
    }
    void supplierRebuild()
    {
        QFETCH(QString, code);
        QFETCH(bool, fault);
        QFETCH(QStringList, suppliers);
        CardsFixture f;
        // The exception comes when the changes are made but not yet committed, so finding the old
        // suppliers afterwards shows that the whole rebuild was rolled back. The hook is set
        // before the card is opened with it.
        if (fault)
            f.cardHooks.beforeCommit = [] {
                throw std::runtime_error("disk full");
            };
        auto& c = f.openCards();
        f.env.prompt.expectInput("Code", code);
        // A wrong code expects nothing after the input: the rebuild ends without a message, and an
        // unexpected box would fail the check of the prompts.
        if (fault)
            f.env.prompt.expectMessage("Error Informartion", "disk full");
        else if (code == "846")
            f.env.prompt.expectMessage("", "Completed");
        c.clicked("Command13");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.rows("SELECT AccNo, Name, Address, AMT FROM Topay ORDER BY AccNo"), suppliers);
    }

    // Closed-period data: saves, deletions and the rebuild write nothing.
    void closedData()
    {
        CardsFixture f;
        auto& c = f.openCards();
        // Set after the card has opened, so the refusals show that the flag is read at each action
        // and not once at the opening.
        f.env.session().globals.closingDataOpen = true;
        f.typeCard("cText2", "Zeta");
        f.typeCard("Text2", "Rana");
        f.typeCard("Text3", "Road");
        f.typeCard("Text7", "7");
        // One message for each of the first three clicks below, in their order. Supplier 7 has a
        // ledger, yet the message is the one for closed data, so that check comes before the one
        // for attached records.
        for (int k = 0; k < 3; ++k)
            f.env.prompt.expectMessage("Sorry", "Not valid for closed data");
        // The rebuild asks for its code first and refuses after it, even though the code is right.
        f.env.prompt.expectInput("Code", QString("846"));
        f.env.prompt.expectMessage("Sorry", "Not valid for closed data");
        c.clicked("cCommand1");
        c.clicked("B1");
        c.clicked("Command7");
        c.clicked("Command13");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.rows("SELECT COUNT(*) FROM company"), QStringList{"3"});
        QCOMPARE(f.rows("SELECT COUNT(*) FROM customer WHERE AccNo > 3"), QStringList{"2"});
        QCOMPARE(f.rows("SELECT COUNT(*) FROM Topay"), QStringList{"2"});
    }

    // Each list is checked straight after its click, because last() gives only the newest report.
    void printedLists()
    {
        CardsFixture f;
        f.db().exec("UPDATE customer SET Terr = 1, LIC = 'L1', Type = 'W' WHERE AccNo = 12");
        auto& c = f.openCards();
        c.clicked("Command9");
        // Acme has a stock item and is printed; Karim Labs has none and is left out.
        QCOMPARE(f.presenter.last().bandLines("Section1"), QStringList{"1 | Acme | 1"});
        c.clicked("Command11");
        // Sorted by name and not by code, so area 0 stands between 2 and 1.
        QCOMPARE(f.presenter.last().bandLines("Section1"),
                 QStringList({"2 | Cantt", "0 | General", "1 | Saddar"}));
        c.clicked("Command12");
        QCOMPARE(f.presenter.last().bandLines("Section1"),
                 QStringList{"12 | Ali Traders | Main Bazar | 03001234567 | L1 | 1 | Saddar | W | "
                             "7395"});
        c.clicked("Command10");
        QCOMPARE(f.presenter.last().name, QString("rptPay"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // The card chosen from outside shows, and the logic reads it as the tab shown.
    void cardChosenFromOutsideShows()
    {
        // Tries both directions: setTab() must move the tab widget and the logic's "SST", and a
        // change made on the tab widget itself must reach the logic too. If the two parted, the
        // logic would act on a card other than the one shown.
        test::PartyFixture f;
        FrmAdd window(f.env.session(), {});
        window.open();
        auto* tabs = qobject_cast<QTabWidget*>(window.control("SST"));
        window.setTab(3);
        QCOMPARE(tabs->currentIndex(), 3);
        QCOMPARE(window.cards().screen().text("SST"), QString("3"));
        // The page is two parents above the code box, which proves that tab 3 is the customer card
        // and not merely that a third index was accepted.
        QCOMPARE(window.control("Text1")->parentWidget()->parentWidget(), tabs->widget(3));
        tabs->setCurrentIndex(1);
        QCOMPARE(window.cards().screen().text("SST"), QString("1"));
    }

    // A new database holds the counter-sale accounts 1 to 3: the customer card offers 4 as the
    // next code, and a customer typed under a counter account's code is refused, the account
    // kept as it was.
    void customerCardKeepsCounterAccounts_data()
    {
        QTest::addColumn<QString>("code"); // typed over the code offered; empty: none
        QTest::newRow("counter account 1") << "1";
        QTest::newRow("counter account 3") << "3";
        QTest::newRow("code offered") << "";
    }
    void customerCardKeepsCounterAccounts()
    {
        QFETCH(QString, code);
        // The plain environment, without the party rows, so the customers are just those every new
        // database has.
        test::TestEnv env;
        // On the heap, because WA_DeleteOnClose makes Qt delete the window when it closes. The
        // document area in main is declared after env and so is destroyed before it, while the
        // session still exists.
        auto* window = new FrmAdd(env.session(), {});
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        window->setTab(3);
        const auto main = test::showInDocumentArea(window);
        window->control("Text1")->setFocus();
        keys::settle();
        QCOMPARE(test::shownText(window->control("Text1")), QString("4"));
        // The offered 4 is one digit, so one Backspace from the end empties the box.
        if (!code.isEmpty()) {
            keys::press(Qt::Key_End);
            keys::press(Qt::Key_Backspace);
            keys::type(code);
        }
        // The code is not refused here: the focus moves on to the name as usual, and the refusal
        // comes at the save.
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text2"));
        keys::typeEnter("Rana Medicos");
        keys::typeEnter("Bank Road");
        // Enter alone walks through the boxes that may stay empty, in this order, and ends on the
        // save button, so the next Enter saves.
        for (const char* next : {"Text11", "Combo2", "Combo1", "B1"}) {
            keys::enter();
            QCOMPARE(keys::focusName(), QString(next));
        }
        if (code.isEmpty())
            env.prompt.expectMessage("Save", "Recode Saved");
        else
            env.prompt.expectMessage("Code", QString("Customer Code %1 is a counter-sale account "
                                                     "(codes 1 to 3 are kept for counter sales). "
                                                     "Use another code; \">>\" gives the next "
                                                     "free one.")
                                                 .arg(code));
        keys::enter();
        VZ_VERIFY_PROMPT(env);
        QStringList stored{"1|Counter Sale|0|0", "2|Counter Sale|0|0", "3|Counter Sale|0|0"};
        if (code.isEmpty())
            stored << "4|Rana Medicos|0|0";
        // The whole table is compared, not just the code typed, so a change to another counter
        // account or a stray new row would show as well.
        QCOMPARE(test::queryRows(env.db(), "SELECT AccNo, Name, Terr, BALANCE FROM customer "
                                           "ORDER BY AccNo"),
                 stored);
        // After a refusal the focus returns to the code, the entry that has to change; after a
        // save it waits on B3.
        QCOMPARE(keys::focusName(), QString(code.isEmpty() ? "B3" : "Text1"));
    }

    // A code typed over the one offered that belongs to a stored customer: the card asks before
    // it replaces him, No keeps him as he was, Yes replaces his details and keeps his balance.
    void customerCodeTakenAsksBeforeReplacing()
    {
        test::PartyFixture f;
        auto* window = new FrmAdd(f.env.session(), {});
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        window->setTab(3);
        const auto main = test::showInDocumentArea(window);
        window->control("Text1")->setFocus();
        keys::settle();
        keys::press(Qt::Key_End);
        // Enough for the two digits of the offered 16; a Backspace in an empty box does nothing.
        for (int k = 0; k < 3; ++k)
            keys::press(Qt::Key_Backspace);
        keys::typeEnter("12");
        QCOMPARE(keys::focusName(), QString("Text2"));
        keys::typeEnter("Rana Medicos");
        keys::typeEnter("Bank Road");
        // The same four steps as in the test above: Text11, Combo2, Combo1 and B1.
        for (int k = 0; k < 4; ++k)
            keys::enter();
        QCOMPARE(keys::focusName(), QString("B1"));
        const QString question =
            "Customer exists with the name ALI TRADERS. Do you want to replace?";
        const QString before = "Ali Traders|Main Bazar|6200";
        const QString sql = "SELECT Name, Address, BALANCE FROM customer WHERE AccNo = 12";
        // No must write nothing and leave the focus on the save button, since the second try below
        // is just another Enter.
        f.env.prompt.expectAsk("Customer Exists", PromptAnswer::No, question);
        keys::enter();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.rows(sql), QStringList{before});

        f.env.prompt.expectAsk("Customer Exists", PromptAnswer::Yes, question);
        f.env.prompt.expectMessage("Save", "Recode Saved");
        keys::enter();
        VZ_VERIFY_PROMPT(f.env);
        // The balance of 6200 comes from the customer's earlier dealings and not from the card; a
        // replacement that wrote the whole row afresh would set it to 0.
        QCOMPARE(f.rows(sql), QStringList{"Rana Medicos|Bank Road|6200"});
        // The row is changed in place: a delete that failed or an added row would give another
        // count.
        QCOMPARE(f.rows("SELECT COUNT(*) FROM customer WHERE AccNo = 12"), QStringList{"1"});
    }

    // Two workstations that took the same next code: the second is asked about the customer the
    // first stored, and one who changes the customer while the question is shown is asked about
    // again; No keeps what is stored.
    void twoWorkstationsTakingTheSameCodeDoNotOverwrite()
    {
        CardsFixture f;
        // Both cards open before either saves, so each is offered 16; the fixture's own card is
        // not used. The first save finds the code free and asks nothing.
        PartyCards first(f.env.session(), f.cardHooks);
        PartyCards second(f.env.session(), f.cardHooks);
        first.open();
        second.open();
        QCOMPARE(first.screen().text("Text1"), QString("16"));
        QCOMPARE(second.screen().text("Text1"), QString("16"));
        first.textTyped("Text2", "Rana Medicos");
        first.textTyped("Text3", "Bank Road");
        second.textTyped("Text2", "Zafar Store");
        second.textTyped("Text3", "Mall Road");
        f.env.prompt.expectMessage("Save", "Recode Saved");
        first.clicked("B1");
        const QString sql = "SELECT Name, Address FROM customer WHERE AccNo = 16";
        // A connection of its own to the same database, so that the change below reaches the table
        // from outside the card.
        const auto other = Database::open(f.db().target());
        // The change runs while the question is up, before its Yes is returned. That Yes was given
        // for Rana Medicos, but the row now holds Kamran Stores, so the card must read it again
        // and ask with the new name instead of writing.
        f.env.prompt.expectAsk(
            "Customer Exists", PromptAnswer::Yes,
            "Customer exists with the name RANA MEDICOS. Do you want to replace?",
            [&] { other->exec("UPDATE customer SET Name = 'Kamran Stores' WHERE AccNo = 16"); });
        f.env.prompt.expectAsk(
            "Customer Exists", PromptAnswer::No,
            "Customer exists with the name KAMRAN STORES. Do you want to replace?");
        second.clicked("B1");
        VZ_VERIFY_PROMPT(f.env);
        // The name is from the outside change and the address from the first card; nothing of
        // Zafar Store has been written.
        QCOMPARE(f.rows(sql), QStringList{"Kamran Stores|Bank Road"});
        QCOMPARE(f.rows("SELECT COUNT(*) FROM customer WHERE AccNo = 16"), QStringList{"1"});
    }

    // The window on screen, on its supplier card: a supplier typed by keys and saved.
    void supplierCardRoad()
    {
        // Here the boxes are real ones on the screen, answered through f.boxes, and not the prompt
        // the tests above use.
        test::PartyWindowRoad f;
        auto* window = new FrmAdd(f.env.session(), {});
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        f.main = test::showInDocumentArea(window);
        auto* tabs = qobject_cast<QTabWidget*>(window->control("SST"));
        tabs->setCurrentIndex(1);
        keys::settle();
        window->control("Text7")->setFocus();
        keys::settle();
        QCOMPARE(keys::focusName(), QString("Text7"));
        // Tries the key filter of the code box: with the offered digit gone, "x9" must leave just
        // 9, so the supplier is stored under that code.
        keys::press(Qt::Key_End);
        keys::press(Qt::Key_Backspace); // the offered code goes
        keys::type("x9");               // the letter is dropped
        QCOMPARE(test::shownText(window->control("Text7")), QString("9"));
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("Nadeem Traders");
        keys::typeEnter("Circular Road");
        QCOMPARE(keys::focusName(), QString("Command6"));
        // Queued before the key press, because the box opens while the save is still running and
        // something must be ready to close it.
        f.boxes.expect("New Record", "OK", "Record Added");
        keys::press(Qt::Key_Space);
        keys::settle();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows("SELECT Name, Address, AMT FROM Topay WHERE AccNo = 9"),
                 QStringList{"Nadeem Traders|Circular Road|0"});
        // The list takes in the new supplier at once, without the window being opened again; the
        // fourth row is the heading.
        QCOMPARE(window->cards().grid("PMSC").rows(), 4); // General, 7 and 9
        QCOMPARE(keys::focusName(), QString("Command8"));
    }
};

// The class with Q_OBJECT is defined in this .cpp and not in a header, so the moc output is
// included after it; without it the link would fail for want of the meta-object code.
VZ_TEST(PartyCardsTest)
#include "tst_party_cards.moc"
