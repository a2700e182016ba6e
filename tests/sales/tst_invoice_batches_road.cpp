// Lines sold from batches ("Batch Expiry Style"), as a clerk types them: the batch of every line
// can be picked, and the lines of one invoice never take more from a batch than it holds.

#include "InvoiceWindowRoad.h"
#include "support/TestMain.h"

using namespace vz;
using namespace vz::sales;
using vz::test::InvoiceWindowRoad;
namespace keys = vz::test::keys;

namespace {

const QString kBatchBox = "The existing stock has only %1 Items in this Batch. Do you Can not "
                          "continue?";

// Item A1 in two batches: B1 bought first, B2 after it, both sold at 10.
struct BatchRoad : InvoiceWindowRoad {
    BatchRoad(int inFirst, int inSecond)
    {
        ticks.ticked << "mnuExp"
                     << "mnuAlCr";
        batch("B1", 1, inFirst, QDate(2020, 1, 31));
        batch("B2", 2, inSecond, QDate(2031, 1, 31));
    }
    void batch(const QString& name, int serial, int qty, const QDate& expiry)
    {
        insertRow(db(), "Expiry",
                  {{"Itemcode", "A1"},
                   {"Batch", name},
                   {"Qty", qty},
                   {"Exp_Date", expiry},
                   {"BSno", serial},
                   {"STP", 10.0}});
    }

    // The window opened and the customer's account typed: the focus goes to the first code cell.
    void openOnCustomer()
    {
        openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
    }
    // The code typed into the focused code cell: the item comes with its first batch in stock.
    void typeItem(int row)
    {
        QCOMPARE(keys::focusName(), QString("Text1(%1)").arg(row));
        keys::typeEnter("A1");
        QCOMPARE(keys::focusName(), QString("Text5(%1)").arg(row));
    }
    // From the price cell to the batch picker, whose second batch is taken.
    void pickSecondBatch(int row)
    {
        keys::press(Qt::Key_Left);
        QCOMPARE(keys::focusName(), QString("Txt13(%1)").arg(row));
        keys::press(Qt::Key_Escape);
        QCOMPARE(keys::focusName(), QString("MSF"));
        keys::press(Qt::Key_Down);
        keys::enter();
        QCOMPARE(shown(cellName(Cell::Batch, row)), QString("B2"));
        QCOMPARE(keys::focusName(), QString("Text3(%1)").arg(row));
    }
    // The price cell to the line's commit, with the quantity typed.
    void commitFromPrice(int row, const QString& qty)
    {
        keys::enter();
        commitFromQuantity(row, qty);
    }
    void commitFromQuantity(int row, const QString& qty)
    {
        QCOMPARE(keys::focusName(), QString("Text3(%1)").arg(row));
        keys::typeEnter(qty);
        QCOMPARE(keys::focusName(), QString("Text7(%1)").arg(row));
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text1(%1)").arg(row + 1));
    }
    void save()
    {
        boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(shown("Label40"), QString("Saved"));
    }
    QStringList batches() { return rows("SELECT Batch, Qty FROM Expiry ORDER BY BSno"); }
};

} // namespace

class InvoiceBatchesRoadTest : public QObject {
    Q_OBJECT
private slots:
    // Every line after the first reaches its batch cell and the picker: the second line is sold
    // from the batch picked, not from the first one bought, which has expired.
    void laterLineTakesThePickedBatch()
    {
        BatchRoad f(5, 10);
        f.openOnCustomer();
        f.typeItem(0);
        QCOMPARE(f.shown("Txt13(0)"), QString("B1"));
        f.commitFromPrice(0, "1");
        f.typeItem(1);
        QCOMPARE(f.shown("Txt13(1)"), QString("B1"));
        f.pickSecondBatch(1);
        keys::typeEnter("2");
        QCOMPARE(keys::focusName(), QString("Text7(1)"));
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text1(2)"));
        f.save();
        QCOMPARE(f.rows("SELECT nbr, Batch, Qty FROM Invoice ORDER BY nbr"),
                 QStringList({"1|B1|1", "2|B2|2"}));
        QCOMPARE(f.batches(), QStringList({"B1|4", "B2|8"}));
        VZ_VERIFY_IN_STEP(f);
    }

    // A second line of a batch counts what the first line already takes from it, at the cell
    // that checks it: the quantity cell, the bonus cell, or the commit when "Direct Invoiceing"
    // lets the quantity cell pass. Each refusal puts the focus back in the quantity cell; the
    // line then goes to the other batch.
    void secondLineCountsTheFirstLinesUnits_data()
    {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QStringList>("first");  // quantity (and bonus) of the first line
        QTest::addColumn<QStringList>("second"); // of the second line
        QTest::addColumn<int>("left");           // what the box says the batch still holds
        QTest::addColumn<QStringList>("batchesAfter");
        QTest::newRow("quantity cell")
            << "" << QStringList{"50"} << QStringList{"10"} << 0 << QStringList{"B1|0", "B2|0"};
        QTest::newRow("bonus cell") << "mnuBonSt" << QStringList{"40", "5"} << QStringList{"5", "1"}
                                    << 5 << QStringList{"B1|5", "B2|4"};
        QTest::newRow("commit, direct invoicing")
            << "NegAllow" << QStringList{"50"} << QStringList{"10"} << 0
            << QStringList{"B1|0", "B2|0"};
    }
    void secondLineCountsTheFirstLinesUnits()
    {
        QFETCH(QString, tick);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(int, left);
        QFETCH(QStringList, batchesAfter);
        BatchRoad f(50, 10);
        if (!tick.isEmpty())
            f.ticks.ticked << tick;
        f.openOnCustomer();
        f.typeItem(0);
        keys::enter();
        for (const QString& figure : first)
            keys::typeEnter(figure);
        QCOMPARE(keys::focusName(), QString("Text7(0)"));
        keys::enter();

        // The second line of B1, refused where its figures are checked.
        f.typeItem(1);
        QCOMPARE(f.shown("Txt13(1)"), QString("B1"));
        keys::enter();
        f.boxes.expect("Insufficient Stock", "OK", kBatchBox.arg(left));
        for (const QString& figure : second)
            keys::typeEnter(figure);
        if (tick == "NegAllow") {
            QCOMPARE(keys::focusName(), QString("Text7(1)"));
            keys::enter();
        }
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text3(1)"));
        QCOMPARE(f.window->entry().state().LastLine, 1);

        // From B2 it goes.
        keys::press(Qt::Key_Left);
        f.pickSecondBatch(1);
        for (const QString& figure : second)
            keys::typeEnter(figure);
        QCOMPARE(keys::focusName(), QString("Text7(1)"));
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text1(2)"));
        f.save();
        QCOMPARE(f.batches(), batchesAfter);
    }

