// The distribution panel's commands on a shop's data: what grows with the data (the period's or
// the range's invoices, a work table, a sum over the lines) is read and written beside the window.

#include "AreaSaleRows.h"

#include "support/TestMain.h"
#include "support/WindowStatements.h"

#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// Invoices 21 to 24 of this month with lines of both companies, a customer who owes, a salesman,
// and a supplier of Acme's items to whom something is due.
void addPanelShop(Database& db, const QDate& today)
{
    // The shop's rows go in step by step, because the updates further down change invoices,
    // customers and stock that must already exist.
    addAreaSaleMasters(db);
    const QString day = today.toString(Qt::ISODate);
    // Each string is one line of one invoice, its fields split by bars. The first field is the
    // invoice number, the second the customer and the third the date, and the last is the company,
    // 5 or 6. All four invoices are dated today, inside the dates the test chooses.
    addAreaSaleInvoices(
        db, {"21|11|" + day + "|3|A1|Amoxil|5|1|5", "22|12|" + day + "|7|A2|Brufen|4|0|5",
             "23|11|" + day + "|3|B1|Bolt one|2|0|6", "24|13|" + day + "|41|A1|Amoxil|1|0|5"});
    // No WHERE clause: every invoice line gets the same price, net, discount and bonus, so that
    // the claim commands find figures on whichever line they read.
    db.exec("UPDATE Invoice SET Tradeprice = 10, Net = 40, Disc = 5, Bonus = 1");
    // Ties all the invoices to salesman 1, whose own row follows below. The salesman's row of the
    // table picks him as "1      Rashid".
    db.exec("UPDATE InvPar SET SID = 1");
    db.exec("UPDATE customer SET BALANCE = 100 WHERE AccNo = 11");
    insertRow(db, "Saleman", {{"SID", 1}, {"Name", "Rashid"}});
    // Account 8 is the supplier, and the stock update after it marks company 5's items as his. The
    // supplier's stock position needs both, since it is chosen by supplier.
    insertRow(db, "Topay", {{"AccNo", 8}, {"Name", "Acme Supplies"}, {"AMT", 250.0}});
    db.exec("UPDATE stock SET Supp = 8 WHERE Cmp = 5");
    insertRow(db, "YearRep", {{"Yr", today.year()}, {"mont", 1}});
}

using Boxes = QList<std::pair<QString, QString>>;

} // namespace

