// The invoice viewer's reprint: the layout its ticks choose, the queue row, and its text
// styles as the viewer's variant of the window's styles.

#include "DocumentMemberData.h"
#include "RemotePrintFixture.h"
#include "data/InvoiceLedger.h"
#include "printing/DocumentLayouts.h"
#include "printing/ViewerPrint.h"
#include "support/Golden.h"
#include "support/RecordingPresenter.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::printing;
using vz::test::RemotePrintFixture;

namespace {

// The viewer showing invoice 7 of Khan Traders with two lines.
ViewedInvoice shownInvoice()
{
    ViewedInvoice v;
    v.number = 7;
    v.account = 12;
    v.name = " Khan Traders ";
    v.address = " Main Road";
    v.date = QDate(2026, 12, 13);
    v.salesman = "3  Ali Raza";
    v.total = 176.4;
    v.lines = {
        {"A1", "Panadol Extra 500mg Tablets Strip of 10", 12, 2, 10.5, 120.4, 10, 0.5, 12, "B-1"},
        {"Z9", "Brufen", 4, 0, 14, 56, 0, 0, 15, "B-2"}};
    return v;
}

struct ViewerFixture : RemotePrintFixture {
    test::RecordingPresenter presenter;
    ViewedInvoice shown = shownInvoice();

    ViewerFixture()
    {
        ticks.ticked << "Drpt";
        test::insertRow(db(), "company", {{"SNO", 1}, {"NAME", "ACME"}});
        test::insertRow(
            db(), "stock",
            {{"ItemCode", "A1"}, {"ItemName", "PANADOL"}, {"Cmp", 1}, {"Batch", "NEW"}});
    }
    bool print(bool single)
    {
        ViewerPrinter printer(env.session(), ticks, presenter, port, page);
        return printer.PRNT(shown, single);
    }
};

} // namespace

class ViewerPrintTest : public QObject {
    Q_OBJECT
private slots:
    // The print-style tick chooses the layout and what it is given.
    void layoutChoice_data()
    {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<DocumentMember>("member");
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("sourceKind");
        QTest::addColumn<bool>("showBalance");
        QTest::addColumn<bool>("printTwice");
        using M = DocumentMember;
        QTest::newRow("company-wise single")
            << "mnuCmpStyl" << true << false << M::ByCompany << "InvRepC" << 1 << false << false;
        QTest::newRow("company-wise run")
            << "mnuCmpStyl" << false << false << M::ByCompany << "InvRepC" << 1 << false << true;
        QTest::newRow("company-wise return")
            << "mnuCmpStyl" << true << true << M::Full2 << "rptInv2" << 2 << false << false;
        QTest::newRow("personal single") << "mnuPersonal" << true << false << M::Personal
                                         << "rptPersonal2" << 1 << false << false;
        QTest::newRow("personal run") << "mnuPersonal" << false << false << M::Personal
                                      << "rptPersonal2" << 1 << true << false;
        QTest::newRow("half paper run")
            << "mnuHalfP" << false << false << M::Personal << "rptInvHalfP" << 1 << true << false;
        QTest::newRow("distribution")
            << "mnuDistMono" << false << true << M::Dist << "rptInvDist" << 2 << false << false;
        QTest::newRow("thermal short") << "mnuThShort" << true << false << M::Thermal2
                                       << "rptInvThermShort" << 0 << false << false;
        QTest::newRow("full page")
            << "mnuFullpage" << true << false << M::Full2 << "rptInv2" << 2 << false << false;
        QTest::newRow("none") << "" << true << false << M::Full << "rptInv" << 2 << false << false;
    }
    void layoutChoice()
    {
        QFETCH(QString, tick);
        QFETCH(bool, single);
        QFETCH(bool, isReturn);
        test::FakeTicks ticks;
        ticks.ticked << tick;
        ViewedInvoice shown = shownInvoice();
        shown.isReturn = isReturn;
        const DocumentBalance ledger{100, 50, 25, 125};
        const std::optional<DocumentLayoutCall> call =
            chooseViewerLayout(ticks, shown, single, ledger);
        QVERIFY(call);
        QTEST(call->member, "member");
        QTEST(call->report, "report");
        QTEST(call->sourceKind, "sourceKind");
        QTEST(call->showBalance, "showBalance");
        QTEST(call->printTwice, "printTwice");
        QCOMPARE(call->docNo, 7);
        QVERIFY(call->saved);
        QCOMPARE(call->balance,
                 call->member == DocumentMember::Personal ? ledger : DocumentBalance{});
        QCOMPARE(call->salesman, QString("3  Ali Raza"));
        if (call->member != DocumentMember::ByCompany)
            QCOMPARE(call->isReturn, isReturn);
        ticks.ticked << "Drpt";
        QCOMPARE(chooseViewerLayout(ticks, shown, single).has_value(),
                 !tick.isEmpty() && tick != "mnuFullpage");
    }

