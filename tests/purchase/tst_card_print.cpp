// The purchase card print of the entry windows and the viewers: the layout each window chooses,
// the print buffer, the text road's failures and the text styles 0, 1 and 3 byte for byte.

#include "CardPrintFixture.h"
#include "PurchaseFixture.h"
#include "data/DbError.h"
#include "printing/TextWriter.h"
#include "support/BytesSink.h"
#include "support/Golden.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::printing;
using vz::test::CardPrintFixture;
using vz::test::insertRow;

namespace {

CardPrintSource sourceIn(const QString& window, bool stored, bool isReturn = false)
{
    CardPrintSource source;
    source.window = *cardWindowNamed(window);
    source.number = 41;
    source.lineCount = 2;
    source.savedOrLoaded = stored;
    source.isReturn = isReturn;
    source.supplierCode = "12";
    source.supplierName = "STAR LINE TRADERS";
    return source;
}

PrintBufferRow cardRow(const QString& stock, const QString& tp, const QString& disc,
                       const QString& stax, const QString& gross)
{
    PrintBufferRow row;
    row.itemName = "ITEM";
    row.stock = stock;
    row.tp = tp;
    row.disc = disc;
    row.stax = stax;
    row.gross = gross;
    row.net = "1.00";
    // The discount's amount as the buffer writes it beside its percent.
    if (!disc.isEmpty())
        row.discValue =
            QString::number(stock.toDouble() * tp.toDouble() * disc.toDouble() / 100, 'f', 2);
    return row;
}

// The printed lines of a style for the rows, the card total caption reading `total`.
QList<QByteArray> printedLines(int style, std::vector<PrintBufferRow> rows, const QString& total)
{
    CardPrintSource source;
    source.window = CardWindow::StCard;
    source.cardNoText = "7";
    source.totalText = total;
    CardTextJob job{source, rows, false, {}, {}, {}, QDate(2025, 9, 15), 0, {}};
    test::BytesSink sink;
    TextWriter w(sink);
    writeCardTextStyle(style, w, job);
    return sink.bytes.split('\n');
}

} // namespace

