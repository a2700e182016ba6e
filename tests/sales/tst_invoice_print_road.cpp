// Printing from the invoice window as a clerk does it: keys into the real window, the boxes
// answered by their buttons, the printout read from the report that was shown.

#include "InvoiceWindowRoad.h"
#include "data/Balances.h"
#include "data/Money.h"
#include "printing/InvoicePrinter.h"
#include "printing/TextPage.h"
#include "printing/ViewerPrint.h"
#include "sales/frmInvVw1.h"
#include "support/CapturePort.h"
#include "support/FakePrinterCatalog.h"
#include "support/Golden.h"
#include "support/RecordingPresenter.h"
#include "support/RecordingTextPage.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>

using namespace vz;
using vz::test::CapturePort;
using vz::test::InvoiceWindowRoad;
using vz::test::RecordingPresenter;
using vz::test::RecordingTextPage;
using vz::test::shownText;
namespace keys = vz::test::keys;

namespace {

// Takes the first text printed for the control. QStringList::value gives an empty string when the
// control printed nothing, so an absent control and a blank one look alike here; checks for
// absence or for an exact number of texts call report.texts() directly.
QString text(const RenderedReport& report, const QString& control)
{
    return report.texts(control).value(0);
}

// The print road behind the window's print hook: reports recorded, port bytes captured.
struct RoadPrinter {
    // The printer is declared last because it is constructed from the presenter, port and page
    // above it, and C++ initialises members in declaration order. Moving it up would hand it
    // objects that are not yet built.
    RecordingPresenter presenter;
    CapturePort port;
    RecordingTextPage page;
    printing::InvoicePrinter printer;

    // `systemPage`: the system printer's page, in place of the recording one.
    explicit RoadPrinter(InvoiceWindowRoad& f, TextPage* systemPage = nullptr)
        : printer(f.env.session(), f.ticks, presenter, port, systemPage ? *systemPage : page)
    {
        // The lambda captures this, so a print is valid only while this object lives at the same
        // address. Each test builds it before openWindow(), so the hook is in place before the
        // window can print.
        f.hooks.print = [this](const printing::InvoicePrintRequest& request) {
            printer.print(request);
        };
    }
};

} // namespace

// Each test builds its own InvoiceWindowRoad, sets ticks and globals, hooks up a printer, opens
// the window and types. Box answers are queued with expect() before the key that raises them,
// because the results are checked right after the key press. The checks then tie together three
// views of one invoice: the window's labels, the recorded report or port bytes, and the database
// rows.
class InvoicePrintRoadTest : public QObject {
    Q_OBJECT
private slots:
    // F4 under "Always on Credit" with the report view and the previous balance ticked: the
    // posting previews the default invoice with the balance; 20 received then prints it again
    // with the new net balance.
    void creditSalePreviewsTheInvoiceWithItsBalance()
    {
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuAlCr"
                       << "RepVw"
                       << "Prp";
        RoadPrinter road(f);
        f.openWindow();
        f.typeSaleOfA1();

        f.boxes.expect("NOT Saved", "Yes", "Do you want to save and print the List?");
        keys::press(Qt::Key_F4);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Label40"), QString("Saved"));
        QCOMPARE(road.presenter.shown.size(), size_t(1));
        // A copy rather than a reference, so it does not depend on the presenter's list staying in
        // place when the second print adds to it.
        const RenderedReport first = road.presenter.shown[0];
        QCOMPARE(first.name, QString("rptInv"));
        QCOMPARE(text(first, "Label6"), QString("1"));
        QCOMPARE(text(first, "Label25"), QString("KHAN TRADERS,   (CNIC:)"));
        QCOMPARE(text(first, "Label19"), QString("Items : 1"));
        // The sale is 3 at 10.00, which is 30.00, less 10 % (3.00), plus 2.00 a unit (6.00), so
        // 33.00. On top of the earlier balance of 500.00, with nothing received yet, the net
        // balance is 533.00.
        QCOMPARE(text(first, "Label31"), QString("33.00"));
        QCOMPARE(text(first, "Label30"), QString("3.00"));
        QCOMPARE(text(first, "Label35"), QString("6.00"));
        QCOMPARE(text(first, "Label36"), QString("500.00"));
        QCOMPARE(text(first, "Label37"), QString("0.00"));
        QCOMPARE(text(first, "Label38"), QString("533.00"));
        QCOMPARE(first.bandLines("Section1"),
                 QStringList{"1 | 3 | 0 | PANADOL |   | 10.00 | 2.00 | 10.00% | 33.00 | 3.00"});
        VZ_VERIFY_IN_STEP(f);

        // The received amount belongs in Text11, but posting may leave the focus elsewhere. Each
        // key is pressed only if still needed, and the check that follows stops the test before
        // the amount could be typed into another box.
        if (keys::focusName() == QLatin1String("Text8"))
            keys::press(Qt::Key_Down);
        if (keys::focusName() != QLatin1String("Text11"))
            keys::press(Qt::Key_Home);
        QCOMPARE(keys::focusName(), QString("Text11"));
        keys::type("20");
        keys::enter();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(road.presenter.shown.size(), size_t(2));
        // Only the received and net figures move: 533.00 less 20.00 is 513.00, and the ledger
        // balance must agree with the paper.
        QCOMPARE(text(road.presenter.shown[1], "Label37"), QString("20.00"));
        QCOMPARE(text(road.presenter.shown[1], "Label38"), QString("513.00"));
        QCOMPARE(f.balanceOf(12), 513.0);
        VZ_VERIFY_IN_STEP(f);
    }