    // A line committed again counts itself once: its own units are not taken twice.
    void lineCommittedAgainCountsItselfOnce()
    {
        BatchRoad f(50, 10);
        f.openOnCustomer();
        f.typeItem(0);
        f.commitFromPrice(0, "50");
        keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        keys::enter();
        QCOMPARE(f.shown("Txt13(0)"), QString("B1"));
        f.commitFromPrice(0, "50");
        f.save();
        QCOMPARE(f.batches(), QStringList({"B1|0", "B2|10"}));
    }

    // A saved invoice opened again: what its stored lines took from a batch goes back to it when
    // the invoice is saved again, so its lines may use it; a new line may not take it twice.
    void editedInvoiceCountsItsStoredLines()
    {
        BatchRoad f(60, 10);
        f.openOnCustomer();
        f.typeItem(0);
        f.commitFromPrice(0, "50");
        f.save();
        QCOMPARE(f.batches(), QStringList({"B1|10", "B2|10"}));

        if (keys::focusName() == QLatin1String("Text8"))
            keys::press(Qt::Key_Down);
        keys::press(Qt::Key_End);
        QCOMPARE(keys::focusName(), QString("Text9"));
        keys::typeEnter("1");
        QCOMPARE(f.shown("Text3(0)"), QString("50"));
        keys::press(Qt::Key_Escape);
        QCOMPARE(keys::focusName(), QString("Text1(1)"));

        // A new line of B1: 10 in the batch, 50 given back by the save, 50 on the first line.
        f.typeItem(1);
        QCOMPARE(f.shown("Txt13(1)"), QString("B1"));
        keys::enter();
        f.boxes.expect("Insufficient Stock", "OK", kBatchBox.arg(10));
        keys::typeEnter("11");
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text3(1)"));
        keys::typeEnter("4");
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text1(2)"));

        // The stored line raised beyond what the batch holds now: 10 + 50 - 4 are left for it.
        keys::press(Qt::Key_Up);
        keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        keys::enter();
        keys::enter();
        f.boxes.expect("Insufficient Stock", "OK", kBatchBox.arg(56));
        keys::typeEnter("57");
        VZ_VERIFY_BOXES(f.boxes);
        f.commitFromQuantity(0, "56");
        f.save();
        QCOMPARE(f.rows("SELECT Batch, Qty FROM Invoice ORDER BY nbr"),
                 QStringList({"B1|56", "B1|4"}));
        QCOMPARE(f.batches(), QStringList({"B1|0", "B2|10"}));
    }

    // A line's quantity raised afterwards (F2) beyond what its batch holds, the stock question
    // answered Yes: the save is refused in words and stores nothing, the batch kept whole; the
    // quantity corrected, the invoice saves.
    void quantityRaisedBeyondItsBatchIsRefusedAtTheSave()
    {
        BatchRoad f(10, 5);
        f.openOnCustomer();
        f.typeItem(0);
        f.commitFromPrice(0, "5");
        keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        keys::press(Qt::Key_F2);
        QCOMPARE(keys::focusName(), QString("TextQ"));
        f.boxes.expect("Insufficient Stock", "Yes",
                       "The existing stock has only 10 Quantity. Do yuou want to continue?");
        keys::typeEnter("15");
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Text3(0)"), QString("15"));

        f.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        f.boxes.expect("Insufficient Stock", "OK",
                       "Batch B1 of item A1 holds only 10 units. Can not take 15 out of it.");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Label40"), QString("Not Saved"));
        QCOMPARE(f.rows("SELECT COUNT(*) FROM InvPar"), QStringList{"0"});
        QCOMPARE(f.rows("SELECT COUNT(*) FROM Invoice"), QStringList{"0"});
        QCOMPARE(f.batches(), QStringList({"B1|10", "B2|5"}));

        QTest::mouseClick(f.widget("Text1(0)"), Qt::LeftButton);
        keys::settle();
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        keys::press(Qt::Key_F2);
        keys::typeEnter("8");
        f.save();
        QCOMPARE(f.rows("SELECT Batch, Qty FROM Invoice"), QStringList{"B1|8"});
        QCOMPARE(f.batches(), QStringList({"B1|2", "B2|5"}));
        VZ_VERIFY_IN_STEP(f);
    }
};

VZ_TEST(InvoiceBatchesRoadTest)
#include "tst_invoice_batches_road.moc"