class CardLayoutChoiceTest : public QObject {
    Q_OBJECT
private slots:
    // Each window's table: the first row whose ticks are set chooses the layout and its flags;
    // a card being entered goes to every layout as unsaved; the text tick chooses none.
    void layoutOfEachWindowAndTicks_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("report"); // empty: the text road
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("shortForm");
        QTest::addColumn<int>("kind");
        const auto row = [](const char* name, const char* window, bool stored,
                            const QStringList& ticks, const char* report, bool saved,
                            bool shortForm, int kind) {
            QTest::newRow(name) << QString(window) << stored << ticks << QString(report) << saved
                                << shortForm << kind;
        };
        row("Stock new", "Stock", false, {}, "rptInv", false, false, 3);
        row("Stock new thermal", "Stock", false, {"mnuThermal"}, "rptInv", false, false, 3);
        row("Stock new full page over thermal", "Stock", false, {"mnuFullpage", "mnuThermal"},
            "rptInv2", false, false, 3);
        row("Stock new batch-expiry", "Stock", false, {"mnuBEP"}, "rptInvExp", false, false, 3);
        row("Stock new smart", "Stock", false, {"mnuSmartInv"}, "rptInvSmart", false, false, 3);
        row("Stock stored batch-expiry first", "Stock", true, {"mnuSmartInv", "mnuBEP"},
            "rptInvExp", true, false, 3);
        row("Stock stored thermal", "Stock", true, {"mnuTherm2"}, "rptPurchTherm1", true, false, 1);
        row("Stock stored full page over thermal", "Stock", true, {"mnuFullpage", "mnuThermal"},
            "rptInv2", true, false, 3);
        row("Stock stored", "Stock", true, {}, "rptInv", true, false, 3);
        row("StockEx stored thermal short", "StockEx", true, {"mnuThShort"}, "rptPurchTherm1", true,
            false, 1);
        row("StockEx new", "StockEx", false, {}, "rptInv", false, false, 3);
        row("shStock smart first", "shStock", true, {"mnuSmartInv", "mnuBEP"}, "rptInvSmart", true,
            false, 3);
        row("shStock stored full page", "shStock", true, {"mnuFullpage"}, "rptInv2", true, true, 3);
        row("shStock stored", "shStock", true, {}, "rptInv", true, false, 3);
        row("shStock new thermal", "shStock", false, {"mnuThermal"}, "rptPurchTherm1", false, false,
            1);
        row("shStock new full page over thermal", "shStock", false, {"mnuFullpage", "mnuThermal"},
            "rptInv2", false, true, 3);
        row("shStock new", "shStock", false, {}, "rptInv", false, false, 3);
        row("StCard batch-expiry", "StCard", true, {"mnuBEP"}, "rptInvExp", true, false, 4);
        row("StCard smart", "StCard", true, {"mnuSmartInv"}, "rptInvSmart", true, false, 4);
        row("StCardEx full page over thermal", "StCardEx", true, {"mnuFullpage", "mnuThermal"},
            "rptInv2", true, false, 4);
        row("StCard thermal", "StCard", true, {"mnuTherm2"}, "rptPurchTherm1", true, false, 1);
        row("StCard", "StCard", true, {}, "rptInv", true, false, 4);
        row("ShStCard has no batch-expiry row", "ShStCard", true, {"mnuBEP"}, "rptInv", true, false,
            4);
        row("ShStCard smart", "ShStCard", true, {"mnuSmartInv"}, "rptInvSmart", true, false, 3);
        row("ShStCard full page", "ShStCard", true, {"mnuFullpage", "mnuBEP"}, "rptInv2", true,
            true, 4);
        row("ShStCard thermal", "ShStCard", true, {"mnuThShort"}, "rptPurchTherm1", true, false, 1);
        row("text tick in an entry window", "Stock", true, {"Drpt", "mnuBEP"}, "", true, false, 0);
        row("text tick in a viewer", "ShStCard", true, {"Drpt", "mnuSmartInv"}, "", true, false, 0);
    }
    void layoutOfEachWindowAndTicks()
    {
        QFETCH(QString, window);
        QFETCH(bool, stored);
        QFETCH(QStringList, ticks);
        QFETCH(QString, report);
        QFETCH(bool, saved);
        QFETCH(bool, shortForm);
        QFETCH(int, kind);
        test::FakeTicks set;
        for (const QString& tick : ticks)
            set.ticked << tick;
        for (const bool isReturn : {false, true}) {
            const std::optional<DocumentLayoutCall> call =
                chooseCardLayout(set, sourceIn(window, stored, isReturn));
            if (report.isEmpty()) {
                QVERIFY(!call);
                continue;
            }
            QVERIFY(call);
            QCOMPARE(call->report, report);
            QCOMPARE(call->docNo, 41);
            QCOMPARE(call->saved, saved);
            QCOMPARE(call->shortForm, shortForm);
            QCOMPARE(call->sourceKind, kind);
            QCOMPARE(call->isReturn, isReturn);
            QCOMPARE(call->showBalance, false);
            QCOMPARE(call->balance, DocumentBalance{});
            // A card being entered carries the window's own supplier boxes.
            QCOMPARE(call->accountText, stored ? QString() : QString("12"));
            QCOMPARE(call->customerName, stored ? QString() : QString("STAR LINE TRADERS"));
        }
    }
};

