// The card print on the real detailed entry window: F4 saves the card and prints it as text.

#include "PurchaseWindowRoad.h"
#include "data/RunGlobals.h"
#include "printing/CardPrint.h"
#include "support/CapturePort.h"
#include "support/Golden.h"
#include "support/RecordingPresenter.h"
#include "support/TestMain.h"

using namespace vz;
using namespace vz::purchase;
using vz::test::PurchaseWindowRoad;
using vz::test::queryRows;
namespace keys = vz::test::keys;

class CardPrintRoadTest : public QObject {
    Q_OBJECT
private slots:
    // A new card typed in, F4 in the next line's code box: both save questions answered Yes,
    // the payments declined; the card is stored and its style 0 printout leaves on LPT1. A port
    // that opens and then refuses every write is told as a port that does not open.
    void f4SavesTheNewCardAndPrintsIt_data()
    {
        QTest::addColumn<bool>("refusing");
        QTest::newRow("port takes the printout") << false;
        QTest::newRow("port refuses every write") << true;
    }
    void f4SavesTheNewCardAndPrintsIt()
    {
        QFETCH(bool, refusing);
        PurchaseWindowRoad f;
        test::RecordingPresenter presenter;
        test::CapturePort port;
        if (refusing)
            port.refusingWrites << "LPT1";
        RunGlobals& globals = f.env.session().globals;
        globals.dotMatrixLayout = 0;
        globals.dotMatrixPort = 1;
        f.ticks.ticked << "Drpt";
        printing::CardPrinter printer(f.env.session(), f.ticks, presenter, port);
        f.hooks.print = [&printer](const printing::CardPrintSource& card) {
            printer.print(card);
        };
        f.openWindow(Variant::Detailed);
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12");
        PurchaseWindowRoad::typeLineOfA1InB7();
        QCOMPARE(f.shown("Label6"), QString("968.00"));
        QCOMPARE(keys::focusName(), QString("Txt1(1)"));

        f.boxes.expect("Save,Print", "Yes", "Do you want to save and print these records?");
        f.boxes.expect("Save", "Yes", "Do you want to save this purchase card?");
        f.boxes.expect("Payments?", "No");
        if (refusing)
            f.boxes.expect("Print Error", "OK",
                           "The printer port LPT1 did not take the whole printout.");
        keys::press(Qt::Key_F4);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(queryRows(f.db(), "SELECT nbr, ItemCode, Stock, Total FROM stcard WHERE nbr = 41"),
                 QStringList({"41|A1|10|968"}));
        QCOMPARE(f.shown("Label20"), QString("SAVED"));
        if (refusing)
            QVERIFY(port.bytes("LPT1").isEmpty());
        else
            VZ_COMPARE_GOLDEN(port.bytes("LPT1"), QString("card_Stock_window_F4.prn"));
        VZ_VERIFY_IN_STEP(f);
    }
};

VZ_TEST(CardPrintRoadTest)
#include "tst_card_print_road.moc"
