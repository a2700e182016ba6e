// Saving purchase cards and returns, paying the supplier and handing lines to a sales invoice;
// run on SQLite and PostgreSQL.

#include "PurchaseFixture.h"
#include "data/BatchRegisters.h"
#include "data/DbError.h"
#include "purchase/PurchaseStore.h"
#include "purchase/PurchaseText.h"
#include "sales/frmInv1.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vz;
using namespace vz::purchase;
using vz::test::PurchaseFixture;
using vz::test::queryRows;

namespace {

// A card line as the row commit leaves it.
struct LineSpec {
    QString code = "A1";
    QString name = "PANADOL";
    // These defaults run through most expectations below: 10 at 100 less 5 per cent is 950, and
    // tax of 1.5 on all 12 units adds 18, which makes the line total 968.
    double tp = 100;
    int qty = 10;
    int bonus = 2;
    double disc = 5;
    double tax = 1.5;
    double price = 110;
    QString batch = "B7";
    // Cost and units held before the purchase, the other half of the average: (20 x 50 + 950) / 32
    // = 60.94.
    QString priorCost = "50";
    QString priorUnits = "20";
};

// Turns the numbers into the cell texts of a committed row, with amounts at two decimals and
// counts as whole numbers. The store reads these texts, so a test that alters a cell later has to
// keep to the same form.
CardLine cardLine(const LineSpec& s)
{
    CardLine l;
    auto put = [&](int column, const QString& text) {
        l[size_t(column)] = text;
    };
    // The discount is taken off the bought units, while the tax is charged on bought and bonus
    // units together.
    const double total = s.tp * s.qty * (1 - s.disc / 100) + (s.qty + s.bonus) * s.tax;
    put(Col::Code, s.code);
    put(Col::Name, s.name);
    put(Col::TP, QString::number(s.tp, 'f', 2));
    put(Col::Qty, QString::number(s.qty));
    put(Col::Disc, QString::number(s.disc, 'f', 2));
    put(Col::Total, QString::number(total, 'f', 2));
    put(Col::Bonus, QString::number(s.bonus));
    // The batch and expiry variant reads an expiry month from this column, so tests of that
    // variant replace the price with a text such as "Mar-2026".
    put(Col::Price, QString::number(s.price, 'f', 2));
    put(Col::CoDisc, "20.00");
    put(Col::Retail, "125.00");
    put(Col::Cmp, "1");
    put(Col::Batch, s.batch);
    put(Col::Tax, QString::number(s.tax, 'f', 2));
    put(Col::PriorCost, s.priorCost);
    put(Col::PriorUnits, s.priorUnits);
    return l;
}

// A new card of supplier 12 (balance 1500) with the given lines.
PurchaseCard newCard(PurchaseFixture& f, const std::vector<LineSpec>& specs)
{
    // Both supplier numbers start out the same, as on a card that keeps its supplier. A test moves
    // the card by changing supplierNo and leaving cardSupplierNo at the old one.
    PurchaseCard card;
    card.today = QDate(2025, 9, 15);
    card.supplierNo = 12;
    card.cardSupplierNo = 12;
    card.supplierCaption = "AL-NOOR TRADERS ( MAIN ROAD )";
    card.previousBalance = 1500;
    card.useAverageCost = true;
    card.workstationKey = f.env.session().globals.workstationKey;
    for (const LineSpec& s : specs) {
        card.lines.push_back(cardLine(s));
        // Summed from the rounded cell texts, so the card total agrees with the line totals as
        // shown. It is worked once here: a test that edits a line afterwards has to correct the
        // total itself where it matters.
        card.total += num(card.lines.back()[Col::Total]);
    }
    return card;
}

// Gives the single row as text. No rows give an empty string, and several are joined with " / ",
// so a wrong number of rows fails the comparison and shows what was found.
QString one(Database& db, const QString& sql, const QList<Value>& params = {})
{
    const QStringList rows = queryRows(db, sql, params);
    return rows.size() == 1 ? rows.first() : rows.join(" / ");
}

// Every table a save, return or payment writes, for comparing before and after.
QStringList snapshot(Database& db)
{
    // The table name goes in before its rows, so equal rows in two different tables cannot be
    // mistaken for each other. Sorting by the first two columns keeps a mere change of storage
    // order from showing as a difference.
    QStringList all;
    for (const char* table : {"stcard", "StockReturn", "stock", "Expiry", "Batch", "CashPaid",
                              "PartyDet", "PartyNet", "Topay", "ChngStock", "LastInv"})
        all << QString(table)
            << queryRows(
                   db, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(table)));
    return all;
}

// The supplier starts with a balance of 0 and no ledger row, so whatever is found for 13 later was
// put there by the test.
void insertSupplier13(Database& db)
{
    test::insertRow(db, "Topay", {{"AccNo", 13}, {"Name", "ZAHID & SONS"}, {"AMT", 0.0}});
}

} // namespace

