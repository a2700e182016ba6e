#include "DebtorRows.h"
#include "distribution/DebtorLists.h"
#include "platform/RawPort.h"
#include "support/Golden.h"
#include "support/PaperTextPage.h"
#include "support/TestMain.h"
#include "support/WindowCheck.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace vz;
using namespace vz::test::debtors;
namespace keys = vz::test::keys;

namespace {

// Ticks the area list's items at these rows.
void tickAreas(DebtorDesk& desk, const QList<int>& rows)
{
    for (int row : rows)
        desk.screen().setTicked("List1", row, true);
}

QStringList debtorCodes(const std::vector<distribution::DebtorLine>& lines)
{
    QStringList codes;
    for (const distribution::DebtorLine& line : lines)
        codes << QString("%1:%2").arg(line.accNo).arg(line.balance, 0, 'f', 2);
    return codes;
}

QByteArray pageRecord(const test::RecordingTextPage& page)
{
    return page.dump.join('\n').toLatin1() + '\n';
}

} // namespace

// The lists of customers who owe and of what is owed to suppliers.
class DebtorListsTest : public QObject {
    Q_OBJECT
private slots:
    // Only balances above 1 are listed, rounded to whole amounts; the range leaves out every
    // customer invoiced in it, whatever the invoice's area; an empty range leaves out nobody.
    void debtorsOfTheAreas_data()
    {
        QTest::addColumn<QList<qint32>>("areas");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QStringList>("debtors");
        QTest::newRow("areas 1 and 2")
            << QList<qint32>{1, 2} << 0 << -1 << QStringList{"4:2346.00", "7:500.00", "9:300.00"};
        QTest::newRow("not invoiced in 21 to 25")
            << QList<qint32>{1, 2} << 21 << 25 << QStringList{"4:2346.00"};
        QTest::newRow("an empty range")
            << QList<qint32>{1, 2} << 50 << 60 << QStringList{"4:2346.00", "7:500.00", "9:300.00"};
        QTest::newRow("area 3") << QList<qint32>{3} << 0 << -1 << QStringList{"8:1200.00"};
    }
    void debtorsOfTheAreas()
    {
        QFETCH(QList<qint32>, areas);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QStringList, debtors);
        test::TestEnv env;
        addDebtorRows(env.db(), env.clock.today());
        std::optional<std::pair<qint32, qint32>> range;
        if (last >= first)
            range = std::pair<qint32, qint32>(first, last);
        distribution::AreaChoice choice;
        choice.codes = areas;
        QCOMPARE(debtorCodes(distribution::readDebtors(env.db(), choice, range)), debtors);
    }

    // "Debiter's List" as text: the golden bytes, with the end-of-printout line feeds.
    void debtorListPrintsTheGoldenBytes()
    {
        DebtorDesk desk("ArDebLst");
        desk.env.session().globals.feedLinesAfterBill = 2;
        desk.printDirect(true);
        tickAreas(desk, {0, 1});
        desk.press("Command25");
        QCOMPARE(desk.port->opened, QStringList{"LPT1"});
        VZ_COMPARE_GOLDEN(desk.port->bytes("LPT1"), "debtor_list.prn");
        VZ_VERIFY_PROMPT(desk.env);
    }

    // "Print Debiter List" on the system printer: fonts, bold and the lines set apart by blanks,
    // without the customers invoiced in the slip's range.
    void printerDebtorListRecordsItsPage()
    {
        DebtorDesk desk("areRecSlip");
        desk.env.session().globals.feedLinesAfterBill = 1;
        desk.printDirect(false);
        tickAreas(desk, {0, 1});
        desk.screen().setText("Text1", "24");
        desk.screen().setText("Text3", "25");
        desk.press("Command3");
        QVERIFY(desk.port->opened.isEmpty());
        VZ_COMPARE_GOLDEN(pageRecord(*desk.page), "debtor_list_page.txt");
        VZ_VERIFY_PROMPT(desk.env);
    }

    // A list longer than a page on the system printer's paper: every debtor printed once, and
    // every line whole on its page.
    void printerDebtorListGoesOnOverPages()
    {
        auto paper = std::make_shared<test::PaperTextPage>();
        DebtorDesk desk("areRecSlip", paper);
        for (int accNo = 100; accNo < 200; ++accNo)
            test::insertRow(desk.env.db(), "customer",
                            {{"AccNo", accNo},
                             {"Name", QString("Customer %1").arg(accNo)},
                             {"Terr", 1},
                             {"BALANCE", 1000.0 + accNo}});
        desk.printDirect(false);
        tickAreas(desk, {0, 1});
        desk.press("Command3");
        VZ_VERIFY_PROMPT(desk.env);
        QCOMPARE(paper->jobs, 1);
        const double paperHeight = paper->paper->height();
        QStringList accounts;
        int lastPage = 0;
        QCOMPARE(test::pieceOffThePaper(paper->paper->texts, paperHeight), QString());
        for (const test::PaperText& piece : paper->paper->texts) {
            lastPage = std::max(lastPage, piece.page);
            if (piece.text.startsWith("CUSTOMER "))
                accounts << piece.text.section(' ', 1, 1);
        }
        QVERIFY(lastPage >= 1);
        QCOMPARE(accounts.size(), 100);
        QCOMPARE(accounts.first(), QString("100"));
        QCOMPARE(accounts.last(), QString("199"));
    }

    // "Debiter's List" on the report: the areas, the debtors by name with their whole balances
    // and phones, and the total of the rounded balances.
    void debtorReportListsByName()
    {
        DebtorDesk desk("ArDebLst");
        desk.printDirect(false);
        tickAreas(desk, {0, 1});
        desk.press("Command25");
        QCOMPARE(int(desk.presenter.shown.size()), 1);
        const RenderedReport& r = desk.presenter.last();
        QCOMPARE(r.name, QString("rptDeb1"));
        QCOMPARE(r.texts("Label2"), QStringList{"AREAS SELECTED : 1   MODEL TOWN,  2   SADDAR"});
        QCOMPARE(r.texts("Text2"),
                 (QStringList{"Al-Shifa Medicos", "D'Souza Chemist", "Faisal Drugs"}));
        QCOMPARE(r.texts("Text4"), (QStringList{"2346", "500", "300"}));
        QCOMPARE(r.texts("Text5"), (QStringList{"0300-1111111", "021-2222222", ""}));
        QCOMPARE(r.texts("Label9"), QStringList{"3146.00"});
        VZ_VERIFY_PROMPT(desk.env);
    }

    // No area ticked, or no debtor in the ticked ones: the message and nothing printed or shown.
    void refusalsPrintNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        for (const char* button : {"Command3", "Command25"}) {
            for (bool direct : {true, false}) {
                const QString name = QString("%1 %2").arg(button, direct ? "text" : "printer");
                QTest::newRow(qPrintable(name + ", no area"))
                    << button << direct << QList<int>{} << "Area"
                    << "No Area is selected";
            }
        }
        // Area 2's only debtor was invoiced in the range; area 3 is ticked by no debtor here.
        QTest::newRow("Command3, all invoiced") << "Command3" << true << QList<int>{1} << ""
                                                << "No Record Found";
    }
    void refusalsPrintNothing()
    {
        QFETCH(QString, button);
        QFETCH(bool, direct);
        QFETCH(QList<int>, ticked);
        QFETCH(QString, title);
        QFETCH(QString, text);
        DebtorDesk desk("areRecSlip");
        desk.printDirect(direct);
        tickAreas(desk, ticked);
        desk.screen().setText("Text1", "21");
        desk.screen().setText("Text3", "25");
        desk.env.prompt.expectMessage(title, text);
        desk.press(button);
        QVERIFY(desk.port->opened.isEmpty());
        QVERIFY(desk.page->dump.isEmpty());
        QVERIFY(desk.presenter.shown.empty());
        VZ_VERIFY_PROMPT(desk.env);
    }

    // "Due Amounts" lists every supplier with a balance, a negative one lowering the total, on
    // the port even when the printer is chosen.
    void dueAmountsPrintTheGoldenBytes()
    {
        DebtorDesk desk("ArDuAmt");
        desk.env.session().globals.feedLinesAfterBill = 2;
        desk.env.session().globals.dotMatrixPort = 3;
        desk.printDirect(false);
        desk.press("Command24");
        QCOMPARE(desk.port->opened, QStringList{"LPT3"});
        VZ_COMPARE_GOLDEN(desk.port->bytes("LPT3"), "due_amounts.prn");
        QVERIFY(desk.page->dump.isEmpty());
        VZ_VERIFY_PROMPT(desk.env);
    }

    void noDueAmountSaysSo()
    {
        DebtorDesk desk("ArDuAmt");
        desk.env.db().exec("UPDATE Topay SET AMT = 0");
        desk.env.prompt.expectMessage("List", "Record deoes not Exist");
        desk.press("Command24");
        QVERIFY(desk.port->opened.isEmpty());
        VZ_VERIFY_PROMPT(desk.env);
    }

    // From "AreaWise Recovery Slips" by keys: two areas ticked with the space bar, the range
    // typed, the text option, "Print Debiter List": the customers of the areas not invoiced in
    // the range, on the port.
    void debtorListFromTheMenu()
    {
        DebtorMain f;
        f.env.session().globals.feedLinesAfterBill = 2;
        distribution::Dist* dist = f.run("areRecSlip");
        QVERIFY(dist);
        QCOMPARE(test::checkWindow(dist, test::visiblePart(dist)), QStringList());
        auto* list = qobject_cast<QListWidget*>(dist->control("List1"));
        list->setFocus();
        keys::settle();
        list->setCurrentRow(0);
        keys::press(Qt::Key_Space);
        keys::press(Qt::Key_Down);
        keys::press(Qt::Key_Space);
        keys::settle();
        QCOMPARE(list->item(1)->checkState(), Qt::Checked);
        test::salereports::typeInto(dist->control("Text1"), "50");
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text3"));
        qobject_cast<QLineEdit*>(dist->control("Text3"))->selectAll();
        keys::type("60");
        dist->control("Option1")->setFocus();
        keys::press(Qt::Key_Space);
        dist->control("Command3")->setFocus();
        keys::press(Qt::Key_Space);
        keys::settle();
        VZ_COMPARE_GOLDEN(f.printed(), "debtor_list.prn");
        VZ_VERIFY_PROMPT(f.env);
    }

    // From the menu item "Area Wise Due Amounts" by keys: the button pressed with the space bar
    // prints on the workstation's port.
    void dueAmountsFromTheMenu()
    {
        DebtorMain f;
        f.env.session().globals.feedLinesAfterBill = 2;
        f.env.session().globals.dotMatrixPort = 3;
        distribution::Dist* dist = f.run("ArDuAmt");
        QVERIFY(dist);
        QCOMPARE(test::checkWindow(dist, test::visiblePart(dist)), QStringList());
        dist->control("Command24")->setFocus();
        keys::press(Qt::Key_Space);
        keys::settle();
        VZ_COMPARE_GOLDEN(f.printed("LPT3"), "due_amounts.prn");
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(DebtorListsTest)
#include "tst_debtor_lists.moc"