// One table-driven test covers the commands. A row names the button, the boxes to fill, the titles
// of the waits expected, where the output goes and how many statements the window itself may run.
// The test body builds a fresh environment and shop for each row, so no command sees what another
// wrote to its work tables.
class PanelBesideWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Each command shows its report or prints its slip, with the boxes of its work beside the
    // window; the window's connections run no statement but the lookups of a typed code.
    void commandsWorkBesideTheWindow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Boxes>("boxes");
        // Titles of the wait boxes in the order they appear. A title is repeated when the command
        // waits more than once, so the count matters as well as the text.
        QTest::addColumn<QStringList>("waits");
        QTest::addColumn<QString>("outcome"); // "report" or "port"
        // Statements expected on the window's own connections while the command runs. It is an
        // exact number and not an upper limit.
        QTest::addColumn<int>("lookups");
        // A list entry is the code, padding and then the name, the form in which the panel's combo
        // boxes hold their choice.
        const Boxes company{{"Combo3", "5      Acme"}};
        const Boxes range{{"Text12", "21"}, {"Text13", "24"}};
        // Sends a command to the port where it could also show a report: Command23 appears below
        // once without these options, ending in a report, and once with them, ending on the port.
        const Boxes direct{{"Option1", "1"}, {"Option2", "0"}};
        QTest::newRow("customers of a company")
            << "Command6" << Boxes{{"Combo1", "5      Acme"}}
            << QStringList{"Customer of a compnay"} << "report" << 0;
        // The one row with lookups. The customer is typed as a code instead of chosen from a list,
        // and finding him takes two statements on the window's connection.
        QTest::newRow("customer company sale")
            << "Command22" << Boxes{{"Text2", "11"}} << QStringList{"Customer Company Sale"}
            << "report" << 2;
        // An empty list of waits is checked too: this report must appear without a wait box.
        QTest::newRow("date wise sale")
            << "Command28" << Boxes{{"Combo9", "5      Acme"}, {"Combo7", "3      City"}}
            << QStringList{} << "report" << 0;
        QTest::newRow("salesman's invoices")
            << "Command16" << Boxes{{"Combo10", "1      Rashid"}} << QStringList{} << "report" << 0;
        QTest::newRow("area wise report") << "Command8" << Boxes{{"Combo5", "3      City"}}
                                          << QStringList{"Area Wise Report"} << "report" << 0;
        QTest::newRow("stock sale report")
            << "Command10" << company << QStringList{"Stock Sale Report"} << "report" << 0;
        QTest::newRow("supplier stock position")
            << "Command18" << Boxes{{"Combo2", "8      Acme Supplies"}}
            << QStringList{"Supplier Stock Position"} << "report" << 0;
        // The plus signs bind tighter than the stream operator, so the three lists are joined into
        // one before the column receives them.
        QTest::newRow("stock invoice summary")
            << "Command14" << company + range + direct
            << QStringList{"Stock Invoice Summary", "Stock Invoice Summary"} << "port" << 0;
        // The wait carries the title of the stock invoice summary, although this command lists the
        // invoices one by one.
        QTest::newRow("continuous invoices")
            << "Command13" << range << QStringList{"Stock Invoice Summary"} << "report" << 0;
        QTest::newRow("stock sale, short")
            << "Command7" << company << QStringList{"Unit wise sale", "Unit wise sale"} << "report"
            << 0;
        // Three waits in a row, the longest sequence in the table.
        QTest::newRow("stock and sale on the port")
            << "Command20" << company + direct
            << QStringList{"Unit wise sale", "Unit wise sale", "Unit wise sale"} << "port" << 0;
        QTest::newRow("discount claim")
            << "Command9" << company << QStringList{"Discount Claim"} << "report" << 0;
        QTest::newRow("trade price claim")
            << "Command27" << company << QStringList{"TP Claim"} << "report" << 0;
        QTest::newRow("bonus claim")
            << "Command26" << company << QStringList{"Bonus Claim"} << "report" << 0;
        QTest::newRow("area company sale")
            << "Command19" << company << QStringList{"Area Company Sale"} << "report" << 0;
        QTest::newRow("area company sale, detailed")
            << "Command23" << company << QStringList{"Area Company Sale"} << "report" << 0;
        QTest::newRow("area company sale, detailed on the port")
            << "Command23" << company + direct
            << QStringList{"Area Company Sale", "Area Company Sale"} << "port" << 0;
        // The placeholder stands for the current year. The test's clock exists only in the test
        // body, which swaps in the real year when it fills the boxes.
        QTest::newRow("yearly sale") << "Command21" << Boxes{{"Combo4", "%year"}}
                                     << QStringList{"Yearly Sale Report"} << "report" << 0;
        QTest::newRow("recovery slip")
            << "Command2" << Boxes{{"Text1", "21"}, {"Text3", "24"}}
            << QStringList{"Recovery Slip", "Recovery Slip"} << "report" << 0;
        QTest::newRow("short slip on the port")
            << "Command31" << Boxes{{"Text1", "21"}, {"Text3", "24"}} + direct
            << QStringList{"Recovery Slip", "Recovery Slip"} << "port" << 0;
        QTest::newRow("debtors on the port")
            << "Command3" << Boxes{{"Text1", "1"}, {"Text3", "2"}} + direct
            << QStringList{"Recovery Slip", "Recovery Slip"} << "port" << 0;
        QTest::newRow("debtor's list")
            << "Command25" << Boxes{} << QStringList{"Accounts"} << "report" << 0;
        // Needs no box and goes to the port without the direct options, as the balance summary
        // below does.
        QTest::newRow("due amounts")
            << "Command24" << Boxes{} << QStringList{"Accounts", "Accounts"} << "port" << 0;
        QTest::newRow("invoices summary")
            << "Command15" << range << QStringList{"Invoices Summary"} << "report" << 0;
        QTest::newRow("customer recovery slip")
            << "Command11" << range << QStringList{"Customer Recovery Slip"} << "report" << 0;
        QTest::newRow("balance summary")
            << "Command12" << range
            << QStringList{"Customer Recovery Slip", "Customer Recovery Slip"} << "port" << 0;
    }
    void commandsWorkBesideTheWindow()
    {
        QFETCH(QString, button);
        QFETCH(Boxes, boxes);
        QFETCH(QStringList, waits);
        QFETCH(QString, outcome);
        QFETCH(int, lookups);
        TestEnv env;
        addPanelShop(env.db(), env.clock.today());
        AreaSalePanel p(env);
        // Keeps the company the panel already shows and sets the dates from yesterday to today,
        // which takes in the shop's invoices.
        p.choose(p.screen().text("Combo3"), env.clock.today().addDays(-1), env.clock.today());
        // Filled after the general choice above, so a row that names Combo3 replaces the company
        // kept there.
        for (const auto& [control, text] : boxes)
            p.screen().setText(
                control, QString(text).replace("%year", QString::number(env.clock.today().year())));
        // The value is set first and the click sent after it, so that the click's handler finds
        // the box already ticked.
        p.screen().setText("Check4", "1");
        p.panel->clicked("Check4"); // every area
        // Created once the shop and the boxes are ready and just before the button is pressed, so
        // that the figure checked below belongs to the command.
        const WindowStatements window(env.session());
        p.panel->clicked(button);
        QCOMPARE(window.run(), quint64(lookups));
        QStringList shownWaits;
        for (const ScriptedPrompt::Waited& wait : env.prompt.waits())
            shownWaits << wait.title;
        // Compares titles, order and number together: a missing, extra or swapped wait fails the
        // row.
        QCOMPARE(shownWaits, waits);
        // A report must be shown exactly once. For the port it is enough that one was opened; the
        // printed bytes are not compared here.
        if (outcome == "report")
            QCOMPARE(p.reports.shown.size(), size_t(1));
        else
            QVERIFY(!p.port->opened.isEmpty());
        VZ_VERIFY_PROMPT(env);
    }
};

VZ_TEST(PanelBesideWindowTest)
#include "tst_panel_beside_window.moc"
