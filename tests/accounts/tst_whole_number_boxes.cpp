// Boxes whose number becomes a code, an account or an entry number: a number beyond 32 bits is
// refused in the box's name, and nothing is written.

#include "CashBankFixture.h"
#include "PartyFixture.h"
#include "accounts/BankSt.h"
#include "accounts/PartyCards.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QTest>

using namespace vz;
using namespace vz::accounts;
using vz::test::PartyFixture;

namespace {

// What a row does: one of the windows, the boxes typed ("control=text") and the step taken (a
// button, or "Enter" in a box).
struct BoxRun : PartyFixture {
    // At most one of these two is set by a run. Both null means that a ledger window of
    // PartyFixture is in use, and run() and focus() pick their target by that test.
    std::unique_ptr<PartyCards> cards;
    std::unique_ptr<BankSt> bank;

    // One company, one area and one bank to work with. The company and Terr tables are also
    // compared before and after some rows, so they hold something that a wrong write could change.
    BoxRun()
    {
        test::insertRow(db(), "company", {{"SNO", 1}, {"Name", "Acme"}});
        test::insertRow(db(), "Terr", {{"SNO", 1}, {"Area", "Saddar"}});
        test::insertRow(db(), "Bank", {{"SNO", 1}, {"Name", "Main Bank"}, {"AccNo", "MB-1"}});
    }

    // Opens the window, types the boxes in the order given, then takes the step. Call it once per
    // fixture: cards stays set after a run and would win over a window opened later.
    void run(const QString& window, const QStringList& boxes, const QString& step)
    {
        if (window == "cards") {
            cards = std::make_unique<PartyCards>(env.session());
            cards->open();
        } else if (window == "bank") {
            bank = std::make_unique<BankSt>(env.session(), BankHooks{});
            bank->open();
        } else {
            open(window == "customer ledger" ? customerLedger() : supplierLedger());
        }
        for (const QString& box : boxes) {
            // The split is at the first equals sign only: "Text2=Nadia" gives control Text2 and
            // text Nadia, and further equals signs would stay in the text.
            const QString control = box.section('=', 0, 0);
            const QString text = box.section('=', 1);
            if (cards)
                cards->textTyped(control, text);
            else if (bank)
                bank->statement().textTyped(control, text);
            else
                type(control, text);
        }
        // "Enter Text8" gives Text8, while a button name gives an empty string. The bare "Enter"
        // of the bank rows has no space after it, so it gives an empty string too and ends in the
        // bank's last branch.
        const QString enterIn = step.startsWith("Enter ") ? step.mid(6) : QString();
        if (cards && enterIn.isEmpty())
            cards->clicked(step);
        else if (cards)
            cards->keyPress(enterIn, 13);
        else if (bank && step == "Save")
            bank->statement().save();
        else if (bank && step == "Delete")
            bank->statement().deleteEntry();
        else if (bank)
            bank->statement().entryNumberEntered();
        else
            enter(enterIn);
    }
    // The bank window has no branch here, which is why its rows leave the focus column empty.
    // Without cards or a ledger entry the result is an empty string.
    QString focus() const
    {
        if (cards)
            return cards->screen().focus();
        return entry ? entry->screen().focus() : QString();
    }
};

// 2147483647 is 2^31 - 1, the largest signed 32-bit integer. The caption is the box's name as the
// user reads it, not the control's name.
QString refusal(const QString& caption)
{
    return caption + " must be a whole number no larger than 2147483647";
}

} // namespace