    // A customer owing 500.50 buys lines of 33.41 on credit and pays 20.40. Every layout prints
    // the balances the ledger holds before and after the invoice, and the invoice's one total:
    // the whole 33 the ledger charged.
    void creditSalePrintsTheLedgersBalances_data()
    {
        // Qt Test runs the test slot of the same name once for each row added here. QFETCH finds a
        // column by its name and type, so renaming one here means renaming it there as well.
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("balanceLabels"); // previous, received, net
        QTest::addColumn<QString>("totalControl");
        // Kept as text because the layouts format the same amount differently: the company-wise
        // and thermal totals print 33, the others 33.00.
        QTest::addColumn<QString>("total");
        // An empty tick stands for the default layout; the test then adds no style tick of its
        // own.
        QTest::newRow("full page")
            << QString() << "rptInv" << QStringList{"Label36", "Label37", "Label38"} << "Label31"
            << "33.00";
        QTest::newRow("company-wise")
            << "mnuCmpStyl"
            << "InvRepC" << QStringList{"Label28", "Label33", "Label34"} << "fnNet"
            << "33";
        QTest::newRow("personal") << "mnuPersonal"
                                  << "rptPersonal2" << QStringList{"Label33", "Label35", "Label36"}
                                  << "Function1"
                                  << "33.00";
        QTest::newRow("half paper")
            << "mnuHalfP"
            << "rptInvHalfP" << QStringList{"Label33", "Label35", "Label36"} << "Function1"
            << "33.00";
        QTest::newRow("thermal") << "mnuThermal"
                                 << "rptInvTherm1" << QStringList{"Label29", "Label34", "Label36"}
                                 << "Function4"
                                 << "33";
    }
    void creditSalePrintsTheLedgersBalances()
    {
        QFETCH(QString, tick);
        QFETCH(QString, report);
        QFETCH(QStringList, balanceLabels);
        QFETCH(QString, totalControl);
        QFETCH(QString, total);
        InvoiceWindowRoad f;
        // The odd half rupee makes a balance rounded to whole rupees show up. The row is changed
        // behind the program's back, so the customer's balance must be recalculated from it, and
        // both steps come before the window opens and reads the customer.
        f.db().exec("UPDATE AccDet SET CurrAmt = 500.5, credit = 500.5 WHERE AccNo = 12");
        RecalcCustomerBalance(f.db(), 12);
        f.ticks.ticked << "mnuAlCr"
                       << "RepVw"
                       << "Prp";
        if (!tick.isEmpty())
            f.ticks.ticked << tick;
        RoadPrinter road(f);
        f.openWindow();
        f.typePaisaSale("12");

        f.boxes.expect("NOT Saved", "Yes", "Do you want to save and print the List?");
        keys::press(Qt::Key_F4);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Label12"), QString("33.00"));
        QCOMPARE(road.presenter.shown.size(), size_t(1));
        // Returns the figures in the order of balanceLabels, which is previous, received, net. A
        // row that lists its labels in another order would compare the wrong amounts.
        const auto printed = [&](const RenderedReport& r) {
            QStringList figures;
            for (const QString& label : balanceLabels)
                figures << text(r, label);
            return figures;
        };
        QCOMPARE(road.presenter.shown[0].name, report);
        // The lines come to 33.41, but a sale is charged at the whole 33, so the net is 500.50 +
        // 33.00 = 533.50. Adding the unrounded lines would give 533.91.
        QCOMPARE(printed(road.presenter.shown[0]), QStringList({"500.50", "0.00", "533.50"}));
        QCOMPARE(text(road.presenter.shown[0], totalControl), total);

        if (keys::focusName() == QLatin1String("Text8"))
            keys::press(Qt::Key_Down);
        if (keys::focusName() != QLatin1String("Text11"))
            keys::press(Qt::Key_Home);
        QCOMPARE(keys::focusName(), QString("Text11"));
        keys::typeEnter("20.40");
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(road.presenter.shown.size(), size_t(2));
        // The previous balance must stay at 500.50 on the second print even though the invoice is
        // already posted; taking the current balance instead would count the sale twice. The net
        // is 533.50 - 20.40 = 513.10.
        QCOMPARE(printed(road.presenter.shown[1]), QStringList({"500.50", "20.40", "513.10"}));
        // A payment lowers the net balance, never the invoice's own total, so the same text is
        // expected as on the first print.
        QCOMPARE(text(road.presenter.shown[1], totalControl), total);
        // The stored figures the page printed.
        QCOMPARE(f.rows("SELECT BALANCE, Rec FROM InvPar"), QStringList{"500.5|20.4"});
        // One ledger row carries both the sale and the payment: 33 charged, 20.4 received, 12.6
        // left from this invoice (33 - 20.4), and 513.1 as the running balance.
        QCOMPARE(f.rows("SELECT CurrAmt, Debit, credit, Bal FROM AccDet WHERE Invno = 1"),
                 QStringList{"33|20.4|12.6|513.1"});
        // QCOMPARE compares doubles approximately, so a figure such as 513.1, which has no exact
        // binary form, does not fail on its last bits.
        QCOMPARE(f.balanceOf(12), 513.1);
        VZ_VERIFY_IN_STEP(f);
    }

