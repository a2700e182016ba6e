// The money boxes of the accounts windows as a clerk fills them, by keys or by pasting: the
// receipt's and the payment's amount, the bank amount and the expense amount take paisa and keep
// the figure the box shows; a pasted text the box's keys would not type is refused whole.

#include "CashBankFixture.h"
#include "PartyFixture.h"

#include "accounts/BankSt.h"
#include "accounts/frmExpenses.h"
#include "data/Money.h"
#include "forms/PastedText.h"
#include "support/RecordingPresenter.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace vz;
using namespace vz::accounts;
using namespace vz::test;

namespace {

// The account (a customer with the general salesman, or the supplier), a detail and a nil amount
// due: the focus waits in the amount received or paid.
void reachAmountPaid(bool payment)
{
    QTRY_COMPARE(keys::focusName(), QString("Text3"));
    keys::typeEnter(payment ? "7" : "12");
    if (!payment)
        keys::enter();
    keys::typeEnter("Cash");
    keys::typeEnter("0");
    QCOMPARE(keys::focusName(), QString("Text8"));
}

// Stages the line and saves the entry.
void stageAndSave(PartyWindowRoad& f)
{
    keys::enter();
    f.boxes.expect("Save", "Yes");
    QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
    keys::settle();
}

// The bank or expense window of `env`, shown, with its amount box focused and the detail typed.
std::unique_ptr<QWidget> openAmountWindow(TestEnv& env, RecordingPresenter& reports,
                                          const QString& window)
{
    std::unique_ptr<QWidget> shown;
    if (window == "bank") {
        addBank(env.db(), 1, "Main Bank");
        BankHooks hooks;
        hooks.reports = &reports;
        auto* bank = new BankSt(env.session(), std::move(hooks));
        shown.reset(bank);
        bank->open();
        bank->show();
        if (!QTest::qWaitForWindowExposed(bank))
            return nullptr;
        child<QLineEdit>(*bank, "Text2")->setFocus();
        keys::settle();
        keys::typeEnter("Deposit");
    } else {
        insertRow(env.db(), "ExpHead", {{"EHead", Value("7")}, {"HName", Value("Fuel")}});
        ExpenseHooks hooks;
        hooks.reports = &reports;
        auto* expenses = new frmExpenses(env.session(), std::move(hooks));
        shown.reset(expenses);
        expenses->open();
        expenses->show();
        if (!QTest::qWaitForWindowExposed(expenses))
            return nullptr;
        child<QPlainTextEdit>(*expenses, "Text4")->setFocus();
        keys::type("Diesel");
        child<QLineEdit>(*expenses, "Text5")->setFocus();
    }
    keys::settle();
    return shown;
}

// Saves the bank or expense entry whose amount box has the focus.
void saveAmountWindow(QWidget& shown, const QString& window)
{
    if (window == "expense") {
        child<QPushButton>(shown, "Command1")->setFocus();
        keys::press(Qt::Key_Space);
    } else {
        keys::enter();
        keys::press(Qt::Key_Space); // the Save button the Enter moved to
    }
}

QString storedAmountOf(Database& db, const QString& window)
{
    const QString sql =
        window == "bank" ? "SELECT Amount FROM BStat" : "SELECT Amount FROM Expenses";
    const QStringList rows = queryRows(db, sql);
    return rows.size() == 1 ? rows.first() : rows.join(';');
}

// The stored amount of a receipt or a payment, a bank entry or an expense saved from its window.
QString storedAmountOf(PartyWindowRoad& f, const QString& window)
{
    const QStringList rows =
        f.rows(window == "payment" ? "SELECT Credit FROM PartyDet WHERE SNO = 3"
                                   : "SELECT Debit FROM AccDet WHERE Entry = 3");
    return rows.join(';');
}

const QStringList kAmountTexts = {"100.50", "15.00", ".5"};
const QList<double> kAmounts = {100.5, 15.0, 0.5};

} // namespace

