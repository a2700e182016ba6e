// The accounts windows with figures beyond what money is kept in, as a clerk types them: the
// receipt's amounts, the entry's total, the cash correction, the bank amount and the expense
// amount are refused by name and limit, and the books keep what they held.

#include "CashBankFixture.h"
#include "PartyFixture.h"

#include "accounts/BankSt.h"
#include "accounts/CashnHand.h"
#include "accounts/frmExpenses.h"
#include "support/RecordingPresenter.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace vz;
using namespace vz::accounts;
using namespace vz::test;

namespace {

const QString kLimit = "999,999,999,999.99";

QString beyond(const QString& what)
{
    return what + " can not be more than " + kLimit + ".";
}

// The customer with the general salesman (a supplier has none) and a detail, then the two
// amounts: Enter in the second stages the line.
void typeReceipt(const QString& due, const QString& received, const QString& account = "12",
                 bool salesman = true)
{
    keys::typeEnter(account);
    if (salesman)
        keys::enter();
    keys::typeEnter("Cash received");
    keys::typeEnter(due);
    keys::typeEnter(received);
}

} // namespace

class MoneyLimitsRoadTest : public QObject {
    Q_OBJECT
private slots:
    // An amount beyond the limit in either box of a receipt is refused in that box; nothing is
    // staged or posted and the customer's balance keeps its paisa.
    void receiptAmountBeyondTheLimitIsRefused_data()
    {
        QTest::addColumn<bool>("payment");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("box");
        QTest::newRow("received, 23 nines") << false << "0" << QString(23, '9') << "Text8";
        QTest::newRow("received, 13 digits") << false << "0"
                                             << "1000000000000"
                                             << "Text8";
        QTest::newRow("due, 13 digits") << false << "1000000000000"
                                        << "0"
                                        << "Text7";
        QTest::newRow("payment, paid 13 digits") << true << "0"
                                                 << "1000000000000"
                                                 << "Text8";
    }
    void receiptAmountBeyondTheLimitIsRefused()
    {
        QFETCH(bool, payment);
        QFETCH(QString, due);
        QFETCH(QString, received);
        QFETCH(QString, box);
        PartyWindowRoad f;
        f.openWindow(payment ? supplierLedger() : customerLedger());
        QTRY_COMPARE(keys::focusName(), QString("Text3"));
        const auto books = [&f] {
            return f.rows("SELECT * FROM AccDet ORDER BY AccNo, NBR") +
                   f.rows("SELECT * FROM PartyDet ORDER BY AccNo, SNO") +
                   f.rows("SELECT AccNo, BALANCE FROM customer ORDER BY AccNo") +
                   f.rows("SELECT AccNo, AMT FROM Topay ORDER BY AccNo");
        };
        const QStringList before = books();
        f.boxes.expect("Amount ?", "OK", beyond("The amount"));
        typeReceipt(due, received, payment ? "7" : "12", !payment);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), box);
        QCOMPARE(f.window->entry().grid().rows(), 1);
        QCOMPARE(books(), before);
    }

    // Two receipts within the limit whose total passes it: the save is refused naming the
    // limit, and the ledger stays as it was.
    void entryTotalBeyondTheLimitIsRefusedAtTheSave()
    {
        PartyWindowRoad f;
        f.openWindow(customerLedger());
        QTRY_COMPARE(keys::focusName(), QString("Text3"));
        typeReceipt("0", "999999999999");
        typeReceipt("0", "1", "15");
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.window->entry().grid().rows(), 3);
        const QStringList ledger = f.rows("SELECT * FROM AccDet ORDER BY AccNo, NBR");
        f.boxes.expect("Save", "Yes", "Do you want to save these records?");
        f.boxes.expect("Error Informartion", "OK", beyond("The entry's total"));
        QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
        keys::settle();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows("SELECT * FROM AccDet ORDER BY AccNo, NBR"), ledger);
    }

    // The cash correction, the bank amount and the expense amount: a figure beyond the limit is
    // refused with the limit named, and nothing is written.
    void cashBankAndExpenseAmountsBeyondTheLimitAreRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        for (const QString& figure : {QString(23, '9'), QString("1000000000000")}) {
            QTest::addRow("cash correction, %d digits", int(figure.size()))
                << "cash" << figure << beyond("The correction");
            QTest::addRow("negative cash correction, %d digits", int(figure.size()))
                << "cash"
                << "-" + figure << beyond("The correction");
            QTest::addRow("bank deposit, %d digits", int(figure.size()))
                << "bank" << figure << beyond("The amount");
            QTest::addRow("expense, %d digits", int(figure.size()))
                << "expense" << figure << beyond("The amount");
        }
    }
    void cashBankAndExpenseAmountsBeyondTheLimitAreRefused()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        Database& db = env.db();
        addBank(db, 1, "Main Bank");
        insertRow(db, "ExpHead", {{"EHead", Value("7")}, {"HName", Value("Fuel")}});
        const auto books = [&db] {
            return queryRows(db, "SELECT * FROM CashinHand ORDER BY SNO") +
                   queryRows(db, "SELECT * FROM BStat") + queryRows(db, "SELECT * FROM Expenses");
        };
        const QStringList before = books();
        RecordingPresenter reports;
        std::unique_ptr<QWidget> shown;
        if (window == "cash") {
            CashHooks hooks;
            hooks.reports = &reports;
            auto* cash = new CashnHand(env.session(), std::move(hooks));
            shown.reset(cash);
            cash->open();
            cash->show();
            QVERIFY(QTest::qWaitForWindowExposed(cash));
            auto* box = child<QLineEdit>(*cash, "Text1");
            box->setFocus();
            box->selectAll();
        } else if (window == "bank") {
            BankHooks hooks;
            hooks.reports = &reports;
            auto* bank = new BankSt(env.session(), std::move(hooks));
            shown.reset(bank);
            bank->open();
            bank->show();
            QVERIFY(QTest::qWaitForWindowExposed(bank));
            child<QLineEdit>(*bank, "Text2")->setFocus();
            keys::settle();
            keys::typeEnter("Deposit");
        } else {
            ExpenseHooks hooks;
            hooks.reports = &reports;
            auto* expenses = new frmExpenses(env.session(), std::move(hooks));
            shown.reset(expenses);
            expenses->open();
            expenses->show();
            QVERIFY(QTest::qWaitForWindowExposed(expenses));
            child<QPlainTextEdit>(*expenses, "Text4")->setFocus();
            keys::type("Diesel");
            child<QLineEdit>(*expenses, "Text5")->setFocus();
        }
        keys::settle();
        keys::type(typed);
        env.prompt.expectMessage("Amount ?", message);
        if (window == "expense") {
            child<QPushButton>(*shown, "Command1")->setFocus();
            keys::press(Qt::Key_Space);
        } else {
            keys::enter();
            keys::press(Qt::Key_Space); // the Save button the Enter moved to
        }
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(books(), before);
    }
};

VZ_TEST(MoneyLimitsRoadTest)
#include "tst_money_limits_road.moc"