    // A return of A1 at 10.15, three less 10 %, for customer 12 (33.41 with its tax), saved by
    // "Save and Print" and set against the balance: the page is shown at once under the return's
    // title, with the returned quantity, and every total prints the 33.41 the ledger credited.
    void returnSaveAndPrintShowsWhatTheLedgerCredited_data()
    {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("titleControl");
        QTest::addColumn<QString>("qtyControl");
        // A list, because the thermal layouts print the total in two controls and both must show
        // the credited amount.
        QTest::addColumn<QStringList>("totalControls");
        QTest::addColumn<QStringList>("hiddenControls"); // what a sale's whole total leaves
        QTest::newRow("full page") << QString() << "rptInv"
                                   << "Label18"
                                   << "Text2" << QStringList{"Label31"} << QStringList();
        // The tick that selects InvRepC for the credit sale leads to rptInv2 for this return, so
        // the expected report cannot be carried over from the sale's table.
        QTest::newRow("company-wise: second full page")
            << "mnuCmpStyl"
            << "rptInv2"
            << "Label18"
            << "Text2" << QStringList{"Label31"} << QStringList();
        QTest::newRow("thermal 1")
            << "mnuThermal"
            << "rptInvTherm1"
            << "Label3"
            << "Text3" << QStringList{"Function1", "Function4"} << QStringList{"Label1", "Label2"};
        QTest::newRow("thermal 2")
            << "mnuTherm2"
            << "rptInvTherm2"
            << "Label3"
            << "Text3" << QStringList{"Function1", "Function4"} << QStringList{"Label1", "Label2"};
        QTest::newRow("thermal short")
            << "mnuThShort"
            << "rptInvThermShort"
            << "Label3"
            << "Text3" << QStringList{"Function1", "Function4"} << QStringList{"Label1", "Label2"};
        QTest::newRow("personal") << "mnuPersonal"
                                  << "rptPersonal2"
                                  << "Label2"
                                  << "Text2" << QStringList{"Function1"} << QStringList();
        QTest::newRow("half paper") << "mnuHalfP"
                                    << "rptInvHalfP"
                                    << "Label2"
                                    << "Text2" << QStringList{"Function1"} << QStringList();
    }
    void returnSaveAndPrintShowsWhatTheLedgerCredited()
    {
        QFETCH(QString, tick);
        QFETCH(QString, report);
        QFETCH(QString, titleControl);
        QFETCH(QString, qtyControl);
        QFETCH(QStringList, totalControls);
        QFETCH(QStringList, hiddenControls);
        InvoiceWindowRoad f;
        f.ticks.ticked << "RepVw";
        if (!tick.isEmpty())
            f.ticks.ticked << tick;
        RoadPrinter road(f);
        f.openWindow();
        // The focus arrives through the event loop after the window opens, so this waits for it;
        // typing at once could lose the customer number or send it to another field.
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        // F7 turns the entry into a return before any item is typed, so the quantity typed below
        // counts as returned.
        f.boxes.expect("Return Stock", "OK", "Invoice will be returned");
        keys::press(Qt::Key_F7);
        VZ_VERIFY_BOXES(f.boxes);
        keys::typeEnter("A1");
        keys::typeEnter("10.15");
        keys::typeEnter("3");
        keys::typeEnter("10");
        // 3 at 10.15 is 30.45, less 3.04 discount, plus 6.00 tax, which makes 33.41. Unlike a
        // sale, the return is not brought to a whole rupee.
        QCOMPARE(f.shown("Label12"), QString("33.41"));

        // The one F4 raises three questions in this order. Answering No to the last sets the
        // return against the customer's balance.
        f.boxes.expect("NOT Saved", "Yes", "Do you want to save and print the List?");
        f.boxes.expect("Return Invoice", "Yes");
        f.boxes.expect("Direct Return OR Debit", "No");
        keys::press(Qt::Key_F4);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Label40"), QString("Saved"));
        // A return is stored under a negative invoice number, with its quantity in Ret and Qty
        // left at 0, so code that sums Qty alone does not see it.
        QCOMPARE(f.rows("SELECT Qty, Ret, Net FROM Invoice WHERE InvNo = -1"),
                 QStringList{"0|3|33.41"});
        // The amount is read back from the ledger row and then used as the expected text for the
        // page, so the printed totals are tied to what was really posted.
        const double credited =
            f.db().scalar("SELECT Debit FROM AccDet WHERE Invno = -1").toDouble();
        QCOMPARE(credited, 33.41);

        QCOMPARE(road.presenter.shown.size(), size_t(1));
        const RenderedReport& r = road.presenter.shown[0];
        QCOMPARE(r.name, report);
        QVERIFY2(text(r, titleControl).startsWith("RETURN INVOICE"),
                 qPrintable(text(r, titleControl)));
        // Compares the whole list, so a second printed quantity would fail as well as a wrong one.
        QCOMPARE(r.texts(qtyControl), QStringList{"3"});
        for (const QString& control : totalControls)
            QCOMPARE(text(r, control), centsText(credited));
        // These controls must print nothing at all, which only an empty list proves; text() would
        // also accept a blank one.
        for (const QString& control : hiddenControls)
            QVERIFY2(r.texts(control).isEmpty(), qPrintable(control));
        if (report.startsWith("rptInvTherm")) {
            // Gross and discount of the returned units, to the paisa (10 % of 30.45 is kept as
            // the line's discount rule keeps it).
            QCOMPARE(text(r, "Label9"), QString("30.45"));
            // 10 % of 30.45 is 3.045, and the expected 3.04 shows that the half paisa is not
            // rounded up. With 3.05 the total would come to 33.40 and no longer match the ledger.
            QCOMPARE(text(r, "Label8"), QString("3.04"));
        }
        VZ_VERIFY_IN_STEP(f);
    }

