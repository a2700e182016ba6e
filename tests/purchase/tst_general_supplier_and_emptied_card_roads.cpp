// A saved card reopened on the real window and saved again: moved to or from the general supplier
// (account 0), or saved again as its card, every supplier's balance stays its ledger's walk; and
// a saved card is never emptied of its lines.

#include "PurchaseWindowRoad.h"
#include "purchase/PurchaseStore.h"
#include "support/SupplierLedgerWalk.h"
#include "support/TableContents.h"
#include "support/TestMain.h"

#include <stdexcept>

using namespace vz;
using namespace vz::purchase;
using vz::test::PurchaseWindowRoad;
using vz::test::queryRows;
namespace keys = vz::test::keys;

namespace {

const char* const kBalances = "SELECT AccNo, AMT FROM Topay ORDER BY AccNo";
const char* const kLedgers = "SELECT AccNo, SNO, Nbr, CurrAmt, Debit, Credit, Bal FROM PartyDet "
                             "ORDER BY AccNo, SNO";

// Beside the fixture's supplier 12: supplier 5 owing 2,000.00, and the general supplier 0,
// paid 250.75 in advance, both as their ledgers walk.
void addSuppliers(Database& db)
{
    test::insertRow(
        db, "Topay",
        {{"AccNo", 5}, {"Name", "SHAH BROTHERS"}, {"Address", "MILL ROAD"}, {"AMT", 2000.0}});
    test::insertRow(db, "PartyDet",
                    {{"SNO", 1},
                     {"AccNo", 5},
                     {"Dat", QDate(2025, 9, 1)},
                     {"Entry", 2},
                     {"Detail", "Opening"},
                     {"CurrAmt", 2000.0},
                     {"Debit", 2000.0},
                     {"Credit", 0.0},
                     {"Bal", 2000.0}});
    // The new database's general supplier, with the payment of its ledger.
    db.exec("DELETE FROM Topay WHERE AccNo = 0");
    test::insertRow(db, "Topay",
                    {{"AccNo", 0}, {"Name", "General"}, {"Address", "ABC"}, {"AMT", -250.75}});
    test::insertRow(db, "PartyDet",
                    {{"SNO", 1},
                     {"AccNo", 0},
                     {"Dat", QDate(2025, 9, 2)},
                     {"Entry", 3},
                     {"Detail", "Cash Paid"},
                     {"CurrAmt", 0.0},
                     {"Debit", 0.0},
                     {"Credit", 250.75},
                     {"Bal", -250.75}});
}

// The detailed window, from the code cell: A1 in `batch` at a trade price of `tp`, `qty` bought,
// no bonus, tax or discount, at the master's sale price.
void typeLineOfA1At(const QString& batch, const QString& qty, const QString& tp = "45")
{
    keys::typeEnter("A1");
    keys::typeEnter(batch);
    keys::enter();
    keys::enter();
    keys::typeEnter(tp);
    keys::typeEnter(qty);
    keys::typeEnter("0");
    keys::typeEnter("0");
    keys::typeEnter("0");
    keys::enter();
}

// The batch-expiry window, from the code cell: the same line, expiring in May 2028.
void typeExpiryLineOfA1At(const QString& batch, const QString& qty, const QString& tp)
{
    keys::typeEnter("A1");
    keys::typeEnter(batch);
    keys::enter();
    keys::enter();
    keys::typeEnter(tp);
    keys::typeEnter(qty);
    keys::typeEnter("0");
    keys::typeEnter("0");
    keys::typeEnter("0");
    QCOMPARE(keys::focusName(), QString("DTP"));
    keys::typeEnter("05-2028");
}

// The supplier box, reached from the code cell of the first row, takes `supplier` in place of
// what it holds.
void retypeSupplier(PurchaseWindowRoad& f, const QString& supplier)
{
    while (keys::focusName() != QLatin1String("Text1")) {
        const QString before = keys::focusName();
        keys::press(Qt::Key_Up);
        QVERIFY2(keys::focusName() != before, qPrintable(before));
    }
    keys::press(Qt::Key_Home);
    for (qsizetype k = f.shown("Text1").size(); k > 0; --k)
        keys::press(Qt::Key_Delete);
    keys::typeEnter(supplier);
    QCOMPARE(f.shown("Text1"), supplier);
}

// F5 with both save questions answered Yes; a supplier other than the general one is then
// offered the payment section: `paid` is typed into it, or it is declined when `paid` is empty.
void saveFor(PurchaseWindowRoad& f, const QString& supplier, const QString& paid = {})
{
    f.boxes.expect("Save", "Yes", "Do you want to save these records?");
    f.boxes.expect("Save", "Yes", "Do you want to save this purchase card?");
    if (supplier != QLatin1String("0"))
        f.boxes.expect("Payments?", paid.isEmpty() ? "No" : "Yes",
                       "Do you want to Use Payment Section?");
    keys::press(Qt::Key_F5);
    VZ_VERIFY_BOXES(f.boxes);
    if (!paid.isEmpty()) {
        QCOMPARE(keys::focusName(), QString("Text2"));
        keys::typeEnter(paid);
        VZ_VERIFY_BOXES(f.boxes);
    }
    QCOMPARE(f.shown("Label20"), QString("SAVED"));
}

// From the code cell after a save: End to the card number box, F12, and the card opened again.
void reopenCard(PurchaseWindowRoad& f, const QString& cardNo)
{
    keys::press(Qt::Key_End);
    QCOMPARE(keys::focusName(), QString("Text3"));
    keys::press(Qt::Key_F12);
    // The batch-expiry style sends the refreshed window to its supplier box, whose End leads
    // back.
    if (keys::focusName() == QLatin1String("Text1"))
        keys::press(Qt::Key_End);
    QCOMPARE(keys::focusName(), QString("Text3"));
    keys::typeEnter(cardNo);
    VZ_VERIFY_BOXES(f.boxes);
    QVERIFY(f.window->entry().state().CardLoaded);
}

} // namespace

