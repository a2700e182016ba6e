/*
 * Saves sale invoices straight through saveSaleInvoice, with no window, and reads back every table
 * the save touches. StoreFixture sets up one customer, one item and their starting figures, and
 * the line and invoice helpers build an input that a test then alters. An edit is tested by saving
 * twice, the second time with the stored number and the former item codes. Refused and failing
 * saves are framed by the same query before and after, which must give the same rows. The amount
 * received is posted separately by postReceivedAmount, after the invoice exists.
 */
#include "data/BatchRegisters.h"
#include "data/InfoStore.h"
#include "sales/SaleInvoiceStore.h"
#include "support/InjectedFaults.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::sales;
using test::insertRow;
using test::queryRows;

namespace {

// A fixed day lets the expected rows spell out its three stored forms: 2026-03-05, 05 - March -
// 2026 and 05-Mar-26.
const QDate kInvoiceDay(2026, 3, 5);
// The workstation the invoices are saved from. A save clears the autosaved lines of this key and
// leaves those of the other till.
const QString kHere = QStringLiteral("[ TILL-1 ]");

// Customer 12 owes 500 from one earlier invoice; item A1 has 10 in stock, costs 8 and sells at
// 10; two workstations have autosaved lines.
struct StoreFixture {
    // The environment must stay declared before the reference below, since members are initialised
    // in the order of their declaration and db is taken from env.
    test::TestEnv env;
    Database& db = env.db();

    StoreFixture()
    {
        customer(12, "Bilal Traders", 500);
        // The ledger row has to agree with the customer's BALANCE of 500, because a save works the
        // balance out again from the ledger. New rows number on from its NBR 1 and Entry 1.
        insertRow(db, "AccDet",
                  {{"NBR", 1},
                   {"Accno", 12},
                   {"Invno", 0},
                   {"CurrAmt", 500.0},
                   {"Debit", 0.0},
                   {"credit", 500.0},
                   {"Entry", 1},
                   {"Loc", 1}});
        item("A1", 10, 8, 3);
        // Starting from 100 makes a profit that was added twice or not at all easy to see: one
        // sale of three units gives 103.
        InfoStore(db).write(InfoRow::DayProfit, Value("100"));
        for (const QString& station : {kHere, QStringLiteral("[ TILL-2 ]")})
            insertRow(db, "LastInv", {{"Code", "A1"}, {"CompN", station}});
    }

