#include "CompanyFilesFixture.h"
#include "DistMainWindow.h"

#include "data/AppSession.h"
#include "data/InfoStore.h"
#include "data/Transaction.h"
#include "data/Workstation.h"
#include "distribution/CompanyFileLines.h"
#include "distribution/CompanyReports.h"
#include "distribution/KebLayouts.h"
#include "distribution/frmDist2.h"
#include "sales/frmInvVw1.h"
#include "support/Golden.h"
#include "support/RecordingPresenter.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vz;
using namespace vz::distribution;
namespace keys = vz::test::keys;

namespace {

// The panel's logic on the fixture's rows, opened as the window opens it, with company 12 and
// the code "115" chosen.
struct CompanyFiles {
    test::TestEnv env;
    test::RecordingPresenter reports;
    std::unique_ptr<CompanyReports> panel;

    explicit CompanyFiles(CompanyReportsHooks hooks = {})
    {
        test::addCompanyFileRows(env.db());
        hooks.reports = &reports;
        panel = std::make_unique<CompanyReports>(env.session(), std::move(hooks));
        panel->open();
        chooseCompany(12);
        setCode(QStringLiteral("115"));
    }
    void chooseCompany(int sno)
    {
        forms::ScreenState& screen = panel->screen();
        const QStringList items = screen.control(CompanyControls::Company).entries.value();
        for (int row = 0; row < items.size(); ++row) {
            if (items.at(row).startsWith(QString::number(sno) + QStringLiteral("  "))) {
                screen.rowChosen(CompanyControls::Company, row);
                screen.textTyped(CompanyControls::Company, items.at(row));
            }
        }
    }
    void setCode(const QString& code) { panel->screen().textTyped(CompanyControls::Code, code); }
    QString dataPath(const QString& relative) const
    {
        return QDir(env.paths().dataRoot()).filePath(QStringLiteral("Data/") + relative);
    }
    QByteArray file(const QString& relative) const
    {
        QFile f(dataPath(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Stock-and-sale rows left by an earlier run of this workstation (the export builds its own in
    // their place) and another workstation's (never touched, never written).
    void addStockSaleRows()
    {
        const QString mine = env.session().globals.workstationKey;
        auto row = [&](const QString& key, const QString& item, const Value& op, const Value& rec,
                       const Value& sale, const Value& ret, const Value& prRet,
                       const Value& closing) {
            test::insertRow(env.db(), "GRP",
                            {{"CompN", key},
                             {"Itemcode", item},
                             {"OpBal", op},
                             {"RecS", rec},
                             {"SaleU", sale},
                             {"Ret", ret},
                             {"PrRet", prRet},
                             {"CBal", closing}});
        };
        row(mine, "P200", "0", "20", "4", "2", Value::null(), "18");
        row(mine, "P100", "2", "50", "14", "2", 0, "40");
        row(makeWorkstationKey("OTHER-PC"), "P150", "1", "1", "1", "1", 1, "1");
    }
};

// The company reports window opened from the main window's menu, Getz Pharma (12) chosen by keys
// in the company box and its distributor code 115 typed.
frmDist2* openCompanyReportsOnGetz(test::DistMainWindow& main)
{
    main.md->commands().run("mnuGenComp");
    keys::settle();
    auto* window = qobject_cast<frmDist2*>(main.md->windows().find("frmDist2"));
    if (!window)
        return nullptr;
    window->findChild<QComboBox*>("Combo1")->setFocus();
    keys::settle();
    keys::press(Qt::Key_Down); // 7 Abbott
    keys::press(Qt::Key_Down); // 12 Getz Pharma
    auto* code = window->findChild<QLineEdit*>("Text1");
    code->setFocus();
    code->selectAll();
    keys::type("115");
    return window;
}

} // namespace

// The line writer: every value keeps its field, whatever it holds.
class CompanyFileLinesTest : public QObject {
    Q_OBJECT
private slots:
    void valuesBecomeTheirFieldsText_data()
    {
        // 0 text, 1 number, 2 amount, 3 batch "-", 4 date dd/MM/yyyy, 5 yyyy-MM-dd, 6 dd-MM-yyyy
        QTest::addColumn<int>("kind");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("null text") << 0 << Value::null() << "";
        QTest::newRow("null number") << 1 << Value::null() << "0";
        QTest::newRow("null amount") << 2 << Value::null() << "0.00";
        QTest::newRow("negative zero amount") << 2 << Value(-0.0) << "0.00";
        QTest::newRow("amount rounded") << 2 << Value(12.345) << "12.35";
        QTest::newRow("whole real") << 1 << Value(5.0) << "5";
        QTest::newRow("decimal real") << 1 << Value(2.5) << "2.5";
        QTest::newRow("number kept as text") << 1 << Value("40") << "40";
        QTest::newRow("blank batch") << 3 << Value(" ") << "-";
        QTest::newRow("null batch") << 3 << Value::null() << "-";
        QTest::newRow("date") << 4 << Value(QDate(2026, 3, 5)) << "05/03/2026";
        QTest::newRow("null date") << 4 << Value::null() << "";
        QTest::newRow("iso date") << 5 << Value(QDate(2026, 12, 31)) << "2026-12-31";
        QTest::newRow("dashed date") << 6 << Value(QDate(2026, 1, 9)) << "09-01-2026";
        QTest::newRow("date and time")
            << 5 << Value(QDateTime(QDate(2024, 2, 29), QTime(23, 59))) << "2024-02-29";
        QTest::newRow("date stored as text") << 4 << Value("2025-07-04 00:00:00") << "04/07/2025";
        QTest::newRow("year of three digits") << 5 << Value(QDate(987, 6, 1)) << "0987-06-01";
        QTest::newRow("year of five digits") << 6 << Value(QDate(10000, 1, 2)) << "02-01-10000";
        QTest::newRow("not a date") << 5 << Value("n/a") << "";
    }
    void valuesBecomeTheirFieldsText()
    {
        QFETCH(int, kind);
        QFETCH(Value, value);
        QFETCH(QString, text);
        const LineField fields[] = {textField("t", 0),
                                    numberField("n", 0),
                                    amountField("a", 0),
                                    batchField("b", 0, "-"),
                                    dateField("d", FieldText::DateDmy, 0),
                                    dateField("d", FieldText::DateIso, 0),
                                    dateField("d", FieldText::DateDash, 0)};
        QCOMPARE(fieldText(fields[kind], value), text);
    }

    void charactersOutsideAsciiAndSeparatorsBecomeQuestionMarks()
    {
        LineLayout fixed;
        fixed.fields = {cutField("name", 0, 6), literal("|")};
        QCOMPARE(writeLine(fixed, {Value(QStringLiteral("Café$"))}, {}, 1, "f"),
                 QStringLiteral("Caf?$ |"));
        LineLayout dollar;
        dollar.join = LineJoin::Between;
        dollar.separator = "$";
        dollar.fields = {textField("name", 0), textField("area", 1)};
        QCOMPARE(writeLine(dollar, {Value("A$B"), Value("x\ty")}, {}, 1, "f"),
                 QStringLiteral("A?B$x?y"));
        LineLayout joined;
        joined.join = LineJoin::Separated;
        joined.separator = "#$#";
        joined.fields = {textField("name", 0)};
        QCOMPARE(writeLine(joined, {Value("1$")}, "C$", 1, "f"), QStringLiteral("1?#$#C?"));
    }

    void namesAreCutAndCodesRefused()
    {
        LineLayout layout;
        layout.fields = {cutField("name", 0, 5, 3), textField("item code", 1, 4), codeField(8)};
        QCOMPARE(writeLine(layout, {Value("Abcdef"), Value("P1")}, "115", 1, "X.txt"),
                 QStringLiteral("Abc  P1  115     "));
        try {
            writeLine(layout, {Value("A"), Value("P1234")}, "115", 7, "X.txt");
            QFAIL("an item code longer than its field was written");
        } catch (const FieldRefused& refused) {
            QVERIFY2(refused.message().startsWith("X.txt, line 7: the item code \"P1234\""),
                     qPrintable(refused.message()));
        }
        QVERIFY_THROWS_EXCEPTION(FieldRefused,
                                 writeLine(layout, {Value("A"), Value("P1")}, "123456789", 1, "X"));
    }
};

// Each file of the panel against its golden file, written from the layouts' tables.
class CompanyFilesTest : public QObject {
    Q_OBJECT
private slots:
    void filesEqualTheirGoldenFiles_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("file"); // under DATA/Data
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QString>("message"); // "%1" stands for DATA/Data
        QTest::newRow("DSRCust") << "Command6"
                                 << "115"
                                 << "DSR/DSRCust.txt"
                                 << "DSRCust.txt"
                                 << "DSRCust.txt file generated and populated successfully.";
        QTest::newRow("DSRProd") << "Command7"
                                 << "115"
                                 << "DSR/DSRProd.txt"
                                 << "DSRProd.txt"
                                 << "DSRProd.txt file generated and populated successfully.";
        QTest::newRow("DSRTran") << "Command8"
                                 << "115"
                                 << "DSR/DSRTran.txt"
                                 << "DSRTran.txt"
                                 << "DSRTran.txt file generated and populated successfully.";
        QTest::newRow("DSRStock") << "Command9"
                                  << "115"
                                  << "DSR/DSRStock.txt"
                                  << "DSRStock.txt"
                                  << "DSRStock.txt file generated and populated successfully.";
        QTest::newRow("code Cust")
            << "Command4"
            << "115"
            << "DSR115/DSRCust.txt"
            << "Code_DSRCust.txt"
            << "DSRCust.txt file generated and populated successfully to %1/DSR115/DSRCust.txt";
        QTest::newRow("code Prod")
            << "Command17"
            << "115"
            << "DSR115/DSRProd.txt"
            << "Code_DSRProd.txt"
            << "DSRProd.txt file generated and populated successfully to %1/DSR115/DSRProd.txt";
        QTest::newRow("code Tran") << "Command22"
                                   << "115"
                                   << "DSR115/DSRTran.txt"
                                   << "Code_DSRTran.txt"
                                   << "DSRTran.txt file generated and populated successfully.";
        QTest::newRow("code Stock")
            << "Command16"
            << "115"
            << "DSR115/DSRStock.txt"
            << "Code_DSRStock.txt"
            << "DSRStock.txt file generated and populated successfully to %1/DSR115/DSRStock.txt";
        QTest::newRow("code Batch")
            << "Command18"
            << "115"
            << "DSR115/DSRBatch.txt"
            << "Code_DSRBatch.txt"
            << "DSRBatch.txt file generated and populated successfully to %1/DSR115/DSRBatch.txt";
        QTest::newRow("47CUST") << "Command12"
                                << "115"
                                << "KEB/47CUST.txt"
                                << "47CUST.txt"
                                << "CUST.txt file generated and populated successfully.";
        QTest::newRow("47INV") << "Command11"
                               << "115"
                               << "KEB/47INV.txt"
                               << "47INV.txt"
                               << "INV.txt file generated and populated successfully.";
        QTest::newRow("Cust.txt")
            << "Command15"
            << "115"
            << "KEB/Cust.txt"
            << "Cust.txt"
            << "Cust.txt file generated and populated successfully on %1/KEB/.";
        QTest::newRow("Inv.txt") << "Command14"
                                 << "115"
                                 << "KEB/Inv.txt"
                                 << "Inv.txt"
                                 << "Inv.txt file generated and populated successfully on %1/KEB/.";
        QTest::newRow("Prod.txt")
            << "Command13"
            << "115"
            << "KEB/Prod.txt"
            << "Prod.txt"
            << "Prod.txt file generated and populated successfully on %1/KEB/.";
        QTest::newRow("ZQ CUST") << "Command19"
                                 << "115"
                                 << "KEBZQ/115CUST.txt"
                                 << "115CUST.txt"
                                 << "115CUST.txt file generated and populated successfully.";
        QTest::newRow("ZQ CUST four places")
            << "Command19"
            << "1150"
            << "KEBZQ/1150CUST.txt"
            << "1150CUST.txt"
            << "1150CUST.txt file generated and populated successfully.";
        QTest::newRow("ZQ INV") << "Command20"
                                << "115"
                                << "KEBZQ/115INV.txt"
                                << "115INV.txt"
                                << "115INV.txt file generated and populated successfully.";
        QTest::newRow("ZQ STOCK") << "Command21"
                                  << "115"
                                  << "KEBZQ/115STOCK.txt"
                                  << "115STOCK.txt"
                                  << "115STOCK.txt file generated and populated successfully.";
        QTest::newRow("Lumo CUST")
            << "Command26"
            << "115 "
            << "KEB115/115 CUST.txt"
            << "Lumo_115_CUST.txt"
            << "%1/KEB115/115 CUST.txt file generated and populated successfully.";
        QTest::newRow("Lumo INV")
            << "Command25"
            << "115 "
            << "KEB115/115 INV.txt"
            << "Lumo_115_INV.txt"
            << "%1/KEB115/115 INV.txt file generated and populated successfully.";
    }
    void filesEqualTheirGoldenFiles()
    {
        QFETCH(QString, button);
        QFETCH(QString, code);
        QFETCH(QString, file);
        QFETCH(QString, golden);
        QFETCH(QString, message);
        CompanyFiles f;
        f.setCode(code);
        f.addStockSaleRows();
        f.env.prompt.expectMessage("File Completed", message.arg(f.dataPath({}).chopped(1)));
        f.panel->clicked(button);
        VZ_COMPARE_GOLDEN(f.file(file), "company_" + golden);
        VZ_VERIFY_PROMPT(f.env);
        if (button == "Command25" || button == "Command26")
            QCOMPARE(f.env.systemShell.calls, QStringList{"openFolder " + f.dataPath("KEB115")});
    }

    // The window and its files store nothing. Opened from the menu, it leaves an invoice with the
    // area it was stamped with; the KEB invoice files give each line its customer's present
    // area as they are written (invoice 102 was stamped with area 1, its customer has moved to
    // area 2); the DSR customer file writes "00" for a missing licence or phone number in the
    // file alone.
    void theWindowAndItsFilesStoreNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file"); // under DATA/Data
        QTest::addColumn<QString>("golden");
        QTest::newRow("47INV") << "Command11"
                               << "KEB/47INV.txt"
                               << "47INV.txt";
        QTest::newRow("Inv.txt") << "Command14"
                                 << "KEB/Inv.txt"
                                 << "Inv.txt";
        QTest::newRow("DSRCust") << "Command6"
                                 << "DSR/DSRCust.txt"
                                 << "DSRCust.txt";
    }
    void theWindowAndItsFilesStoreNothing()
    {
        QFETCH(QString, button);
        QFETCH(QString, file);
        QFETCH(QString, golden);
        test::TestEnv env;
        test::DistMainOnRows main(env, [](Database& db, const QDate&) {
            test::addCompanyFileRows(db);
            db.exec("UPDATE InvPar SET Terr = 1 WHERE InvNo = 102");
        });
        const QString invoices = "SELECT InvNo, AccNo, Terr FROM InvPar ORDER BY InvNo";
        const QString customers = "SELECT AccNo, LIC, PhNo FROM customer ORDER BY AccNo";
        const QStringList invoicesBefore = test::queryRows(env.db(), invoices);
        const QStringList customersBefore = test::queryRows(env.db(), customers);
        QVERIFY(invoicesBefore.contains("102|6|1"));
        QVERIFY(customersBefore.contains("1|NULL|NULL"));
        QVERIFY(customersBefore.contains("6|NULL|042-111"));

        frmDist2* window = openCompanyReportsOnGetz(main);
        QVERIFY(window);
        QCOMPARE(test::queryRows(env.db(), invoices), invoicesBefore);
        env.prompt.expectMessage("File Completed");
        window->findChild<QPushButton*>(button)->setFocus();
        keys::press(Qt::Key_Space);
        VZ_VERIFY_PROMPT(env);
        QFile written(QDir(env.paths().dataRoot()).filePath("Data/" + file));
        QVERIFY(written.open(QIODevice::ReadOnly));
        VZ_COMPARE_GOLDEN(written.readAll(), "company_" + golden);
        QCOMPARE(test::queryRows(env.db(), invoices), invoicesBefore);
        QCOMPARE(test::queryRows(env.db(), customers), customersBefore);
    }

    // A card's lines of one item come in their order on the card, whatever the units, on both
    // engines (the order of equal card and item numbers was the plan's).
    void batchLinesOfOneItemFollowTheirCard()
    {
        CompanyFiles f;
        for (const auto& [sno, units] : {std::pair{1, 30}, std::pair{2, 4}, std::pair{3, 12}})
            test::insertRow(f.env.db(), "stcard",
                            {{"nbr", 4},
                             {"SNO", sno},
                             {"dat", QDate(2026, 3, 4)},
                             {"ItemCode", "P200"},
                             {"Stock", units},
                             {"Bonus", 0},
                             {"Cmp", 12},
                             {"Batch", "Z5"},
                             {"Exp_Date", QDate(2027, 1, 31)}});
        f.env.prompt.expectMessage("File Completed",
                                   "DSRBatch.txt file generated and populated successfully to " +
                                       f.dataPath("DSR115/DSRBatch.txt"));
        f.panel->clicked("Command18");
        QStringList units;
        for (const QByteArray& line : f.file("DSR115/DSRBatch.txt").split('\n')) {
            if (line.startsWith("P200#$#Z5#$#") && line.contains("#$#4#$#2026-03-04"))
                units << QString::fromLatin1(line.split('#').value(4));
        }
        QCOMPARE(units, QStringList({"30", "4", "12"}));
        VZ_VERIFY_PROMPT(f.env);
    }
};

// A line returned in the invoice viewer, then the invoice files written from the company reports
// window: each sale line with its return line adds up to what the customer kept.
class InvoiceFilesAfterAViewerReturnTest : public QObject {
    Q_OBJECT
private slots:
    void saleAndReturnLinesAddUpToWhatWasKept()
    {
        test::TestEnv env;
        test::DistMainOnRows main(env, [](Database& db, const QDate& today) {
            test::addCompanyFileRows(db);
            // Six Panadol at 5 % off: 633.00 less 31.65.
            test::insertRow(db, "InvPar",
                            {{"InvNo", 103},
                             {"AccNo", 4},
                             {"Name", "Al-Shifa"},
                             {"Address", "Main Bazar Road"},
                             {"dat", today},
                             {"Terr", 1}});
            test::insertRow(db, "Invoice",
                            {{"InvNo", 103},
                             {"nbr", 1},
                             {"ItemCode", "P100"},
                             {"ItemName", "Panadol 500mg"},
                             {"Cmp", 12},
                             {"Qty", 6},
                             {"Bonus", 0},
                             {"Ret", 0},
                             {"BonRet", 0},
                             {"Tradeprice", 105.5},
                             {"Disc", 5.0},
                             {"Stax", 0.0},
                             {"Net", 601.35},
                             {"profit", 60.0},
                             {"Batch", "B1"}});
        });

        // The viewer: invoice 103, its line returned whole by "r", set against the debit.
        main.md->windows().show("frmInvVw1", ShowMode::Front);
        auto* viewer = static_cast<sales::frmInvVw1*>(main.md->windows().find("frmInvVw1"));
        QVERIFY(viewer);
        QTRY_COMPARE(keys::focusName(), QString("Text10"));
        qobject_cast<QLineEdit*>(viewer->control("Text10"))->selectAll();
        keys::typeEnter("103");
        // Past the return tick into the lines.
        keys::press(Qt::Key_Tab);
        QCOMPARE(keys::focusName(), QString("Check1"));
        keys::press(Qt::Key_Tab);
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        env.prompt.expectAsk("Return", PromptAnswer::Yes,
                             "Do you want to return the item Panadol 500mg ?");
        env.prompt.expectInput("Return", QString("6"));
        env.prompt.expectAsk("Direct Return OR Debit", PromptAnswer::No);
        keys::type("r");
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(test::queryRows(env.db(), "SELECT Ret, Net FROM Invoice WHERE InvNo = 103"),
                 QStringList{"6|0"});

        // The company reports window: Getz Pharma, code 115, the three invoice files.
        frmDist2* window = openCompanyReportsOnGetz(main);
        QVERIFY(window);
        const QStringList files = {"KEB/47INV.txt", "KEBZQ/115INV.txt", "KEB115/115INV.txt"};
        for (const char* button : {"Command11", "Command20", "Command25"}) {
            env.prompt.expectMessage("File Completed");
            window->findChild<QPushButton*>(button)->setFocus();
            keys::press(Qt::Key_Space);
        }
        VZ_VERIFY_PROMPT(env);

        // Quantity, discount, amount and flag of the lines of invoices 101 (two of four Brufen
        // returned, 160.00 kept) and 103 (all returned, nothing kept).
        for (const QString& file : files) {
            QFile written(QDir(env.paths().dataRoot()).filePath("Data/" + file));
            QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(file));
            QStringList lines;
            for (const QString& line : QString::fromLatin1(written.readAll()).split("\r\n")) {
                const QStringList f = line.split(' ', Qt::SkipEmptyParts);
                if (f.size() > 5 &&
                    (f.at(1) == "103" || (f.at(1) == "101" && line.contains("P200"))))
                    lines << f.at(1) + ": " + QStringList(f.mid(f.size() - 5)).join(' ');
            }
            QCOMPARE(lines,
                     (QStringList{"101: 4 0 0.00 320.00 S", "103: 6 0 31.65 601.35 S",
                                  "101: -2 0 0.00 -160.00 R", "103: -6 0 -31.65 -601.35 R"}));
        }

