// Money figures beyond what a single-precision float holds: every routine that carries a money
// sum must read back the exact cents, on both database engines.

#include "data/Balances.h"
#include "data/CashBook.h"
#include "data/DbHelpers.h"
#include "data/Money.h"
#include "data/Transaction.h"
#include "sales/SaleInvoiceStore.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>

using namespace vz;
using test::insertRow;

namespace {

// Names the routine that a row of exactCents_data runs; exactCents has one switch branch for each
// value.
enum class MoneyCase {
    LongLedger,
    BalancePastFloatWholes,
    ReceivedAmount,
    CashBookPastTenMillion,
    MonthSummary,
    SumOfTenCents,
};

// The one account used by the ledger tests. The customer row has to exist before a routine stores
// a balance in it.
constexpr int kCustomer = 4;

// Reads the first column of each row. The order is the statement's own, so callers comparing
// several rows need an order by.
QList<double> numbersOf(Database& db, const QString& sql)
{
    QList<double> values;
    QSqlQuery q = db.exec(sql);
    while (q.next())
        values << db.read(q, 0).toDouble();
    return values;
}

// Every column of the statement's one row.
QList<double> row(Database& db, const QString& sql, int columns)
{
    // Without a row the list stays empty, so the comparison fails on its length.
    QList<double> values;
    QSqlQuery q = db.exec(sql);
    if (q.next())
        for (int i = 0; i < columns; ++i)
            values << db.read(q, i).toDouble();
    return values;
}

// Bal and InvBal are left out on purpose of the insert: they are what the routines under test have
// to work out. Mind the argument order, credit before debit.
void addLedgerRow(Database& db, int nbr, int invNo, double curr, double credit, double debit)
{
    insertRow(db, "AccDet",
              {{"NBR", Value(nbr)},
               {"Accno", Value(kCustomer)},
               {"Invno", Value(invNo)},
               {"CurrAmt", Value(curr)},
               {"Credit", Value(credit)},
               {"Debit", Value(debit)}});
}

// n rows of the amount in cents: the balance after row k is exactly k times the amount.
QList<double> multiplesOfCents(int rows, qint64 cents)
{
    QList<double> values;
    // The product is formed in whole cents and divided once, so no error builds up from row to
    // row. For k = 3 and 123457 cents it is 370371 / 100 = 3703.71.
    for (qint64 k = 1; k <= rows; ++k)
        values << double(k * cents) / 100.0;
    return values;
}

// 2,000 invoices of 1,234.57: every running balance is a whole number of cents.
void longLedger(Database& db, double& figure)
{
    {
        // One transaction spans all the inserts instead of a commit for each row. It is committed
        // before the recalculation starts.
        Transaction tx(db);
        for (int nbr = 1; nbr <= 2000; ++nbr)
            addLedgerRow(db, nbr, nbr, 1234.57, 0, 0);
        tx.commit();
    }
    // Fills Bal in each ledger row and BALANCE in the customer's row; both are read back. The last
    // running balance is 2,000 x 1,234.57 = 2,469,140.00.
    RecalcCustomerBalance(db, kCustomer);
    QCOMPARE(numbersOf(db, "select Bal from AccDet order by NBR"), multiplesOfCents(2000, 123457));
    figure =
        db.scalar("select BALANCE from customer where AccNo = ?", {Value(kCustomer)}).toDouble();
}

// 16,777,216 is where a float stops counting in ones.
void balancePastFloatWholes(Database& db, double& figure)
{
    addLedgerRow(db, 1, 1, 16777216.0, 0, 0);
    // The 1.01 stands in the credit argument and raises the balance to 16,777,217.01. The nearest
    // float is 16,777,218, so a single-precision step would lose the cents and the whole unit.
    addLedgerRow(db, 2, 0, 0, 1.01, 0);
    RecalcCustomerBalance(db, kCustomer);
    QCOMPARE(numbersOf(db, "select Bal from AccDet order by NBR"),
             QList<double>({16777216.0, 16777217.01}));
    figure =
        db.scalar("select BALANCE from customer where AccNo = ?", {Value(kCustomer)}).toDouble();
}

// A credit invoice of 2,000,000 of which 1,234,567.89 was received.
void receivedAmount(Database& db, double& figure)
{
    // The invoice's own row must be there first: its Rec field, not set here, is the figure read
    // back at the end.
    insertRow(db, "InvPar", {{"InvNo", Value(7)}, {"AccNo", Value(kCustomer)}});
    addLedgerRow(db, 1, 7, 2000000.0, 0, 0);
    // The posting splits the invoice: 1,234,567.89 received goes to Debit, and the rest, 2,000,000
    // - 1,234,567.89 = 765,432.11, to Credit and the balance. InvBal holds the part settled, not
    // the part still open.
    sales::postReceivedAmount(db, 7, kCustomer, kCustomer, 2000000.0, 1234567.89);
    QCOMPARE(row(db, "select Debit, Credit, Bal, InvBal from AccDet", 4),
             QList<double>({1234567.89, 765432.11, 765432.11, 1234567.89}));
    QCOMPARE(
        db.scalar("select BALANCE from customer where AccNo = ?", {Value(kCustomer)}).toDouble(),
        765432.11);
    figure = db.scalar("select Rec from InvPar where InvNo = 7").toDouble();
}

// 999 takings of 10,010.01 come to 9,999,999.99; two postings cross 10,000,000 and come back.
void cashBookPastTenMillion(Database& db, double& figure)
{
    {
        Transaction tx(db);
        // The rows go in without a Bal. The comparison after the two postings expects a running
        // balance in each of them, not just in the posted lines.
        for (int sno = 1; sno <= 999; ++sno)
            insertRow(db, "CashinHand",
                      {{"SNO", Value(sno)},
                       {"LOC", Value(0)},
                       {"Inc", Value(10010.01)},
                       {"Out", Value(0.0)}});
        tx.commit();
    }
    const QDate day(2026, 3, 14);
    // The postings give 9,999,999.99 + 0.03 = 10,000,000.02, then 10,000,000.02 - 1,234,567.89 =
    // 8,765,432.13.
    PostCashLine(db, 0, 0, "Correction of Op Bal", 0.03, 0, day, 0, 0);
    PostCashLine(db, 0, 0, "Bank deposit", 0, 1234567.89, day, 0, 0);
    QList<double> expected = multiplesOfCents(999, 1001001);
    expected << 10000000.02 << 8765432.13;
    QCOMPARE(numbersOf(db, "select Bal from CashinHand order by SNO"), expected);
    figure = expected.last();
}

// 200 invoices of ten lines of 1,234.57 (profit 123.45 each), one return, a thousand expenses of
// 0.10, a supplier owed 12,345,678.91 and a customer owing 16,777,217.01.
void monthSummary(Database& db, double& figure)
{
    // Any day of March 2026 would do, as long as it falls in the month that UpdateMonthSummary is
    // asked for below.
    const QDate day(2026, 3, 2);
    {
        Transaction tx(db);
        for (int invNo = 1; invNo <= 200; ++invNo) {
            insertRow(db, "InvPar", {{"InvNo", Value(invNo)}, {"dat", Value(day)}});
            for (int line = 0; line < 10; ++line)
                insertRow(
                    db, "Invoice",
                    {{"InvNo", Value(invNo)}, {"Net", Value(1234.57)}, {"profit", Value(123.45)}});
        }
        // A negative invoice number marks the return. Its amounts are stored as positive figures,
        // so the summary has to subtract them because of the number alone.
        insertRow(db, "InvPar", {{"InvNo", Value(-1)}, {"dat", Value(day)}});
        insertRow(db, "Invoice",
                  {{"InvNo", Value(-1)}, {"Net", Value(1234.57)}, {"profit", Value(123.45)}});
        for (int sno = 1; sno <= 1000; ++sno)
            insertRow(db, "Expenses",
                      {{"SNO", Value(sno)}, {"dat", Value(day)}, {"Amount", Value(0.10)}});
        insertRow(db, "Topay", {{"AccNo", Value(1)}, {"AMT", Value(12345678.91)}});
        db.exec("update customer set BALANCE = 16777217.01");
        tx.commit();
    }
    // The returned profit is the one before expenses: 1,999 x 123.45 = 246,776.55, with the 100.00
    // of expenses not taken off.
    const double profit = UpdateMonthSummary(db, QDate(2026, 3, 14), false);
    // 1,999 lines net of the return; the customer's balance counts as stored, paisa kept.
    const QString month =
        "select Sale, profit, Exp, Liab, Assets from YearRep where Yr = 2026 and mont = 3";
    // Sale is 1,999 x 1,234.57 = 2,467,905.43, since the return cancels one of the 2,000 lines.
    QCOMPARE(row(db, month, 5), QList<double>({2467905.43, 246776.55, 100, 12345678.91, 16777217.01}));
    figure = profit;
}

void sumOfTenCents(Database& db, double& figure)
{
    {
        Transaction tx(db);
        // 0.10 has no exact binary form, and adding it 1,000 times in doubles ends slightly below
        // 100. The total therefore has to be brought back to cents.
        for (int sno = 1; sno <= 1000; ++sno)
            insertRow(db, "Expenses", {{"SNO", Value(sno)}, {"Amount", Value(0.10)}});
        tx.commit();
    }
    QCOMPARE(SumColumnText(db, "select Amount from Expenses"), QLatin1String("100.00"));
    figure = SumColumn(db, "select Amount from Expenses").toDouble();
}

} // namespace

