// The text road of an invoice: the print buffer, style 0 against its golden printouts, the
// remote queue row, and the cases that print nothing or end in one box.

#include "TextPrintFixture.h"
#include "printing/PrintBuffer.h"
#include "support/Golden.h"
#include "support/PaperTextPage.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTest>

using namespace vz;
using namespace vz::printing;
using vz::test::TextPrintFixture;

namespace {

// The 1-based column of the first `c` on each line holding `marker`.
QList<int> columnsOf(const QByteArray& bytes, const QByteArray& marker, char c)
{
    QList<int> columns;
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.contains(marker))
            columns << int(line.indexOf(c)) + 1;
    }
    return columns;
}

// A buffer row's texts, joined for a comparison.
QString rowText(const PrintBufferRow& row)
{
    return QStringList{QString::number(row.sno),
                       row.itemCode,
                       row.itemName,
                       row.company,
                       row.batch,
                       row.stock,
                       row.bonus,
                       row.bonsig,
                       row.retail,
                       row.tp,
                       row.gross,
                       row.staxValue,
                       row.discValue,
                       row.disc,
                       row.discsig,
                       row.stax,
                       row.net}
        .join(QLatin1Char('|'));
}

// The company a line prints, read for the line alone: only a single item row of the code names
// its company; none or several, or an empty name, leave a blank.
QString companyByLine(Database& db, const QString& code)
{
    QSqlQuery q = db.exec("SELECT company.Name FROM stock, company WHERE stock.Cmp = company.SNO "
                          "AND stock.ItemCode = ?",
                          {Value(code)});
    int rows = 0;
    QString name;
    while (q.next()) {
        ++rows;
        name = db.read(q, 0).textOr(QString());
    }
    return rows == 1 && !name.isEmpty() ? name : QString(" ");
}

// A row's item name cut to `length` characters, in the row and in its buffer row, one row at a
// time.
void cutItemNameByRow(Database& db, const QString& workstationKey, PrintBufferRow& row, int length)
{
    if (row.itemName.size() <= length)
        return;
    row.itemName = row.itemName.left(length);
    db.exec("UPDATE PrintInv SET ItemName = ? WHERE CompN = ? AND SNO = ?",
            {Value(row.itemName), Value(workstationKey), Value(row.sno)});
}

} // namespace

class InvoiceTextTest : public QObject {
    Q_OBJECT
private slots:
    // One row per line for this workstation, figures as text, empty where there is nothing;
    // another workstation's rows stay.
    void bufferRows()
    {
        TextPrintFixture f;
        test::insertRow(f.db(), "PrintInv",
                        {{"SNO", 0}, {"ItemCode", "X"}, {"CompN", "[ OTHER ]"}});
        const QString key = f.env.session().globals.workstationKey;
        fillPrintBuffer(f.db(), key, f.request.lines);
        fillPrintBuffer(f.db(), key, f.request.lines);
        QCOMPARE(test::queryRows(f.db(),
                                 "SELECT SNO, ItemCode, Company, Batch, Stock, Bonus, BonSig, "
                                 "Retail, TP, Gross, StaxValue, DiscValue, Disc, DiscSig, stax, "
                                 "Net FROM PrintInv WHERE CompN = ? ORDER BY SNO",
                                 {Value(key)}),
                 QStringList({"0|A1|ACME|B-1|3|1|+|12.00|10.00|30.00|8.00|3.00|10.00|%|2.00|33.00",
                              "1|Z9| ||4|||15.00|14.00|56.00||||||56.00"}));
        QCOMPARE(test::queryRows(f.db(), "SELECT ItemCode FROM PrintInv WHERE CompN = '[ OTHER ]'"),
                 QStringList{"X"});
    }