        // The "$" invoice file of the second KEB frame states the same units: the return invoice
        // -3 (one unit and one bonus back) and the viewer's returns among them.
        env.prompt.expectMessage("File Completed");
        window->findChild<QPushButton*>("Command14")->setFocus();
        keys::press(Qt::Key_Space);
        VZ_VERIFY_PROMPT(env);
        const auto read = [&](const QString& file) {
            QFile written(QDir(env.paths().dataRoot()).filePath("Data/" + file));
            return written.open(QIODevice::ReadOnly) ? QString::fromLatin1(written.readAll())
                                                     : QString();
        };
        const int nameAt = kKebInvoiceHeader.indexOf(" PRD ") + 1;
        QStringList fixedUnits;
        for (const QString& line : read("KEB/47INV.txt").split("\r\n").mid(1)) {
            const QStringList f = line.split(' ', Qt::SkipEmptyParts);
            if (f.size() > 5)
                fixedUnits << QStringList{f.at(1), line.mid(nameAt, 51).trimmed(),
                                          f.at(f.size() - 5), f.at(f.size() - 4), f.last()}
                                  .join('|');
        }
        QStringList dollarUnits;
        for (const QString& line : read("KEB/Inv.txt").split("\r\n")) {
            const QStringList f = line.split('$');
            if (f.size() == 13)
                dollarUnits << QStringList{f.at(1), f.at(5), f.at(7), f.at(8), f.at(12)}.join('|');
        }
        fixedUnits.sort();
        dollarUnits.sort();
        QVERIFY(fixedUnits.contains("-3|Panadol 500mg|-1|-1|R"));
        QVERIFY(fixedUnits.contains("101|Brufen Syrup|-2|0|R"));
        QCOMPARE(dollarUnits, fixedUnits);
    }
};

// The invoice files of company 12 for 1 to 14 March, written from the company reports window on
// invoices whose numbers do not follow their days, beside the company's earlier lines and the
// period's lines of other companies: every line of the period is written and none outside it,
// and on PostgreSQL the server reads only the company's lines numbered among the period's
// invoices (counted for the transaction), not the company's lines of other days nor the other
// companies'. The file is written while the window waits for a worker.
class CompanyLinesOfThePeriodTest : public QObject {
    Q_OBJECT