    // The viewer shows the saved return at the 33.41 its ledger row credited, and prints it so.
    void viewerShowsAndPrintsTheReturnsCredit()
    {
        InvoiceWindowRoad f;
        // No print hook is set for the invoice window here. F5 below saves without printing, and
        // this tick matters for the viewer's print later.
        f.ticks.ticked << "mnuThermal";
        f.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        f.boxes.expect("Return Stock", "OK", "Invoice will be returned");
        keys::press(Qt::Key_F7);
        keys::typeEnter("A1");
        keys::typeEnter("10.15");
        keys::typeEnter("3");
        keys::typeEnter("10");
        f.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        f.boxes.expect("Return Invoice", "Yes");
        f.boxes.expect("Direct Return OR Debit", "No");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        const QString credited =
            centsText(f.db().scalar("SELECT Debit FROM AccDet WHERE Invno = -1").toDouble());
        QCOMPARE(credited, QString("33.41"));
        // Closes the invoice window before the viewer opens, and frees f.main, which holds the
        // viewer's window further down.
        f.main.reset();

        RecordingPresenter presenter;
        CapturePort port;
        RecordingTextPage page;
        printing::ViewerPrinter printer(f.env.session(), f.ticks, presenter, port, page);
        sales::ViewerHooks hooks;
        // The hook is told whether the run is continuous while PRNT takes the opposite flag, hence
        // the negation. The captures are references to locals, so prints must happen before this
        // test returns.
        hooks.print = [&](const printing::ViewedInvoice& shown, bool continuousRun) {
            return printer.PRNT(shown, !continuousRun);
        };
        // With WA_DeleteOnClose the viewer deletes itself when closed; a QPointer then turns null,
        // where a plain pointer would dangle.
        QPointer<sales::frmInvVw1> viewer = new sales::frmInvVw1(f.env.session(), hooks);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->open();
        f.main = test::showInDocumentArea(viewer);
        QTRY_COMPARE(keys::focusName(), QString("Text10"));
        // End followed by Shift+Home selects whatever number the field already holds, so the typed
        // -1 replaces it instead of being added to it.
        keys::press(Qt::Key_End);
        keys::press(Qt::Key_Home, Qt::ShiftModifier);
        keys::typeEnter("-1");
        QCOMPARE(shownText(viewer->control("Label16")), QString("-1"));
        QCOMPARE(shownText(viewer->control("Label12")), credited);
        keys::press(Qt::Key_F4);
        QCOMPARE(presenter.shown.size(), size_t(1));
        // Screen, paper and ledger are all compared with the one value read from AccDet, and the
        // exact lists prove that the total and the quantity are printed once each.
        QCOMPARE(presenter.last().texts("Function4"), QStringList{credited});
        QCOMPARE(presenter.last().texts("Text3"), QStringList{"3"});
    }