class AccountsWholeNumberBoxTest : public QObject {
    Q_OBJECT
private slots:
    void numberBeyond32BitsIsRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus"); // empty: not checked
        QTest::addColumn<QString>("tables");
        // The queries read whole rows, so a changed field is noticed as well as an added or
        // missing row. The order is fixed to keep the two readings comparable.
        const QString customers = "SELECT * FROM customer ORDER BY AccNo";
        const QString suppliers = "SELECT * FROM Topay ORDER BY AccNo";
        // 3001234567 is beyond the signed limit but still below 2^32, so a check against the
        // unsigned range would let it through.
        QTest::newRow("customer code saved")
            << "cards" << QStringList{"Text1=3001234567", "Text2=Nadia", "Text3=Mall Road"} << "B1"
            << refusal("Customer Code") << "Text1" << customers;
        QTest::newRow("customer code looked up")
            << "cards" << QStringList{"Text1=3001234567"} << "Enter Text1"
            << refusal("Customer Code") << "Text1" << customers;
        // Twenty digits go beyond 64 bits as well, so the number cannot even be read as a 64-bit
        // integer before it is compared with the limit.
        QTest::newRow("customer code deleted")
            << "cards" << QStringList{"Text1=99999999999999999999"} << "B2"
            << refusal("Customer Code") << "Text1" << customers;
        // Cut to its low 32 bits, 5000000000 would become 705032704, a believable code for the
        // wrong supplier. The refusal must come before any such narrowing.
        QTest::newRow("supplier code saved")
            << "cards" << QStringList{"Text7=5000000000", "Text8=Nadeem", "Text9=Mall Road"}
            << "Command6" << refusal("Supplier Code") << "Text7" << suppliers;
        QTest::newRow("supplier code deleted")
            << "cards" << QStringList{"Text7=5000000000"} << "Command7" << refusal("Supplier Code")
            << "Text7" << suppliers;
        // The first number refused, one above the limit; largestNumberIsStored takes the limit
        // itself.
        QTest::newRow("company code saved")
            << "cards" << QStringList{"cText1=2147483648", "cText2=Zeta"} << "cCommand1"
            << refusal("Company Code") << "cText1"
            << "SELECT * FROM company ORDER BY SNO";
        // This is 2^32, whose low 32 bits are all zero, so a plain narrowing would look up area 0.
        QTest::newRow("area code looked up") << "cards" << QStringList{"Text5=4294967296"}
                                             << "Enter Text5" << refusal("Area Code") << "Text5"
                                             << "SELECT * FROM Terr ORDER BY SNO";
        QTest::newRow("bank entry saved")
            << "bank" << QStringList{"Text1=3001234567", "Text2=cash", "Text3=500"} << "Save"
            << refusal("S.No") << ""
            << "SELECT * FROM BStat";
        QTest::newRow("bank entry deleted")
            << "bank" << QStringList{"Text1=3001234567"} << "Delete" << refusal("S.No") << ""
            << "SELECT * FROM BStat";
        QTest::newRow("bank entry looked up")
            << "bank" << QStringList{"Text1=3001234567"} << "Enter" << refusal("S.No") << ""
            << "SELECT * FROM BStat";
        // The step is Enter in the amount box, yet the refusal names the account box and the focus
        // must go back there.
        QTest::newRow("payment staged for a supplier")
            << "supplier ledger"
            << QStringList{"Text3=5000000000", "Text6=paid", "Text7=0", "Text8=100"}
            << "Enter Text8" << refusal("Acc.No") << "Text3"
            << "SELECT * FROM TempSupp";
        // The same boxes as for the supplier, but the caption in the message is written
        // differently, so it cannot be shared between the two rows.
        QTest::newRow("receipt staged for a customer")
            << "customer ledger"
            << QStringList{"Text3=3001234567", "Text6=cash", "Text7=0", "Text8=100"}
            << "Enter Text8" << refusal("AccNo") << "Text3"
            << "SELECT * FROM TempAcc";
        QTest::newRow("entry loaded") << "supplier ledger" << QStringList{"Text10=3001234567"}
                                      << "Enter Text10" << refusal("Load Entry #") << "Text10"
                                      << "SELECT * FROM TempSupp";
    }
    void numberBeyond32BitsIsRefused()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, boxes);
        QFETCH(QString, step);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, tables);
        BoxRun f;
        // Read after the fixture has added its rows and before the window opens, so any difference
        // later comes from the run.
        const QStringList before = f.rows(tables);
        // The box is announced before the run that raises it, and VZ_VERIFY_PROMPT settles the
        // account afterwards.
        f.env.prompt.expectMessage("Number ?", message);
        f.run(window, boxes, step);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.rows(tables), before);
        if (!focus.isEmpty())
            QCOMPARE(f.focus(), focus);
    }

    // The largest number the boxes take is a code like any other.
    void largestNumberIsStored()
    {
        BoxRun f;
        // The caption and text are matched as the program spells them.
        f.env.prompt.expectMessage("Save", "Recode Saved");
        f.run("cards", {"Text1=2147483647", "Text2=Nadia", "Text3=Mall Road"}, "B1");
        VZ_VERIFY_PROMPT(f.env);
        // The condition leaves out the fixture's own customers, so the one row expected is the new
        // one.
        QCOMPARE(f.rows("SELECT AccNo, Name FROM customer WHERE AccNo > 100"),
                 QStringList{"2147483647|Nadia"});
    }
};

VZ_TEST(AccountsWholeNumberBoxTest)
#include "tst_whole_number_boxes.moc"