class MoneyInputRoadTest : public QObject {
    Q_OBJECT
private slots:
    // The amount received or paid takes its paisa: the ledger row and the balance keep the figure
    // the box shows. 100.50 on the customer's 6,200 leaves 6,099.50, never 10,050 taken.
    void receiptAndPaymentKeepTheirPaisa_data()
    {
        QTest::addColumn<bool>("payment");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("amount");
        for (qsizetype i = 0; i < kAmountTexts.size(); ++i) {
            QTest::addRow("receipt %s", qPrintable(kAmountTexts.at(i)))
                << false << kAmountTexts.at(i) << kAmounts.at(i);
            QTest::addRow("payment %s", qPrintable(kAmountTexts.at(i)))
                << true << kAmountTexts.at(i) << kAmounts.at(i);
        }
    }
    void receiptAndPaymentKeepTheirPaisa()
    {
        QFETCH(bool, payment);
        QFETCH(QString, typed);
        QFETCH(double, amount);
        PartyWindowRoad f;
        f.openWindow(payment ? supplierLedger() : customerLedger());
        reachAmountPaid(payment);
        keys::type(typed);
        QCOMPARE(f.shown("Text8"), typed);
        stageAndSave(f);
        VZ_VERIFY_BOXES(f.boxes);
        if (payment) {
            // The supplier's running balance is walked in whole units; the payment keeps its
            // paisa.
            QCOMPARE(f.db().scalar("SELECT Credit FROM PartyDet WHERE SNO = 3").numberOr(-1),
                     amount);
        } else {
            QCOMPARE(f.db().scalar("SELECT Debit FROM AccDet WHERE Entry = 3").numberOr(-1),
                     amount);
            QCOMPARE(f.balanceOf(12), 6200 - amount);
        }
    }

