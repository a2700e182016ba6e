// The figures the accounts windows show and their pages print are the stored ones, to the paisa,
// and each page's columns add up to its totals: a statement's opening plus its charges less its
// payments is its closing on every page, each row's balance follows from the one before it, a
// balance sheet's and an expense report's totals are the sums of the rows above them, and a
// worked amount is stored and shown without a binary tail.

#include "CashBankFixture.h"
#include "StatementWindowFixture.h"

#include "accounts/BankStore.h"
#include "accounts/CRD.h"
#include "accounts/ExpenseBook.h"
#include "accounts/LedgerViewer.h"
#include "data/Balances.h"
#include "platform/FlexGrid.h"
#include "purchase/PurchaseStore.h"
#include "sales/SaleInvoiceStore.h"
#include "support/GridRows.h"
#include "support/ShownFigures.h"
#include "support/TestMain.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

using namespace vz;
using namespace vz::test;
namespace keys = vz::test::keys;

namespace {

#define VZ_VERIFY_FITS(misfits)                                                                    \
    do {                                                                                           \
        const QString wrong = (misfits);                                                           \
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));                                              \
    } while (false)

// The statement window's page for the account typed, printed from the day.
RenderedReport shownStatementPage(StatementWindowRoad& f,
                                  const accounts::AccountStatementKind& kind,
                                  const QString& account, const QDate& from)
{
    f.openWindow(kind);
    if (keys::focusName() != QLatin1String("Text1"))
        return {};
    // The number typed is printed as it stands, without a search ("12" would also find the
    // customer whose name begins with it).
    keys::type(account);
    qobject_cast<QDateEdit*>(f.widget("DTP1"))->setDate(from);
    keys::settle();
    QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
    keys::settle();
    return f.presenter.shown.empty() ? RenderedReport{} : f.presenter.last();
}

void addShownCustomer(Database& db, int accNo, double balance)
{
    insertRow(db, "customer",
              {{"AccNo", accNo},
               {"Name", QStringLiteral("C%1").arg(accNo)},
               {"Address", "Street"},
               {"City", "Town"},
               {"Terr", 5},
               {"BALANCE", balance}});
}

void addShownSupplier(Database& db, int accNo, double amount)
{
    insertRow(db, "Topay",
              {{"AccNo", accNo}, {"Name", QStringLiteral("S%1").arg(accNo)}, {"AMT", amount}});
}

} // namespace

class ShownFiguresTest : public QObject {
    Q_OBJECT
private slots:
    // Invoice 101 of 1,200 with 500.40 received on it: its row prints the 1,200 it charges as
    // its credit and the 500.40 as its debit, so that the page leads from its opening to its
    // closing.
    void customerStatementLeadsToItsClosing()
    {
        StatementWindowRoad f;
        sales::postReceivedAmount(f.db(), 101, 12, 12, 1200, 500.4, false);
        QCOMPARE(f.rows("SELECT CurrAmt, Debit, Credit, Bal FROM AccDet WHERE Invno = 101"),
                 QStringList{"1200|500.4|699.6|5699.6"});
        QCOMPARE(f.rows("SELECT BALANCE FROM customer WHERE AccNo = 12"), QStringList{"3699.6"});

        const RenderedReport page =
            shownStatementPage(f, accounts::customerStatement(), "12", QDate(2024, 3, 5));
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(page.name, QString("AccDetail"));
        QCOMPARE(page.texts("Label6"), QStringList{"OPENING BALANCE : 5000.00"});
        QCOMPARE(page.texts("Text4"), QStringList({"1200.00", "0.00"}));
        QCOMPARE(page.texts("Text6"), QStringList({"500.40", "2000.00"}));
        QCOMPARE(page.texts("Text5"), QStringList({"5699.60", "3699.60"}));
        QCOMPARE(page.texts("Function1"), QStringList{"1200.00"});
        QCOMPARE(page.texts("Function2"), QStringList{"2500.40"});
        QCOMPARE(page.texts("Label12"), QStringList{"3699.60"});
        VZ_VERIFY_FITS(statementMisfits(
            page, "Text4", "Text6", "Text5", shownFigureAfterColon(page.texts("Label6").value(0)),
            shownAmount(page.texts("Label12").value(0)), "Function1", "Function2"));
    }