    // F4 with the smart invoice ticked: the saved sale previews the smart layout with its net
    // in words and without a balance block although the balance tick is set.
    void creditSalePreviewsTheSmartInvoice()
    {
        InvoiceWindowRoad f;
        // RepVw is not ticked, yet the report is expected at the presenter: the smart layout is
        // previewed without it.
        f.ticks.ticked << "mnuAlCr"
                       << "mnuSmartInv"
                       << "Prp";
        RoadPrinter road(f);
        f.openWindow();
        f.typeSaleOfA1();

        f.boxes.expect("NOT Saved", "Yes", "Do you want to save and print the List?");
        keys::press(Qt::Key_F4);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(road.presenter.shown.size(), size_t(1));
        const RenderedReport& smart = road.presenter.shown[0];
        QCOMPARE(smart.name, QString("rptInvSmart"));
        QCOMPARE(text(smart, "Label6"), QString("1"));
        QCOMPARE(text(smart, "Label31"), QString("33.00"));
        QCOMPARE(text(smart, "Label20"), QString("Thirty Three"));
        QCOMPARE(smart.bandLines("Section1"),
                 QStringList{"1 | PANADOL | 3 | 10.00 |   | 10.00 | 2.00 | 33.00"});
        // Checked through texts(), since text() would return an empty string for a blank balance
        // label too.
        QCOMPARE(smart.texts("Label36").size(), 0);
        VZ_VERIFY_IN_STEP(f);
    }

