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
};

VZ_TEST(RemotePrintRoadTest)

#include "tst_remote_print_road.moc"
