/*
 * Checks the repair that finds credit invoices without a ledger row and posts the row.
 * unpostedInvoices makes the listing, postStillUnposted posts a listing made earlier after looking
 * again at what is still open, and FixMissingInv does the whole job in one call. The tests write
 * plain rows to the invoice and ledger tables, run the repair and read back the ledger, in some
 * cases with the customer's balance.
 */
#include "data/DbHelpers.h"
#include "data/LedgerRepair.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using test::insertRow;
using test::queryRows;

namespace {

// The invoice amount is not stored in the header; it exists only as the sum of the Net values. An
// empty list therefore gives a header without lines. The fixed date appears again in the expected
// rows.
void addInvoice(Database& db, int invNo, int accNo, double received, const QList<double>& lines)
{
    insertRow(db, "InvPar",
              {{"InvNo", Value(invNo)},
               {"AccNo", Value(accNo)},
               {"dat", Value(QDate(2026, 3, 2))},
               {"Rec", Value(received)}});
    for (double net : lines)
        insertRow(db, "Invoice", {{"InvNo", Value(invNo)}, {"Net", Value(net)}});
}

// The listing as a single join over every invoice line, kept to check the header-first listing.
QStringList listedByJoin(Database& db)
{
    // The inner join leaves out invoices without lines. The test on Accno means that a ledger row
    // without an account does not count as posted.
    return queryRows(db, "SELECT p.InvNo, p.AccNo, p.dat, p.Rec, SUM(i.Net) FROM InvPar p "
                         "INNER JOIN Invoice i ON i.InvNo = p.InvNo "
                         "WHERE p.InvNo > 0 AND p.AccNo > 3 AND NOT EXISTS "
                         "(SELECT 1 FROM AccDet a WHERE a.Invno = p.InvNo AND a.Accno IS NOT NULL) "
                         "GROUP BY p.InvNo, p.AccNo, p.dat, p.Rec ORDER BY p.InvNo DESC");
}

QStringList listed(Database& db)
{
    QStringList rows;
    // Written in the same '|' format as queryRows, so the order of the fields has to follow the
    // SELECT in listedByJoin.
    for (const UnpostedInvoice& inv : unpostedInvoices(db))
        rows << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(inv.invNo)
                    .arg(inv.accountNo)
                    .arg(inv.date.toText())
                    .arg(inv.received)
                    .arg(inv.amount);
    return rows;
}

void addCustomer(Database& db, int accNo)
{
    insertRow(db, "customer", {{"AccNo", Value(accNo)}, {"BALANCE", Value(0.0)}});
}

} // namespace

class LedgerRepairTest : public QObject {
    Q_OBJECT
private slots:
    void creditInvoiceGetsItsLedgerRow_data()
    {
        QTest::addColumn<QList<double>>("lines");
        QTest::addColumn<double>("received");
        QTest::addColumn<QString>("row"); // CurrAmt|Debit|Credit|Bal
        // 1000.40 is rounded to 1000, and the 400 received leaves 600 as credit and balance.
        QTest::newRow("one line of 1000.40")
            << QList<double>{1000.4} << 400.0 << "1000|400|600|600";
        // Each line is rounded before adding: 0.4 and 0.4 give 0 + 0. Rounding the sum of 0.8
        // would give 1.
        QTest::newRow("two lines of 0.40") << QList<double>{0.4, 0.4} << 0.0 << "0|0|0|0";
        // 2.5 becomes 3 and 0.5 becomes 1, together 4. Rounding halves to the even number would
        // give 2, and rounding the sum would give 3.
        QTest::newRow("halves away from zero") << QList<double>{2.5, 0.5} << 0.0 << "4|0|4|4";
    }
    void creditInvoiceGetsItsLedgerRow()
    {
        QFETCH(QList<double>, lines);
        QFETCH(double, received);
        QFETCH(QString, row);
        test::TestEnv env;
        Database& db = env.db();
        addCustomer(db, 4);
        // This row sets the numbers to continue from: NBR 1 leads to 2 and Entry 8 leads to 9. Its
        // amounts are zero so that it adds nothing to the balance.
        insertRow(db, "AccDet",
                  {{"NBR", Value(1)},
                   {"Accno", Value(4)},
                   {"Invno", Value(0)},
                   {"Entry", Value(8)},
                   {"CurrAmt", Value(0.0)},
                   {"Debit", Value(0.0)},
                   {"Credit", Value(0.0)}});
        addInvoice(db, 12, 4, received, lines);

        FixMissingInv(db);
        QCOMPARE(queryRows(db, "SELECT NBR, Dat, Accno, Entry, Loc, Invno, Detail FROM AccDet "
                               "WHERE Invno = 12"),
                 QStringList({"2|2026-03-02|4|9|0|12|Invoice No : 12"}));
        QCOMPARE(queryRows(db, "SELECT CurrAmt, Debit, Credit, Bal FROM AccDet WHERE Invno = 12"),
                 QStringList({row}));
        // Section 3 counts from 0 and is the last field, Bal, so the customer's balance must equal
        // the balance on the new row.
        QCOMPARE(db.scalar("SELECT BALANCE FROM customer WHERE AccNo = 4").toText(),
                 row.section('|', 3));
    }