    // The territory and the city set here are not part of the invoice helper's input; the save
    // finds them by account number and copies them to the header.
    void customer(int accNo, const QString& name, double balance)
    {
        insertRow(db, "customer",
                  {{"AccNo", accNo},
                   {"Name", name},
                   {"Address", "Main Bazar"},
                   {"City", "Okara"},
                   {"Terr", 2},
                   {"BALANCE", balance}});
    }
    // Opening and current stock start equal, so a recount gives the opening quantity less what the
    // stored invoices took, such as 10 - 3 = 7. Track starts at 0 so that its change by a sale can
    // be seen.
    void item(const QString& code, int stock, double cost, int company)
    {
        insertRow(db, "stock",
                  {{"ItemCode", code},
                   {"ItemName", code + " name"},
                   {"Stock", stock},
                   {"OpStock", stock},
                   {"Bonus", 0},
                   {"OpBonus", 0},
                   {"perpr", cost},
                   {"STP", 10.0},
                   {"Cmp", company},
                   {"Track", 0}});
    }
    // The serial tells apart rows that share an item and a batch text, and decides which of them a
    // sale draws on.
    void batch(const QString& code, const QString& batch, int qty, int serial)
    {
        insertRow(db, "Expiry",
                  {{"Itemcode", code}, {"Batch", batch}, {"Qty", qty}, {"BSno", serial}});
    }
    QStringList rows(const QString& sql, const QList<Value>& params = {})
    {
        return queryRows(db, sql, params);
    }
    double number(const QString& sql) { return db.scalar(sql).toDouble(); }
};

// Three of A1 at 10 less 10 %, with a sales tax of 2 a unit: net 33, profit 3.
SaleLine line(const QString& code = "A1", qint32 qty = 3, const QString& batch = {})
{
    // The margin fits the cost of 8 in the fixture: 10 less 1 is 9 a unit, which leaves 1. The tax
    // of 2 is in the net but not in the profit.
    SaleLine l;
    l.code = code;
    l.name = code + " name";
    l.qty = qty;
    l.price = 10;
    l.disc = 10;
    l.stax = 2;
    l.net = 11.0 * qty;
    l.profit = QString::number(qty, 'f', 2);
    l.retail = 10;
    l.batch = batch;
    return l;
}

// Describes a new invoice: the old account equals the account, and neither an invoice to edit nor
// a received amount is set. Tests for edits and for credit fill those in themselves.
SaleInvoice invoice(int accNo, std::vector<SaleLine> lines)
{
    SaleInvoice inv;
    inv.oldAccNo = accNo;
    inv.invDate = kInvoiceDay;
    inv.postingDate = kInvoiceDay;
    inv.saveDate = kInvoiceDay;
    inv.time = QTime(10, 30);
    inv.salesmanId = 7;
    // The blanks around the name are there on purpose; the header is expected to hold it trimmed.
    inv.name = " Bilal Traders ";
    inv.accNo = accNo;
    inv.address = "Main Bazar";
    inv.previousBalance = 500;
    // Summed before the lines are moved away below. A test that alters a line after this call has
    // to adjust the total itself.
    for (const SaleLine& l : lines) {
        inv.total += l.net;
    }
    inv.workstationKey = kHere;
    inv.lines = std::move(lines);
    return inv;
}

} // namespace