    // The bank amount and the expense amount take paisa as well.
    void bankAndExpenseAmountsKeepTheirPaisa_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        const QStringList stored = {"100.5", "15", "0.5"};
        for (const QString window : {"bank", "expense"})
            for (qsizetype i = 0; i < kAmountTexts.size(); ++i)
                QTest::addRow("%s %s", qPrintable(window), qPrintable(kAmountTexts.at(i)))
                    << window << kAmountTexts.at(i) << stored.at(i);
    }
    void bankAndExpenseAmountsKeepTheirPaisa()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        RecordingPresenter reports;
        const std::unique_ptr<QWidget> shown = openAmountWindow(env, reports, window);
        QVERIFY(shown);
        keys::type(typed);
        QCOMPARE(shownText(keys::focused()), typed);
        saveAmountWindow(*shown, window);
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(storedAmountOf(env.db(), window), stored);
    }

    // A text pasted into an amount box meets the rule of its keys: typed whole when every key of
    // it would be typed, else refused with a message and the box left as it was. Never the
    // number the text begins with ("1,500.50" saved as 1, "-5000" as a negative receipt).
    void pastedAmountIsTakenWholeOrRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("stored"); // empty: refused
        for (const QString window : {"receipt", "bank", "expense"}) {
            QTest::addRow("%s, plain figure", qPrintable(window)) << window << "1500.50"
                                                                  << "1500.5";
            QTest::addRow("%s, copied with its line end", qPrintable(window))
                << window << "250.25\r\n"
                << "250.25";
            for (const QString text : {"1,500.50", "-5000", "12abc", "1e3", "Rs 700"})
                QTest::addRow("%s, %s", qPrintable(window), qPrintable(text))
                    << window << text << QString();
        }
    }
    void pastedAmountIsTakenWholeOrRefused()
    {
        QFETCH(QString, window);
        QFETCH(QString, pasted);
        QFETCH(QString, stored);
        const QString refusal = forms::pasteRefusal(pasted);
        if (window == "receipt") {
            PartyWindowRoad f;
            f.openWindow(customerLedger());
            reachAmountPaid(false);
            const QString before = f.shown("Text8");
            if (stored.isEmpty())
                f.boxes.expect("Paste ?", "OK", refusal);
            keys::paste(pasted);
            VZ_VERIFY_BOXES(f.boxes);
            if (stored.isEmpty()) {
                QCOMPARE(f.shown("Text8"), before);
                return;
            }
            QCOMPARE(f.shown("Text8"), QString(pasted).remove('\r').remove('\n'));
            stageAndSave(f);
            VZ_VERIFY_BOXES(f.boxes);
            QCOMPARE(f.rows("SELECT Debit FROM AccDet WHERE Entry = 3"), QStringList{stored});
            return;
        }
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        RecordingPresenter reports;
        const std::unique_ptr<QWidget> shown = openAmountWindow(env, reports, window);
        QVERIFY(shown);
        const QString before = shownText(keys::focused());
        if (stored.isEmpty())
            env.prompt.expectMessage("Paste ?", refusal);
        keys::paste(pasted);
        VZ_VERIFY_PROMPT(env);
        if (stored.isEmpty()) {
            QCOMPARE(shownText(keys::focused()), before);
            return;
        }
        saveAmountWindow(*shown, window);
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(storedAmountOf(env.db(), window), stored);
    }

    // Every road a copied text takes into an amount box meets the box's form: a minus, which no
    // key of these boxes types, is refused with the paste's message and the box left as it was;
    // a figure is taken. The stored row holds what the box showed at the save: never -5,000
    // (a receipt of -5,000 put the customer's balance up by 5,000).
    void everyPasteRoadMeetsTheBoxsForm_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<keys::PasteRoad>("road");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("stored");
        for (const QString window : {"receipt", "payment", "bank", "expense"}) {
            for (const keys::PasteRoad road : keys::pasteRoads()) {
                QTest::addRow("%s, %s, minus", qPrintable(window), keys::roadName(road))
                    << window << road << "-5000" << QString();
                QTest::addRow("%s, %s, figure", qPrintable(window), keys::roadName(road))
                    << window << road << "1500.50"
                    << "1500.5";
            }
        }
    }
    void everyPasteRoadMeetsTheBoxsForm()
    {
        QFETCH(QString, window);
        QFETCH(keys::PasteRoad, road);
        QFETCH(QString, pasted);
        QFETCH(QString, stored);
        const QString refusal = forms::pasteRefusal(pasted);
        if (window == "receipt" || window == "payment") {
            PartyWindowRoad f;
            f.openWindow(window == "payment" ? supplierLedger() : customerLedger());
            reachAmountPaid(window == "payment");
            // The box emptied first: a drop puts its text where it lets go.
            static_cast<QLineEdit*>(f.widget("Text8"))->selectAll();
            keys::press(Qt::Key_Backspace);
            const QString before = f.shown("Text8");
            if (stored.isEmpty())
                f.boxes.expect("Paste ?", "OK", refusal);
            keys::pasteBy(road, pasted);
            VZ_VERIFY_BOXES(f.boxes);
            QCOMPARE(f.shown("Text8"), stored.isEmpty() ? before : pasted);
            QCOMPARE(keys::focusName(), QString("Text8"));
            if (stored.isEmpty()) {
                // What the clerk types next is what is kept.
                static_cast<QLineEdit*>(f.widget("Text8"))->selectAll();
                keys::type("50");
                stored = "50";
            }
            stageAndSave(f);
            VZ_VERIFY_BOXES(f.boxes);
            QCOMPARE(storedAmountOf(f, window), stored);
            if (window == "receipt")
                QCOMPARE(f.balanceOf(12), 6200 - stored.toDouble());
            return;
        }
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        RecordingPresenter reports;
        const std::unique_ptr<QWidget> shown = openAmountWindow(env, reports, window);
        QVERIFY(shown);
        auto* box = qobject_cast<QLineEdit*>(keys::focused());
        QVERIFY(box);
        box->selectAll();
        keys::press(Qt::Key_Backspace);
        const QString before = box->text();
        if (stored.isEmpty())
            env.prompt.expectMessage("Paste ?", refusal);
        keys::pasteBy(road, pasted);
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(box->text(), stored.isEmpty() ? before : pasted);
        if (stored.isEmpty()) {
            box->selectAll();
            keys::type("50");
            stored = "50";
        }
        saveAmountWindow(*shown, window);
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(storedAmountOf(env.db(), window), stored);
    }

    // Keys that pass the box's filter one by one can still make a text that is no figure: it is
    // refused at the save with the form of an amount named, and nothing is written.
    void typedTextThatIsNoFigureIsRefusedAtTheSave_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        for (const QString window : {"bank", "expense"}) {
            QTest::addRow("%s, two points", qPrintable(window)) << window << "1.2.3";
            QTest::addRow("%s, three decimals", qPrintable(window)) << window << "100.505";
        }
    }
    void typedTextThatIsNoFigureIsRefusedAtTheSave()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        RecordingPresenter reports;
        const std::unique_ptr<QWidget> shown = openAmountWindow(env, reports, window);
        QVERIFY(shown);
        keys::type(typed);
        env.prompt.expectMessage("Amount ?", amountFormRefusal("The amount"));
        saveAmountWindow(*shown, window);
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(storedAmountOf(env.db(), window), QString());
    }
};

VZ_TEST(MoneyInputRoadTest)
#include "tst_money_input_road.moc"