    // The sale lines the server has fetched on this connection, from the table and through its
    // indexes: the counts of this transaction and any not yet passed to its statistics.
    static qint64 linesRead(Database& db)
    {
        return db
            .scalar("SELECT COALESCE(seq_tup_read, 0) + COALESCE(idx_tup_fetch, 0) FROM "
                    "pg_stat_xact_user_tables WHERE relid = 'invoice'::regclass")
            .toLong();
    }

private slots:
    void invoiceFilesReadThePeriodsLinesAlone_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file"); // under DATA/Data
        QTest::addColumn<bool>("returns"); // the file holds the lines of return invoices
        QTest::newRow("DSRTran") << "Command8"
                                 << "DSR/DSRTran.txt" << false;
        QTest::newRow("code Tran") << "Command22"
                                   << "DSR115/DSRTran.txt" << false;
        QTest::newRow("47INV") << "Command11"
                               << "KEB/47INV.txt" << true;
        QTest::newRow("Inv.txt") << "Command14"
                                 << "KEB/Inv.txt" << true;
        QTest::newRow("ZQ INV") << "Command20"
                                << "KEBZQ/115INV.txt" << true;
        QTest::newRow("Lumo INV") << "Command25"
                                  << "KEB115/115INV.txt" << true;
    }
    void invoiceFilesReadThePeriodsLinesAlone()
    {
        QFETCH(QString, button);
        QFETCH(QString, file);
        QFETCH(bool, returns);
        test::TestEnv env;
        test::DistMainOnRows main(env, [](Database& db, const QDate&) {
            test::addCompanyFileRows(db);
            // Invoice `invNo` of `day` with one line of company `cmp` for each batch.
            const auto invoice = [&](int invNo, const QDate& day, int cmp, int qty, int ret,
                                     const QStringList& batches) {
                test::insertRow(db, "InvPar",
                                {{"InvNo", invNo},
                                 {"AccNo", 4},
                                 {"Name", "Al-Shifa"},
                                 {"Address", "Main Bazar Road"},
                                 {"dat", day},
                                 {"Terr", 1}});
                for (int nbr = 1; nbr <= batches.size(); ++nbr)
                    test::insertRow(db, "Invoice",
                                    {{"InvNo", invNo},
                                     {"nbr", nbr},
                                     {"ItemCode", "P100"},
                                     {"ItemName", "Panadol 500mg"},
                                     {"Cmp", nbr % 2 ? cmp : 7},
                                     {"Qty", qty},
                                     {"Bonus", 0},
                                     {"Ret", ret},
                                     {"BonRet", 0},
                                     {"Tradeprice", 105.5},
                                     {"Disc", 0.0},
                                     {"Net", 105.5 * (qty - ret)},
                                     {"Batch", batches.at(nbr - 1)}});
            };
            // A year of earlier invoices: a line of company 12 and one of company 7 each.
            for (int n = 1; n <= 40; ++n)
                invoice(n, QDate(2025, 1, 1).addDays(7 * n), 12, 2, 0, {"OLD", "OLD"});
            // A sale of the period numbered long before its neighbours, a return of the period,
            // and a sale and a return numbered among the period's but dated outside it.
            invoice(50, QDate(2026, 3, 8), 12, 1, 0, {"LATE50"});
            invoice(-5, QDate(2026, 3, 13), 12, 0, 1, {"RET5"});
            invoice(100, QDate(2026, 3, 20), 12, 1, 0, {"OUTSIDE"});
            invoice(-4, QDate(2026, 2, 1), 12, 0, 1, {"OUTSIDE"});
        });
        // 2,000 invoices of the period with ten lines each of five other companies (made after
        // the start, whose checks would give each its ledger row).
        env.db().exec("WITH RECURSIVE n(k) AS (SELECT 200 UNION ALL SELECT k + 1 FROM n WHERE k < "
                      "2199) INSERT INTO InvPar (InvNo, AccNo, Name, dat, Terr) SELECT k, 4, "
                      "'Al-Shifa', ?, 1 FROM n",
                      {Value(QDate(2026, 3, 10))});
        env.db().exec(
            "WITH RECURSIVE n(k) AS (SELECT 2000 UNION ALL SELECT k + 1 FROM n WHERE k < "
            "21999) INSERT INTO Invoice (InvNo, nbr, ItemCode, ItemName, Cmp, Qty, Bonus, "
            "Ret, BonRet, Tradeprice, Disc, Net, Batch) SELECT k / 10, k % 10 + 1, "
            "'P100', 'Panadol 500mg', 20 + k % 5, 1, 0, 0, 0, 105.5, 0, 105.5, "
            "'OTHERS' FROM n");
        // A thousand more lines of company 12 on the earlier invoices.
        env.db().exec("WITH RECURSIVE n(k) AS (SELECT 25 UNION ALL SELECT k + 1 FROM n WHERE k < "
                      "1024) INSERT INTO Invoice (InvNo, nbr, ItemCode, ItemName, Cmp, Qty, Bonus, "
                      "Ret, BonRet, Tradeprice, Disc, Net, Batch) SELECT k / 25, k % 25 + 3, "
                      "'P100', 'Panadol 500mg', 12, 1, 0, 0, 0, 105.5, 0, 105.5, 'OLD' FROM n");
        // The server plans by the tables' statistics, as autovacuum keeps them on a live
        // database.
        if (!env.db().dialect().isSqlite())
            env.db().exec("ANALYZE");

        frmDist2* window = openCompanyReportsOnGetz(main);
        QVERIFY(window);

        const bool server = !env.db().dialect().isSqlite();
        // The file is written on a worker's connection: counted there, in one transaction.
        qint64 read = -1;
        if (server)
            window->reports().hooks().aroundWriting =
                [&read](Database& own, const std::function<void()>& writing) {
                    Transaction counted(own);
                    const qint64 before = linesRead(own);
                    writing();
                    read = linesRead(own) - before;
                    counted.commit();
                };
        env.prompt.expectMessage("File Completed");
        window->findChild<QPushButton*>(button)->setFocus();
        keys::press(Qt::Key_Space);
        VZ_VERIFY_PROMPT(env);
        QVERIFY(!env.prompt.waits().isEmpty());
        QCOMPARE(env.prompt.waits().last().title, QFileInfo(file).fileName());
        if (server) {
            // Company 12 has nine lines numbered among the period's invoices and a thousand
            // before the period; the period holds 20,000 lines of other companies.
            QVERIFY2(read < 100, qPrintable(QString("%1 sale lines read").arg(read)));
        }

        QFile written(QDir(env.paths().dataRoot()).filePath("Data/" + file));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        QVERIFY(text.contains("LATE50"));
        QCOMPARE(text.contains("RET5"), returns);
        QVERIFY(!text.contains("OUTSIDE"));
        QVERIFY(!text.contains("OLD"));
        QVERIFY(!text.contains("OTHERS"));
    }
};

VZ_TEST(CompanyFileLinesTest)
VZ_TEST(CompanyFilesTest)
VZ_TEST(InvoiceFilesAfterAViewerReturnTest)
VZ_TEST(CompanyLinesOfThePeriodTest)
#include "tst_company_files.moc"