class CardPrintBufferTest : public QObject {
    Q_OBJECT
private slots:
    // The viewer's card 41 replaces this workstation's rows; another workstation's stay.
    void card41FillsThisWorkstationsRows()
    {
        CardPrintFixture f;
        insertRow(f.db(), "PrintInv", {{"CompN", "OTHER"}, {"SNO", 0}, {"ItemName", "KEEP"}});
        insertRow(
            f.db(), "PrintInv",
            {{"CompN", f.env.session().globals.workstationKey}, {"SNO", 5}, {"ItemName", "OLD"}});
        f.make();
        f.env.prompt.expectAsk("Print Ready", PromptAnswer::Yes,
                               "Do you want to print these 2 records?");
        f.viewer->clicked("Command3");
        VZ_VERIFY_PROMPT(f.env);
        const QStringList rows =
            f.bufferRows({"SNO", "ItemCode", "Batch", "Stock", "Retail", "TP", "Gross", "Disc",
                          "DiscSig", "DiscValue", "stax", "StaxValue", "Bonus", "BonSig", "Net"});
        QCOMPARE(rows,
                 QStringList({"SNO=0 ItemCode=A1 Batch=B7 Stock=10 Retail=125.00 TP=100.00 "
                              "Gross=1000.00 Disc=5.00 DiscSig=% DiscValue=50.00 stax=1.50 "
                              "StaxValue=18.00 Bonus=2 BonSig=+ Net=968.00",
                              "SNO=1 ItemCode=B2 Batch=C1 Stock=5 Retail=0.00 TP=40.00 "
                              "Gross=200.00 Disc= DiscSig= DiscValue= stax= StaxValue= Bonus= "
                              "BonSig= Net=200.00"}));
        // Style 0 cut the long name in the buffer as it printed it.
        QCOMPARE(f.bufferRows({"ItemName"}).last(),
                 QString("ItemName=KIDS COUGH SYRUP SUGAR FREE 12"));
        QCOMPARE(f.db().scalar("SELECT ItemName FROM PrintInv WHERE CompN = 'OTHER'").textOr(""),
                 QString("KEEP"));
        QVERIFY(!f.printed().isEmpty());
    }