class GeneralSupplierAndEmptiedCardRoadsTest : public QObject {
    Q_OBJECT
private slots:
    // Card 41 of 13,500.00 is saved for `first` (supplier 5 paid `paid` for it, leaving 11,739.70
    // due), then reopened and saved for each supplier of `saves` in turn. After every save each
    // supplier's balance is its ledger's walk, to the paisa; the card's row leaves a ledger with
    // what it still owes, and the general supplier keeps no row and no day row of a card.
    void movedAndReSavedCardsKeepTheLedgers_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QStringList>("saves");
        QTest::addColumn<QStringList>("balances");
        QTest::addColumn<QStringList>("ledgers");

        const QString general = "0|1|NULL|0|0|250.75|-250.75";
        const QString opening = "5|1|NULL|2000|2000|0|2000";
        const QString fixture = "12|1|NULL|1500|1500|0|1500";
        const QStringList untouched = {"0|-250.75", "5|2000", "12|1500"};
        QTest::newRow("5->0") << "5"
                              << "1760.30" << QStringList{"0"} << untouched
                              << QStringList{general, opening, fixture};
        QTest::newRow("0->5") << "0"
                              << "" << QStringList{"5"} << untouched
                              << QStringList{general, opening, "5|2|41|13500|0|13500|2000",
                                             fixture};
        QTest::newRow("5->0->5, the due back")
            << "5"
            << "1760.30" << QStringList{"0", "5"}
            << QStringList{"0|-250.75", "5|13739.7", "12|1500"}
            << QStringList{general, opening, "5|2|41|13500|11739.7|1760.3|13739.7", fixture};
        QTest::newRow("re-save of a 0 card twice")
            << "5"
            << "1760.30" << QStringList{"0", "0", "0"} << untouched
            << QStringList{general, opening, fixture};
        QTest::newRow("re-save of a 0 card with paisa")
            << "0"
            << "" << QStringList{"0"} << untouched << QStringList{general, opening, fixture};
    }
    void movedAndReSavedCardsKeepTheLedgers()
    {
        QFETCH(QString, first);
        QFETCH(QString, paid);
        QFETCH(QStringList, saves);
        QFETCH(QStringList, balances);
        QFETCH(QStringList, ledgers);
        PurchaseWindowRoad f;
        Database& db = f.db();
        addSuppliers(db);
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter(first);
        typeLineOfA1At("B7", "300");
        QCOMPARE(f.shown("Label6"), QString("13500.00"));
        saveFor(f, first, paid);
        QCOMPARE(f.shown("Label10"), QString("Card # : 41"));
        VZ_VERIFY_SUPPLIER_LEDGERS(db);
        if (first == QLatin1String("5")) {
            QCOMPARE(queryRows(db, "SELECT AccNo, CurrAmt, Debit, Credit FROM PartyDet WHERE "
                                   "Nbr = 41"),
                     QStringList{"5|13500|11739.7|1760.3"});
            QCOMPARE(queryRows(db, "SELECT AMT FROM Topay WHERE AccNo = 5"),
                     QStringList{"13739.7"});
        }

        QString current = first;
        for (const QString& supplier : std::as_const(saves)) {
            reopenCard(f, "41");
            QCOMPARE(f.shown("Text1"), current);
            if (supplier != current)
                retypeSupplier(f, supplier);
            saveFor(f, supplier);
            current = supplier;
            VZ_VERIFY_SUPPLIER_LEDGERS(db);
            QCOMPARE(queryRows(db, "SELECT AMT FROM Topay WHERE AccNo = 0"),
                     QStringList{"-250.75"});
        }

        QCOMPARE(queryRows(db, kBalances), balances);
        QCOMPARE(queryRows(db, kLedgers), ledgers);
        QCOMPARE(queryRows(db, "SELECT COUNT(*) FROM PartyNet WHERE AccNo = 0"), QStringList{"0"});
        QCOMPARE(queryRows(db, "SELECT AccNo, Amount FROM CashPaid WHERE cardno = 41"),
                 QStringList{current + "|" + (paid.isEmpty() ? "13500" : "1760.3")});
        VZ_VERIFY_IN_STEP(f);
    }

    // A saved card of three lines, reopened: F9 deletes the first two lines, each with its
    // question, and refuses the last one with the way a purchase is taken back; nothing stored
    // changes. The card left is not saved: closing asks, and leaving it leaves the card stored
    // as it was, with its stock, batches and ledger row.
    void lastLineOfASavedCardIsKept_data()
    {
        QTest::addColumn<int>("variant");
        QTest::newRow("detailed") << int(Variant::Detailed);
        QTest::newRow("batch-expiry") << int(Variant::BatchExpiry);
    }
    void lastLineOfASavedCardIsKept()
    {
        QFETCH(int, variant);
        const auto style = Variant(variant);
        PurchaseWindowRoad f;
        Database& db = f.db();
        int closed = 0;
        f.hooks.close = [&closed] {
            ++closed;
        };
        f.openWindow(style);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        const QStringList batches = {"B5", "B6", "B7"};
        const QStringList qtys = {"101", "57", "23"};
        const QStringList tps = {"99.99", "88.88", "77.77"};
        for (int k = 0; k < 3; ++k) {
            if (style == Variant::BatchExpiry)
                typeExpiryLineOfA1At(batches[k], qtys[k], tps[k]);
            else
                typeLineOfA1At(batches[k], qtys[k], tps[k]);
        }
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.window->entry().state().LineCount, 3);
        QCOMPARE(f.shown("Label6"), QString("16953.86"));
        saveFor(f, "12");
        const char* card = "SELECT SNO, ItemCode, Batch, Stock FROM stcard WHERE nbr = 41 ORDER "
                           "BY SNO";
        const QStringList savedLines = {"1|A1|B5|101", "2|A1|B6|57", "3|A1|B7|23"};
        QCOMPARE(queryRows(db, card), savedLines);
        QCOMPARE(queryRows(db, "SELECT AccNo, CurrAmt FROM PartyDet WHERE Nbr = 41"),
                 QStringList{"12|16953.86"});
        QCOMPARE(queryRows(db, "SELECT Stock FROM stock WHERE ItemCode = 'A1'"),
                 QStringList{"201"});
        const QByteArray stored = test::tableContentsDigest(db);

        reopenCard(f, "41");
        QCOMPARE(f.window->entry().state().LineCount, 3);
        for (int k = 0; k < 3 && keys::focusName() != QLatin1String("Txt1(0)"); ++k)
            keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("Txt1(0)"));
        for (int k = 0; k < 2; ++k) {
            f.boxes.expect("Deletion", "Yes", "Do you want to delete this row?");
            keys::press(Qt::Key_F9);
            VZ_VERIFY_BOXES(f.boxes);
            QCOMPARE(keys::focusName(), QString("Txt1(0)"));
        }
        QCOMPARE(f.window->entry().state().LineCount, 1);
        QCOMPARE(f.shown("Txt1(0)"), QString("A1"));
        QCOMPARE(f.shown("Label6"), QString("1788.71"));

        // The last line: refused, with the road a purchase takes back.
        f.boxes.expect("Can not Delete", "OK", emptiedCardRefusal());
        keys::press(Qt::Key_F9);
        VZ_VERIFY_BOXES(f.boxes);
        QVERIFY(emptiedCardRefusal().contains("purchase return"));
        QCOMPARE(f.window->entry().state().LineCount, 1);
        QCOMPARE(f.shown("Txt1(0)"), QString("A1"));
        QCOMPARE(f.shown("Label6"), QString("1788.71"));
        QCOMPARE(f.shown("Label20"), QString("NOT SAVED"));
        QCOMPARE(test::tableContentsDigest(db), stored);
        VZ_VERIFY_IN_STEP(f);

        // Closing asks, as for any card not saved; leaving it stores nothing.
        f.boxes.expect("NOT Saved", "No", "The list is not saved. Do you want to exit?");
        QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(closed, 0);
        f.boxes.expect("NOT Saved", "Yes", "The list is not saved. Do you want to exit?");
        QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(closed, 1);
        QCOMPARE(test::tableContentsDigest(db), stored);
        QCOMPARE(queryRows(db, card), savedLines);
    }

    // The store itself refuses an opened card without lines, whoever asks, and writes nothing.
    void storeRefusesAnEmptiedCard()
    {
        test::PurchaseFixture f;
        Database& db = f.db();
        const QByteArray before = test::tableContentsDigest(db);
        PurchaseCard card;
        card.loadedCardNo = 40;
        card.cardDate = card.today = QDate(2025, 9, 15);
        card.supplierNo = card.cardSupplierNo = 12;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, savePurchaseCard(db, card));
        QCOMPARE(test::tableContentsDigest(db), before);
        QCOMPARE(queryRows(db, "SELECT COUNT(*) FROM stcard WHERE nbr = 40"), QStringList{"1"});
    }
};

VZ_TEST(GeneralSupplierAndEmptiedCardRoadsTest)
#include "tst_general_supplier_and_emptied_card_roads.moc"