    // The personal layouts get the sale's own received amount, not a return's of that number.
    void receivedOfTheSale()
    {
        RemotePrintFixture f;
        test::insertRow(f.db(), "AccDet",
                        {{"Invno", 7}, {"Debit", 40}, {"Loc", Value()}, {"Entry", 1}});
        test::insertRow(f.db(), "AccDet", {{"Invno", 7}, {"Debit", 25}, {"Loc", 1}, {"Entry", 2}});
        const std::optional<LedgerRowFigures> ledger = invoiceLedgerFigures(f.db(), 7);
        QVERIFY(ledger);
        QCOMPARE(ledger->received, 25.0);
        QVERIFY(!invoiceLedgerFigures(f.db(), 8));
    }

    // A layout tick previews the saved invoice through its layout and prints no text.
    void layoutRoad()
    {
        ViewerFixture f;
        f.saveSample(7);
        f.ticks.ticked = {};
        QVERIFY(f.print(true));
        QCOMPARE(f.presenter.shown.size(), size_t(1));
        QVERIFY(f.port.opened.isEmpty());
    }

    // A workstation that hands its prints on queues the shown number and prints nothing; an
    // emptied viewer prints and queues nothing.
    void queueAndEmptyView()
    {
        ViewerFixture f;
        f.ticks.ticked << "mnuRemotePrt";
        f.shown.number = -7;
        QVERIFY(f.print(true));
        QCOMPARE(test::queryRows(f.db(), "SELECT sno, LC, NBR FROM RemPrint"),
                 QStringList{"1|1|-7"});
        f.shown = ViewedInvoice();
        QVERIFY(!f.print(true));
        QCOMPARE(test::queryRows(f.db(), "SELECT COUNT(*) FROM RemPrint"), QStringList{"1"});
        QVERIFY(f.port.opened.isEmpty());
        QVERIFY(f.presenter.shown.empty());
        QCOMPARE(test::queryRows(f.db(), "SELECT COUNT(*) FROM PrintInv"), QStringList{"0"});
    }

    // A port that opens and then refuses every write: the clerk is told, and the reprint does not
    // count as printed (a continuous run stops there).
    void portRefusingWritesIsNoPrint()
    {
        ViewerFixture f;
        f.env.session().globals.dotMatrixLayout = 0;
        f.port.refusingWrites << "LPT1";
        f.env.prompt.expectMessage("Print Error",
                                   "The printer port LPT1 did not take the whole printout.");
        QVERIFY(!f.print(false));
        QCOMPARE(f.port.opened, QStringList{"LPT1"});
        QVERIFY(f.port.bytes("LPT1").isEmpty());
        VZ_VERIFY_PROMPT(f.env);
    }

    // A style with no layout fills the buffer from the shown lines, the line's own batch kept,
    // and prints nothing.
    void styleWithoutLayoutFillsTheBuffer()
    {
        ViewerFixture f;
        f.env.session().globals.dotMatrixLayout = 7;
        QVERIFY(!f.print(true));
        QVERIFY(f.port.opened.isEmpty());
        QCOMPARE(test::queryRows(
                     f.db(), "SELECT SNO, ItemCode, ItemName, Company, Batch, Stock, Bonus, TP, "
                             "Disc, Net FROM PrintInv ORDER BY SNO"),
                 (QStringList{"0|A1|Panadol Extra 500mg Tablets Strip of 10|ACME|B-1|12|2|10.50|"
                              "10.00|120.40",
                              "1|Z9|Brufen| |B-2|4||14.00||56.00"}));
    }