    // A long invoice's buffer, read and written in a few statements, holds what the rows made
    // line by line hold: the company of a code with one item row, blank for none, several or an
    // empty name, repeated codes; the names cut for all rows at once as row by row.
    void longBufferAsLineByLine()
    {
        TextPrintFixture f;
        Database& db = f.db();
        test::insertRow(db, "company", {{"SNO", 2}, {"NAME", ""}});
        test::insertRow(db, "company", {{"SNO", 3}});
        test::insertRow(db, "stock", {{"ItemCode", "TWICE"}, {"Cmp", 1}});
        test::insertRow(db, "stock", {{"ItemCode", "TWICE"}, {"Cmp", 1}});
        test::insertRow(db, "stock", {{"ItemCode", "EMPTY"}, {"Cmp", 2}});
        test::insertRow(db, "stock", {{"ItemCode", "NULLNAME"}, {"Cmp", 3}});
        test::insertRow(db, "stock", {{"ItemCode", "NOCMP"}, {"Cmp", 9}});
        std::vector<InvoicePrintLine> lines;
        const QStringList odd = {"A1", "TWICE", "EMPTY", "NULLNAME", "NOCMP", "Z9", "a1"};
        for (int i = 0; i < 320; ++i) {
            const QString code =
                i % 5 == 0 ? odd.at((i / 5) % odd.size()) : QStringLiteral("C%1").arg(i % 290);
            if (i < 290 && code.startsWith(QLatin1Char('C')) && i % 5 == 1)
                test::insertRow(db, "stock", {{"ItemCode", code}, {"Cmp", 1}});
            const QString name = QStringLiteral("Item %1 ").arg(i) + QString(i % 40, QChar(u'x'));
            lines.push_back({code, name, QString::number(i % 7), i % 3 == 0 ? "1" : "", "10.5",
                             "33.00", i % 4 == 0 ? "2.5" : "", i % 6 == 0 ? "1" : "", "12", "B-1"});
        }
        const QString key = f.env.session().globals.workstationKey;
        const QString other = QStringLiteral("[ PLAIN ]");
        std::vector<PrintBufferRow> rows = fillPrintBuffer(db, key, lines);
        std::vector<PrintBufferRow> plain = fillPrintBuffer(db, other, lines);
        QCOMPARE(rows.size(), lines.size());
        QStringList named;
        for (size_t i = 0; i < lines.size(); ++i) {
            PrintBufferRow byLine = plain[i];
            byLine.company = companyByLine(db, lines[i].code);
            QCOMPARE(rowText(rows[i]), rowText(byLine));
            named << byLine.company;
        }
        // "A1" and the C codes with an item row; "a1" is another code.
        QCOMPARE(named.count("ACME"), 74);
        QCOMPARE(named.count(" "), int(lines.size()) - 74);

        cutItemNames(db, key, rows, 30);
        for (PrintBufferRow& row : plain)
            cutItemNameByRow(db, other, row, 30);
        QStringList written;
        for (size_t i = 0; i < rows.size(); ++i) {
            QCOMPARE(rowText(rows[i]), rowText(plain[i]));
            written << rowText(rows[i]);
        }
        const QString stored = "SELECT SNO, ItemCode, ItemName, Company, Batch, Stock, Bonus, "
                               "BonSig, Retail, TP, Gross, StaxValue, DiscValue, Disc, DiscSig, "
                               "stax, Net FROM PrintInv WHERE CompN = ? ORDER BY SNO";
        QCOMPARE(test::queryRows(db, stored, {Value(key)}), written);
        QCOMPARE(test::queryRows(db, stored, {Value(other)}), written);
    }