// Lets the test table carry the enum in a QVariant. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(MoneyCase)

class MoneyPrecisionTest : public QObject {
    Q_OBJECT
private slots:
    // Each routine checks the figures on its way and gives the one it stored or read back last.
    // A float gets every one of these wrong.
    void exactCents_data()
    {
        QTest::addColumn<MoneyCase>("routine");
        QTest::addColumn<double>("figure");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ledger walk of 2,000 rows")
            << MoneyCase::LongLedger << 2469140.00 << "2469140.00";
        QTest::newRow("balance past 16,777,216")
            << MoneyCase::BalancePastFloatWholes << 16777217.01 << "16777217.01";
        QTest::newRow("received amount") << MoneyCase::ReceivedAmount << 1234567.89 << "1234567.89";
        QTest::newRow("cash book past 10,000,000")
            << MoneyCase::CashBookPastTenMillion << 8765432.13 << "8765432.13";
        QTest::newRow("month summary") << MoneyCase::MonthSummary << 246776.55 << "246776.55";
        QTest::newRow("sum of 1,000 x 0.10") << MoneyCase::SumOfTenCents << 100.0 << "100.00";
    }
    void exactCents()
    {
        QFETCH(MoneyCase, routine);
        QFETCH(double, figure);
        QFETCH(QString, shown);
        test::TestEnv env;
        Database& db = env.db();
        insertRow(db, "customer", {{"AccNo", Value(kCustomer)}, {"Name", Value("Wholesale A")}});
        double result = 0;
        // The routines hand their figure back by reference because QCOMPARE leaves its function
        // with a bare return, which only a void function allows.
        switch (routine) {
        case MoneyCase::LongLedger:
            longLedger(db, result);
            break;
        case MoneyCase::BalancePastFloatWholes:
            balancePastFloatWholes(db, result);
            break;
        case MoneyCase::ReceivedAmount:
            receivedAmount(db, result);
            break;
        case MoneyCase::CashBookPastTenMillion:
            cashBookPastTenMillion(db, result);
            break;
        case MoneyCase::MonthSummary:
            monthSummary(db, result);
            break;
        case MoneyCase::SumOfTenCents:
            sumOfTenCents(db, result);
            break;
        }
        // A failed comparison inside a routine ends that routine only. Without this check the test
        // would go on and compare a result that was never set.
        if (QTest::currentTestFailed())
            return;
        // QCOMPARE lets doubles differ by about one part in 10^12, far less than a cent at these
        // sizes but much finer than a float can hold.
        QCOMPARE(result, figure);
        QCOMPARE(centsText(result), shown);
    }