    // Each style byte for byte, a single print with headings and warranty.
    void styleGolden_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("golden");
        const QStringList all = {"Cmpprt", "WarPrint"};
        for (int style = 0; style <= 5; ++style)
            QTest::addRow("%d", style) << style << all << QString("viewer%1.prn").arg(style);
        QTest::newRow("5 second warranty, no headings")
            << 5 << QStringList{"WarPrint2"} << "viewer5_warranty2.prn";
    }
    void styleGolden()
    {
        QFETCH(int, style);
        QFETCH(QStringList, ticks);
        QFETCH(QString, golden);
        ViewerFixture f;
        for (const QString& t : ticks)
            f.ticks.ticked << t;
        f.env.session().globals.dotMatrixLayout = style;
        QVERIFY(f.print(true));
        QCOMPARE(f.port.opened, QStringList{"LPT1"});
        VZ_COMPARE_GOLDEN(f.port.bytes("LPT1"), golden);
    }

    // A run prints as a single print does, less the reverse feed that only single prints of
    // styles 0, 2, 4 and 5 send; every style goes to this workstation's port.
    void reverseFeedOnlyInSinglePrints_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("feeds");
        for (int style = 0; style <= 5; ++style)
            QTest::addRow("%d", style) << style << (style != 1 && style != 3);
    }
    void reverseFeedOnlyInSinglePrints()
    {
        QFETCH(int, style);
        QFETCH(bool, feeds);
        ViewerFixture f;
        f.env.session().globals.dotMatrixLayout = style;
        f.env.session().globals.dotMatrixPort = 2;
        f.env.session().globals.reverseFeedLines = 5;
        f.ticks.ticked << "Cmpprt";
        QVERIFY(f.print(true));
        const QByteArray single = f.port.bytes("LPT3");
        f.port = test::CapturePort();
        QVERIFY(f.print(false));
        const QByteArray run = f.port.bytes("LPT3");
        QVERIFY(!run.contains("\x1bj"));
        const QByteArray feed = feeds ? QByteArray("\x1bj\x1e").repeated(5) : QByteArray();
        QVERIFY(single.startsWith(feed));
        // The feed bytes count as columns: style 4's first business line moves to a line of its
        // own. Style 5's page budget grew by the feeds above 3, which a full page would show.
        const QByteArray from = "AL NOOR";
        QCOMPARE(single.mid(single.indexOf(from)), run.mid(run.indexOf(from)));
    }

    // The viewer's own rules: names cut to 30 in styles 1 and 5, the percent in style 2 under
    // "In Amount", no batch column in style 6 without a warranty, a form feed after style 0's
    // warranty.
    void viewerRules()
    {
        const QString name35 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678";
        for (int style : {1, 5}) {
            ViewerFixture f;
            f.shown.lines[0].name = name35;
            f.env.session().globals.dotMatrixLayout = style;
            f.print(true);
            const QByteArray bytes = f.port.bytes("LPT1").toUpper();
            QVERIFY2(bytes.contains(name35.left(30).toLatin1()),
                     qPrintable(QString::number(style)));
            QVERIFY(!bytes.contains(name35.left(31).toLatin1()));
        }
        {
            ViewerFixture f;
            f.shown.lines[0].name = "Panadol";
            f.env.session().globals.dotMatrixLayout = 2;
            f.print(true);
            for (const QByteArray& line : f.port.bytes("LPT1").split('\n')) {
                if (line.contains("PANADOL")) {
                    QVERIFY(line.contains(" 10.00 "));
                    QVERIFY(!line.contains("12.60"));
                }
            }
        }
        {
            ViewerFixture f;
            f.env.session().globals.dotMatrixLayout = 6;
            QVERIFY(f.print(true));
            const QString dump = f.page.dump.join('\n');
            QVERIFY(!dump.contains("BATCH"));
            QVERIFY(!dump.contains("B-1"));
            QCOMPARE(f.page.paperHeight, 200 * (2 + 26 + 2));
        }
        {
            ViewerFixture f;
            f.ticks.ticked << "WarPrint";
            f.print(true);
            QVERIFY(f.port.bytes("LPT1").contains("_______\r\n\x0c\r\n"));
        }
    }

    // Style 6 on the system printer as a page dump, with and without warranty.
    void pageGolden_data()
    {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("golden");
        QTest::newRow("plain") << QStringList() << "viewer6_plain.txt";
        QTest::newRow("headings warranty")
            << QStringList{"Cmpprt", "WarPrint"} << "viewer6_full.txt";
    }
    void pageGolden()
    {
        QFETCH(QStringList, ticks);
        QFETCH(QString, golden);
        ViewerFixture f;
        for (const QString& t : ticks)
            f.ticks.ticked << t;
        f.env.session().globals.dotMatrixLayout = 6;
        QVERIFY(f.print(true));
        VZ_COMPARE_GOLDEN(f.page.dump.join('\n').toUtf8() + '\n', golden);
    }

    // A port that will not open: one box, and the caller hears that nothing printed.
    void refusedPort()
    {
        ViewerFixture f;
        f.port.refused << "LPT1";
        f.env.prompt.expectMessage("Print Error", "The printer port LPT1 cannot be opened.");
        QVERIFY(!f.print(false));
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(ViewerPrintTest)

#include "tst_viewer_print.moc"