    // The entry windows `Stock` and `shStock` take a single item row's batch; `StockEx` prints
    // none and its names in capitals; the viewers their lines' batches.
    void batchAndNameOfEachWindow_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<QString>("batches");
        QTest::newRow("Stock") << int(purchase::Variant::Detailed) << false << "B9,";
        QTest::newRow("shStock") << int(purchase::Variant::Short) << false << "B9,";
        QTest::newRow("StockEx") << int(purchase::Variant::BatchExpiry) << false << ",";
        QTest::newRow("StCardEx") << int(purchase::Variant::BatchExpiry) << true << "B7,C1";
    }
    void batchAndNameOfEachWindow()
    {
        QFETCH(int, variant);
        QFETCH(bool, viewer);
        QFETCH(QString, batches);
        CardPrintFixture f;
        f.env.session().globals.dotMatrixLayout = 7;
        const auto v = purchase::Variant(variant);
        if (viewer) {
            f.make(v);
            f.env.prompt.expectAsk("Print Ready", PromptAnswer::Yes);
            f.viewer->clicked("Command3");
        } else {
            f.entryWith41(v);
            if (v == purchase::Variant::BatchExpiry)
                f.env.prompt.expectAsk("Print Ready", PromptAnswer::Yes);
            f.entry->clicked("Command2");
        }
        VZ_VERIFY_PROMPT(f.env);
        QStringList read;
        QSqlQuery q = f.db().exec("SELECT Batch, ItemName FROM PrintInv ORDER BY SNO");
        QStringList names;
        while (q.next()) {
            read << f.db().read(q, 0).textOr("<null>");
            names << f.db().read(q, 1).textOr("<null>");
        }
        QCOMPARE(read.join(","), batches);
        QCOMPARE(names.first(), viewer || v == purchase::Variant::BatchExpiry
                                    ? QString("PARAMOL 500MG")
                                    : f.entry->lines().at(0, purchase::Col::Name).trimmed());
    }

    // "Print Ready" answered No leaves the buffer and the port alone; a style outside the text
    // styles refills the buffer and prints nothing.
    void printReadyNoAndUnknownStyle()
    {
        CardPrintFixture f;
        const QString key = f.env.session().globals.workstationKey;
        insertRow(f.db(), "PrintInv", {{"CompN", key}, {"SNO", 0}, {"ItemName", "OLD"}});
        f.make();
        f.env.prompt.expectAsk("Print Ready", PromptAnswer::No);
        f.viewer->clicked("Command3");
        QCOMPARE(f.bufferRows({"ItemName"}), QStringList({"ItemName=OLD"}));
        QVERIFY(f.port.opened.isEmpty());

        f.env.session().globals.dotMatrixLayout = 7;
        f.env.prompt.expectAsk("Print Ready", PromptAnswer::Yes);
        f.viewer->clicked("Command3");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.bufferRows({"SNO"}), QStringList({"SNO=0", "SNO=1"}));
        QVERIFY(f.port.opened.isEmpty());
    }

    // A fault before the refill commits keeps the earlier rows and shows "Print Error" with the
    // reason; a port that cannot open does the same after the refill; neither prints.
    void failuresShowPrintError()
    {
        CardPrintFixture f;
        const QString key = f.env.session().globals.workstationKey;
        insertRow(f.db(), "PrintInv", {{"CompN", key}, {"SNO", 0}, {"ItemName", "OLD"}});
        f.entryWith41();
        f.printer().bufferBeforeCommit = [] {
            throw DbError("injected fault");
        };
        f.env.prompt.expectMessage("Print Error", "injected fault");
        f.entry->clicked("Command2");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.bufferRows({"ItemName"}), QStringList({"ItemName=OLD"}));
        QVERIFY(f.port.opened.isEmpty());

        f.printer().bufferBeforeCommit = {};
        f.port.refused << "LPT1";
        f.env.prompt.expectMessage("Print Error", "The printer port LPT1 cannot be opened.");
        f.entry->clicked("Command2");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.bufferRows({"SNO"}).size(), 2);
        QVERIFY(f.printed().isEmpty());
    }

    // A cleared view prints nothing and asks nothing, whatever the ticks.
    void clearedViewPrintsNothing()
    {
        CardPrintFixture f;
        f.make();
        f.viewer->ClearCard();
        for (const bool text : {true, false}) {
            if (!text)
                f.ticks.ticked.remove("Drpt");
            f.viewer->clicked("Command3");
        }
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(f.env.prompt.transcript().isEmpty());
        QVERIFY(f.port.opened.isEmpty());
        QVERIFY(f.presenter.shown.empty());
        QVERIFY(f.bufferRows({"SNO"}).isEmpty());
    }
};

class CardTextStylesTest : public QObject {
    Q_OBJECT
private slots:
    // Card 41 from the entry window `Stock` (loaded) and from the viewer `StCard`, in each
    // style, with and without the business header.
    void bytesEqualTheirGoldenFile_data() { test::addCardGoldenRows({0, 1, 3}); }
    void bytesEqualTheirGoldenFile()
    {
        QFETCH(bool, viewer);
        QFETCH(int, style);
        QFETCH(bool, header);
        CardPrintFixture f;
        f.env.session().globals.dotMatrixLayout = style;
        if (header)
            f.ticks.ticked << "Cmpprt";
        f.printFrom(viewer);
        VZ_VERIFY_PROMPT(f.env);
        const QByteArray bytes = f.printed();
        VZ_COMPARE_GOLDEN(bytes, QString(QTest::currentDataTag()));
        QVERIFY(bytes.contains(viewer ? "Card # 41" : "Card # : 41"));
        QVERIFY(bytes.contains("September 15, 2025"));
        // B2's name cut to 30 characters.
        QVERIFY(bytes.contains("SYRUP SUGAR FREE 12"));
        QVERIFY(!bytes.contains("SYRUP SUGAR FREE 120"));
        QCOMPARE(bytes.contains("CITY PHARMA"), header);
        if (style == 0) {
            QVERIFY(bytes.contains("PURCHASE TOTAL :"));
            const QByteArray totals = bytes.mid(bytes.indexOf("PURCHASE TOTAL :"), 140);
            QVERIFY(totals.contains(" 1200.00"));
            QVERIFY(totals.contains(" 50.00"));
            QVERIFY(totals.contains(" 18.00"));
            QVERIFY(totals.contains(" 1168.00"));
        }
    }