    // Each style byte for byte, with and without headings, balance block and warranties.
    void styleGolden_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("golden");
        const QStringList full = {"Cmpprt", "Prp", "WarPrint"};
        QTest::newRow("0 plain") << 0 << QStringList{} << "LPT1"
                                 << "style0_plain.prn";
        QTest::newRow("0 headings, balance, warranty 1") << 0 << full << "LPT1"
                                                         << "style0_full.prn";
        QTest::newRow("0 warranty 2") << 0 << QStringList{"WarPrint2"} << "LPT1"
                                      << "style0_warranty2.prn";
        QTest::newRow("1 plain") << 1 << QStringList{} << "LPT3"
                                 << "style1_plain.prn";
        QTest::newRow("1 full, warranty 2")
            << 1 << QStringList{"Cmpprt", "Prp", "WarPrint2"} << "LPT3"
            << "style1_full.prn";
        QTest::newRow("2 plain, in amount") << 2 << QStringList{} << "LPT1"
                                            << "style2_plain.prn";
        QTest::newRow("2 full, in percentage") << 2 << (full + QStringList{"DPer"}) << "LPT1"
                                               << "style2_full.prn";
        QTest::newRow("3 plain") << 3 << QStringList{} << "LPT3"
                                 << "style3_plain.prn";
        QTest::newRow("3 full") << 3 << full << "LPT3"
                                << "style3_full.prn";
    }
    void styleGolden()
    {
        QFETCH(int, style);
        QFETCH(QStringList, ticks);
        QFETCH(QString, port);
        QFETCH(QString, golden);
        TextPrintFixture f;
        const QList<QPair<int, QString>> rows = {
            {1, "AL NOOR TRADERS"}, {15, "GT ROAD"}, {16, "042-111"}, {43, "W1 a"}, {44, "W1 b"},
            {45, "W1 c"},           {82, "W1 d"},    {47, "W1 body"}, {83, "W2 a"}, {84, "W2 b"},
            {85, "W2 c"},           {86, "W2 d"},    {87, "W2 body"}};
        for (const auto& [nbr, text] : rows)
            f.db().exec("UPDATE info SET Vallu0 = ? WHERE nbr = ?", {Value(text), Value(nbr)});
        for (const QString& t : ticks)
            f.ticks.ticked << t;
        RunGlobals& globals = f.env.session().globals;
        globals.dotMatrixLayout = style;
        globals.reverseFeedLines = 1;
        globals.feedLinesAfterBill = 2;
        f.print();
        QCOMPARE(f.port.opened, QStringList{port});
        VZ_COMPARE_GOLDEN(f.port.bytes(port), golden);
        VZ_VERIFY_PROMPT(f.env);
    }

    // The styles with pages of their own, on long invoices.
    void pagedStyles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("golden");
        QTest::newRow("4, 45 rows") << 4 << 45 << QStringList{"Prp"} << "style4_45rows.prn";
        QTest::newRow("5, 50 rows")
            << 5 << 50 << QStringList{"Prp", "WarPrint"} << "style5_50rows.prn";
        QTest::newRow("5, full page")
            << 5 << 10 << QStringList{"mnuFullpage", "Cmpprt"} << "style5_fullpage.prn";
    }
    void pagedStyles()
    {
        QFETCH(int, style);
        QFETCH(int, rows);
        QFETCH(QStringList, ticks);
        QFETCH(QString, golden);
        TextPrintFixture f;
        f.db().exec("UPDATE info SET Vallu0 = ? WHERE nbr = ?", {Value("AL NOOR"), Value(1)});
        for (const QString& t : ticks)
            f.ticks.ticked << t;
        f.env.session().globals.dotMatrixLayout = style;
        f.request.lines.clear();
        for (int i = 0; i < rows; ++i)
            f.request.lines.push_back({"A1", QStringLiteral("Item %1").arg(i + 1), "2",
                                       i % 3 == 0 ? "1" : "", "10", "20.00", "", "", "", ""});
        f.print();
        VZ_COMPARE_GOLDEN(f.port.bytes("LPT1"), golden);
    }

    // The totals line of style 0 adds its rows as printed: the gross to the paisa (695.95, not
    // 696.00), and under the net column what the invoice charges, the figure of its "Invoice
    // Total", on a list printed before its save too.
    void style0TotalsAddTheirRows_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("totalText"); // the window's total box
        QTest::newRow("saved") << true << "696.00";
        QTest::newRow("printed before its save") << false << "695.85";
    }
    void style0TotalsAddTheirRows()
    {
        QFETCH(bool, saved);
        QFETCH(QString, totalText);
        TextPrintFixture f;
        f.request.saved = saved;
        f.request.totalText = totalText;
        f.request.lines = {{"A1", "PANADOL", "3", "", "10.35", "31.05", "", "", "", ""},
                           {"Z9", "BRUFEN", "4", "", "166.225", "664.80", "", "", "", ""}};
        f.print();
        const QList<QByteArray> lines = f.port.bytes("LPT1").split('\n');
        QByteArray totals;
        QByteArray invoiceTotal;
        for (const QByteArray& line : lines) {
            if (line.startsWith("Invoice Total : 2"))
                totals = line.trimmed();
            else if (line.contains("Invoice Total :"))
                invoiceTotal = line.trimmed();
        }
        QVERIFY2(totals.contains(" 695.95 "), totals.constData());
        QVERIFY2(totals.endsWith(" 696.00"), totals.constData());
        QVERIFY2(invoiceTotal.contains(" 696.00"), invoiceTotal.constData());
        VZ_VERIFY_PROMPT(f.env);
    }

    // Style 4's gross total to the paisa from column 74, six and seven digits before the point.
    void style4GrossToThePaisa_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("tp");
        QTest::addColumn<QByteArray>("gross");
        QTest::newRow("six digits") << "5"
                                    << "48758.17" << QByteArray("243790.85");
        QTest::newRow("seven digits") << "3"
                                      << "2497955.69" << QByteArray("7493867.07");
    }
    void style4GrossToThePaisa()
    {
        QFETCH(QString, stock);
        QFETCH(QString, tp);
        QFETCH(QByteArray, gross);
        TextPrintFixture f;
        f.env.session().globals.dotMatrixLayout = 4;
        f.request.totalText = QString::fromLatin1(gross);
        f.request.lines = {{"A1", "PANADOL", stock, "", tp, gross, "", "", "", ""}};
        f.print();
        const QByteArray bytes = f.port.bytes("LPT1");
        QVERIFY2(bytes.contains("\r\n" + QByteArray(73, ' ') + ' ' + gross + " \r\n"),
                 bytes.constData());
        VZ_VERIFY_PROMPT(f.env);
    }

    // Style 6 on the system printer: the page as drawn, with its paper size and fonts, and the
    // text line height it leaves at 200.
    void pageStyle_data()
    {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("golden");
        QTest::newRow("plain") << QStringList{} << "style6_plain.txt";
        QTest::newRow("headings, balance, warranty")
            << QStringList{"Cmpprt", "Prp", "WarPrint"} << "style6_full.txt";
    }
    void pageStyle()
    {
        QFETCH(QStringList, ticks);
        QFETCH(QString, golden);
        TextPrintFixture f;
        f.db().exec("UPDATE info SET Vallu0 = ? WHERE nbr = ?", {Value("AL NOOR"), Value(1)});
        for (const QString& t : ticks)
            f.ticks.ticked << t;
        RunGlobals& globals = f.env.session().globals;
        globals.dotMatrixLayout = 6;
        globals.textLineHeight = 150;
        f.print();
        QVERIFY(f.port.opened.isEmpty());
        QCOMPARE(globals.textLineHeight, 200);
        VZ_COMPARE_GOLDEN(f.page.dump.join('\n').toUtf8() + '\n', golden);
    }

    // The paper: 200 twips a line for LastLine + 26 + the feed lines: 7600 for LastLine 9 and
    // 3 feed lines; no printer: one box, nothing drawn.
    void pageStylePaper()
    {
        TextPrintFixture f;
        RunGlobals& globals = f.env.session().globals;
        globals.dotMatrixLayout = 6;
        globals.feedLinesAfterBill = 3;
        f.request.lastLine = 9;
        f.print();
        QCOMPARE(f.page.paperHeight, 7600);

        TextPrintFixture none;
        none.env.session().globals.dotMatrixLayout = 6;
        none.page.available = false;
        none.env.prompt.expectMessage("Print Error");
        none.print();
        VZ_VERIFY_PROMPT(none.env);
        QVERIFY(none.page.dump.isEmpty());
    }

    // An invoice of 45 lines with the balance on paper: every line on the page, the lines 200
    // twips apart (65 lines on paper for 71), the balance amounts ending one column before the
    // rules, at column 79.
    void pageStyleLongInvoiceOnPaper()
    {
        TextPrintFixture f;
        f.ticks.ticked << "Prp";
        RunGlobals& globals = f.env.session().globals;
        globals.dotMatrixLayout = 6;
        globals.feedLinesAfterBill = 1;
        f.request.lines.clear();
        for (int i = 0; i < 45; ++i)
            f.request.lines.push_back({"A1", QStringLiteral("Item %1").arg(i + 1), "1", "", "45",
                                       "45.00", "", "", "", ""});
        f.request.lastLine = 44;
        f.request.totalText = "2025.00";
        f.request.balance = {500, 2025, 20, 2505};
        vz::test::PaperTextPage paper;
        f.print(paper);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(paper.jobs, 1);
        const auto& texts = paper.paper->texts;
        QCOMPARE(paper.paper->height(), (44 + 26 + 1) * 200 * 1200 / 1440);
        QCOMPARE(vz::test::pieceOffThePaper(texts, paper.paper->height()), QString());
        for (const vz::test::PaperText& piece : texts)
            QCOMPARE(piece.page, 0);
        QCOMPARE(texts.back().text.simplified(), QString("NET BALANCE : RS. 2505.00"));
        const double dotsPerLine = 200 * 1200 / 1440.0;
        QVERIFY(qAbs(texts.back().baseline - texts.front().baseline - 60 * dotsPerLine) < 1);
        double ruleEnd = 0;
        double column = 0;
        double receivedEnd = 0;
        for (const vz::test::PaperText& piece : texts) {
            if (piece.text == QString(80, '=')) {
                ruleEnd = piece.right();
                column = piece.width / 80;
            }
            if (piece.text == "20.00")
                receivedEnd = piece.right();
        }
        QVERIFY(column > 0);
        QVERIFY2(qAbs(receivedEnd - (ruleEnd - column)) < 1,
                 qPrintable(QString("%1 %2").arg(receivedEnd).arg(ruleEnd)));
    }

    // The columns the printouts are known by: style 0 prints "%" at 102 on every row, style 3
    // at 84 only after a discount.
    void percentColumns()
    {
        for (int style : {0, 3}) {
            TextPrintFixture f;
            f.env.session().globals.dotMatrixLayout = style;
            f.print();
            const QByteArray bytes = f.port.bytes(style == 0 ? "LPT1" : "LPT3");
            QCOMPARE(columnsOf(bytes, "PANADOL", '%'), QList<int>{style == 0 ? 102 : 84});
            QCOMPARE(columnsOf(bytes, "BRUFEN", '%'), QList<int>{style == 0 ? 102 : 0});
        }
    }

    // Style 1 puts the whole total on the line after its caption, at column 14 for 865.00.
    void style1TotalOnTheNextLine()
    {
        TextPrintFixture f;
        f.env.session().globals.dotMatrixLayout = 1;
        f.request.totalText = "865.00";
        f.print();
        const QList<QByteArray> lines = f.port.bytes("LPT3").split('\n');
        int caption = -1;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith("\x0eInvoice Total : "))
                caption = i;
        }
        QVERIFY(caption >= 0);
        QCOMPARE(lines[caption + 1].indexOf("865.00") + 1, 14);
    }

    // Style 2's sales tax total ends at 56 whatever the number of rows.
    void style2TaxColumn_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("5 rows") << 5;
        QTest::newRow("12 rows") << 12;
    }
    void style2TaxColumn()
    {
        QFETCH(int, rows);
        TextPrintFixture f;
        f.env.session().globals.dotMatrixLayout = 2;
        f.request.lines.clear();
        for (int i = 0; i < rows; ++i)
            f.request.lines.push_back({"A1", "Panadol", "1", "", "10", "10.00", "", "", "", ""});
        f.request.lines[0].stax = "12";
        f.print();
        const QByteArray bytes = f.port.bytes("LPT1");
        const int at = int(bytes.indexOf("INVOICE TOTAL Items : "));
        const QByteArray line = bytes.mid(at, bytes.indexOf('\r', at) - at);
        QCOMPARE(line.indexOf("12.00") + 5, 56);
    }

    // The printed name is cut to 30 and the cut name kept in the buffer row.
    void style0CutsNamesInTheBuffer()
    {
        TextPrintFixture f;
        f.print();
        QCOMPARE(test::queryRows(f.db(), "SELECT ItemName FROM PrintInv ORDER BY SNO"),
                 QStringList({"Panadol Extra 500mg Tablets St", "Brufen"}));
    }

    void nothingPrinted_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("lastLine");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("style");
        QTest::newRow("empty account") << "" << 1 << true << 0;
        QTest::newRow("no line") << "12" << -1 << true << 0;
        QTest::newRow("loss refused") << "12" << 1 << false << 0;
        QTest::newRow("style 7") << "12" << 1 << true << 7;
    }
    void nothingPrinted()
    {
        QFETCH(QString, account);
        QFETCH(int, lastLine);
        QFETCH(bool, allowed);
        QFETCH(int, style);
        for (bool remote : {false, true}) {
            // The queue does not look at the style.
            if (remote && style == 7)
                continue;
            TextPrintFixture f;
            if (remote)
                f.ticks.ticked << "mnuRemotePrt";
            f.env.session().globals.dotMatrixLayout = style;
            f.request.accountText = account;
            f.request.lastLine = lastLine;
            f.request.printAllowed = allowed;
            f.print();
            QVERIFY(f.port.opened.isEmpty());
            if (style == 7) // the buffer is filled before the style is looked at
                QCOMPARE(test::queryRows(f.db(), "SELECT COUNT(*) FROM PrintInv"),
                         QStringList{"2"});
            else
                QCOMPARE(test::queryRows(f.db(), "SELECT COUNT(*) FROM RemPrint"),
                         QStringList{"0"});
            VZ_VERIFY_PROMPT(f.env);
        }
    }

    // A port that will not open, or that opens and then refuses every write: one box naming it,
    // nothing written.
    void refusedPort_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("told");
        QTest::newRow("will not open") << false << "The printer port LPT1 cannot be opened.";
        QTest::newRow("refuses every write")
            << true << "The printer port LPT1 did not take the whole printout.";
    }
    void refusedPort()
    {
        QFETCH(bool, opens);
        QFETCH(QString, told);
        TextPrintFixture f;
        (opens ? f.port.refusingWrites : f.port.refused) << "LPT1";
        f.env.prompt.expectMessage("Print Error", told);
        f.print();
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(f.port.bytes("LPT1").isEmpty());
    }

    // Remote printing queues the saved invoice once and prints nothing here; an unsaved list
    // is not queued.
    void remoteQueue()
    {
        TextPrintFixture f;
        f.ticks.ticked << "mnuRemotePrt";
        f.request.invNo = -4;
        f.print();
        QVERIFY(f.port.opened.isEmpty());
        QCOMPARE(test::queryRows(f.db(), "SELECT sno, LC, NBR FROM RemPrint"),
                 QStringList{"1|1|-4"});
        f.request.saved = false;
        f.print();
        QCOMPARE(test::queryRows(f.db(), "SELECT COUNT(*) FROM RemPrint"), QStringList{"1"});
        QCOMPARE(test::queryRows(f.db(), "SELECT COUNT(*) FROM PrintInv"), QStringList{"0"});
    }
};

VZ_TEST(InvoiceTextTest)
#include "tst_invoice_text.moc"