    void onlyUnpostedCreditSalesArePosted()
    {
        test::TestEnv env;
        Database& db = env.db();
        addCustomer(db, 3);
        addCustomer(db, 4);
        addInvoice(db, 10, 3, 0.0, {50.0}); // a counter account
        addInvoice(db, 11, 4, 0.0, {70.0}); // already in the ledger
        insertRow(db, "AccDet",
                  {{"NBR", Value(1)},
                   {"Accno", Value(4)},
                   {"Invno", Value(11)},
                   {"Entry", Value(1)},
                   {"CurrAmt", Value(70.0)},
                   {"Debit", Value(0.0)},
                   {"Credit", Value(70.0)}});
        addInvoice(db, -5, 4, 0.0, {-30.0}); // a return: refunded, never charged
        addInvoice(db, 13, 4, 0.0, {});      // no lines
        addInvoice(db, 12, 4, 0.0, {20.0});
        addInvoice(db, 15, 4, 5.0, {25.0});

        FixMissingInv(db);
        // The highest number is posted first.
        QCOMPARE(queryRows(db, "SELECT Invno, NBR, Entry FROM AccDet ORDER BY NBR"),
                 QStringList({"11|1|1", "15|2|2", "12|3|3"}));
        // The stored balance began at 0 although the ledger already held 70. The result of 110
        // shows that it is worked out from the ledger rows, 70 + 20 + (25 - 5), and not added to
        // the old figure.
        QCOMPARE(db.scalar("SELECT BALANCE FROM customer WHERE AccNo = 4").toDouble(),
                 70.0 + 20.0 + 20.0);

        FixMissingInv(db); // nothing left to post
        QCOMPARE(CountRecords(db, "AccDet", "1=1").toLong(), 3);
    }

    void headerListingMatchesLineJoin()
    {
        test::TestEnv env;
        Database& db = env.db();
        addInvoice(db, 10, 3, 0.0, {50.0});      // a counter sale
        addInvoice(db, 11, 4, 0.0, {70.0, 5.0}); // posted
        addInvoice(db, -5, 4, 0.0, {-30.0});     // a return
        addInvoice(db, 13, 4, 0.0, {});          // no lines
        addInvoice(db, 12, 4, 0.0, {20.0, 2.0}); // missing its ledger row
        addInvoice(db, 15, 7, 5.0, {25.0});      // its ledger row has no account
        addInvoice(db, 16, 4, 1.0, {8.0});       // its ledger row belongs to someone else
        insertRow(db, "AccDet", {{"NBR", Value(1)}, {"Accno", Value(4)}, {"Invno", Value(11)}});
        insertRow(db, "AccDet", {{"NBR", Value(2)}, {"Invno", Value(15)}});
        insertRow(db, "AccDet", {{"NBR", Value(3)}, {"Accno", Value(9)}, {"Invno", Value(16)}});

        // Invoice 15 is listed because its ledger row names no account. Invoice 16 is not: a row
        // with an account counts as posted even when the account is a different one. The amount
        // for 12 is 20 + 2.
        QCOMPARE(listed(db), QStringList({"15|7|2026-03-02|5|25", "12|4|2026-03-02|0|22"}));
        // Compared only after the fixed list above, since two queries could agree with each other
        // and both be wrong.
        QCOMPARE(listed(db), listedByJoin(db));
    }