    // A card of 3,000 with 1,000.45 paid on it: the supplier's page prints the 3,000 it is due as
    // its debit and the 1,000.45 as its credit.
    void supplierStatementLeadsToItsClosing()
    {
        StatementWindowRoad f;
        f.db().exec("UPDATE PartyDet SET Debit = 1999.55, Credit = 1000.45 WHERE AccNo = 7 AND "
                    "SNO = 2");
        RecalcSupplierBalance(f.db(), 7);
        QCOMPARE(f.rows("SELECT Bal FROM PartyDet WHERE AccNo = 7 ORDER BY SNO"),
                 QStringList({"500", "2499.55", "699.55"}));

        const RenderedReport page =
            shownStatementPage(f, accounts::supplierStatement(), "7", QDate(2024, 3, 2));
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(page.name, QString("PartyDetail"));
        QCOMPARE(page.texts("Label6"), QStringList{"OPENING BALANCE : 500.00"});
        QCOMPARE(page.texts("Text7"), QStringList({"3000.00", "0.00"}));
        QCOMPARE(page.texts("Text4"), QStringList({"1000.45", "1800.00"}));
        QCOMPARE(page.texts("Text5"), QStringList({"2499.55", "699.55"}));
        QCOMPARE(page.texts("Label7"), QStringList{"Closing Balance  :  699.55"});
        VZ_VERIFY_FITS(statementMisfits(page, "Text7", "Text4", "Text5",
                                        shownFigureAfterColon(page.texts("Label6").value(0)),
                                        shownFigureAfterColon(page.texts("Label7").value(0))));
    }

    // Rows with paisa: the totals are their exact sums, on the window and on the page, where
    // the rows add up to the net printed under them.
    void balanceSheetTotalsCarryPaisa()
    {
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        Database& db = env.db();
        db.exec("DELETE FROM Topay");
        addShownCustomer(db, 12, 4200.57);
        addShownCustomer(db, 15, 300.49);
        addShownCustomer(db, 20, -650.35);
        addShownSupplier(db, 7, 1700.26);
        insertRow(db, "stock", {{"ItemCode", "A1"}, {"Perpr", 8.25}, {"Stock", 100}});
        vz::test::addBank(db, 1, "Main Bank");
        accounts::saveBankEntry(db, {1, 1, cashToday(), true, "entry", 5000.45});

        RecordingPresenter reports;
        accounts::BalanceSheetHooks hooks;
        hooks.reports = &reports;
        accounts::CRD sheet(env.session(), std::move(hooks));
        sheet.open();
        const auto label = [&sheet](const char* name) {
            return child<QLabel>(sheet, QLatin1String(name))->text();
        };
        QStringList listed;
        for (FlexGrid* grid : {&sheet.sheet().assets(), &sheet.sheet().liabilities()})
            for (int row = 1; row < grid->rows(); ++row)
                listed << grid->text(row, 3);
        QCOMPARE(listed,
                 QStringList({"5000.45", "825.00", "4200.57", "300.49", "650.35", "1700.26"}));
        QCOMPARE(label("Label20"), QString("Assets : 10326.51"));
        QCOMPARE(label("Label21"), QString("Liab : 2350.61"));
        QCOMPARE(label("Label22"), QString("Net : 7975.90"));

        child<QPushButton>(sheet, "Command2")->click();
        QVERIFY(!reports.shown.empty());
        const RenderedReport& page = reports.last();
        double printed = 0;
        for (const QString& amount : page.texts("Text4"))
            printed += shownAmount(amount);
        QCOMPARE(page.texts("Text4").size(), 6);
        QCOMPARE(page.texts("Label4"), QStringList{"Net : 7975.90"});
        QCOMPARE(paisaOf(printed), paisaOf(shownFigureAfterColon(page.texts("Label4").value(0))));
        VZ_VERIFY_PROMPT(env);
    }