    // Payments spread over invoices keep their cents down to the last one settled.
    void allocationKeepsTheCents()
    {
        test::TestEnv env;
        Database& db = env.db();
        insertRow(db, "customer", {{"AccNo", Value(kCustomer)}});
        addLedgerRow(db, 1, 1, 9999999.99, 0, 0);
        addLedgerRow(db, 2, 2, 5000000.01, 0, 0);
        addLedgerRow(db, 3, 3, 100.0, 0, 0);
        // The oldest invoices are settled first: 9,999,999.99 in full, then the remaining
        // 12,345,678.91 - 9,999,999.99 = 2,345,678.92 on the second, and nothing is left for the
        // third.
        AllocatePayments(db, kCustomer, 12345678.91);
        QCOMPARE(numbersOf(db, "select InvBal from AccDet order by Invno"),
                 QList<double>({9999999.99, 2345678.92, 0}));
    }

    void centsTextAndRounding_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shortText");
        QTest::newRow("binary noise below") << 99.99999999999986 << "100.00"
                                            << "100";
        QTest::newRow("binary noise above") << 2469140.0000000005 << "2469140.00"
                                            << "2469140";
        // The double nearest to 1.005 lies slightly below it, so rounding the stored value plainly
        // would give 1.00. The amount has to be rounded as it reads in decimal.
        QTest::newRow("half away from zero") << 1.005 << "1.01"
                                             << "1.01";
        QTest::newRow("negative half") << -2.675 << "-2.68"
                                       << "-2.68";
        // The short text drops zeros at the end of the fraction, and the point as well when no
        // fraction remains.
        QTest::newRow("trailing zero") << 12.5 << "12.50"
                                       << "12.5";
        // An amount that rounds to zero must lose its minus sign too.
        QTest::newRow("below half a cent") << -0.004 << "0.00"
                                           << "0";
    }
    void centsTextAndRounding()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QFETCH(QString, shortText);
        QCOMPARE(centsText(amount), text);
        // The number is checked against the expected text read back, which ties the rounding and
        // the text to the same cents.
        QCOMPARE(roundToCents(amount), text.toDouble());
        QCOMPARE(shortCentsText(amount), shortText);
    }

    // A box's amount is read whole: digits with one point and paisa, or nothing at all; never the
    // number some part of the text begins with.
    void amountInText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("takesMinus");
        QTest::addColumn<bool>("read");
        // In rows that are not read the amount is only a filler; the test does not compare it.
        QTest::addColumn<double>("amount");
        QTest::newRow("paisa") << "100.50" << false << true << 100.5;
        QTest::newRow("whole with zero paisa") << "15.00" << false << true << 15.0;
        QTest::newRow("point first") << ".5" << false << true << 0.5;
        QTest::newRow("point last") << "15." << false << true << 15.0;
        QTest::newRow("blanks around") << " 42 " << false << true << 42.0;
        // An empty box counts as zero, whereas a lone point or a lone minus is refused.
        QTest::newRow("blank") << "" << false << true << 0.0;
        QTest::newRow("negative where a minus is taken") << "-12.25" << true << true << -12.25;
        QTest::newRow("negative where none is taken") << "-12.25" << false << false << 0.0;
        QTest::newRow("minus alone") << "-" << true << false << 0.0;
        QTest::newRow("at the limit") << "999999999999.99" << false << true << 999999999999.99;
        QTest::newRow("thousands separator") << "1,500.50" << false << false << 0.0;
        QTest::newRow("letters after") << "12abc" << false << false << 0.0;
        QTest::newRow("exponent") << "1e3" << false << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << false << 0.0;
        QTest::newRow("three decimals") << "100.505" << false << false << 0.0;
        QTest::newRow("minus inside") << "12-5" << true << false << 0.0;
        QTest::newRow("point alone") << "." << false << false << 0.0;
        QTest::newRow("plus sign") << "+5" << true << false << 0.0;
        QTest::newRow("blank inside") << "1 5" << false << false << 0.0;
        // These are digits to Unicode, and a check such as QChar::isDigit would accept them; only
        // 0 to 9 count here.
        QTest::newRow("arabic digits")
            << QString::fromUtf8("\u0661\u0662") << false << false << 0.0;
    }
    void amountInText()
    {
        QFETCH(QString, text);
        QFETCH(bool, takesMinus);
        QFETCH(bool, read);
        QFETCH(double, amount);
        const std::optional<double> got = vz::amountInText(
            text, takesMinus ? vz::AmountSign::MayBeNegative : vz::AmountSign::Positive);
        QCOMPARE(got.has_value(), read);
        // The optional may be opened only when a value is expected; the comparison above has
        // already shown that it is there.
        if (read)
            QCOMPARE(*got, amount);
    }

    // A box's amount that is no figure of the box is refused with the word that fits: a minus
    // where the box takes none, a figure beyond the limit, any other text.
    void boxAmountRefusalNamesWhatIsWrong_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        // The expected words come from the refusal functions themselves, so this table checks
        // which refusal is chosen, not its wording.
        QTest::newRow("minus") << "-5000" << vz::amountSignRefusal("The amount");
        // Twenty nines are well formed as an amount, so only the size can be the reason for the
        // refusal.
        QTest::newRow("beyond the limit")
            << QString(20, '9') << vz::amountLimitRefusal("The amount");
        QTest::newRow("exponent") << "1e3" << vz::amountFormRefusal("The amount");
    }
    void boxAmountRefusalNamesWhatIsWrong()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        vz::test::TestEnv env;
        // The message has to be announced before readBoxAmount shows it; the check at the end
        // finds out whether it came.
        env.prompt.expectMessage("Amount ?", refusal);
        QVERIFY(!vz::readBoxAmount(env.prompt, "The amount", text));
        VZ_VERIFY_PROMPT(env);
    }

    // The rounding works on integers; it must give what the "0.00" text reads as, for every
    // size of amount and every kind of binary fraction.
    void roundingAgreesWithTheText()
    {
        // The fixed seed gives the same amounts on each run, so a failure can be repeated.
        QRandomGenerator random(11);
        for (int i = 0; i < 200000; ++i) {
            // The upper bound is exclusive, so the exponents run from -4 to 14. Shifted by a half,
            // the amounts reach about 5 x 10^13 on either side of zero.
            const double magnitude = std::pow(10.0, random.bounded(-4, 15));
            const double amount = (random.generateDouble() - 0.5) * magnitude;
            // Amounts with exact halves of a cent, as people type them.
            const double typed = std::round(amount * 1000.0) / 1000.0;
            for (double v : {amount, typed}) {
                // Read with the C locale, so the decimal point does not depend on the machine's
                // settings.
                const double expected = QLocale::c().toDouble(centsText(v));
                // Compared exactly, because QCOMPARE's tolerance would hide a difference in the
                // last bits. The message prints 17 significant digits, enough to tell any two
                // doubles apart.
                if (roundToCents(v) != expected)
                    QFAIL(qPrintable(QString::number(v, 'g', 17) + " gave " +
                                     QString::number(roundToCents(v), 'g', 17) + ", not " +
                                     QString::number(expected, 'g', 17)));
            }
        }
    }
};

VZ_TEST(MoneyPrecisionTest)
#include "tst_money_precision.moc"