    // F8 in the next code cell prints the unsaved list from this workstation's copy, written
    // first from the screen: the personal form under a laser style, the roll under a thermal one.
    void printOnlyOfTheUnsavedList_data()
    {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("report");
        // Holds the control and its expected text in one string, split at the first colon:
        // "Label7:12/ KHAN TRADERS" means that Label7 prints "12/ KHAN TRADERS".
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("line");
        QTest::newRow("batch expiry: personal") << "mnuBEP"
                                                << "rptPersonal2"
                                                << "Label25:KHAN TRADERS"
                                                << "PANADOL | 3 | 10.00 | 1 | 10.00 | 33.00";
        QTest::newRow("thermal 2: roll") << "mnuTherm2"
                                         << "rptInvThermUS"
                                         << "Label7:12/ KHAN TRADERS"
                                         << "PANADOL | 10.00 | 3 | 33.00 | 10.00";
    }
    void printOnlyOfTheUnsavedList()
    {
        QFETCH(QString, tick);
        QFETCH(QString, report);
        QFETCH(QString, customer);
        QFETCH(QString, line);
        InvoiceWindowRoad f;
        f.ticks.ticked << tick;
        RoadPrinter road(f);
        f.openWindow();
        f.typeSaleOfA1();
        // The copy is empty before F8, so the lines found on the printout must have been written
        // during that key press and cannot be left over from an earlier list.
        QCOMPARE(f.rows("SELECT Code FROM LastInv"), QStringList());

        f.boxes.expect("ONLY Print", "Yes");
        keys::press(Qt::Key_F8);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(road.presenter.shown.size(), size_t(1));
        const RenderedReport& r = road.presenter.shown[0];
        QCOMPARE(r.name, report);
        const QString label = customer.section(':', 0, 0);
        // section(':', 1) takes everything after the first colon, so an expected text may contain
        // colons itself.
        QCOMPARE(text(r, label), customer.section(':', 1));
        // The two layouts print this figure in different controls, so the label follows from the
        // report's name.
        QCOMPARE(text(r, report == "rptPersonal2" ? "Label15" : "Label14"), QString("1"));
        QCOMPARE(r.bandLines("Section1"), QStringList{line});
        VZ_VERIFY_IN_STEP(f);
    }

    // The page style with no printer installed: the box says so and where to choose one, and
    // the sale stays saved.
    void pageStyleWithoutAPrinterSaysWhatToDo()
    {
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuAlCr"
                       << "Drpt";
        // With Drpt ticked this number picks the way out: 6 goes through the text page, while 0 in
        // the port test below writes to the dot-matrix port.
        f.env.session().globals.dotMatrixLayout = 6;
        const test::FakePrinterCatalog none;
        // Declared before the RoadPrinter that is given its address, so it is built first and
        // destroyed last.
        PrinterTextPage systemPage(none);
        RoadPrinter road(f, &systemPage);
        f.openWindow();
        f.typeSaleOfA1();
        f.boxes.expect("NOT Saved", "Yes", "Do you want to save and print the List?");
        // The second box comes from the same F4, after the sale has been saved. A failed print
        // therefore reports its error without undoing the posting, which the Saved label and the
        // InvPar row confirm.
        f.boxes.expect("Print Error", "OK",
                       "No printer is available to print the invoice on.\nNo printer is "
                       "installed on this computer. Install one in the system's printer "
                       "settings, then choose it under Options > Printer > Printer Settings "
                       "(Ctrl+P).");
        keys::press(Qt::Key_F4);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Label40"), QString("Saved"));
        QCOMPARE(f.rows("SELECT InvNo FROM InvPar"), QStringList{"1"});
    }

    // The same sale on the dot-matrix port in style 0: the bytes of the printout that the
    // posting prints.
    void creditSaleOnTheDotMatrixPort()
    {
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuAlCr"
                       << "Drpt"
                       << "Prp";
        // Fixes the time of day on the test clock, so the bytes compared with the golden file
        // cannot vary with the moment of the run.
        f.env.clock.set(QDateTime(f.env.clock.today(), QTime(10, 15, 30)));
        // A reference, so the settings reach the session that the printer is built on; changes to
        // a copy would have no effect.
        RunGlobals& globals = f.env.session().globals;
        globals.dotMatrixLayout = 0;
        globals.dotMatrixPort = 1;
        RoadPrinter road(f);
        f.openWindow();
        f.typeSaleOfA1();
        f.boxes.expect("NOT Saved", "Yes", "Do you want to save and print the List?");
        keys::press(Qt::Key_F4);
        VZ_VERIFY_BOXES(f.boxes);
        // Port number 1 opens LPT1, and the exact list also proves that it is opened only once for
        // the printout.
        QCOMPARE(road.port.opened, QStringList{"LPT1"});
        // The dot-matrix road must bypass the preview, so nothing may reach the presenter.
        QVERIFY(road.presenter.shown.empty());
        VZ_COMPARE_GOLDEN(road.port.bytes("LPT1"), "window_style0.prn");
        VZ_VERIFY_IN_STEP(f);
    }
};

// The class is declared in a .cpp file and uses Q_OBJECT, so its moc output has to be included
// below, after the class definition; without it the slots have no meta-object code and the test
// does not link.
VZ_TEST(InvoicePrintRoadTest)
#include "tst_invoice_print_road.moc"
