// The statement windows driven as a clerk drives them: keys into the focused widget, the pick
// grid, Show Report, and the statement read back from what was shown.

#include "StatementWindowFixture.h"
#include "data/Balances.h"
#include "report/ReportPainter.h"
#include "support/TestMain.h"

#include <QDateEdit>
#include <QFontMetricsF>
#include <QPushButton>

using namespace vz;
using namespace vz::accounts;
using vz::test::StatementWindowRoad;
namespace keys = vz::test::keys;

namespace {

void chooseFrom(StatementWindowRoad& f, const QDate& day)
{
    qobject_cast<QDateEdit*>(f.widget("DTP1"))->setDate(day);
    keys::settle();
}

} // namespace

class AccountStatementRoadTest : public QObject {
    Q_OBJECT
private slots:
    // Two "Ali" customers in the grid, the second taken by Enter, its statement from 5 March.
    void customerStatement()
    {
        StatementWindowRoad f;
        auto& w = f.openWindow(accounts::customerStatement());
        QVERIFY(w.isWindow());
        QCOMPARE(w.windowTitle(), QString("Customet Statement"));
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        QCOMPARE(f.shown("Text1"), QString("4"));
        QCOMPARE(f.shown("Label1(0)"), QString("Account Number :"));
        QCOMPARE(qobject_cast<QDateEdit*>(f.widget("DTP1"))->date(), QDate(2024, 1, 12));

        keys::typeEnter("ali"); // the opening text was selected: typing replaces it
        QVERIFY(f.widget("DG")->isVisible());
        QCOMPARE(keys::focusName(), QString("DG"));
        keys::press(Qt::Key_Down);
        keys::enter();
        QVERIFY(!f.widget("DG")->isVisible());
        QCOMPARE(f.shown("Text1"), QString("12"));
        QCOMPARE(f.shown("Label2"), QString("Ali Traders"));
        QCOMPARE(keys::focusName(), QString("Text1"));
        VZ_VERIFY_IN_STEP(f);

        chooseFrom(f, QDate(2024, 3, 5));
        QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
        QTRY_VERIFY(f.window.isNull());
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.presenter.shown.size(), size_t(1));
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(r.texts("Label6"), QStringList{"OPENING BALANCE : 5000.00"});
        // In the band's order: date, detail, invoice total, credit, balance, debit, row number.
        QCOMPARE(r.bandLines("Section1"),
                 QStringList(
                     {"05 - March - 2024 | Inv # 101 | 1200.00 | 1200.00 | 6200.00 | 0.00 | 2",
                      "12 - March - 2024 | Cash received | 0.00 | 0.00 | 4200.00 | 2000.00 | 3"}));
        QCOMPARE(r.texts("Label12"), QStringList{"4200.00"});
    }

    // Balances with paisa print as stored: the opening line, the rows and the closing figure,
    // so that the opening plus the printed amounts gives the closing on the one page.
    void customerStatementPrintsStoredBalances()
    {
        StatementWindowRoad f;
        f.db().exec("UPDATE AccDet SET credit = 5000.25 WHERE AccNo = 12 AND NBR = 1");
        f.db().exec("UPDATE AccDet SET CurrAmt = 1200.4, credit = 1200.4 WHERE AccNo = 12 AND "
                    "NBR = 2");
        RecalcCustomerBalance(f.db(), 12);
        f.openWindow(accounts::customerStatement());
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("Ali Traders");
        QCOMPARE(keys::focusName(), QString("Command1"));
        chooseFrom(f, QDate(2024, 3, 5));
        QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
        QTRY_VERIFY(f.window.isNull());
        VZ_VERIFY_BOXES(f.boxes);
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(r.texts("Label6"), QStringList{"OPENING BALANCE : 5000.25"});
        QCOMPARE(r.texts("Text5"), QStringList({"6200.65", "4200.65"}));
        QCOMPARE(r.texts("Label12"), QStringList{"4200.65"});
        QCOMPARE(f.db().scalar("SELECT BALANCE FROM customer WHERE AccNo = 12").toDouble(),
                 4200.65);
    }

    // The account typed and left by Tab, not found by Enter: the statement still carries that
    // customer's name. It runs from the From day to the last row, past the To picker's day, and
    // its heading names no last day.
    void customerLeftByTabKeepsItsName()
    {
        StatementWindowRoad f;
        f.openWindow(accounts::customerStatement());
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::type("12");
        keys::press(Qt::Key_Tab);
        QVERIFY(keys::focusName() != QString("Text1"));
        chooseFrom(f, QDate(2024, 3, 5));
        qobject_cast<QDateEdit*>(f.widget("DTP2"))->setDate(QDate(2024, 3, 10));
        f.widget("Command1")->setFocus(Qt::TabFocusReason);
        keys::settle();
        keys::enter();
        QTRY_VERIFY(f.window.isNull());
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.presenter.shown.size(), size_t(1));
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(r.texts("Label11"), QStringList{"CUSTOMER NAME : ALI TRADERS"});
        QCOMPARE(r.texts("Label15"), QStringList{"From Date : 05 - Mar - 2024"});
        QCOMPARE(r.texts("Text1"), QStringList({"05 - March - 2024", "12 - March - 2024"}));
        QCOMPARE(r.texts("Label12"), QStringList{"4200.00"});
    }

    // An account number of eight digits is taken whole: typed, it finds its own account, not the
    // one its first seven digits number.
    void longAccountNumberIsTakenWhole()
    {
        StatementWindowRoad f;
        test::insertRow(f.db(), "customer",
                        {{"AccNo", 1234567}, {"Name", "Seven Digit Store"}, {"BALANCE", 0.0}});
        test::insertRow(f.db(), "customer",
                        {{"AccNo", 12345678}, {"Name", "Eight Digit Store"}, {"BALANCE", 0.0}});
        f.openWindow(accounts::customerStatement());
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("12345678");
        QCOMPARE(f.shown("Text1"), QString("12345678"));
        QCOMPARE(f.shown("Label2"), QString("Eight Digit Store"));
        VZ_VERIFY_BOXES(f.boxes);
        VZ_VERIFY_IN_STEP(f);
    }

    // A return set against the balance prints its invoice number whole in the Detail column.
    void returnDetailPrintsItsNumberWhole()
    {
        StatementWindowRoad f;
        const QString detail = "Stock Return in invnoice No : 3";
        f.ledgerRow(12, 4, QDate(2024, 3, 13), 3, 0, 0, 300, 3900, 1, 4, 0);
        f.db().exec("UPDATE AccDet SET Detail = ? WHERE NBR = 4 AND AccNo = 12", {detail});
        f.openWindow(accounts::customerStatement());
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("Ali Traders");
        QCOMPARE(keys::focusName(), QString("Command1"));
        chooseFrom(f, QDate(2024, 3, 5));
        keys::enter();
        QTRY_VERIFY(f.window.isNull());
        const RenderedReport& r = f.presenter.last();
        const RenderedItem* shown = nullptr;
        for (const RenderedPage& page : r.pages()) {
            for (const RenderedItem& item : page.items)
                shown = item.control == "Text2" && item.text == detail ? &item : shown;
        }
        QVERIFY(shown);
        const QString printed = ReportPainter::shownText(*shown);
        QVERIFY2(printed.endsWith(" : 3"), qPrintable(printed));
        const QRectF ink = QFontMetricsF(ReportPainter::fontOf(shown->font))
                               .boundingRect(QRectF(shown->rect),
                                             ReportPainter::textFlags(shown->alignment), printed);
        QVERIFY2(QRectF(shown->rect).contains(ink), qPrintable(printed));
    }

    // Escape in the grid leaves the typed text; the number then finds the one supplier.
    void supplierStatement()
    {
        StatementWindowRoad f;
        auto& w = f.openWindow(accounts::supplierStatement());
        QCOMPARE(w.windowTitle(), QString("Supplier Detal Report"));
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        QCOMPARE(f.shown("Text1"), QString("1"));
        QCOMPARE(f.shown("Label1(1)"), QString("Supplier Name:"));

        keys::typeEnter("kar");
        QCOMPARE(keys::focusName(), QString("DG"));
        keys::press(Qt::Key_Escape);
        QVERIFY(!f.widget("DG")->isVisible());
        QCOMPARE(f.shown("Text1"), QString("kar"));
        QCOMPARE(f.shown("Label2"), QString());
        QCOMPARE(keys::focusName(), QString("Command1"));

        f.widget("Text1")->setFocus(Qt::TabFocusReason);
        keys::settle();
        keys::typeEnter("7");
        QCOMPARE(f.shown("Label2"), QString("Karim's Pharma"));
        QCOMPARE(keys::focusName(), QString("Command1"));
        VZ_VERIFY_IN_STEP(f);

        chooseFrom(f, QDate(2024, 3, 2));
        QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
        QTRY_VERIFY(f.window.isNull());
        VZ_VERIFY_BOXES(f.boxes);
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(r.texts("Label6"), QStringList{"OPENING BALANCE : 500.00"});
        QCOMPARE(r.texts("Text5"), QStringList({"3500.00", "1700.00"}));
        QCOMPARE(r.texts("Label7"), QStringList{"Closing Balance  :  1700.00"});
        QCOMPARE(r.texts("Label11"), QStringList{"Name : Karim's Pharma"});
    }

    // The supplier window keeps open after its failure box, answered by its button.
    void supplierFailureKeepsTheWindow()
    {
        StatementWindowRoad f;
        f.openWindow(accounts::supplierStatement());
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("7");
        f.db().exec(QString("DROP TABLE PartyDet") +
                    (f.db().dialect().isSqlite() ? "" : " CASCADE"));
        f.boxes.expect("Print Error", "OK");
        QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
        keys::settle();
        VZ_VERIFY_BOXES(f.boxes);
        QVERIFY(!f.window.isNull());
        QVERIFY(f.presenter.shown.empty());
        QTest::mouseClick(f.widget("Command2"), Qt::LeftButton);
        QTRY_VERIFY(f.window.isNull());
    }
};

VZ_TEST(AccountStatementRoadTest)
#include "tst_account_statement_road.moc"