// Saving is tried at two levels. Tests that call make() drive the window logic with scripted
// prompts, and the others hand a PurchaseCard straight to the store functions. Each test starts
// from a fresh fixture, in which supplier 12 is owed 1500, A1 has 20 units at a cost of 50, and
// the next card is 41. Both levels are then checked by querying the tables, or by comparing
// snapshots where nothing may change.
class PurchaseSaveTest : public QObject {
    Q_OBJECT
private slots:
    // The detailed window from the save key to the stored card, with the payment section
    // declined: paid in full.
    void detailedSaveOnTheWindowLogic()
    {
        PurchaseFixture f;
        f.make();
        f.typeEnter("12");
        f.typeLineOfA1();
        // F5 asks about the records first and then runs the save with a question of its own. Tests
        // that call CmdSave_Click() directly meet just the second one.
        f.env.prompt.expectAsk("Save", PromptAnswer::Yes, "Do you want to save these records?");
        f.env.prompt.expectAsk("Save", PromptAnswer::Yes,
                               "Do you want to save this purchase card?");
        f.env.prompt.expectAsk("Payments?", PromptAnswer::No,
                               "Do you want to Use Payment Section?");
        QVERIFY(f.key(Qt::Key_F5));
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.text("Label10"), QString("Card # : 41"));
        QCOMPARE(f.text("Label20"), QString("SAVED"));
        QCOMPARE(f.focus(), QString("Txt1(1)"));
        QCOMPARE(one(f.db(), "SELECT nbr, SNO, Stock, Bonus, TP, STP, retail, cdisc, Total, Party, "
                             "ItemName, fcst, fst, Exp_Date FROM stcard WHERE nbr = 41"),
                 QString("41|1|10|2|100|110|125|20|968|12|Panadol|50|20|NULL"));
        // The unit cost is the discounted amount without tax over all units received, 950 / 12.
        // The query keeps four places, so reading 79.17 rather than 79.1667 shows that it was
        // stored at two.
        QCOMPARE(one(f.db(), "SELECT ROUND(CAST(Per AS NUMERIC), 4) FROM stcard WHERE nbr = 41"),
                 QString("79.17"));
        // The detailed window keeps the master's name and writes no batch registers.
        QCOMPARE(one(f.db(), "SELECT ItemName, Stock, Bonus, STP, Tradeprice, Bonp, Pack, Supp, "
                             "Track FROM stock WHERE ItemCode = 'A1'"),
                 QString("PANADOL|30|2|110|100|83.33|10|12|-1"));
        // The average of 20 units held at 50 and 12 received for 950: 1950 / 32 = 60.94.
        QCOMPARE(one(f.db(), "SELECT Perpr FROM stock WHERE ItemCode = 'A1'"), QString("60.94"));
        QCOMPARE(one(f.db(), "SELECT COUNT(*) FROM Expiry"), QString("2"));
        QCOMPARE(one(f.db(), "SELECT cardno, AccNo, Amount FROM CashPaid"), QString("41|12|968"));
        // A declined payment section counts the card as paid in full: 968 is booked as the card's
        // amount and again as credit, so the balance stays at 1500.
        QCOMPARE(one(f.db(), "SELECT SNO, Entry, Loc, Nbr, Detail, CurrAmt, Credit, Debit, Bal "
                             "FROM PartyDet WHERE Nbr = 41"),
                 QString("2|2|1|41|Card # : 41|968|968|0|1500"));
        QCOMPARE(one(f.db(), "SELECT AMT FROM Topay WHERE AccNo = 12"), QString("1500"));
        QCOMPARE(one(f.db(), "SELECT Dat, Amount, Op FROM PartyNet WHERE AccNo = 12"),
                 QString("2025-09-15|1500|200"));
        QCOMPARE(one(f.db(), "SELECT COUNT(*) FROM ChngStock"), QString("0"));

