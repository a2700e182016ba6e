// The sales windows' whole numbers that come by no cell of a row: the quantity change of a
// committed line and the quantity a viewer's line return asks for. Each takes what a whole box
// takes, by keys and by every paste road, or refuses it by name; the line and the stock keep
// what the box shows.

#include "InvoiceWindowRoad.h"
#include "ViewerFixture.h"
#include "data/Money.h"
#include "forms/BoxForm.h"
#include "forms/PastedText.h"
#include "sales/frmInvVw1.h"
#include "support/TestMain.h"

#include <QLineEdit>

using namespace vz;
using namespace vz::test;

namespace {

// Typed keys, or a paste road.
constexpr int kTyped = -1;

// The viewer window shown with the scripted prompt (its return asks in input boxes), driven by
// keys into the focused widget.
struct ViewerWindowRoad : ViewerFixture {
    std::unique_ptr<QMainWindow> main;
    QPointer<sales::frmInvVw1> window;

    void openWindow()
    {
        // The line's batch, in stock.
        insertRow(db(), "Expiry", {{"Itemcode", "B1"}, {"Batch", "X1"}, {"Qty", 5}, {"BSno", 1}});
        insertRow(db(), "Batch", {{"Itemcode", "B1"}, {"Batch", "X1"}, {"Qty", 5}, {"BSno", 1}});
        window = new sales::frmInvVw1(env.session(), hooks);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        main = showInDocumentArea(window);
    }
};

} // namespace

class WholeBoxAnswersRoadTest : public QObject {
    Q_OBJECT
private slots:
    // F2 on the line of 3 and a new quantity: a minus typed is not taken (the 5 after it is), a
    // point typed is refused with a word, and a pasted -5 or 12.50 is refused by every road with
    // the box kept as it was. The line, the saved invoice, the stock and the customer's balance
    // keep the quantity the box showed: never a sale of -5 that raised the stock, never 12 units
    // stored with the amount of 12.5.
    void quantityChangeTakesWhatAWholeBoxTakes_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("quantity");
        QTest::newRow("typed -5") << kTyped << "-5" << 5;
        QTest::newRow("typed 12.50, the point refused") << kTyped << "12." << 12;
        QTest::newRow("typed 7") << kTyped << "7" << 7;
        for (const keys::PasteRoad road : keys::pasteRoads()) {
            for (const char* text : {"-5", "12.50"})
                QTest::addRow("%s, %s", keys::roadName(road), text) << int(road) << text << 3;
        }
    }
    void quantityChangeTakesWhatAWholeBoxTakes()
    {
        QFETCH(int, road);
        QFETCH(QString, text);
        QFETCH(int, quantity);
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuAlCr"
                       << "NegAllow";
        f.openWindow();
        f.typeSaleOfA1();
        keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        keys::press(Qt::Key_F2);
        QCOMPARE(keys::focusName(), QString("TextQ"));
        auto* box = qobject_cast<QLineEdit*>(f.widget("TextQ"));
        QVERIFY(box);
        if (road == kTyped) {
            for (const QChar c : text) {
                if (c == QLatin1Char('.'))
                    f.boxes.expect("Number ?", "OK", forms::wholeNumberPointRefusal("Quantity"));
                keys::type(QString(c));
            }
        } else {
            f.boxes.expect("Paste ?", "OK", forms::pasteRefusal(text));
            keys::pasteBy(keys::PasteRoad(road), text);
        }
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(box->text(), QString::number(road == kTyped ? quantity : 3));
        keys::enter();
        VZ_VERIFY_BOXES(f.boxes);
        // 33.00 for 3: 11 a unit.
        const double net = 11.0 * quantity;
        QCOMPARE(f.shown("Text3(0)"), QString::number(quantity));
        QCOMPARE(f.shown("Label12"), centsText(net));
        VZ_VERIFY_IN_STEP(f);
        f.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows("SELECT Qty, Net FROM Invoice WHERE InvNo = 1"),
                 QStringList{QString::number(quantity) + "|" + QString::number(net)});
        QCOMPARE(f.rows("SELECT Stock FROM stock WHERE ItemCode = 'A1'"),
                 QStringList{QString::number(10 - quantity)});
        QCOMPARE(f.balanceOf(12), 500 + net);
    }

    // A text left in the box that its form refuses (a quantity shown from a line that holds one)
    // is refused at Enter by the box's name and changes nothing.
    void quantityChangeRefusesAShownTextItsFormRefuses()
    {
        InvoiceWindowRoad f;
        f.openWindow();
        f.typeSaleOfA1();
        keys::press(Qt::Key_Up);
        keys::press(Qt::Key_F2);
        QCOMPARE(keys::focusName(), QString("TextQ"));
        f.window->entry().screen().setText("TextQ", "-5");
        QCOMPARE(f.shown("TextQ"), QString("-5"));
        f.boxes.expect("Number ?", "OK", amountSignRefusal("Quantity"));
        keys::enter();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("TextQ"));
        QCOMPARE(f.shown("Text3(0)"), QString("3"));
        QCOMPARE(f.shown("Label12"), QString("33.00"));
    }

    // R on the viewer's line of 10 (bonus 2): the quantity answered is read as a whole box reads
    // its text. 1.6 is refused with the word every whole box says of a point (it once returned 2
    // units without one), a minus as below zero; nothing is returned. 2 is returned.
    void returnedQuantityTakesWhatAWholeBoxTakes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("1.6") << "1.6" << forms::wholeNumberPointRefusal("The quantity returned");
        QTest::newRow("12.50") << "12.50"
                               << forms::wholeNumberPointRefusal("The quantity returned");
        QTest::newRow("-2") << "-2" << amountSignRefusal("The quantity returned");
        QTest::newRow("1e1") << "1e1"
                             << QString(
                                    "The quantity returned must be a whole number, such as 12.");
        QTest::newRow("2") << "2" << QString();
    }
    void returnedQuantityTakesWhatAWholeBoxTakes()
    {
        QFETCH(QString, answer);
        QFETCH(QString, refusal);
        ViewerWindowRoad r;
        r.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text10"));
        keys::typeEnter("10");
        QCOMPARE(shownText(r.window->control("Text1(0)")), QString("B1"));
        keys::press(Qt::Key_Tab);
        keys::press(Qt::Key_Tab);
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        r.env.prompt.expectAsk("Return", PromptAnswer::Yes,
                               "Do you want to return the item BRUFEN ?");
        r.env.prompt.expectInput("Return", answer);
        if (refusal.isEmpty()) {
            r.env.prompt.expectInput("Return", QString("0"));
            r.env.prompt.expectAsk("Direct Return OR Debit", PromptAnswer::No);
        } else {
            r.env.prompt.expectMessage("Number ?", refusal);
        }
        keys::type("R");
        VZ_VERIFY_PROMPT(r.env);
        const int returned = refusal.isEmpty() ? 2 : 0;
        QCOMPARE(r.rows("SELECT Ret, BonRet FROM Invoice WHERE InvNo = 10"),
                 QStringList{QString::number(returned) + "|0"});
        QCOMPARE(r.rows("SELECT Stock FROM stock WHERE ItemCode = 'B1'"),
                 QStringList{QString::number(20 + returned)});
        QCOMPARE(r.rows("SELECT COALESCE(SUM(Qty), 0) FROM \"return\""),
                 QStringList{QString::number(returned)});
    }
};

VZ_TEST(WholeBoxAnswersRoadTest)
#include "tst_whole_box_answers_road.moc"
