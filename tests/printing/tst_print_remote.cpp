// The printing workstation's reprint of a saved invoice: each style against its golden
// printout, the columns and roundings that the styles are known by, and what ends a reprint.

#include "RemotePrintFixture.h"
#include "support/Golden.h"
#include "support/TestMain.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace vz;
using namespace vz::printing;
using vz::test::RemotePrintFixture;
using vz::test::SavedLine;

namespace {

// The line of the printout holding `marker`, without its line end.
QByteArray lineWith(const QByteArray& bytes, const QByteArray& marker)
{
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.contains(marker))
            return line.chopped(line.endsWith('\r') ? 1 : 0);
    }
    return {};
}

QList<SavedLine> manyLines(int count)
{
    QList<SavedLine> lines;
    for (int i = 1; i <= count; ++i)
        lines << SavedLine{
            QString("C%1").arg(i), QString("ITEM %1").arg(i), i, Value(), 2, 0, 0, 2.0 * i, "B"};
    return lines;
}

} // namespace

class PrintRemoteTest : public QObject {
    Q_OBJECT
private slots:
    void styleGolden_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<int>("invoice");
        QTest::addColumn<QString>("golden");
        const QStringList all = {"Cmpprt", "WarPrint"};
        QTest::newRow("0 plain") << 0 << QStringList() << 7 << "remote0_plain.prn";
        QTest::newRow("0 headings warranty") << 0 << all << 7 << "remote0_full.prn";
        QTest::newRow("1 headings warranty 2")
            << 1 << QStringList{"Cmpprt", "WarPrint2"} << 7 << "remote1_full.prn";
        QTest::newRow("1 return") << 1 << QStringList() << -7 << "remote1_return.prn";
        QTest::newRow("2 plain") << 2 << QStringList() << 7 << "remote2_plain.prn";
        QTest::newRow("2 headings warranty") << 2 << all << 7 << "remote2_full.prn";
        QTest::newRow("3 headings warranty") << 3 << all << 7 << "remote3_full.prn";
        QTest::newRow("4 in amount warranty") << 4 << all << 7 << "remote4_amount.prn";
        QTest::newRow("4 in percentage") << 4 << QStringList{"DPer"} << 7 << "remote4_percent.prn";
        QTest::newRow("5 plain") << 5 << QStringList() << 7 << "remote5_plain.prn";
        QTest::newRow("5 headings warranty bold")
            << 5 << QStringList{"Cmpprt", "WarPrint2", "DPer"} << 7 << "remote5_full.prn";
        QTest::newRow("5 full page 40 lines")
            << 5 << QStringList{"mnuFullpage", "WarPrint"} << 40 << "remote5_fullpage40.prn";
    }
    void styleGolden()
    {
        QFETCH(int, style);
        QFETCH(QStringList, ticks);
        QFETCH(int, invoice);
        QFETCH(QString, golden);
        RemotePrintFixture f;
        if (invoice == 40)
            f.save(40, manyLines(40));
        else
            f.saveSample(invoice);
        f.db().exec("UPDATE info SET Vallu0 = '1' WHERE nbr = 73");
        for (const QString& t : ticks)
            f.ticks.ticked << t;
        f.env.session().globals.dotMatrixLayout = style;
        QCOMPARE(f.print(invoice), RemotePrintResult::Printed);
        // No reverse feed, whatever ReverseFeedLines holds.
        QCOMPARE(f.port.opened, QStringList{"LPT1"});
        const QByteArray bytes = f.port.bytes("LPT1");
        QVERIFY(!bytes.contains("\x1bj"));
        VZ_COMPARE_GOLDEN(bytes, golden);
    }

    // The net total of the reprint is the one the ledger holds: a sale's lines of 176.40 its
    // whole 176.00, a return of the same lines the 176.40 it credited.
    void netTotalAsTheLedgerHoldsIt_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0 << "Invoice Total : ";
        QTest::newRow("2") << 2 << "FINAL AMOUNT :   RS. ";
        QTest::newRow("3") << 3 << "Invoice Total : ";
        QTest::newRow("4") << 4 << "Invoice Total : ";
        QTest::newRow("5") << 5 << "Invoice Total : ";
        QTest::newRow("6: page") << 6 << "NET AMOUNT   :   RS. ";
    }
    void netTotalAsTheLedgerHoldsIt()
    {
        QFETCH(int, style);
        QFETCH(QString, label);
        const QRegularExpression figure(QRegularExpression::escape(label) +
                                        QStringLiteral("\\s*([0-9.]+)"));
        const auto printedNet = [&](qint32 invNo) {
            RemotePrintFixture f;
            f.saveSample(invNo);
            f.env.session().globals.dotMatrixLayout = style;
            if (f.print(invNo) != RemotePrintResult::Printed)
                return QStringLiteral("not printed");
            const QString text =
                style == 6 ? f.page.dump.join('\n') : QString::fromLatin1(f.port.bytes("LPT1"));
            QString last;
            auto found = figure.globalMatch(text);
            while (found.hasNext())
                last = found.next().captured(1);
            return last;
        };
        QCOMPARE(printedNet(7), QString("176.00"));
        QCOMPARE(printedNet(-7), QString("176.40"));
    }

    // The totals line of a sale's reprint: its net total is what the invoice charged, the figure
    // "Invoice Total" prints on the same slip, and its gross total adds the rows as printed, to
    // the paisa; style 0's amounts print to the paisa as the window's styles print them.
    void totalsLineAddsItsRows_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QByteArray>("totals"); // a text the totals line holds
        QTest::newRow("0: gross and net") << 0 << QByteArray("695.95");
        QTest::newRow("1") << 1 << QByteArray("695.95");
        QTest::newRow("2") << 2 << QByteArray("INVOICE TOTAL");
        QTest::newRow("3") << 3 << QByteArray("|Invoice Total:");
        QTest::newRow("4") << 4 << QByteArray("INVOICE TOTAL Items");
        QTest::newRow("5") << 5 << QByteArray("INVOICE TOTAL Items");
    }
    void totalsLineAddsItsRows()
    {
        QFETCH(int, style);
        QFETCH(QByteArray, totals);
        RemotePrintFixture f;
        // Lines of 31.05 and 664.90 gross, their net 695.85 kept as 696.00.
        f.save(8, {{"A1", "Panadol", 3, Value(), 10.35, Value(), 0, 31.05, "B-1"},
                   {"Z9", "Brufen", 4, Value(), 166.225, Value(), 0, 664.8, ""}});
        f.env.session().globals.dotMatrixLayout = style;
        QCOMPARE(f.print(8), RemotePrintResult::Printed);
        const QByteArray bytes = f.port.bytes("LPT1");
        const QByteArray line = lineWith(bytes, totals);
        QVERIFY2(line.trimmed().endsWith("696.00") || line.trimmed().endsWith("696.00 |"),
                 line.constData());
        QVERIFY2(!bytes.contains("695.85"), bytes.constData());
        if (style == 0) {
            QVERIFY2(line.contains(" 695.95 "), line.constData());
            QVERIFY2(!line.contains("696.00 "), line.constData());
            const QByteArray row = lineWith(bytes, "PANADOL");
            for (const QByteArray amount : {"10.35", "31.05", "0.00"})
                QVERIFY2(row.contains(" " + amount), row.constData());
        }
    }

    // The system printer style as a dump of its page, with and without warranty.
    void pageGolden_data()
    {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("golden");
        QTest::newRow("plain") << QStringList() << "remote6_plain.txt";
        QTest::newRow("headings warranty")
            << QStringList{"Cmpprt", "WarPrint"} << "remote6_full.txt";
    }
    void pageGolden()
    {
        QFETCH(QStringList, ticks);
        QFETCH(QString, golden);
        RemotePrintFixture f;
        f.saveSample(7);
        for (const QString& t : ticks)
            f.ticks.ticked << t;
        f.env.session().globals.dotMatrixLayout = 6;
        QCOMPARE(f.print(7), RemotePrintResult::Printed);
        QVERIFY(f.port.opened.isEmpty());
        VZ_COMPARE_GOLDEN(f.page.dump.join('\n').toUtf8() + '\n', golden);
    }

    // The page is as high as its lines: 200 twips a line, more with headings and warranty.
    void pageHeight_data()
    {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<int>("height");
        QTest::newRow("bare") << QStringList() << 7800;
        QTest::newRow("headings warranty") << QStringList{"Cmpprt", "WarPrint"} << 11600;
    }
    void pageHeight()
    {
        QFETCH(QStringList, ticks);
        QFETCH(int, height);
        RemotePrintFixture f;
        f.save(9, manyLines(10));
        for (const QString& t : ticks)
            f.ticks.ticked << t;
        RunGlobals& globals = f.env.session().globals;
        globals.dotMatrixLayout = 6;
        globals.feedLinesAfterBill = 3;
        globals.textLineHeight = 300;
        QCOMPARE(f.print(9), RemotePrintResult::Printed);
        QCOMPARE(f.page.paperHeight, height);
        QCOMPARE(globals.textLineHeight, 200);
    }

    // Style 0's columns: the serial in 1-3, the code at 8, a quantity of 12 in 18-19; its gross
    // total made whole with halves to even, its net total made whole in the total line.
    void style0Columns()
    {
        RemotePrintFixture f;
        f.save(5, {{"A1", "ONE", 12, Value(), 195.375, 0, 0, 1172.25, ""},
                   {"A2", "TWO", 6, Value(), 195.375, 0, 0, 1173.31, ""}});
        QCOMPARE(f.print(5), RemotePrintResult::Printed);
        const QByteArray bytes = f.port.bytes("LPT1");
        const QByteArray row = lineWith(bytes, "ONE");
        QCOMPARE(row.left(3), QByteArray(" 1 "));
        QCOMPARE(row.indexOf("A1") + 1, 8);
        QCOMPARE(row.indexOf("12") + 1, 18);
        // 12 x 195.375 + 6 x 195.375: rows of 2344.50 and 1172.25 add up to 3516.75.
        QCOMPARE(lineWith(bytes, "3516.75").mid(85, 7), QByteArray("3516.75"));
        QVERIFY(lineWith(bytes, "Invoice Total").endsWith("2346.00\x0f"));
    }

    // The gross total is its rows' as printed, to the paisa, halves and all.
    void style0GrossRounding_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QByteArray>("gross");
        QTest::newRow("a half") << 2344.5 << QByteArray("2344.50");
        QTest::newRow("another half") << 2345.5 << QByteArray("2345.50");
        QTest::newRow("a price of three decimals") << 2345.125 << QByteArray("2345.13");
        QTest::newRow("zero") << 0.0 << QByteArray("0.00");
    }
    void style0GrossRounding()
    {
        QFETCH(double, price);
        QFETCH(QByteArray, gross);
        RemotePrintFixture f;
        f.save(5, {{"A1", "ONE", 1, Value(), price, 0, 0, 1, ""}});
        f.print(5);
        const QList<QByteArray> lines = f.port.bytes("LPT1").split('\n');
        // The totals line follows the rule under the rows.
        QByteArray totals;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i].contains(" ONE "))
                totals = lines[i + 2];
        }
        QCOMPARE(totals.mid(85, gross.size()), gross);
    }

    // Style 1 prints the net total (what the sale charged) from column 62; style 3 puts "%" at
    // 84.
    void numberColumns()
    {
        RemotePrintFixture f;
        f.save(5, {{"A1", "ONE", 1, Value(), 100, 10, 0, 100.5, ""}});
        f.env.session().globals.dotMatrixLayout = 1;
        f.print(5);
        QCOMPARE(lineWith(f.port.bytes("LPT1"), "Totals :").indexOf(" 101.00 ") + 1, 62);

        RemotePrintFixture g;
        g.save(5, {{"A1", "ONE", 1, Value(), 100, 10, 0, 90, ""}});
        g.env.session().globals.dotMatrixLayout = 3;
        g.print(5);
        QCOMPARE(lineWith(g.port.bytes("LPT1"), "ONE").indexOf('%') + 1, 84);
    }

    // The net totals that styles 1 and 2 print between blanks where their columns start, with
    // six and seven digits before the point: a return's to the paisa, a sale's whole.
    void netTotalsToThePaisa_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("invNo");
        QTest::addColumn<double>("net");
        QTest::addColumn<QByteArray>("printed");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("column");
        for (const double net : {243790.85, 7493867.07}) {
            const QByteArray digits = QByteArray::number(net, 'f', 2);
            const QByteArray whole = QByteArray::number(std::round(net), 'f', 2);
            QTest::newRow("1, return " + digits)
                << 1 << -5 << net << digits << QByteArray("Totals :") << 62;
            QTest::newRow("2, return " + digits)
                << 2 << -5 << net << digits << QByteArray("INVOICE TOTAL") << 74;
            QTest::newRow("1, sale " + digits)
                << 1 << 5 << net << whole << QByteArray("Totals :") << 62;
        }
    }
    void netTotalsToThePaisa()
    {
        QFETCH(int, style);
        QFETCH(int, invNo);
        QFETCH(double, net);
        QFETCH(QByteArray, printed);
        QFETCH(QByteArray, line);
        QFETCH(int, column);
        RemotePrintFixture f;
        f.save(invNo, {{"A1", "ONE", 1, Value(), net, 0, 0, net, ""}});
        f.env.session().globals.dotMatrixLayout = style;
        QCOMPARE(f.print(invNo), RemotePrintResult::Printed);
        // The last figure of the line: style 1 shows the gross, the same here, before it.
        QCOMPARE(lineWith(f.port.bytes("LPT1"), line).lastIndexOf(' ' + printed + ' ') + 1, column);
    }

    // Names are cut on paper only: the saved lines keep them.
    void longNamesCutOnPaper_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("length");
        QTest::newRow("0") << 0 << 30;
        QTest::newRow("1") << 1 << 30;
        QTest::newRow("4") << 4 << 20;
        QTest::newRow("5") << 5 << 20;
    }
    void longNamesCutOnPaper()
    {
        QFETCH(int, style);
        QFETCH(int, length);
        RemotePrintFixture f;
        const QString name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        f.save(5, {{"A1", name, 1, Value(), 1, 0, 0, 1, ""}});
        f.env.session().globals.dotMatrixLayout = style;
        f.print(5);
        const QByteArray bytes = f.port.bytes("LPT1");
        QVERIFY(bytes.contains(name.left(length).toLatin1()));
        QVERIFY(!bytes.contains(name.left(length + 1).toLatin1()));
        QCOMPARE(test::queryRows(f.db(), "SELECT ItemName FROM Invoice"), QStringList{name});
    }

    // What ends a reprint: no such invoice, a refused port, a style with no layout; the
    // workstation's port setting.
    void outcomes()
    {
        RemotePrintFixture f;
        f.saveSample(7);
        QCOMPARE(f.print(8), RemotePrintResult::NoInvoice);
        QVERIFY(f.port.opened.isEmpty());

        f.port.refused << "LPT1";
        QCOMPARE(f.print(7), RemotePrintResult::PortRefused);

        f.env.session().globals.dotMatrixPort = 2;
        QCOMPARE(f.print(7), RemotePrintResult::Printed);
        QCOMPARE(f.port.opened, QStringList{"LPT3"});

        f.env.session().globals.dotMatrixLayout = 7;
        QCOMPARE(f.print(7), RemotePrintResult::Printed);
        QCOMPARE(f.port.opened, QStringList{"LPT3"});

        f.env.session().globals.dotMatrixLayout = 6;
        f.page.available = false;
        QCOMPARE(f.print(7), RemotePrintResult::NoPrinter);
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(PrintRemoteTest)

#include "tst_print_remote.moc"