    // One expense of 77.77 totals 77.77; a page of 524,845.99 totals that, not a whole number.
    void expenseReportTotalCarriesPaisa()
    {
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        Database& db = env.db();
        insertRow(db, "ExpHead", {{"EHead", "7"}, {"HName", "Fuel"}});
        addExpense(db, 1, cashToday(), "7", "Fuel", 77.77);
        RecordingPresenter reports;
        accounts::ExpenseHooks hooks;
        hooks.reports = &reports;
        accounts::ExpenseBook book(env.session(), hooks);
        book.open();
        book.clicked("Command7");
        QVERIFY(!reports.shown.empty());
        QCOMPARE(reports.last().texts("Text6"), QStringList{"77.77"});
        QCOMPARE(reports.last().texts("Function2"), QStringList{"77.77"});

        addExpense(db, 2, cashToday(), "7", "Fuel", 500000);
        addExpense(db, 3, cashToday(), "7", "Fuel", 24768.22);
        book.clicked("Command7");
        const RenderedReport& page = reports.last();
        double printed = 0;
        for (const QString& amount : page.texts("Text6"))
            printed += shownAmount(amount);
        QCOMPARE(page.texts("Function2"), QStringList{"524,845.99"});
        QCOMPARE(paisaOf(printed), paisaOf(shownAmount(page.texts("Function2").value(0))));
        VZ_VERIFY_PROMPT(env);
    }

    // 1,000.45 paid on a card of 2,933.10: the ledger keeps 1,932.65 due, and the supplier's
    // ledger grid shows every amount to the paisa.
    void supplierLedgerKeepsAndShowsPaisa()
    {
        PartyFixture f;
        purchase::CardPayment pay;
        pay.cardNo = 41;
        pay.supplierNo = pay.cardSupplierNo = 7;
        pay.paid = 1000.45;
        pay.cardTotal = pay.shownTotal = 2933.1;
        pay.previousBalance = 3500;
        pay.today = QDate(2024, 3, 12);
        QVERIFY(purchase::postCardPayment(f.db(), pay));
        const Value debit = f.db().scalar("SELECT Debit FROM PartyDet WHERE Nbr = 41");
        // Compared exactly: QCOMPARE of doubles would let the binary tail pass.
        QVERIFY2(debit.toDouble() == 1932.65,
                 qPrintable(QString::number(debit.toDouble(), 'g', 17)));
        QCOMPARE(f.db().scalar("SELECT Bal FROM PartyDet WHERE Nbr = 41").toDouble(), 5432.65);

        accounts::LedgerViewer viewer(f.env.session(), {});
        viewer.open();
        viewer.textTyped("SST", "2");
        viewer.textTyped("Text1", "7");
        viewer.keyPress("Text1", 13);
        viewer.clicked("Command1");
        viewer.textTyped("SSTP", "2");
        const QStringList rows = gridRows(viewer.grid(accounts::LedgerPage::SupplierLedger));
        QVERIFY2(rows.last().endsWith("|2933.10|1000.45|1932.65|5432.65"),
                 qPrintable(rows.join('\n')));
        QVERIFY2(tailedText(rows).isEmpty(), qPrintable(tailedText(rows)));
    }

    // Entry 3 reloaded: its line's balance before the 750.40 received is worked as
    // 452,537.21 + 750.40, 453287.61000000004 in binary, and is kept and shown as 453,287.61.
    void reloadedReceiptShowsItsBalancesToThePaisa()
    {
        PartyFixture f;
        f.db().exec("UPDATE AccDet SET credit = 452087.61, CurrAmt = 0 WHERE AccNo = 12 AND "
                    "NBR = 1");
        RecalcCustomerBalance(f.db(), 12);
        auto& first = f.open(accounts::customerLedger());
        f.type("Text3", "12");
        f.enter("Text3");
        f.type("Text6", "Cash received");
        f.type("Text7", "0");
        f.type("Text8", "750.40");
        f.enter("Text8");
        f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
        first.clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.rows("SELECT Debit, Bal FROM AccDet WHERE Entry = 3"),
                 QStringList{"750.4|452537.21"});

        auto& e = f.open(accounts::customerLedger());
        f.type("Text10", "3");
        f.enter("Text10");
        QVERIFY(e.entryLoaded());
        // Compared exactly: QCOMPARE of doubles would let the binary tail pass.
        const double prev = f.db().scalar("SELECT Prev FROM TempAcc").toDouble();
        QVERIFY2(prev == 453287.61, qPrintable(QString::number(prev, 'g', 17)));
        QCOMPARE(e.grid().text(1, 7), QString("453287.61"));
        QVERIFY2(tailedText(gridRows(e.grid())).isEmpty(),
                 qPrintable(tailedText(gridRows(e.grid()))));
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(ShownFiguresTest)
#include "tst_shown_figures.moc"