    // The totals: the tax rounded to a whole number (7.49 down), the discount too (12.5 up) where
    // the rows show its percent, and to the paisa where they show each line's amount (style 3),
    // the gross as added up, the card total to the paisa, as the supplier is owed it, also on the
    // last lines; a line without discount prints "%" alone in styles 0 and 3.
    void totalsAndTheirColumns_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QByteArray>("linePrefix");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("column");
        const QByteArray total0 = "PURCHASE TOTAL :";
        QTest::newRow("0 gross") << 0 << total0 << QByteArray(" 2468.56 ") << 84;
        QTest::newRow("0 discount") << 0 << total0 << QByteArray(" 13.00 ") << 96;
        QTest::newRow("0 tax") << 0 << total0 << QByteArray(" 7.00 ") << 109;
        QTest::newRow("0 card total") << 0 << total0 << QByteArray(" 2468.56\r") << 126;
        QTest::newRow("0 percent alone") << 0 << QByteArray(" 2 ") << QByteArray(" %") << 101;
        QTest::newRow("1 discount") << 1 << QByteArray("Totals :") << QByteArray(" 13.00 ") << 50;
        QTest::newRow("1 card total")
            << 1 << QByteArray("PURCHASE Total : ") << QByteArray(" 2468.56\r") << 59;
        QTest::newRow("3 tax") << 3 << QByteArray("        | Purchase Total :")
                               << QByteArray(" 7.00 ") << 102;
        QTest::newRow("3 discount as its rows add up")
            << 3 << QByteArray("        | Purchase Total :") << QByteArray(" 12.50 ") << 89;
        QTest::newRow("3 percent alone")
            << 3 << QByteArray("        |     7 ") << QByteArray(" % ") << 83;
        QTest::newRow("3 card total") << 3 << QByteArray(63, ' ') + "\x0e"
                                      << QByteArray("Purchase Total :       2468.56\x0f") << 65;
    }
    void totalsAndTheirColumns()
    {
        QFETCH(int, style);
        QFETCH(QByteArray, linePrefix);
        QFETCH(QByteArray, text);
        QFETCH(int, column);
        const QList<QByteArray> lines = printedLines(
            style,
            {cardRow("5", "50.00", "5.00", "", "2468.56"), cardRow("7", "0.00", "", "1.07", "")},
            "2468.56");
        QByteArray line;
        for (const QByteArray& l : lines) {
            if (l.startsWith(linePrefix))
                line = l;
        }
        QVERIFY2(!line.isEmpty(), linePrefix.constData());
        QCOMPARE(line.indexOf(text) + 1, column);
    }

    // The printer styles' last total line prints the card total as the supplier is owed it,
    // never rounded to whole rupees.
    void lastTotalLineKeepsThePaisa_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QByteArray>("label");
        QTest::newRow("1") << 1 << QByteArray("PURCHASE Total : ");
        QTest::newRow("3") << 3 << QByteArray("Purchase Total : ");
        QTest::newRow("4") << 4 << QByteArray("Card  Total : ");
    }
    void lastTotalLineKeepsThePaisa()
    {
        QFETCH(int, style);
        QFETCH(QByteArray, label);
        const QList<QByteArray> lines =
            printedLines(style, {cardRow("5", "50.00", "5.00", "", "2468.56")}, "2468.56");
        QByteArray line;
        for (const QByteArray& l : lines) {
            if (l.contains(label))
                line = l;
        }
        QVERIFY2(!line.isEmpty(), label.constData());
        QVERIFY2(line.contains("2468.56") && !line.contains("2469"), line.constData());
    }

    // From the 100th line on, style 1's running number fills columns 1 to 5 and the rest of the
    // line goes on the next line at column 5.
    void style1HundredthLineWraps()
    {
        std::vector<PrintBufferRow> rows(100, cardRow("1", "1.00", "", "", "1.00"));
        const QList<QByteArray> lines = printedLines(1, rows, "100.00");
        const qsizetype at = lines.indexOf(QByteArray(" 100 \r"));
        QVERIFY(at > 0);
        QVERIFY(lines[at - 1].startsWith(" 99 ITEM"));
        QVERIFY(lines[at + 1].startsWith("    ITEM"));
    }

    // The short viewer names the card "Card No :" in style 0 and "Card # " in the others.
    void shortViewerCardNumberLine_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("style 0") << 0 << QByteArray("Card No :41");
        QTest::newRow("style 1") << 1 << QByteArray("Card # 41");
        QTest::newRow("style 3") << 3 << QByteArray("Card # 41");
    }
    void shortViewerCardNumberLine()
    {
        QFETCH(int, style);
        QFETCH(QByteArray, line);
        CardPrintFixture f;
        f.env.session().globals.dotMatrixLayout = style;
        f.make(purchase::Variant::Short);
        f.env.prompt.expectAsk("Print Ready", PromptAnswer::Yes);
        f.viewer->clicked("Command3");
        QVERIFY(f.printed().contains(line));
    }
};