    void rowWithoutAccountIsTakenOver()
    {
        test::TestEnv env;
        Database& db = env.db();
        addCustomer(db, 4);
        // The new Entry is one past the highest in the table, and this row's own 3 counts, so it
        // becomes 4. NBR is counted within the account, which has no rows yet, so 7 becomes 1.
        insertRow(db, "AccDet", {{"NBR", Value(7)}, {"Invno", Value(12)}, {"Entry", Value(3)}});
        addInvoice(db, 12, 4, 0.0, {30.0});
        FixMissingInv(db);
        // The row becomes the customer's: it takes the customer's next number, its first here.
        QCOMPARE(queryRows(db, "SELECT NBR, Accno, Entry, CurrAmt, Credit FROM AccDet"),
                 QStringList({"1|4|4|30|30"}));
    }

    // A listing made before, on another connection, is posted under the write lock: an invoice
    // that got its row meanwhile (from another workstation) is left alone, the others get theirs.
    void aListingMadeBeforeIsPostedWhereStillUnposted()
    {
        test::TestEnv env;
        Database& db = env.db();
        addCustomer(db, 4);
        addInvoice(db, 12, 4, 0.0, {20.0});
        addInvoice(db, 15, 4, 5.0, {25.0});
        // Kept on purpose while the ledger changes below, so that the listing is out of date when
        // it is posted.
        const std::vector<UnpostedInvoice> before = unpostedInvoices(db);
        QCOMPARE(before.size(), size_t(2));
        insertRow(db, "AccDet",
                  {{"NBR", Value(1)},
                   {"Accno", Value(4)},
                   {"Invno", Value(15)},
                   {"Entry", Value(1)},
                   {"CurrAmt", Value(25.0)},
                   {"Debit", Value(5.0)},
                   {"Credit", Value(20.0)}});

        postStillUnposted(db, before);
        // The row for 15 was inserted without a Bal and now shows 20, so posting also renews the
        // running balance of the account's earlier rows. Invoice 12 follows with 20 + 20 = 40.
        QCOMPARE(queryRows(db, "SELECT Invno, NBR, Entry, CurrAmt, Bal FROM AccDet ORDER BY NBR"),
                 QStringList({"15|1|1|25|20", "12|2|2|20|40"}));
        postStillUnposted(db, before); // posted: nothing more
        QCOMPARE(CountRecords(db, "AccDet", "1=1").toLong(), 2);
    }

    void failureLeavesNothingPosted()
    {
        test::TestEnv env;
        Database& db = env.db();
        addCustomer(db, 4);
        addInvoice(db, 12, 4, 0.0, {30.0});
        // Account 9 has no customer row, so this invoice makes the repair throw. Invoice 12 could
        // be posted by itself but must get no row either, because the repair succeeds or fails as
        // a whole.
        addInvoice(db, 14, 9, 0.0, {40.0}); // the customer is gone
        QVERIFY_THROWS_EXCEPTION(DbError, FixMissingInv(db));
        QCOMPARE(CountRecords(db, "AccDet", "1=1").toLong(), 0);
    }
};

VZ_TEST(LedgerRepairTest)
#include "tst_ledger_repair.moc"
