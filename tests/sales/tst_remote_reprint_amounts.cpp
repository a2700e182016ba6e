// The printing workstation's reprint of a stored invoice beside the viewer's print of the same
// invoice in the same text style: every amount prints alike on both roads, to the paisa, in the
// same column where the two layouts share their lines.

#include "ViewerFixture.h"
#include "printing/PrintRemote.h"
#include "printing/RemotePrintFixture.h"
#include "printing/ViewerPrint.h"
#include "support/CapturePort.h"
#include "support/FakeTicks.h"
#include "support/RecordingPresenter.h"
#include "support/RecordingTextPage.h"
#include "support/TestMain.h"

#include <QRegularExpression>
#include <QTest>

using namespace vz;
using test::ViewerFixture;

namespace {

constexpr qint32 kSale = 20;
constexpr qint32 kReturn = -20;

// A line found by a text it holds, `offset` lines on ("" when there is none).
QString lineNear(const QStringList& lines, const QString& marker, int offset)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(marker))
            return lines.value(i + offset);
    }
    return {};
}

// The figures with decimals a line prints, each with the column its last character stands at
// when `columns` is set.
QStringList amountsOf(const QString& line, bool columns)
{
    static const QRegularExpression figure(QStringLiteral("-?[0-9]*\\.[0-9]+"));
    QStringList found;
    for (auto it = figure.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        found << (columns ? m.captured() + QLatin1Char('@') + QString::number(m.capturedEnd())
                          : m.captured());
    }
    return found;
}

QStringList printedLines(const test::CapturePort& port, const test::RecordingTextPage& page,
                         int style)
{
    if (style == 6)
        return page.dump;
    QStringList lines;
    for (QByteArray line : port.bytes("LPT1").split('\n'))
        lines << QString::fromLatin1(line.endsWith('\r') ? line.chopped(1) : line);
    return lines;
}

// Three lines with paisa in every amount: a bonus, a discount and a tax; no bonus, discount nor
// tax; and a discount whose amount is kept at 2.11 (211.50 less 209.39), not 2.115 rounded up.
void storeInvoice(ViewerFixture& f, qint32 invNo)
{
    f.header(invNo, 12, "KHAN TRADERS", "MAIN ROAD");
    test::saveLines(f.db(), invNo,
                    {{"A1", "Panadol 500", 12, 2, 10.35, 10, 0.45, 117.18, "B-1"},
                     {"Z9", "Brufen 400", 4, 0, 14.05, Value(), 0, 56.2, "B-2"},
                     {"C3", "Calpol 120", 10, 0, 21.15, 1, 0, 209.39, "B-3"}});
}

} // namespace

class RemoteReprintAmountsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row: the reprint's style, the viewer's style whose lines it shares (style 4's ruled
    // rows are those of the viewer's style 5), the invoice, and the lines compared: a text the
    // line holds, the line's distance from it, and whether the columns are shared too.
    void amountsPrintAsTheViewerPrintsThem_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("viewerStyle");
        QTest::addColumn<int>("invoice");
        QTest::addColumn<QStringList>("compared"); // "marker|offset|columns"
        const QStringList upperRows = {"PANADOL 500|0|1", "BRUFEN 400|0|1", "CALPOL 120|0|1"};
        QTest::newRow("0") << 0 << 0 << kSale
                           << upperRows +
                                  QStringList{"Invoice Total : |-2|1", "Invoice Total : |0|1"};
        QTest::newRow("0, a return")
            << 0 << 0 << kReturn
            << upperRows + QStringList{"Invoice Total : |-2|1", "Invoice Total : |0|1"};
        QTest::newRow("1") << 1 << 1 << kSale
                           << QStringList{"Panadol 500|0|1", "Brufen 400|0|1", "Calpol 120|0|1",
                                          "Totals :|0|1"};
        QTest::newRow("2") << 2 << 2 << kSale
                           << upperRows + QStringList{"INVOICE TOTAL|0|1", "FINAL AMOUNT|0|1"};
        QTest::newRow("2, a return")
            << 2 << 2 << kReturn
            << upperRows + QStringList{"INVOICE TOTAL|0|1", "FINAL AMOUNT|0|1"};
        QTest::newRow("3") << 3 << 3 << kSale
                           << upperRows +
                                  QStringList{"|Invoice Total:|0|1", "Invoice Total : |0|0"};
        QTest::newRow("4") << 4 << 5 << kSale
                           << QStringList{"PANADOL 500|0|0", "BRUFEN 400|0|0", "CALPOL 120|0|0",
                                          "INVOICE TOTAL Items|0|0"};
        QTest::newRow("5") << 5 << 5 << kSale
                           << upperRows +
                                  QStringList{"INVOICE TOTAL Items|0|1", "Invoice Total : |0|0"};
        QTest::newRow("6, the system printer")
            << 6 << 6 << kSale
            << QStringList{"PANADOL 500|0|0", "BRUFEN 400|0|0", "CALPOL 120|0|0",
                           "INVOICE TOTAL|0|1", "NET AMOUNT|0|0"};
    }
    void amountsPrintAsTheViewerPrintsThem()
    {
        QFETCH(int, style);
        QFETCH(int, viewerStyle);
        QFETCH(int, invoice);
        QFETCH(QStringList, compared);
        ViewerFixture f;
        storeInvoice(f, invoice);
        RunGlobals& globals = f.env.session().globals;
        globals.dotMatrixPort = 1;
        globals.reverseFeedLines = 0;

        test::FakeTicks ticks;
        ticks.ticked << "Drpt";
        test::RecordingPresenter presenter;
        test::CapturePort viewerPort;
        test::RecordingTextPage viewerPage;
        printing::ViewerPrinter printer(f.env.session(), ticks, presenter, viewerPort, viewerPage);
        f.hooks.print = [&printer](const printing::ViewedInvoice& shown, bool continuousRun) {
            return printer.PRNT(shown, !continuousRun);
        };
        f.open();
        f.showNumber(QString::number(invoice));
        QCOMPARE(f.text("Label16"), QString::number(invoice));
        globals.dotMatrixLayout = viewerStyle;
        f.viewer->printShown();
        const QStringList viewed = printedLines(viewerPort, viewerPage, viewerStyle);

        test::CapturePort port;
        test::RecordingTextPage page;
        globals.dotMatrixLayout = style;
        printing::RemotePrintContext context{f.db(), ticks, globals, port, page, f.env.clock.now()};
        QCOMPARE(printing::PrintRemote(context, invoice), printing::RemotePrintResult::Printed);
        const QStringList reprinted = printedLines(port, page, style);

        for (const QString& line : compared) {
            const QStringList parts = line.split(QLatin1Char('|'));
            const QString marker = parts.mid(0, parts.size() - 2).join(QLatin1Char('|'));
            const int offset = parts.value(parts.size() - 2).toInt();
            const bool columns = parts.last() == QLatin1String("1");
            const QStringList remote = amountsOf(lineNear(reprinted, marker, offset), columns);
            QVERIFY2(!remote.isEmpty(), qPrintable(marker + " has no amounts"));
            QCOMPARE(remote, amountsOf(lineNear(viewed, marker, offset), columns));
        }
    }
};

VZ_TEST(RemoteReprintAmountsTest)

#include "tst_remote_reprint_amounts.moc"