class CardLayoutPrintTest : public QObject {
    Q_OBJECT
private slots:
    // A card typed in but not saved prints on every layout what the window shows: its copy is
    // written first and the layout reads it, even where the ticks name a saved-card layout.
    void unsavedCardPrintsTheLinesOnScreen_data()
    {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("report");
        QTest::newRow("batch-expiry") << "mnuBEP"
                                      << "rptInvExp";
        QTest::newRow("smart") << "mnuSmartInv"
                               << "rptInvSmart";
        QTest::newRow("full page") << "mnuFullpage"
                                   << "rptInv2";
        QTest::newRow("thermal") << "mnuThermal"
                                 << "rptInv";
    }
    void unsavedCardPrintsTheLinesOnScreen()
    {
        QFETCH(QString, tick);
        QFETCH(QString, report);
        test::PurchaseFixture f;
        test::RecordingPresenter presenter;
        test::CapturePort port;
        CardPrinter printer(f.env.session(), f.ticks, presenter, port);
        f.hooks.print = [&printer](const CardPrintSource& card) {
            printer.print(card);
        };
        f.ticks.ticked << tick;
        f.make();
        f.typeEnter("12");
        f.typeLineOfA1();
        f.entry->clicked("Command2");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(presenter.shown.size(), size_t(1));
        QCOMPARE(presenter.last().name, report);
        QCOMPARE(presenter.last().title, QString("Purchase Card")); // not the layout's "Invoice"
        QVERIFY(presenter.last().bandLines("Section1").join("\n").contains("PANADOL"));
        QCOMPARE(f.db().scalar("SELECT COUNT(*) FROM ChngStock").numberOr(0), 1.0);
        QCOMPARE(f.db().scalar("SELECT COUNT(*) FROM stcard WHERE nbr = 41").numberOr(0), 0.0);
    }

