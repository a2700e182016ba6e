// The remote print queue along its main road: a workstation without a printer saves an invoice
// with F4 in the invoice window and queues it; the printing workstation's main window prints it
// at its next poll, in its own text style.

#include "InvoiceWindowRoad.h"
#include "forms/WindowRegistry.h"
#include "printing/InvoicePrinter.h"
#include "shell/OptionsModel.h"
#include "shell/frmMD.h"
#include "support/CapturePort.h"
#include "support/Golden.h"
#include "support/RecordingPresenter.h"
#include "support/RecordingTextPage.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>

using namespace vz;
using namespace vz::test;
namespace keys = vz::test::keys;

class RemotePrintRoadTest : public QObject {
    Q_OBJECT
private slots:
    void savedOnOneWorkstationPrintedOnAnother()
    {
        // Workstation A: text printing, handed on to the printing workstation.
        InvoiceWindowRoad a;
        a.ticks.ticked << "mnuAlCr"
                       << "Drpt"
                       << "mnuRemotePrt";
        RecordingPresenter presenter;
        CapturePort portA;
        RecordingTextPage pageA;
        printing::InvoicePrinter printer(a.env.session(), a.ticks, presenter, portA, pageA);
        a.hooks.print = [&printer](const printing::InvoicePrintRequest& request) {
            printer.print(request);
        };
        a.openWindow();
        a.typeSaleOfA1();
        a.boxes.expect("NOT Saved", "Yes", "Do you want to save and print the List?");
        keys::press(Qt::Key_F4);
        VZ_VERIFY_BOXES(a.boxes);
        QVERIFY(portA.opened.isEmpty());
        QCOMPARE(a.rows("SELECT sno, LC, NBR FROM RemPrint"), QStringList{"1|1|1"});

        // Workstation B, on the same database, prints locally in style 3 at its next poll.
        CapturePort portB;
        RecordingTextPage pageB;
        frmMD b(a.env.session());
        b.windows().setModalRunner([](QWidget* w) { delete w; });
        b.useRemotePrintDevices(portB, pageB);
        QVERIFY(!b.options().isTicked("mnuRemotePrt"));
        RunGlobals& globals = a.env.session().globals;
        globals.dotMatrixLayout = 3;
        globals.dotMatrixPort = 2;
        globals.feedLinesAfterBill = 1;
        b.Timer1_Timer();
        VZ_VERIFY_BOXES(a.boxes);
        QCOMPARE(portB.opened, QStringList{"LPT3"});
        QVERIFY(a.rows("SELECT * FROM RemPrint").isEmpty());
        VZ_COMPARE_GOLDEN(portB.bytes("LPT3"), "remote_road_style3.prn");
        b.Timer1_Timer();
        QCOMPARE(portB.opened.size(), 1);
    }

    // F8 on a workstation that hands its text prints on: the unsaved list is promised to the
    // remote printer, and whichever save stores it queues it once: F5 in the rows of a credit
    // sale, F5 in the End box of a counter sale.
    void printOnlyIsQueuedByTheSave_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("fromEndBox");
        QTest::newRow("F5 in the rows, credit sale") << "12" << false;
        QTest::newRow("F5 in the End box, counter sale") << "1" << true;
    }
    void printOnlyIsQueuedByTheSave()
    {
        QFETCH(QString, account);
        QFETCH(bool, fromEndBox);
        InvoiceWindowRoad a;
        a.customer(1, "COUNTER SALE", 0);
        a.ticks.ticked << "mnuAlCr"
                       << "Drpt"
                       << "mnuRemotePrt";
        RecordingPresenter presenter;
        CapturePort port;
        RecordingTextPage page;
        printing::InvoicePrinter printer(a.env.session(), a.ticks, presenter, port, page);
        a.hooks.print = [&printer](const printing::InvoicePrintRequest& request) {
            printer.print(request);
        };
        a.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter(account);
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        keys::typeEnter("A1");
        keys::enter();
        keys::typeEnter("3");
        keys::typeEnter("10");
        QCOMPARE(keys::focusName(), QString("Text1(1)"));

        a.boxes.expect("ONLY Print", "Yes");
        a.boxes.expect("ONLY Print", "OK", "The list goes to the remote printer when it is saved.");
        keys::press(Qt::Key_F8);
        VZ_VERIFY_BOXES(a.boxes);
        QVERIFY(a.rows("SELECT NBR FROM RemPrint").isEmpty());

        if (fromEndBox) {
            keys::press(Qt::Key_End);
            QCOMPARE(keys::focusName(), QString("Text9"));
        }
        a.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(a.boxes);
        QCOMPARE(a.rows("SELECT InvNo, AccNo FROM InvPar"), QStringList{"1|" + account});
        QCOMPARE(a.rows("SELECT LC, NBR FROM RemPrint"), QStringList{"1|1"});
        QVERIFY(port.opened.isEmpty());
    }
};

VZ_TEST(RemotePrintRoadTest)

#include "tst_remote_print_road.moc"