        // A second save is refused and writes nothing.
        const QStringList before = snapshot(f.db());
        f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
        f.env.prompt.expectMessage("Already Saved",
                                   "This stock is already saved. Can not save again.\n"
                                   "Reffesh it with F12");
        // The question is still asked and answered before the refusal, so the guard sits behind
        // the prompt. The snapshot taken before it covers every table the save writes.
        f.entry->CmdSave_Click();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(snapshot(f.db()), before);
    }

    // The cost rule and the item master on the headless store.
    void itemMasterUpdate_data()
    {
        QTest::addColumn<bool>("average");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("storedBonp");
        QTest::addColumn<QString>("item");  // Perpr rounded, Bonp, STP, Pack, Tradeprice
        QTest::addColumn<QString>("prior"); // fcst, fst of the line
        // The bonus price of 83.33 is the undiscounted amount spread over bought and bonus units,
        // 1000 / 12. The sale price of 110 and the trade price of 100 come straight from the line.
        QTest::newRow("average on") << true << "A1"
                                    << "0"
                                    << "60.94|83.33|110|10|100"
                                    << "50|20";
        // With averaging off, the units held before play no part and the cost becomes that of this
        // purchase alone, 950 / 12.
        QTest::newRow("average off: the unit cost") << false << "A1"
                                                    << "0"
                                                    << "79.17|83.33|110|10|100"
                                                    << "50|20";
        // The worked 83.33 fills in for a stored bonus price of 0; a price already there, 12.5, is
        // kept.
        QTest::newRow("a stored bonus price stays") << true << "A1"
                                                    << "12.5"
                                                    << "60.94|12.5|110|10|100"
                                                    << "50|20";
        // Nothing was held of N1, so the 12 new units alone set its cost. The card records a prior
        // cost of 100, the TP, and 0 units, not the 50 and 20 standing in the line's cells.
        QTest::newRow("a new item: cost TP, then the unit cost") << true << "N1"
                                                                 << "0"
                                                                 << "79.17|NULL|110|10|100"
                                                                 << "100|0";
    }
    void itemMasterUpdate()
    {
        QFETCH(bool, average);
        QFETCH(QString, code);
        QFETCH(QString, storedBonp);
        QFETCH(QString, item);
        QFETCH(QString, prior);
        PurchaseFixture f;
        // Pack is cleared on the existing items, so the 10 expected afterwards can come from
        // nowhere but the save. N1 has no row yet and is not touched.
        f.db().exec("UPDATE stock SET Bonp = ?, Pack = NULL", {Value(storedBonp.toDouble())});
        PurchaseCard card = newCard(f, {LineSpec{.code = code}});
        card.useAverageCost = average;
        QCOMPARE(savePurchaseCard(f.db(), card), 41);
        QCOMPARE(one(f.db(),
                     "SELECT ROUND(CAST(Perpr AS NUMERIC), 4), Bonp, STP, Pack, Tradeprice FROM "
                     "stock WHERE "
                     "ItemCode = ?",
                     {Value(code)}),
                 item);
        QCOMPARE(one(f.db(), "SELECT fcst, fst FROM stcard WHERE nbr = 41"), prior);
        // Bonus units are counted in a column of their own: A1 goes from 20 to 30 with 2 beside
        // it, and the new item starts at 10 and 2.
        QCOMPARE(one(f.db(), "SELECT Stock, Bonus FROM stock WHERE ItemCode = ?", {Value(code)}),
                 code == "A1" ? QString("30|2") : QString("10|2"));
    }

    // One unit held at 38.45 and five bought at 38.45: the average is worked in binary as
    // 38.449999999999996 and kept as the 38.45 it stands for, as every worked amount is kept.
    void averageCostKeptToThePaisa()
    {
        PurchaseFixture f;
        PurchaseCard card = newCard(f, {LineSpec{.tp = 38.45,
                                                 .qty = 5,
                                                 .bonus = 0,
                                                 .disc = 0,
                                                 .tax = 0,
                                                 .priorCost = "38.45",
                                                 .priorUnits = "1"}});
        QCOMPARE(savePurchaseCard(f.db(), card), 41);
        // Compared exactly: QCOMPARE of doubles would let the binary tail pass.
        const double perpr =
            f.db().scalar("SELECT Perpr FROM stock WHERE ItemCode = 'A1'").toDouble();
        QVERIFY2(perpr == 38.45, qPrintable(QString::number(perpr, 'g', 17)));
        QCOMPARE(one(f.db(), "SELECT Perpr FROM stock WHERE ItemCode = 'A1'"), QString("38.45"));
    }

    // The three styles store their columns differently.
    void styleColumns_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("line");  // TP, STP, retail, cdisc, Exp_Date
        QTest::addColumn<QString>("item");  // ItemName, Tradeprice, STP, Retail, cdisc, Exp_Date
        QTest::addColumn<QString>("batch"); // Expiry rows of B7
        // The item keeps its name in capitals here, while the other two styles overwrite it with
        // the card's form, Panadol. The empty batch text means that no Expiry row of B7 was
        // written.
        QTest::newRow("Stock") << int(Variant::Detailed) << "100|110|125|20|NULL"
                               << "PANADOL|100|110|125|20|NULL"
                               << "";
        // This style has no sale price column, so STP takes the TP of 100. The batch row holds 12
        // units, bought and bonus together, and serial 3 follows the item's earlier rows.
        QTest::newRow("StockEx") << int(Variant::BatchExpiry) << "100|100|125|20|2026-03-01"
                                 << "Panadol|100|100|125|20|2026-03-01"
                                 << "12|3|41|100|2026-03-01";
        // The sale price of 110 is stored as TP as well, and the retail is worked back from it at
        // 15 per cent: 110 / 0.85 = 129.41. The line's own retail of 125 and discount of 20 are
        // not used.
        QTest::newRow("shStock") << int(Variant::Short) << "110|110|129.41|15|NULL"
                                 << "Panadol|110|110|129.41|15|NULL"
                                 << "";
    }
    void styleColumns()
    {
        QFETCH(int, variant);
        QFETCH(QString, line);
        QFETCH(QString, item);
        QFETCH(QString, batch);
        PurchaseFixture f;
        PurchaseCard card = newCard(f, {LineSpec{}});
        card.variant = Variant(variant);
        // Column Price holds the expiry month in this variant; the text becomes the first day of
        // that month, 2026-03-01.
        if (card.variant == Variant::BatchExpiry)
            card.lines[0][Col::Price] = "Mar-2026";
        savePurchaseCard(f.db(), card);
        QCOMPARE(one(f.db(), "SELECT TP, STP, retail, cdisc, Exp_Date FROM stcard WHERE nbr = 41"),
                 line);
        QCOMPARE(one(f.db(), "SELECT ItemName, Tradeprice, STP, Retail, cdisc, Exp_Date FROM stock "
                             "WHERE ItemCode = 'A1'"),
                 item);
        QCOMPARE(one(f.db(), "SELECT Qty, BSno, Card, STP, Exp_Date FROM Expiry WHERE Batch = "
                             "'B7'"),
                 batch);
    }

    // A whole-invoice return from the viewer puts its units back as a batch row without a
    // serial; the next card of that item still saves, numbering its new batch from 1.
    void batchCardAfterAReturnRowWithoutSerial()
    {
        PurchaseFixture f;
        // Clearing the item's batches first leaves the row without a serial as the only one, so
        // there is no highest serial to count on from.
        f.db().exec("DELETE FROM Expiry WHERE Itemcode = 'A1'");
        test::insertRow(f.db(), "Expiry", {{"Itemcode", "A1"}, {"Batch", "R1"}, {"Qty", 5}});
        PurchaseCard card = newCard(f, {LineSpec{}});
        card.variant = Variant::BatchExpiry;
        card.lines[0][Col::Price] = "Mar-2026";
        savePurchaseCard(f.db(), card);
        // The row without a serial keeps both its units and its NULL; the card's batch is added
        // beside it with 10 + 2 units.
        QCOMPARE(queryRows(f.db(), "SELECT Batch, Qty, BSno FROM Expiry WHERE Itemcode = 'A1' "
                                   "ORDER BY Batch"),
                 QStringList({"B7|12|1", "R1|5|NULL"}));
    }

    // The batch registers count a re-saved card once; with two rows of one batch the first (the
    // one without a serial) takes the units.
    void batchRegistersOfAReSavedCard()
    {
        PurchaseFixture f;
        // B6 now has two rows: the fixture's with 12 units and this one with 5 and no serial.
        test::insertRow(f.db(), "Expiry", {{"Itemcode", "A1"}, {"Batch", "B6"}, {"Qty", 5}});
        PurchaseCard card = newCard(f, {LineSpec{.batch = "B6"}, LineSpec{}});
        card.variant = Variant::BatchExpiry;
        for (CardLine& l : card.lines)
            l[Col::Price] = "Mar-2026";
        savePurchaseCard(f.db(), card);
        // The row without a serial goes from 5 to 17 and the other keeps its 12, so the units went
        // into one row and were not counted twice.
        QCOMPARE(queryRows(f.db(), "SELECT Batch, Qty FROM Expiry WHERE Itemcode = 'A1' AND Batch "
                                   "IN ('B6', 'B7') ORDER BY Batch, Qty"),
                 QStringList({"B6|12", "B6|17", "B7|12"}));
        // Setting the loaded card number turns the next save into a re-save of card 41. The card
        // date and the list of loaded items go with it, as they would after opening the card.
        card.loadedCardNo = 41;
        card.cardDate = card.today;
        card.lines[0][Col::Qty] = "8";
        card.lines.pop_back();
        card.loadedItems = {"A1"};
        savePurchaseCard(f.db(), card);
        // The re-save takes the first save's units back before adding the new ones: 17 - 12 + 8 +
        // 2 = 15. The dropped line takes its 12 out of B7, whose row stays at 0.
        QCOMPARE(queryRows(f.db(), "SELECT Batch, Qty FROM Expiry WHERE Itemcode = 'A1' AND Batch "
                                   "IN ('B6', 'B7') ORDER BY Batch, Qty"),
                 QStringList({"B6|12", "B6|15", "B7|0"}));
        QCOMPARE(queryRows(f.db(), "SELECT Batch, Qty FROM Batch ORDER BY Batch"),
                 QStringList({"B6|10", "B7|0"}));
        // The two lines had added 20 to the 20 in stock. After the re-save just the 8 bought units
        // remain of them, with the bonus kept apart.
        QCOMPARE(one(f.db(), "SELECT Stock FROM stock WHERE ItemCode = 'A1'"), QString("28"));
    }

    // The stores themselves take no batch below zero, whatever a window asked: a return beyond its
    // batch, and an opened card that brings back fewer units than its batch has sold meanwhile,
    // are refused whole.
    void storesRefuseABatchBelowZero_data()
    {
        QTest::addColumn<bool>("reSavedCard");
        QTest::addColumn<QString>("refusal");
        // B6 holds 12 units in the fixture, one fewer than the return asks for.
        QTest::newRow("return beyond its batch")
            << false << "Batch B6 of item A1 holds only 12 units. Can not take 13 out of it.";
        // Of the 12 units saved, 9 are sold and 3 are left. The card comes back with 5 + 2 = 7, so
        // 12 - 7 = 5 would have to leave the batch.
        QTest::newRow("re-saved card after a sale from its batch")
            << true << "Batch B7 of item A1 holds only 3 units. Can not take 5 out of it.";
    }
    void storesRefuseABatchBelowZero()
    {
        QFETCH(bool, reSavedCard);
        QFETCH(QString, refusal);
        PurchaseFixture f;
        Database& db = f.db();
        PurchaseCard card;
        if (reSavedCard) {
            card = newCard(f, {LineSpec{}}); // 10 and 2 free of batch B7
            card.variant = Variant::BatchExpiry;
            card.lines[0][Col::Price] = "Mar-2026";
            // The first save supplies the number that makes the later one a re-save, so the
            // refusal is reached by the same function that stored the card.
            card.loadedCardNo = savePurchaseCard(db, card);
            db.exec("UPDATE Expiry SET Qty = Qty - 9 WHERE Itemcode = 'A1' AND Batch = 'B7'");
            card.cardDate = card.today;
            card.loadedItems = {"A1"};
            card.lines[0][Col::Qty] = "5";
        } else {
            // Without bonus units, the 13 typed are exactly what the batch is asked to give.
            card = newCard(f, {LineSpec{.qty = 13, .bonus = 0, .batch = "B6"}});
        }
        // Taken after the setup save and the sale, so the comparison at the end sees nothing but
        // the refused call.
        const QStringList before = snapshot(db);
        try {
            if (reSavedCard)
                savePurchaseCard(db, card);
            else
                savePurchaseReturn(db, card, true);
            // Reached just when no exception comes. Another type of exception is not caught here
            // and fails the test as well.
            QFAIL("stored");
        } catch (const BatchBelowZero& refused) {
            QCOMPARE(QString::fromUtf8(refused.what()), refusal);
        }
        QCOMPARE(snapshot(db), before);
    }

    // An opened card moved to another supplier: the old one loses what the card still owed and
    // the new one takes it; the ledger row goes with the card and takes the new supplier's next
    // serial, its posting number kept.
    void changedSupplierMovesTheDue()
    {
        PurchaseFixture f;
        insertSupplier13(f.db());
        const PurchaseCard card = newCard(f, {LineSpec{}});
        savePurchaseCard(f.db(), card);
        CardPayment pay;
        pay.cardNo = 41;
        pay.supplierNo = pay.cardSupplierNo = 12;
        // 500 of the 968 is paid, which leaves 468 due and raises the balance from 1500 to 1968.
        pay.paid = 500;
        pay.cardTotal = pay.shownTotal = 968;
        pay.previousBalance = 1500;
        pay.today = card.today;
        QVERIFY(postCardPayment(f.db(), pay));
        QCOMPARE(one(f.db(), "SELECT AMT FROM Topay WHERE AccNo = 12"), QString("1968"));
        // A later payment of 100 to supplier 12.
        test::insertRow(f.db(), "PartyDet",
                        {{"SNO", 3},
                         {"AccNo", 12},
                         {"Entry", 3},
                         {"Detail", "Cash Paid"},
                         {"CurrAmt", 0.0},
                         {"Debit", 0.0},
                         {"Credit", 100.0},
                         {"Bal", 1868.0}});
        // The ledger row above is inserted by hand, so the stored balance has to be lowered by the
        // same 100, or the two would disagree before the move begins.
        f.db().exec("UPDATE Topay SET AMT = 1868 WHERE AccNo = 12");

        PurchaseCard moved = card;
        moved.loadedCardNo = 41;
        moved.cardDate = card.today;
        // cardSupplierNo keeps its 12, which is how the store learns whose account the card is
        // leaving.
        moved.supplierNo = 13;
        moved.previousBalance = 0;
        // The part still owed is 968 - 500. This amount moves between the suppliers, not the
        // card's total.
        moved.loadedCardDue = 468;
        moved.loadedItems = {"A1"};
        savePurchaseCard(f.db(), moved);
        // 1868 less the 468 that moved away.
        QCOMPARE(one(f.db(), "SELECT AMT FROM Topay WHERE AccNo = 12"), QString("1400"));
        QCOMPARE(one(f.db(), "SELECT Amount FROM PartyNet WHERE AccNo = 12"), QString("1400"));
        // The ledger the card left walks without it.
        QCOMPARE(queryRows(f.db(), "SELECT SNO, Bal FROM PartyDet WHERE AccNo = 12 ORDER BY SNO"),
                 QStringList({"1|1500", "3|1400"}));
        // The row starts at serial 1 under supplier 13, who had none, while posting number 2
        // stays. The 500 paid goes along with the card.
        QCOMPARE(one(f.db(), "SELECT AccNo, SNO, Entry, CurrAmt, Credit, Debit FROM PartyDet "
                             "WHERE Nbr = 41"),
                 QString("13|1|2|968|500|468"));
        QCOMPARE(one(f.db(), "SELECT AMT FROM Topay WHERE AccNo = 13"), QString("468"));
        QCOMPARE(one(f.db(), "SELECT Amount FROM PartyNet WHERE AccNo = 13"), QString("468"));
        // Moving the card brings in no goods: 20 + 10 is still counted once.
        QCOMPARE(one(f.db(), "SELECT Stock FROM stock WHERE ItemCode = 'A1'"), QString("30"));
    }

    // A card of 3150, opened and saved again at 2970 without a new payment: what was paid for it
    // stays paid and the rest stays due, in the ledger, the balance, the day row, the paid-amount
    // row and the card's cash-book row.
    void reSavedCardKeepsWhatWasPaid_data()
    {
        QTest::addColumn<double>("paidBefore"); // below 0: the payment section was declined
        QTest::addColumn<QString>("ledger");    // CurrAmt, Debit, Credit
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("paid");
        QTest::newRow("1000 paid") << 1000.0 << "2970|1970|1000"
                                   << "1970"
                                   << "1000";
        QTest::newRow("nothing paid") << 0.0 << "2970|2970|0"
                                      << "2970"
                                      << "0";
        // Paying 3150 for a card that now comes to 2970 leaves the supplier owing 180, shown as a
        // negative debit and balance.
        QTest::newRow("paid in full, then lowered") << -1.0 << "2970|-180|3150"
                                                    << "-180"
                                                    << "3150";
    }
    void reSavedCardKeepsWhatWasPaid()
    {
        QFETCH(double, paidBefore);
        QFETCH(QString, ledger);
        QFETCH(QString, balance);
        QFETCH(QString, paid);
        PurchaseFixture f;
        insertSupplier13(f.db());
        LineSpec spec{.tp = 45, .qty = 70, .bonus = 0, .disc = 0, .tax = 0};
        // The lambda reads spec by reference, so the same call builds the 70-unit card first and
        // the 66-unit one after spec.qty is changed.
        auto cardOf13 = [&] {
            PurchaseCard card = newCard(f, {spec});
            card.supplierNo = card.cardSupplierNo = 13;
            card.supplierCaption = "ZAHID & SONS";
            card.previousBalance = 0;
            return card;
        };
        const PurchaseCard card = cardOf13();
        QCOMPARE(card.total, 3150.0);
        QCOMPARE(savePurchaseCard(f.db(), card), 41);
        // A declined payment section stores the card as paid in full, so -1 stands for 3150 in the
        // figures that follow.
        const double paidFor = paidBefore < 0 ? 3150 : paidBefore;
        if (paidBefore >= 0) {
            CardPayment pay;
            pay.cardNo = 41;
            pay.supplierNo = pay.cardSupplierNo = 13;
            pay.paid = paidBefore;
            pay.cardTotal = pay.shownTotal = 3150;
            pay.today = card.today;
            QVERIFY(postCardPayment(f.db(), pay));
        }
        QCOMPARE(one(f.db(), "SELECT CurrAmt, Debit, Credit FROM PartyDet WHERE Nbr = 41"),
                 QStringLiteral("3150|%1|%2").arg(3150 - paidFor).arg(paidFor));
        QCOMPARE(one(f.db(), "SELECT AMT FROM Topay WHERE AccNo = 13"),
                 QString::number(3150 - paidFor));
        QCOMPARE(one(f.db(), "SELECT Amount FROM CashPaid WHERE cardno = 41"),
                 QString::number(paidFor));
        // The card's cash-book row is inserted by the test with the amount paid, ready for the
        // check that the re-save leaves it at that amount.
        test::insertRow(f.db(), "CashinHand",
                        {{"SNO", 1}, {"LOC", 3}, {"Inv_Card", 41}, {"Inc", 0.0}, {"Out", paidFor}});

        // Opened (the balance shown without what the card left due), 66 bought instead of 70.
        spec.qty = 66;
        PurchaseCard reopened = cardOf13();
        reopened.loadedCardNo = 41;
        reopened.cardDate = card.today;
        // The balance handed over leaves out what this card still owed, so that amount has to be
        // given separately; together they make up the supplier's stored balance.
        reopened.loadedCardDue = 3150 - paidFor;
        reopened.loadedItems = {"A1"};
        QCOMPARE(reopened.total, 2970.0);
        QCOMPARE(savePurchaseCard(f.db(), reopened), 41);
        // The debit is worked afresh from the new total and the old payment, for example 2970 -
        // 1000 = 1970.
        QCOMPARE(one(f.db(), "SELECT CurrAmt, Debit, Credit FROM PartyDet WHERE Nbr = 41"), ledger);
        QCOMPARE(one(f.db(), "SELECT AMT FROM Topay WHERE AccNo = 13"), balance);
        QCOMPARE(one(f.db(), "SELECT Amount FROM PartyNet WHERE AccNo = 13"), balance);
        QCOMPARE(one(f.db(), "SELECT Amount FROM CashPaid WHERE cardno = 41"), paid);
        QCOMPARE(one(f.db(), "SELECT Out FROM CashinHand WHERE LOC = 3 AND Inv_Card = 41"), paid);
    }

    // A return credited to the supplier, saved again with fewer units: one credit row, and the
    // batch it names lowered once. A credit row carrying a card's number is never taken for the
    // card's own row.
    void returnCreditAndReSave()
    {
        PurchaseFixture f;
        PurchaseCard ret =
            newCard(f, {LineSpec{.qty = 3, .bonus = 0, .disc = 0, .tax = 0, .batch = "B6"}});
        QCOMPARE(ret.total, 300.0);
        // The last argument credits the amount to the supplier. The return gets number 1 from its
        // own series, not the 41 a purchase card would take.
        QCOMPARE(savePurchaseReturn(f.db(), ret, true), 1);
        QCOMPARE(one(f.db(), "SELECT nbr, SNO, Stock, STP, Party FROM StockReturn"),
                 QString("1|1|3|110|12"));
        // The credit row has no Loc, while a purchase card's row carries 1. The number alone does
        // not tell the two apart, as the last part of the test shows.
        QCOMPARE(one(f.db(), "SELECT Nbr, Loc, Detail, CurrAmt, Credit, Debit FROM PartyDet WHERE "
                             "Credit = 300"),
                 QString("1|NULL|Amount Recvd in Stock return |0|300|0"));
        QCOMPARE(one(f.db(), "SELECT AMT FROM Topay WHERE AccNo = 12"), QString("1200"));
        QCOMPARE(one(f.db(), "SELECT Stock, Track FROM stock WHERE ItemCode = 'A1'"),
                 QString("17|-1"));
        const char* batches = "SELECT Batch, Qty FROM Expiry WHERE Itemcode = 'A1' ORDER BY Batch";
        // The 3 units leave the batch named on the line, B6, and B5 is not touched.
        QCOMPARE(queryRows(f.db(), batches), QStringList({"B5|8", "B6|9"}));

        ret.loadedCardNo = 1;
        ret.cardDate = ret.today;
        ret.lines[0][Col::Qty] = "2";
        // The line total and the card total were worked for 3 units, so both are set by hand to
        // match the 2 that are left.
        ret.lines[0][Col::Total] = "200.00";
        ret.total = 200;
        savePurchaseReturn(f.db(), ret, true);
        QCOMPARE(queryRows(f.db(), "SELECT Credit FROM PartyDet WHERE Detail LIKE 'Amount%'"),
                 QStringList{"200"});
        // The old credit is replaced, not added to: 1500 - 200 = 1300. Stock and batch follow the
        // same way, 20 - 2 = 18 and 12 - 2 = 10.
        QCOMPARE(one(f.db(), "SELECT AMT FROM Topay WHERE AccNo = 12"), QString("1300"));
        QCOMPARE(one(f.db(), "SELECT Stock FROM stock WHERE ItemCode = 'A1'"), QString("18"));
        QCOMPARE(queryRows(f.db(), batches), QStringList({"B5|8", "B6|10"}));

        // Return 41's credit row beside card 41: the card adds a row of its own.
        f.db().exec("UPDATE PartyDet SET Nbr = 41 WHERE Detail LIKE 'Amount%'");
        savePurchaseCard(f.db(), newCard(f, {LineSpec{}}));
        // Both rows now carry number 41. The card found no row with its own Loc and added one,
        // instead of overwriting the credit of 200.
        QCOMPARE(queryRows(f.db(), "SELECT Loc, CurrAmt, Credit FROM PartyDet WHERE Nbr = 41 ORDER "
                                   "BY SNO"),
                 QStringList({"NULL|0|200", "1|968|968"}));
        QCOMPARE(one(f.db(), "SELECT AMT FROM Topay WHERE AccNo = 12"), QString("1300"));
    }

    // The return on the window: its two questions, the tick's numbers and the saved state.
    void returnOnTheWindowLogic()
    {
        PurchaseFixture f;
        f.make();
        // A tick takes two calls here: the new text is put into the control first, and then the
        // click handler runs and reads it.
        f.entry->textTyped("Check1", "1");
        f.entry->clicked("Check1");
        QCOMPARE(f.text("Label10"), QString("Card # : 1"));
        f.entry->textTyped("Check1", "0");
        f.entry->clicked("Check1");
        QCOMPARE(f.text("Label10"), QString("Card # : 41"));
        f.entry->textTyped("Check1", "1");
        f.entry->clicked("Check1");
        f.entry->setFocus("Text1");
        f.typeEnter("12");
        f.typeLineOfA1("110", "3");
        const QStringList before = snapshot(f.db());
        f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
        // No at this question ends the save before anything is stored, so the same card can be
        // offered again right below.
        f.env.prompt.expectAsk("Return Perchase", PromptAnswer::No,
                               "Do you wnat to return the stock entered?");
        f.entry->CmdSave_Click();
        QCOMPARE(snapshot(f.db()), before);
        QVERIFY(!f.entry->state().CardSaved);

        f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
        f.env.prompt.expectAsk("Return Perchase", PromptAnswer::Yes);
        // Yes means the money was received directly, so the supplier's balance stays at 1500 and
        // the ledger keeps its single row.
        f.env.prompt.expectAsk("Return", PromptAnswer::Yes,
                               "Is the amount Received directly OR Adjusted in the Credit?\n"
                               "Yes For Direct Receive\nNo  For Using credit");
        f.entry->CmdSave_Click();
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(f.entry->state().CardSaved);
        QCOMPARE(f.text("Label20"), QString("SAVED"));
        QCOMPARE(f.text("SB1(7)"), QString("1500"));
        QCOMPARE(one(f.db(), "SELECT COUNT(*) FROM StockReturn WHERE nbr = 1"), QString("1"));
        QCOMPARE(one(f.db(), "SELECT COUNT(*) FROM PartyDet"), QString("1"));
    }

    // Refusals: each shows its box and stores nothing.
    void badInputStoresNothing_data()
    {
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown supplier")
            << "99"
            << "Supplier"
            << "Supplier with the given code dos not exist. Enter a valid supplier, please.";
    }
    void badInputStoresNothing()
    {
        QFETCH(QString, supplier);
        QFETCH(QString, title);
        QFETCH(QString, text);
        PurchaseFixture f;
        f.make();
        f.typeEnter("12");
        f.typeLineOfA1();
        // The code is replaced after the line is in the grid and without Enter, so it is the save
        // that has to find the supplier unknown.
        f.entry->textTyped("Text1", supplier);
        const QStringList before = snapshot(f.db());
        f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
        f.env.prompt.expectMessage(title, text);
        f.entry->CmdSave_Click();
        VZ_VERIFY_PROMPT(f.env);
        // The focus goes to the supplier box, where the clerk can correct the code, and the typed
        // line is kept unsaved.
        QCOMPARE(f.focus(), QString("Text1"));
        QCOMPARE(snapshot(f.db()), before);
        QVERIFY(!f.entry->state().CardSaved);
    }

    void paymentRefusals()
    {
        PurchaseFixture f;
        f.make();
        f.typeEnter("12");
        f.typeLineOfA1();
        const QStringList before = snapshot(f.db());
        // A payment needs a saved card, so the refusal comes before anything is read from the
        // payment boxes and the focus returns to the grid.
        f.env.prompt.expectMessage("NOT Saved !", "First Save the card Please");
        f.entry->postPayment();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.focus(), QString("Txt1(1)"));
        QCOMPARE(snapshot(f.db()), before);

        // Saved for the general supplier: no payment.
        if (one(f.db(), "SELECT COUNT(*) FROM Topay WHERE AccNo = 0") == "0")
            test::insertRow(f.db(), "Topay", {{"AccNo", 0}, {"Name", "General"}});
        f.entry->textTyped("Text1", "General");
        f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
        // No payment question is expected for the general supplier, and the ledger gains no row:
        // the single one counted below belongs to supplier 12.
        f.entry->CmdSave_Click();
        QVERIFY(f.entry->state().CardSaved);
        QCOMPARE(f.text("Label13"), QString("Unknown"));
        QCOMPARE(one(f.db(), "SELECT COUNT(*) FROM PartyDet"), QString("1"));
        const QStringList saved = snapshot(f.db());
        f.env.prompt.expectMessage("No Supplier code", "There is no Supplier code present in "
                                                       "Supplier Code Box. Fill it, please");
        f.entry->postPayment();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(snapshot(f.db()), saved);
    }

    // A fault just before the commit leaves every table as it was and the card unsaved on the
    // window, ready to be saved again.
    void faultBeforeCommitChangesNothing_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("save") << "save";
        QTest::newRow("re-save") << "re-save";
        QTest::newRow("return") << "return";
        QTest::newRow("payment") << "payment";
    }
    void faultBeforeCommitChangesNothing()
    {
        QFETCH(QString, step);
        PurchaseFixture f;
        bool fail = false;
        // The hook reads the flag by reference, so it can be in place from the start and let the
        // preparing saves through until the flag is set.
        f.hooks.beforeCommit = [&fail] {
            if (fail)
                throw DbError("injected fault");
        };
        f.make();
        auto saveCard = [&](PromptAnswer payment) {
            f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
            if (!fail)
                f.env.prompt.expectAsk("Payments?", payment);
            f.entry->CmdSave_Click();
        };
        f.typeEnter("12");
        f.typeLineOfA1();
        if (step == "re-save" || step == "payment") {
            // Yes leaves the payment still to be posted, which the payment step needs; No
            // completes the card, which the re-save then opens.
            saveCard(step == "payment" ? PromptAnswer::Yes : PromptAnswer::No);
            QVERIFY(f.entry->state().CardSaved);
        }
        if (step == "re-save") {
            // F12 clears the saved card away, and typing 41 into the card number box opens it
            // again from the tables.
            f.key(Qt::Key_F12);
            f.entry->setFocus("Text3");
            f.typeEnter("41");
            QCOMPARE(f.entry->state().LineCount, 1);
        }
        if (step == "return")
            f.entry->textTyped("Check1", "1");
        // Taken after the preparing steps and before the fault is armed, so it already holds the
        // card saved on the way.
        const QStringList before = snapshot(f.db());
        fail = true;
        if (step == "payment") {
            f.entry->textTyped("Text2", "500");
            f.env.prompt.expectMessage("Error Information");
            f.entry->postPayment();
            QVERIFY(!f.entry->state().PaymentSaved);
        } else {
            f.env.prompt.expectAsk("Save", PromptAnswer::Yes);
            if (step == "return") {
                f.env.prompt.expectAsk("Return Perchase", PromptAnswer::Yes);
                // No chooses the supplier's credit, so the failed return has ledger and balance
                // changes to undo as well as stock.
                f.env.prompt.expectAsk("Return", PromptAnswer::No);
            }
            f.env.prompt.expectMessage("Error Information");
            f.entry->CmdSave_Click();
            QVERIFY(!f.entry->state().CardSaved);
            if (step != "re-save")
                QCOMPARE(f.text("Label20"), QString("NOT SAVED"));
        }
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(snapshot(f.db()), before);
        // The box has to carry the hook's own text; otherwise an earlier refusal would pass for a
        // rollback.
        QVERIFY(f.env.prompt.transcript().last().text.contains("injected fault"));
    }

    // Two unsaved invoice lines, then a card's line: it follows them with their customer.
    void handOverJoinsTheUnsavedInvoice()
    {
        PurchaseFixture f;
        const QString key = f.env.session().globals.workstationKey;
        // The rows carry this workstation's key in CompN, which ties them to the unsaved invoice
        // that the handed line has to join.
        for (int sn : {1, 2})
            test::insertRow(f.db(), "LastInv",
                            {{"SN", sn}, {"Accno", 7}, {"Code", "Z9"}, {"CompN", key}});
        f.make();
        f.env.prompt.expectMessage("Not Saved", "save the card first and then try to sale");
        f.entry->clicked("Command4");
        VZ_VERIFY_PROMPT(f.env);
        CardLine line = cardLine(LineSpec{.price = 12});
        // With a total of 100 and a price of 12, the profit is easy to follow: 10 x 12 = 120 net,
        // less 100, leaves 20.
        line[Col::Total] = "100.00";
        // The line and the saved state are set directly, so no purchase is stored and the handing
        // over is tested by itself.
        f.entry->lines()[0] = line;
        f.entry->state().LineCount = 1;
        f.entry->state().CardSaved = true;
        f.entry->clicked("Command4");
        // The new row takes the next serial, 3, and customer 7 from the waiting rows. The purchase
        // discount of 5 and tax of 1.5 are not passed on: both arrive as 0.
        QCOMPARE(one(f.db(), "SELECT SN, Accno, Stock, Bon, STP, Net, Profit, Disc, stax, Batch "
                             "FROM LastInv WHERE Code = 'A1'"),
                 QString("3|7|10|2|12|120|20|0|0|B7"));
        f.env.prompt.expectMessage("Saled", "The Card is saled already. Can not sale again");
        f.entry->clicked("Command4");
        VZ_VERIFY_PROMPT(f.env);
        // The refused second click added no fourth row.
        QCOMPARE(one(f.db(), "SELECT COUNT(*) FROM LastInv"), QString("3"));

        // The invoice window of this workstation takes the handed line up with the other two.
        sales::frmInv1 w(f.env.session(), f.ticks);
        // The window is built on the same session, so it has the workstation key under which the
        // three rows were stored.
        w.resize(900, 700);
        w.show();
        // The first sales window of the day offers the day's backup of an SQLite file first.
        if (f.db().dialect().isSqlite())
            f.env.prompt.expectMessage("Copying data Base");
        w.open();
        auto* button = qobject_cast<QPushButton*>(w.control("Command1"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QStringList codes;
        for (int row = 0; row < 3; ++row)
            codes << qobject_cast<QLineEdit*>(w.control(QString("Text1(%1)").arg(row)))->text();
        // The order follows the serials, with the handed line after the two that were waiting.
        QCOMPARE(codes, QStringList({"Z9", "Z9", "A1"}));
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(PurchaseSaveTest)
#include "tst_purchase_save.moc"