    // A viewer's saved card, or a return, on the batch-expiry and smart layouts: a return reads
    // its lines from the returns.
    void viewedCardOrReturnOnTheLayouts_data()
    {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("item");
        QTest::newRow("smart card") << "mnuSmartInv" << false << "rptInvSmart"
                                    << "PARAMOL 500MG";
        QTest::newRow("smart return") << "mnuSmartInv" << true << "rptInvSmart"
                                      << "RETURNED SYRUP";
        QTest::newRow("batch-expiry return") << "mnuBEP" << true << "rptInvExp"
                                             << "RETURNED SYRUP";
    }
    void viewedCardOrReturnOnTheLayouts()
    {
        QFETCH(QString, tick);
        QFETCH(bool, isReturn);
        QFETCH(QString, report);
        QFETCH(QString, item);
        CardPrintFixture f;
        f.ticks.ticked = {tick};
        f.make();
        if (isReturn) {
            f.tick(true);
            f.openCard("1");
            QCOMPARE(f.viewer->ViewCardNo, 1);
        }
        f.viewer->clicked("Command3");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.presenter.shown.size(), size_t(1));
        QCOMPARE(f.presenter.last().name, report);
        QCOMPARE(f.presenter.last().title,
                 isReturn ? QString("Purchase Return") : QString("Purchase Card"));
        const QString lines = f.presenter.last().bandLines("Section1").join("\n");
        QVERIFY2(lines.contains(item), qPrintable(lines));
        QVERIFY(f.port.opened.isEmpty());
    }

    // A card is owed to its supplier to the paisa: the full page's net total and the thermal
    // roll's totals print the stored lines' sum with its paisa, and the roll's "Net Amount"
    // column holds each line's net, its "Disc" column the discount.
    void cardTotalsKeepTheirPaisa_data()
    {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("total");
        QTest::newRow("full page") << "mnuFullpage"
                                   << "rptInv2"
                                   << "Label31";
        QTest::newRow("thermal") << "mnuTherm2"
                                 << "rptPurchTherm1"
                                 << "Function4";
    }
    void cardTotalsKeepTheirPaisa()
    {
        QFETCH(QString, tick);
        QFETCH(QString, report);
        QFETCH(QString, total);
        CardPrintFixture f;
        f.db().exec("UPDATE stcard SET Total = 968.35 WHERE nbr = 41 AND SNO = 1");
        f.ticks.ticked = {tick};
        f.make();
        f.viewer->clicked("Command3");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.presenter.shown.size(), size_t(1));
        const RenderedReport& shown = f.presenter.last();
        QCOMPARE(shown.name, report);
        QCOMPARE(shown.texts(total), QStringList{"1168.35"});
        if (report == "rptPurchTherm1") {
            QCOMPARE(shown.texts("Function1"), QStringList{"1168.35"});
            QCOMPARE(shown.texts("Text4"), (QStringList{"968.35", "200.00"}));
            QCOMPARE(shown.texts("Text5"), (QStringList{"5.00", ""}));
        }
    }

    // The batch-expiry viewer's card on the batch-expiry layout: a line saved without an expiry
    // prints the month the viewer shows for it (half a year on), a line with one its own; the
    // lines are left as they were stored.
    void batchExpiryViewerPrintsTheExpiryItShows()
    {
        CardPrintFixture f;
        f.ticks.ticked = {"mnuBEP"};
        f.line("stcard", 41, 3, QDate(2025, 9, 15), "C3", "DATED", 1, 0, 1.0, 1.0,
               {{"Exp_Date", QDate(2027, 1, 31)}});
        const QString sql = "SELECT SNO, Exp_Date FROM stcard WHERE nbr = 41 ORDER BY SNO";
        const QStringList stored = {"1|NULL", "2|NULL", "3|2027-01-31"};
        QCOMPARE(test::queryRows(f.db(), sql), stored);
        f.make(Variant::BatchExpiry);
        f.viewer->clicked("Command3");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.presenter.shown.size(), size_t(1));
        QCOMPARE(f.presenter.last().name, QString("rptInvExp"));
        QCOMPARE(f.presenter.last().texts("Text6"), QStringList({"Mar-26", "Mar-26", "Jan-27"}));
        QCOMPARE(test::queryRows(f.db(), sql), stored);
    }
};

VZ_TEST(CardLayoutChoiceTest)
VZ_TEST(CardLayoutPrintTest)
VZ_TEST(CardPrintBufferTest)
VZ_TEST(CardTextStylesTest)
#include "tst_card_print.moc"