// Every test makes its own fixture, so the first invoice saved in it is number 1, which the
// queries and the edits count on.
class SaleInvoiceStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Follows one credit sale through all its tables and then posts a part payment on it.
    void creditInvoiceIsStoredAndPosted()
    {
        StoreFixture f;
        SaleInvoice inv = invoice(12, {line()});
        // An explicit 0 differs from leaving the amount unset: it puts the whole 33 on the
        // account.
        inv.received = 0; // all on credit
        const SavedSaleInvoice saved = saveSaleInvoice(f.db, inv);
        QCOMPARE(saved.invNo, 1);
        QCOMPARE(saved.roundedTotal, 33.0);

        // BALANCE holds the 500 owed before this invoice, and Rec is 0 until a payment is posted.
        QCOMPARE(f.rows("SELECT InvNo, dat, srl, SID, Name, Terr, AccNo, Address, BALANCE, Rec, "
                        "City, InvTime FROM InvPar"),
                 QStringList({"1|2026-03-05|05 - March - 2026|7|Bilal Traders|2|12|Main "
                              "Bazar|500|0|Okara|10:30:00"}));
        // Cost 8 and company 3 come from the stock row, not from the line. The empty batch becomes
        // one blank and the missing expiry NULL.
        QCOMPARE(f.rows("SELECT InvNo, nbr, ItemCode, ItemName, Qty, Bonus, Ret, BonRet, "
                        "Tradeprice, Disc, Disc1, Stax, Net, profit, Per, Cmp, retail, Batch, "
                        "Expiry FROM Invoice"),
                 QStringList({"1|1|A1|A1 name|3|0|0|0|10|10|0|2|33|3|8|3|10| |NULL"}));
        QCOMPARE(f.rows("SELECT AccNo, ItemCode, TP, Disc, dat FROM SaleTrack"),
                 QStringList({"12|A1|10|10|05-Mar-26"}));
        QCOMPARE(f.number("SELECT Vallu0 FROM info WHERE nbr = 3"), 103.0);
        // Three units leave 7 in stock, and the sale marks the item's Track with -1.
        QCOMPARE(f.rows("SELECT Stock, Track FROM stock"), QStringList({"7|-1"}));
        QCOMPARE(f.rows("SELECT CompN FROM LastInv"), QStringList({"[ TILL-2 ]"}));
        // Bal is a running balance within the account: 500 after the earlier row, then 500 + 33 =
        // 533. The new row takes the next NBR and the next Entry.
        QCOMPARE(f.rows("SELECT NBR, Accno, Dat, Invno, Detail, CurrAmt, Debit, credit, Bal, Loc, "
                        "Entry FROM AccDet ORDER BY NBR"),
                 QStringList({"1|12|NULL|0|NULL|500|0|500|500|1|1",
                              "2|12|2026-03-05|1|Invoice No : 1|33|0|33|533|1|2"}));
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 12"), 533.0);

        // Of the 33 charged, 20 are now received, so the row's credit falls to 13 and the balance
        // to 500 + 13 = 513. The existing ledger row is changed and no second one is added.
        postReceivedAmount(f.db, 1, 12, 12, 33, 20);
        QCOMPARE(f.rows("SELECT Rec FROM InvPar"), QStringList({"20"}));
        QCOMPARE(f.rows("SELECT CurrAmt, Debit, credit, Bal, Loc FROM AccDet WHERE Invno = 1"),
                 QStringList({"33|20|13|513|1"}));
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 12"), 513.0);
    }

    // Without a decision at the save the whole total counts as received: the header keeps the
    // total the ledger charges, in whole currency units, until the posting.
    void undecidedCreditCountsAsPaid()
    {
        StoreFixture f;
        SaleInvoice inv = invoice(12, {line()});
        // The fraction shows the rounding: 33.4 is charged as 33, and the header's Rec follows the
        // charge. Debit equals the charge, so the credit is 0 and the balance stays at 500.
        inv.total = 33.4;
        saveSaleInvoice(f.db, inv);
        QCOMPARE(f.rows("SELECT Rec FROM InvPar"), QStringList({"33"}));
        QCOMPARE(f.rows("SELECT CurrAmt, Debit, credit, Bal FROM AccDet WHERE Invno = 1"),
                 QStringList({"33|33|0|500"}));
    }

    // The line's batch text picks the first batch row by serial; an empty batch is stored as
    // one blank and takes from a batch row only when one has that text.
    void batchesAndBlankBatch()
    {
        StoreFixture f;
        // Serial 2 is inserted before serial 1, so that picking the first row stored instead of
        // the lowest serial would be noticed.
        f.batch("A1", "B7", 20, 2);
        f.batch("A1", "B7", 20, 1);
        f.batch("A1", "C1", 20, 1);
        SaleLine withBatch = line("A1", 3, "B7");
        withBatch.bonus = 1;
        withBatch.expiry = "2027-01-31";
        // The first row of B7 gives 3 and 1 bonus for the first line and 1 for the third, so 20
        // becomes 15. The middle line has no batch and no row is blank, so it takes nothing.
        saveSaleInvoice(f.db, invoice(12, {withBatch, line("A1", 2), line("A1", 1, "B7")}));
        QCOMPARE(f.rows("SELECT Batch, Expiry FROM Invoice ORDER BY nbr"),
                 QStringList({"B7|2027-01-31", " |NULL", "B7|NULL"}));
        QCOMPARE(f.rows("SELECT Batch, BSno, Qty FROM Expiry ORDER BY Batch, BSno"),
                 QStringList({"B7|1|15", "B7|2|20", "C1|1|20"}));

        // Used directly here, without an invoice around it. The rows are read while this object
        // still exists, so its changes must have reached the table by then. Giving back 5 brings
        // B7 from 15 to 20 again.
        BatchRegisterChanges batches(f.db);
        BatchSale(batches, "A1", "B7", -5); // a return gives back
        BatchSale(batches, "A1", "Z9", 5);  // no such batch: nothing
        QCOMPARE(f.rows("SELECT Qty FROM Expiry ORDER BY Batch, BSno"),
                 QStringList({"20", "20", "20"}));
    }

    // Lines are numbered in their order however many there are.
    void longInvoiceKeepsItsLineOrder()
    {
        StoreFixture f;
        // All lines sell the same item, one unit each, and only the name tells them apart, so a
        // line stored under another's number is found by its name.
        std::vector<SaleLine> lines(250, line("A1", 1));
        for (size_t i = 0; i < lines.size(); ++i)
            lines[i].name = QStringLiteral("line %1").arg(i + 1);
        saveSaleInvoice(f.db, invoice(12, lines));
        QCOMPARE(f.number("SELECT COUNT(DISTINCT nbr) FROM Invoice"), 250.0);
        QCOMPARE(f.rows("SELECT nbr, ItemName FROM Invoice WHERE nbr IN (1, 100, 101, 250) ORDER "
                        "BY nbr"),
                 QStringList({"1|line 1", "100|line 100", "101|line 101", "250|line 250"}));
        // The stock goes below zero, 10 - 250 = -240, and the save accepts it. Only batches are
        // kept from going negative.
        QCOMPARE(f.rows("SELECT Stock FROM stock"), QStringList({"-240"}));
    }

    void customersLastPrice_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("none: a row is added") << 0 << QStringList({"12|10|05-Mar-26"});
        QTest::newRow("one: updated") << 1 << QStringList({"12|10|05-Mar-26"});
        QTest::newRow("two: unchanged") << 2 << QStringList({"9.5|2|01-Jan-26", "9.5|2|01-Jan-26"});
    }
    // The price is remembered per customer and item only where at most one row exists. With two,
    // the save can not tell which to change and leaves both as they were.
    void customersLastPrice()
    {
        QFETCH(int, stored);
        QFETCH(QStringList, after);
        StoreFixture f;
        for (int i = 0; i < stored; ++i)
            insertRow(f.db, "SaleTrack",
                      {{"AccNo", 12},
                       {"ItemCode", "A1"},
                       {"TP", 9.5},
                       {"Disc", 2.0},
                       {"dat", "01-Jan-26"}});
        // The item twice: the later line's price is the one kept.
        SaleLine dearer = line("A1", 1);
        // Only the price differs, 12 after the first line's 10, so the 12 in the result shows that
        // the later line won. Even with no row stored before, the two lines leave one row and not
        // two.
        dearer.price = 12;
        saveSaleInvoice(f.db, invoice(12, {line(), dearer}));
        QCOMPARE(f.rows("SELECT TP, Disc, dat FROM SaleTrack WHERE AccNo = 12"), after);
    }

    // A counter sale keeps no ledger row, and removes those of every counter account.
    void counterSaleLeavesNoLedgerRows()
    {
        StoreFixture f;
        f.customer(2, "COUNTER SALE", 0);
        // A row on counter account 3, while the sale goes to account 2: it must vanish as well,
        // and customer 12's row must stay.
        insertRow(f.db, "AccDet", {{"NBR", 1}, {"Accno", 3}, {"Debit", 40.0}});
        SaleInvoice inv = invoice(2, {line()});
        inv.received = 10; // no effect on a counter sale
        saveSaleInvoice(f.db, inv);
        QCOMPARE(f.rows("SELECT Accno, Invno FROM AccDet"), QStringList({"12|0"}));
        // The whole 33 counts as received, not the 10 given above. The customer's last price is
        // still recorded for the counter account.
        QCOMPARE(f.rows("SELECT AccNo, Rec FROM InvPar"), QStringList({"2|33"}));
        QCOMPARE(f.rows("SELECT AccNo FROM SaleTrack"), QStringList({"2"}));
    }

    // Editing invoice 1 from account 7 to account 9: one ledger row, on the new account, and
    // both balances recomputed. The header keeps its number and date.
    void editMovesTheLedgerRow()
    {
        StoreFixture f;
        f.customer(7, "Umar", 0);
        f.customer(9, "Zain", 0);
        // Account 9 already has a debit of 5, so it starts at -5, and its NBR 4 and Entry 8 give
        // the moved row something to number on from.
        insertRow(f.db, "AccDet",
                  {{"NBR", 4},
                   {"Accno", 9},
                   {"CurrAmt", 0.0},
                   {"credit", 0.0},
                   {"Debit", 5.0},
                   {"Entry", 8}});
        SaleInvoice first = invoice(7, {line()});
        first.received = 0;
        saveSaleInvoice(f.db, first);
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 7"), 33.0);

        SaleInvoice edit = invoice(9, {line("A1", 4)});
        edit.editingInvNo = 1;
        // The former account has to be named, since account 7 no longer appears on the edited
        // invoice and its balance must still be worked out again.
        edit.oldAccNo = 7;
        edit.oldItemCodes = {"A1"};
        edit.invDate = kInvoiceDay.addDays(3); // ignored: the stored date stays
        edit.postingDate = kInvoiceDay;
        edit.name = "Zain";
        edit.received = 4;
        const SavedSaleInvoice saved = saveSaleInvoice(f.db, edit);
        QCOMPARE(saved.invNo, 1);
        QCOMPARE(f.rows("SELECT InvNo, dat, srl, Name, AccNo, Rec FROM InvPar"),
                 QStringList({"1|2026-03-05|05 - March - 2026|Zain|9|4"}));
        // Four units make 44, of which 4 are received and 40 stay as credit. With the earlier
        // debit of 5, account 9 ends at 35, and account 7 is back at 0.
        QCOMPARE(f.rows("SELECT Accno, NBR, Entry, CurrAmt, Debit, credit FROM AccDet WHERE "
                        "Invno = 1"),
                 QStringList({"9|5|9|44|4|40"}));
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 7"), 0.0);
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 9"), 35.0);
        // The old line is replaced, not joined, by the new one.
        QCOMPARE(f.rows("SELECT Qty FROM Invoice"), QStringList({"4"}));
    }

    // The store takes no batch below zero, whatever the window let through: an invoice whose
    // lines take more than their batch holds, and an edit that raises a line beyond what the
    // batch holds besides what the line took, are refused and change nothing.
    void batchBelowZeroIsRefused_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("refusal");
        // Each line fits the batch of 6 alone, but 4 and 3 together do not, so the check has to
        // add up the lines of one batch.
        QTest::newRow("two lines beyond their batch")
            << false << "Batch X of item A1 holds only 6 units. Can not take 7 out of it.";
        // After the first save the batch holds 3. Going from 3 units to 7 needs 4 more, and the
        // message names that difference, not the 7.
        QTest::newRow("an edit raising its line")
            << true << "Batch X of item A1 holds only 3 units. Can not take 4 out of it.";
    }
    void batchBelowZeroIsRefused()
    {
        QFETCH(bool, edit);
        QFETCH(QString, refusal);
        StoreFixture f;
        f.batch("A1", "X", 6, 1);
        SaleInvoice inv = invoice(12, {line("A1", 4, "X"), line("A1", 3, "X")});
        if (edit) {
            saveSaleInvoice(f.db, invoice(12, {line("A1", 3, "X")}));
            inv = invoice(12, {line("A1", 7, "X")});
            inv.editingInvNo = 1;
            inv.oldItemCodes = {"A1"};
        }
        // Reads whole tables, so a change in a column no one thought of is found too. Sorting by
        // the first column keeps the two readings comparable.
        const auto everything = [&f] {
            QStringList all;
            for (const char* table : {"InvPar", "Invoice", "Expiry", "stock", "AccDet", "customer"})
                all << f.rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
            return all;
        };
        // Taken after the first save in the edit case, because the refused edit must leave that
        // stored invoice as it is.
        const QStringList before = everything();
        // Caught by hand, since the message itself is compared and not just the type of the
        // exception.
        try {
            saveSaleInvoice(f.db, inv);
            QFAIL("stored");
        } catch (const BatchBelowZero& refused) {
            QCOMPARE(QString::fromUtf8(refused.what()), refusal);
        }
        QCOMPARE(everything(), before);
    }

    // An edit that takes an item off the invoice gives its stock and its batch quantity back;
    // the lines kept are not taken from their batch twice.
    void editRemovingAnItemGivesItBack()
    {
        StoreFixture f;
        f.item("B2", 10, 5, 1);
        f.batch("A1", "X", 10, 1);
        f.batch("B2", "Y", 10, 1);
        saveSaleInvoice(f.db, invoice(12, {line("A1", 3, "X"), line("B2", 2, "Y")}));
        QCOMPARE(f.rows("SELECT ItemCode, Stock FROM stock ORDER BY ItemCode"),
                 QStringList({"A1|7", "B2|8"}));
        // One unit of A1 came back through the viewer since.
        f.db.exec("UPDATE Invoice SET Ret = 1 WHERE ItemCode = 'A1'");
        f.db.exec("UPDATE Expiry SET Qty = Qty + 1 WHERE Itemcode = 'A1'");

        SaleInvoice edit = invoice(12, {line("A1", 2, "X")});
        edit.editingInvNo = 1;
        // B2 is no longer among the new lines, so this list is how the edit names it as an item to
        // put right.
        edit.oldItemCodes = {"A1", "B2"};
        saveSaleInvoice(f.db, edit);
        // The edited line starts over with nothing returned. The old line held 2 units net of the
        // return and the new one takes 2, so X stays at 8. Stock is 10 - 2 = 8, and B2 is back at
        // 10 in both places.
        QCOMPARE(f.rows("SELECT ItemCode, Qty, Ret FROM Invoice"), QStringList({"A1|2|0"}));
        QCOMPARE(f.rows("SELECT ItemCode, Stock FROM stock ORDER BY ItemCode"),
                 QStringList({"A1|8", "B2|10"}));
        QCOMPARE(f.rows("SELECT Itemcode, Qty FROM Expiry ORDER BY Itemcode"),
                 QStringList({"A1|8", "B2|10"}));
        // 100 + 2, as though the edited invoice were the only one ever saved: the profit of the
        // first save is taken off again.
        QCOMPARE(f.number("SELECT Vallu0 FROM info WHERE nbr = 3"), 102.0);
    }

    // An item that left the item list fails the save, and nothing of it stays.
    void missingItemFailsTheWholeSave()
    {
        StoreFixture f;
        f.batch("A1", "X", 10, 1);
        // The starting state holds two autosaved lines, a batch of 10, a profit of 100 and one
        // ledger row.
        const QStringList before =
            f.rows("SELECT (SELECT COUNT(*) FROM LastInv), (SELECT Qty FROM Expiry), "
                   "(SELECT Vallu0 FROM info WHERE nbr = 3), (SELECT COUNT(*) FROM AccDet)");
        // The good line comes first and the missing item second, so whatever was written for A1
        // has to be undone as well.
        QVERIFY_THROWS_EXCEPTION(
            DbError, saveSaleInvoice(f.db, invoice(12, {line("A1", 3, "X"), line("GONE")})));
        QCOMPARE(f.number("SELECT COUNT(*) FROM InvPar"), 0.0);
        QCOMPARE(f.number("SELECT COUNT(*) FROM Invoice"), 0.0);
        QCOMPARE(f.number("SELECT COUNT(*) FROM SaleTrack"), 0.0);
        QCOMPARE(f.rows("SELECT (SELECT COUNT(*) FROM LastInv), (SELECT Qty FROM Expiry), "
                        "(SELECT Vallu0 FROM info WHERE nbr = 3), (SELECT COUNT(*) FROM AccDet)"),
                 before);
        // Neither the quantity nor the Track mark of A1 may remain from the failed save.
        QCOMPARE(f.rows("SELECT Stock, Track FROM stock"), QStringList({"10|0"}));
    }

    // The stock recount runs inside the save: when it fails the save fails with it, and neither
    // a new invoice nor the edit of a stored one leaves anything behind.
    void failingRecountFailsTheWholeSave_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("new invoice") << false;
        QTest::newRow("edited invoice") << true;
    }
    // Both cases share the checks; only the state before the failing save differs. For a new
    // invoice that state has no invoice rows, for an edit it has the invoice of 3 units.
    void failingRecountFailsTheWholeSave()
    {
        QFETCH(bool, editing);
        StoreFixture f;
        f.batch("A1", "X", 10, 1);
        SaleInvoice inv = invoice(12, {line("A1", 3, "X")});
        if (editing) {
            saveSaleInvoice(f.db, inv);
            inv = invoice(12, {line("A1", 5, "X")});
            inv.editingInvNo = 1;
            inv.oldItemCodes = {"A1"};
        }
        const QString everything =
            "SELECT (SELECT COUNT(*) FROM InvPar), (SELECT COUNT(*) FROM SaleTrack), "
            "(SELECT COUNT(*) FROM LastInv), (SELECT COUNT(*) FROM AccDet), "
            "(SELECT Vallu0 FROM info WHERE nbr = 3), (SELECT Qty FROM Expiry), "
            "(SELECT BALANCE FROM customer WHERE AccNo = 12)";
        const QStringList before = f.rows(everything);
        // Lines and stock are read on their own, so that a line of 5 units replacing the stored 3
        // would be seen, along with a changed stock quantity.
        const QStringList lines = f.rows("SELECT InvNo, ItemCode, Qty FROM Invoice");
        const QStringList stock = f.rows("SELECT Stock, Track FROM stock");

        // The recount is broken only now, because the first save of the edit case needs it to
        // work.
        test::breakStockRecount(f.db);
        QVERIFY_THROWS_EXCEPTION(DbError, saveSaleInvoice(f.db, inv));
        QCOMPARE(f.rows(everything), before);
        QCOMPARE(f.rows("SELECT InvNo, ItemCode, Qty FROM Invoice"), lines);
        QCOMPARE(f.rows("SELECT Stock, Track FROM stock"), stock);
    }

    // The received amount of a reopened invoice also goes to its one cash-book row; an invoice
    // without a ledger row only gets its header's amount.
    void receivedAmountOfAnEditedInvoice()
    {
        StoreFixture f;
        // Only the header is stored, with no ledger row, so the posting has nothing of this
        // invoice to change in AccDet.
        insertRow(f.db, "InvPar", {{"InvNo", 5}, {"AccNo", 12}, {"Rec", 70.0}});
        insertRow(f.db, "CashinHand",
                  {{"SNO", 1}, {"LOC", 1}, {"Inv_Card", 5}, {"Inc", 70.0}, {"Out", 0.0}});
        // A second row with the same number in Inv_Card but another LOC. It must keep its 30,
        // which shows that the number alone does not select the cash-book row.
        insertRow(f.db, "CashinHand",
                  {{"SNO", 2}, {"LOC", 0}, {"Inv_Card", 5}, {"Inc", 30.0}, {"Out", 0.0}});
        // The last argument asks for the cash book to be corrected too. Its row goes from 70 to
        // 60, and the running balances follow as 60 and 60 + 30 = 90.
        postReceivedAmount(f.db, 5, 12, 12, 100, 60, true);
        QCOMPARE(f.rows("SELECT Rec FROM InvPar"), QStringList({"60"}));
        QCOMPARE(f.rows("SELECT SNO, Inc, Bal FROM CashinHand ORDER BY SNO"),
                 QStringList({"1|60|60", "2|30|90"}));
        // No ledger row is made up for invoice 5: the earlier row and the balance of 500 stay,
        // although 40 of the 100 are unpaid.
        QCOMPARE(f.rows("SELECT Invno, CurrAmt, Debit FROM AccDet"), QStringList({"0|500|0"}));
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 12"), 500.0);
    }
};

VZ_TEST(SaleInvoiceStoreTest)
#include "tst_sale_invoice_store.moc"
