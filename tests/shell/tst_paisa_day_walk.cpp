// One working day with paisa amounts walked through the real windows on one database, as the
// clerks of a shop walk it: a purchase card and a payment to its supplier, a credit sale with
// paisa received, a counter sale, a return, a receipt, a bank deposit and withdrawal, and an
// expense. After each step the stored rows are read back, and every balance a window shows or a
// page prints is checked against them: each statement leads from its opening to its closing, row
// by row and by its column sums; every total stands under the rows it adds up, to the paisa; the
// worked amounts (an average cost, the day's profit, a card's due) are kept and shown without a
// binary tail; and the daily report lists each invoice at the whole total the ledger charged.

#include "accounts/AccountStatementWindow.h"
#include "accounts/BankSt.h"
#include "accounts/CRD.h"
#include "accounts/CashnHand.h"
#include "accounts/LGR.h"
#include "accounts/PartyEntryWindow.h"
#include "accounts/frmExpenses.h"
#include "data/Balances.h"
#include "data/CashBook.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "data/Money.h"
#include "forms/QueryGrid.h"
#include "platform/FlexGrid.h"
#include "printing/CardPrint.h"
#include "printing/InvoicePrinter.h"
#include "printing/PrintRemote.h"
#include "printing/ViewerPrint.h"
#include "purchase/PurchaseEntryWindow.h"
#include "sales/frmInv1.h"
#include "sales/frmInvVw1.h"
#include "stock/DLREP.h"
#include "support/CapturePort.h"
#include "support/DocumentWindowRoad.h"
#include "support/FakeTicks.h"
#include "support/GridRows.h"
#include "support/RecordingPresenter.h"
#include "support/RecordingTextPage.h"
#include "support/SampleRows.h"
#include "support/ShownFigures.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QRegularExpression>
#include <QTabBar>

#include <cmath>

using namespace vz;
using namespace vz::test;

namespace {

const QDate kDay(2024, 3, 12);
const QDate kOpeningDay(2024, 3, 1);

// A figure as text compared with a stored one to the paisa: "" when the text shows it, else what
// differs. A text that is no plain number never matches.
QString differs(const QString& what, const QString& text, double stored)
{
    bool ok = false;
    const double shown = text.trimmed().toDouble(&ok);
    if (ok && std::llround(shown * 100) == std::llround(stored * 100))
        return {};
    return QStringLiteral("%1 shows \"%2\", stored %3").arg(what, text).arg(stored, 0, 'f', 2);
}

#define VZ_VERIFY_WALK(message)                                                                    \
    do {                                                                                           \
        const QString wrong = (message);                                                           \
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));                                              \
    } while (false)

#define VZ_COMPARE_FIGURE(what, text, stored)                                                      \
    do {                                                                                           \
        const QString wrong = differs((what), (text), (stored));                                   \
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));                                              \
    } while (false)

// Stored figures as a statement prints them, to the paisa.
QStringList toPaisa(const QStringList& stored)
{
    QStringList printed;
    for (const QString& figure : stored)
        printed << QString::number(figure.toDouble(), 'f', 2);
    return printed;
}

QString lastOf(const QStringList& texts)
{
    return texts.isEmpty() ? QString() : texts.last();
}

// The figure that follows the last "Net Balance" of a text printout ("NET BALANCE  :   RS. "
// on the system printer's page).
QString lastNetBalance(const QByteArray& bytes)
{
    static const QRegularExpression net(
        QStringLiteral("Net Balance\\s*:\\s*(?:RS\\.\\s*)?(-?[0-9.,]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QString figure;
    auto found = net.globalMatch(QString::fromLatin1(bytes));
    while (found.hasNext())
        figure = found.next().captured(1);
    return figure;
}

// A page that names a return: its title says so.
bool namesAReturn(const QString& printed)
{
    return printed.contains(QLatin1String("RETURN INVOICE"));
}

// A layout with a balance block as the sale window's F4 prints it: the print-style tick (none
// for the full page), the report it prints on and the labels of its net balance, its received
// amount and its time (none where the layout prints no time).
struct BalancePage {
    const char* tick;
    const char* report;
    const char* net;
    const char* received;
    const char* time;
};

// Every layout with a balance block; the company-wise layout prints a return on the second full
// page.
constexpr BalancePage kBalancePages[] = {
    {nullptr, "rptInv", "Label38", "Label37", "Label23"},
    {"mnuFullpage", "rptInv2", "Label38", "Label37", "Label23"},
    {"mnuDistMono", "rptInvDist", "Label38", "Label37", "Label23"},
    {"mnuBEP", "rptInvExp", "Label38", "Label37", "Label23"},
    {"mnuPersonal", "rptPersonal2", "Label36", "Label35", "Label23"},
    {"mnuHalfP", "rptInvHalfP", "Label36", "Label35", nullptr},
    {"mnuMemo", "rptInv3", "Label38", "Label37", "Label23"},
    {"mnuCmpStyl", "rptInv2", "Label38", "Label37", "Label23"},
    {"mnuThermal", "rptInvTherm1", "Label36", "Label34", nullptr},
    {"mnuTherm2", "rptInvTherm2", "Label36", "Label34", "Label16"},
    {"mnuFPShort", "rptInvShort", "Label38", "Label37", "Label23"},
    {"mnuThShort", "rptInvThermShort", "Label36", "Label34", "Label16"},
};

// What the sale window's F4 prints on every layout of kBalancePages and in every text style 0 to
// 6, all with the balance block ticked ("Prp").
struct EveryPrintout {
    RecordingPresenter pages;
    QStringList texts; // by style

    void print(AppSession& session, const printing::InvoicePrintRequest& request)
    {
        pages.shown.clear();
        texts.clear();
        for (const BalancePage& layout : kBalancePages) {
            FakeTicks ticks;
            ticks.ticked << "Prp";
            if (layout.tick)
                ticks.ticked << layout.tick;
            CapturePort port;
            RecordingTextPage page;
            printing::InvoicePrinter(session, ticks, pages, port, page).print(request);
        }
        const int kept = session.globals.dotMatrixLayout;
        for (int style = 0; style <= 6; ++style) {
            FakeTicks ticks;
            ticks.ticked << "Drpt"
                         << "Prp";
            session.globals.dotMatrixLayout = style;
            CapturePort port;
            RecordingTextPage page;
            printing::InvoicePrinter(session, ticks, pages, port, page).print(request);
            texts << (style == 6 ? page.dump.join(QLatin1Char('\n'))
                                 : QString::fromLatin1(port.bytes("LPT1") + port.bytes("LPT3")));
        }
        session.globals.dotMatrixLayout = kept;
    }
};

// The sale invoice's printouts: the full page through the report view, and the same requests
// on the dot-matrix port in text style 0, both with the balance block.
struct InvoicePrints {
    RecordingPresenter presenter;
    CapturePort port;
    RecordingTextPage page;
    FakeTicks textTicks;
    printing::InvoicePrinter pagePrinter;
    printing::InvoicePrinter textPrinter;

    InvoicePrints(AppSession& session, OptionTicks& windowTicks)
        : pagePrinter(session, windowTicks, presenter, port, page),
          textPrinter(session, textTicks, presenter, port, page)
    {
        textTicks.ticked << "Drpt"
                         << "Prp";
        session.globals.dotMatrixLayout = 0;
        session.globals.dotMatrixPort = 1;
    }
    void print(const printing::InvoicePrintRequest& request)
    {
        pagePrinter.print(request);
        textPrinter.print(request);
    }
    QString printed(const QString& control) const
    {
        return presenter.last().texts(control).value(0);
    }
};

// The figure that follows the last `label` of a text printout.
QString lastFigureAfter(const QByteArray& bytes, const QString& label)
{
    const QRegularExpression after(QRegularExpression::escape(label) +
                                   QStringLiteral("\\s*(-?[0-9.,]+)"));
    QString figure;
    auto found = after.globalMatch(QString::fromLatin1(bytes));
    while (found.hasNext())
        figure = found.next().captured(1);
    return figure;
}

// The sum of a printed column, to the paisa.
double columnSum(const QStringList& texts)
{
    double sum = 0;
    for (const QString& text : texts)
        sum += shownAmount(text);
    return roundToCents(sum);
}

// A return's page as one layout prints it: the controls of its total, and the columns of its
// lines' quantities and amounts.
struct ReturnPage {
    const char* tick; // the print-style tick; none for the full page
    const char* report;
    QStringList totals;
    const char* qty;
    const char* net;
};

// The day's database: customer 12 owing 3,098.50 from an opening row, supplier 7 owed 1,500.25,
// item A1 (cost 50, sale price 110), bank 1, expense head 7 and 50,000 cash in hand; the day's
// first invoice window has been opened already.
struct DayWalk {
    TestEnv env;
    FakeTicks ticks;
    BoxAnswerer boxes;
    std::unique_ptr<QMainWindow> main;

    DayWalk()
    {
        env.useRealBoxes();
        env.clock.set(QDateTime(kDay, QTime(9, 0)));
        Database& d = db();
        insertRow(d, "company", {{"SNO", 1}, {"NAME", "ACME"}});
        d.exec("DELETE FROM customer WHERE AccNo IN (1, 12)");
        insertRow(d, "customer", {{"AccNo", 1}, {"Name", "COUNTER SALE"}, {"BALANCE", 0.0}});
        insertRow(d, "customer",
                  {{"AccNo", 12},
                   {"Name", "KHAN TRADERS"},
                   {"Address", "MAIN ROAD"},
                   {"City", "LAHORE"},
                   {"BALANCE", 0.0}});
        insertRow(d, "AccDet",
                  {{"NBR", 1},
                   {"Entry", 1},
                   {"AccNo", 12},
                   {"Dat", kOpeningDay},
                   {"InvNo", 0},
                   {"Detail", "Opening"},
                   {"CurrAmt", 3098.5},
                   {"credit", 3098.5},
                   {"Debit", 0.0},
                   {"Loc", 0},
                   {"SID", 0}});
        RecalcCustomerBalance(d, 12);
        insertRow(d, "Topay",
                  {{"AccNo", 7},
                   {"Name", "AL-NOOR TRADERS"},
                   {"Address", "MALL ROAD"},
                   {"AMT", 1500.25}});
        insertRow(d, "PartyDet",
                  {{"SNO", 1},
                   {"AccNo", 7},
                   {"Dat", kOpeningDay},
                   {"Nbr", 0},
                   {"Detail", "Opening"},
                   {"CurrAmt", 0.0},
                   {"Debit", 1500.25},
                   {"Credit", 0.0},
                   {"Bal", 1500.25},
                   {"Loc", 0},
                   {"Entry", 1}});
        insertRow(d, "stock",
                  {{"ItemCode", "A1"},
                   {"ItemName", "PANADOL"},
                   {"Cmp", 1},
                   {"Tradeprice", 100.0},
                   {"Perpr", 50.0},
                   {"STP", 110.0},
                   {"Retail", 125.0},
                   {"cdisc", 0.0},
                   {"Disc", 0.0},
                   {"Stax", 0.0},
                   {"Stock", 20},
                   {"OpStock", 20},
                   {"Bonus", 0},
                   {"OpBonus", 0},
                   {"Bonp", 0}});
        insertRow(d, "Bank", {{"SNO", 1}, {"Name", "Main Bank"}, {"AccNo", "MB-100"}});
        insertRow(d, "ExpHead", {{"EHead", "7"}, {"HName", "Fuel"}});
        insertRow(d, "CashinHand",
                  {{"SNO", 1},
                   {"LOC", 0},
                   {"Dat", kOpeningDay},
                   {"Inv_Card", 0},
                   {"RefNo", 0},
                   {"AccNo", 0},
                   {"Detail", "Opening"},
                   {"Inc", 50000.0},
                   {"Out", 0.0},
                   {"Bal", 0.0}});
        RecalcCashBook(d);
        InfoStore(d).write(InfoRow::FirstStartDayKey, Value(dayKey(kDay)));
        ticks.ticked << "mnuBonSt"
                     << "mnuAlCr"
                     << "RepVw"
                     << "Prp";
    }
    Database& db() { return env.db(); }

    double number(const QString& sql, const QList<Value>& params = {})
    {
        return db().scalar(sql, params).numberOr(-999999);
    }
    QStringList rows(const QString& sql, const QList<Value>& params = {})
    {
        return queryRows(db(), sql, params);
    }
    double customerBalance() { return number("SELECT BALANCE FROM customer WHERE AccNo = 12"); }
    double supplierBalance() { return number("SELECT AMT FROM Topay WHERE AccNo = 7"); }
    // Each ledger row's balance is the one before it plus what it charged (its invoice or card
    // total, else its charge column) less what it paid, and the account holds the last one.
    QString ledgerWalk(const QString& table, const QString& order, const QString& charge,
                       const QString& pay, double held)
    {
        QSqlQuery q = db().exec(QStringLiteral("SELECT CurrAmt, %1, %2, Bal FROM %3 WHERE AccNo = "
                                               "? ORDER BY Dat, %4")
                                    .arg(charge, pay, table, order),
                                {Value(table == "AccDet" ? 12 : 7)});
        double bal = 0;
        while (q.next()) {
            const double total = db().read(q, 0).numberOr(0);
            bal += (total != 0 ? total : db().read(q, 1).numberOr(0)) - db().read(q, 2).numberOr(0);
            const double row = db().read(q, 3).numberOr(0);
            if (std::llround(bal * 100) != std::llround(row * 100))
                return QStringLiteral("%1 row balance %2, walked %3").arg(table).arg(row).arg(bal);
        }
        return differs(table + " walk", QString::number(bal, 'f', 2), held);
    }
    QString customerLedgerWalk()
    {
        return ledgerWalk("AccDet", "NBR", "credit", "Debit", customerBalance());
    }
    QString supplierLedgerWalk()
    {
        return ledgerWalk("PartyDet", "SNO", "Debit", "Credit", supplierBalance());
    }

    // Shows a window in a document area of its own, the one before it closed.
    template <typename W> W* show(W* window)
    {
        main.reset();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        main = showInDocumentArea(window);
        return window;
    }

    // A card line of A1 in batch B7 at 45.25, typed from the code cell and committed.
    static void typeCardLineOfA1(int units)
    {
        keys::typeEnter("A1");
        keys::typeEnter("B7");
        keys::enter(); // retail
        keys::enter(); // company discount
        keys::typeEnter("45.25");
        keys::typeEnter(QString::number(units));
        keys::typeEnter("0"); // bonus
        keys::typeEnter("0"); // tax
        keys::typeEnter("0"); // discount
        keys::enter();        // the sale price offered: the commit
    }

    // A purchase card of ten at 45.25 (452.50) from supplier 7, 200.40 of it paid on the card;
    // the item's cost moves to the average of the 20 held at 50 and the 10 bought, 48.42 to the
    // paisa (48.416666...).
    void purchaseCardPaidInPart()
    {
        InfoStore(db()).write(InfoRow::OwnerName, InfoColumn::Vallu2, Value(QStringLiteral("1")));
        auto* card = show(new purchase::PurchaseEntryWindow(
            env.session(), ticks, purchase::profileFor(purchase::Variant::Detailed), {}));
        const auto shown = [card](const char* name) {
            return shownText(card->control(QLatin1String(name)));
        };
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("7");
        VZ_COMPARE_FIGURE("card's supplier balance", shown("SB1(7)"), supplierBalance());
        typeCardLineOfA1(10);
        QCOMPARE(shown("Label6"), QString("452.50"));
        boxes.expect("Save", "Yes", "Do you want to save these records?");
        boxes.expect("Save", "Yes", "Do you want to save this purchase card?");
        boxes.expect("Payments?", "No");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(boxes);
        keys::press(Qt::Key_Home);
        QCOMPARE(keys::focusName(), QString("Text2"));
        keys::typeEnter("200.40");
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(rows("SELECT CurrAmt, Credit, Debit, Bal FROM PartyDet WHERE Nbr > 0"),
                 QStringList{"452.5|200.4|252.1|1752.35"});
        QCOMPARE(supplierBalance(), 1752.35);
        VZ_VERIFY_WALK(supplierLedgerWalk());
        VZ_COMPARE_FIGURE("card's supplier balance", shown("SB1(7)"), supplierBalance());
        VZ_COMPARE_FIGURE("card's net balance", shown("Label8"), supplierBalance());
        VZ_COMPARE_FIGURE("card's balance panel", shown("Label5"), supplierBalance());
        QCOMPARE(rows("SELECT Amount FROM CashPaid WHERE cardno = 1"), QStringList{"200.4"});
        const double cost = number("SELECT Perpr FROM stock WHERE ItemCode = 'A1'");
        QVERIFY2(cost == 48.42, qPrintable(QString::number(cost, 'g', 17)));
        VZ_VERIFY_WALK(controlsOutOfStep(*card, card->entry().screen()).join("\n"));
    }

    // The saved card loaded in the card window and printed on the full page and on the thermal
    // roll: each prints the net that the supplier's ledger charged, to the paisa, and the roll's
    // lines add up to it.
    void cardPages()
    {
        const double charged =
            number("SELECT CurrAmt FROM PartyDet WHERE Nbr > 0 AND AccNo = 7 ORDER BY SNO");
        struct Layout {
            const char* tick;
            const char* total;
        };
        for (const Layout layout :
             {Layout{"mnuFullpage", "Label31"}, Layout{"mnuTherm2", "Function4"}}) {
            FakeTicks printTicks;
            printTicks.ticked = {QString::fromLatin1(layout.tick)};
            RecordingPresenter pages;
            CapturePort port;
            printing::CardPrinter printer(env.session(), printTicks, pages, port);
            purchase::PurchaseHooks hooks;
            hooks.print = [&printer](const printing::CardPrintSource& source) {
                printer.print(source);
            };
            auto* card = show(new purchase::PurchaseEntryWindow(
                env.session(), ticks, purchase::profileFor(purchase::Variant::Detailed), hooks));
            QTRY_COMPARE(keys::focusName(), QString("Text1"));
            QTest::mouseClick(card->control("Text3"), Qt::LeftButton);
            keys::settle();
            keys::typeEnter("1");
            QTest::mouseClick(card->control("Command2"), Qt::LeftButton);
            keys::settle();
            VZ_VERIFY_BOXES(boxes);
            QCOMPARE(pages.shown.size(), size_t(1));
            const RenderedReport& page = pages.last();
            VZ_COMPARE_FIGURE(QString("%1 card total").arg(layout.tick),
                              page.texts(QString::fromLatin1(layout.total)).value(0), charged);
            if (QByteArray(layout.tick) == "mnuTherm2") {
                double lines = 0;
                for (const QString& net : page.texts("Text4"))
                    lines += net.toDouble();
                VZ_COMPARE_FIGURE("thermal roll's lines", QString::number(lines, 'f', 2), charged);
            }
        }
    }

    // 300.15 paid to supplier 7 in the payments window.
    void supplierPayment()
    {
        auto* pay =
            show(new accounts::PartyEntryWindow(env.session(), ticks, accounts::supplierLedger()));
        const auto shown = [pay](const char* name) {
            return shownText(pay->control(QLatin1String(name)));
        };
        QTRY_COMPARE(keys::focusName(), QString("Text3"));
        keys::typeEnter("7");
        VZ_COMPARE_FIGURE("payment's previous balance", shown("Text5"), supplierBalance());
        keys::typeEnter("Cash paid");
        keys::typeEnter("0");
        keys::type("300.15");
        VZ_COMPARE_FIGURE("payment's new balance", shown("Text9"), 1452.2);
        keys::enter();
        boxes.expect("Save", "Yes", "Do you want to save these records?");
        QTest::mouseClick(pay->control("Command1"), Qt::LeftButton);
        keys::settle();
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(rows("SELECT Credit, Bal FROM PartyDet WHERE Detail = 'Cash paid'"),
                 QStringList{"300.15|1452.2"});
        QCOMPARE(supplierBalance(), 1452.2);
        VZ_VERIFY_WALK(supplierLedgerWalk());
        VZ_VERIFY_WALK(controlsOutOfStep(*pay, pay->entry().screen()).join("\n"));
        cardWindowAfterThePaymentAndAReturn();
    }

    // The supplier's balance with the opening amount of its day row, as the card window shows
    // it beside "Paid:".
    double supplierBalanceWithOpening()
    {
        return supplierBalance() +
               db().scalar("SELECT Op FROM PartyNet WHERE AccNo = 7 ORDER BY Dat DESC").numberOr(0);
    }

    // A card window opened after the payment shows the supplier's balance as stored; one of A1
    // at 45.25 returned and received in cash comes off the net balance while it is entered and
    // leaves the stored balance as it was.
    void cardWindowAfterThePaymentAndAReturn()
    {
        auto* card = show(new purchase::PurchaseEntryWindow(
            env.session(), ticks, purchase::profileFor(purchase::Variant::Detailed), {}));
        const auto shown = [card](const char* name) {
            return shownText(card->control(QLatin1String(name)));
        };
        QTRY_COMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter("7");
        VZ_COMPARE_FIGURE("card's supplier balance", shown("SB1(7)"), supplierBalance());
        VZ_COMPARE_FIGURE("card's balance beside Paid", shown("Label8"),
                          supplierBalanceWithOpening());
        QTest::mouseClick(card->control("Check1"), Qt::LeftButton, {},
                          QPoint(8, card->control("Check1")->height() / 2));
        keys::settle();
        QTest::mouseClick(card->control("Txt1(0)"), Qt::LeftButton);
        keys::settle();
        typeCardLineOfA1(1);
        QCOMPARE(shown("Label6"), QString("45.25"));
        VZ_COMPARE_FIGURE("return's net balance while entered", shown("Label5"),
                          supplierBalance() - 45.25);
        boxes.expect("Save", "Yes", "Do you want to save these records?");
        boxes.expect("Save", "Yes", "Do you want to save this purchase card?");
        boxes.expect("Return Perchase", "Yes", "Do you wnat to return the stock entered?");
        boxes.expect("Return", "Yes"); // received in cash
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(rows("SELECT ItemCode, Stock FROM StockReturn"), QStringList{"A1|1"});
        QCOMPARE(supplierBalance(), 1452.2);
        VZ_VERIFY_WALK(supplierLedgerWalk());
        VZ_COMPARE_FIGURE("return's balance beside Paid", shown("Label8"),
                          supplierBalanceWithOpening());
        VZ_COMPARE_FIGURE("return's net balance", shown("Label5"), supplierBalance());
        VZ_VERIFY_WALK(controlsOutOfStep(*card, card->entry().screen()).join("\n"));
    }

    // The sale window, printing through the full page and text style 0.
    std::unique_ptr<InvoicePrints> prints;
    QPointer<sales::frmInv1> sale;
    QString shownOnSale(const char* name) const
    {
        return shownText(sale->control(QLatin1String(name)));
    }

    // Seven at 110.35 (772.45, of which the ledger charges the whole 772) sold to customer 12
    // on credit, saved and printed by F4, then 2,000.40 received and printed again.
    void creditSaleWithPaisaReceived()
    {
        prints = std::make_unique<InvoicePrints>(env.session(), ticks);
        sales::InvoiceHooks hooks;
        hooks.print = [this](const printing::InvoicePrintRequest& request) {
            prints->print(request);
        };
        sale = show(new sales::frmInv1(env.session(), ticks, hooks));
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        VZ_COMPARE_FIGURE("sale's balance", shownOnSale("Label27"), customerBalance());
        keys::typeEnter("A1");
        QCOMPARE(keys::focusName(), QString("Text5(0)"));
        keys::typeEnter("110.35");
        keys::typeEnter("7");
        keys::typeEnter("0"); // bonus
        keys::typeEnter("0");
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        QCOMPARE(shownOnSale("Label12"), QString("772.45"));
        // Worked as the save posts it: the ledger charges the whole 772.
        VZ_COMPARE_FIGURE("sale's New Bal before the save", shownOnSale("Label24"),
                          customerBalance() + 772);

        boxes.expect("NOT Saved", "Yes", "Do you want to save and print the List?");
        keys::press(Qt::Key_F4);
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(shownOnSale("Label40"), QString("Saved"));
        QCOMPARE(rows("SELECT InvNo, BALANCE, Rec FROM InvPar"), QStringList{"1|3098.5|0"});
        // The status panel shows the stored balance in whole units, the invoice counted once.
        VZ_COMPARE_FIGURE("sale's balance panel", sale->entry().screen().text("SBG1(16)"),
                          std::round(customerBalance()));
        QCOMPARE(rows("SELECT CurrAmt, Debit, credit, Bal FROM AccDet WHERE InvNo = 1"),
                 QStringList{"772|0|772|3870.5"});
        VZ_VERIFY_WALK(customerLedgerWalk());
        QCOMPARE(prints->presenter.shown.size(), size_t(1));
        QCOMPARE(prints->presenter.last().name, QString("rptInv"));
        VZ_COMPARE_FIGURE("printed previous balance", prints->printed("Label36"), 3098.5);
        VZ_COMPARE_FIGURE("printed net balance", prints->printed("Label38"), customerBalance());
        VZ_COMPARE_FIGURE("text style's Net Balance", lastNetBalance(prints->port.bytes("LPT1")),
                          customerBalance());

        if (keys::focusName() == QLatin1String("Text8"))
            keys::press(Qt::Key_Down);
        if (keys::focusName() != QLatin1String("Text11"))
            keys::press(Qt::Key_Home);
        QCOMPARE(keys::focusName(), QString("Text11"));
        keys::type("2000.40");
        VZ_COMPARE_FIGURE("sale's New Bal while typed", shownOnSale("Label24"), 1870.1);
        keys::enter();
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(rows("SELECT Rec FROM InvPar WHERE InvNo = 1"), QStringList{"2000.4"});
        QCOMPARE(rows("SELECT CurrAmt, Debit, credit, Bal FROM AccDet WHERE InvNo = 1"),
                 QStringList{"772|2000.4|-1228.4|1870.1"});
        QCOMPARE(customerBalance(), 1870.1);
        VZ_VERIFY_WALK(customerLedgerWalk());
        VZ_COMPARE_FIGURE("sale's balance", shownOnSale("Label27"), customerBalance());
        VZ_COMPARE_FIGURE("sale's New Bal", shownOnSale("Label24"), customerBalance());
        // The panel stays the balance before the invoice with the invoice on it; what was
        // received shows under New Bal.
        VZ_COMPARE_FIGURE("sale's balance panel", sale->entry().screen().text("SBG1(16)"),
                          std::round(3098.5 + 772));
        QCOMPARE(prints->presenter.shown.size(), size_t(2));
        VZ_COMPARE_FIGURE("printed previous balance", prints->printed("Label36"), 3098.5);
        VZ_COMPARE_FIGURE("printed received", prints->printed("Label37"), 2000.4);
        VZ_COMPARE_FIGURE("printed net balance", prints->printed("Label38"), customerBalance());
        VZ_COMPARE_FIGURE("text style's Net Balance", lastNetBalance(prints->port.bytes("LPT1")),
                          customerBalance());
        QCOMPARE(rows("SELECT amount FROM Cash WHERE invno = 1"), QStringList{"2000.4"});
        VZ_VERIFY_WALK(controlsOutOfStep(*sale, sale->entry().screen()).join("\n"));
    }

    // Three at 99.99 (299.97) for the counter: the invoice, what it received and the day's
    // cash are the one whole 300 that the save keeps.
    void counterSale()
    {
        QCOMPARE(keys::focusName(), QString("Text8"));
        keys::press(Qt::Key_Down);
        keys::press(Qt::Key_F12);
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("1");
        keys::typeEnter("A1");
        keys::typeEnter("99.99");
        keys::typeEnter("3");
        keys::typeEnter("0"); // bonus
        keys::typeEnter("0");
        QCOMPARE(shownOnSale("Label12"), QString("299.97"));
        boxes.expect("NOT Saved", "Yes", "Do you want to save and print the List?");
        keys::press(Qt::Key_F4);
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(rows("SELECT Rec FROM InvPar WHERE InvNo = 2"), QStringList{"300"});
        QCOMPARE(rows("SELECT amount FROM Cash WHERE invno = 2"), QStringList{"300"});
        VZ_COMPARE_FIGURE("counter sale's total", shownOnSale("Label12"), 300);
        VZ_COMPARE_FIGURE("printed total", prints->printed("Label31"), 300);
        // The day's profit is kept to the paisa: the stored lines' profits, no binary tail.
        const QString dayProfit = rows("SELECT Vallu0 FROM info WHERE nbr = 3").value(0);
        VZ_VERIFY_WALK(tailedText({dayProfit}));
        VZ_COMPARE_FIGURE("day's profit", dayProfit, number("SELECT SUM(profit) FROM Invoice"));
        VZ_VERIFY_WALK(controlsOutOfStep(*sale, sale->entry().screen()).join("\n"));
    }

    // Two back from customer 12 at 110.35 (220.70), set against the balance.
    void saleReturn()
    {
        if (keys::focusName() != QLatin1String("Text8")) {
            keys::press(Qt::Key_F12);
            QTRY_COMPARE(keys::focusName(), QString("Text8"));
        }
        keys::typeEnter("12");
        boxes.expect("Return Stock", "OK", "Invoice will be returned");
        keys::press(Qt::Key_F7);
        VZ_VERIFY_BOXES(boxes);
        keys::typeEnter("A1");
        keys::typeEnter("110.35");
        keys::typeEnter("2");
        keys::typeEnter("0"); // bonus
        keys::typeEnter("0");
        QCOMPARE(shownOnSale("Label12"), QString("220.70"));
        boxes.expect("NOT Saved", "Yes");
        boxes.expect("Return Invoice", "Yes");
        boxes.expect("Direct Return OR Debit", "No");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(rows("SELECT InvNo, BALANCE FROM InvPar WHERE InvNo < 0"),
                 QStringList{"-1|1870.1"});
        QCOMPARE(customerBalance(), 1649.4);
        VZ_VERIFY_WALK(customerLedgerWalk());
        VZ_COMPARE_FIGURE("return's balance", shownOnSale("Label27"), customerBalance());
        VZ_COMPARE_FIGURE("return's New Bal", shownOnSale("Label24"), customerBalance());
        QCOMPARE(shownOnSale("Label16"), QString("Inv # :-1"));
        VZ_VERIFY_WALK(controlsOutOfStep(*sale, sale->entry().screen()).join("\n"));
    }

    // The return in the viewer and on every page it prints: each shows the 220.70 the ledger
    // credited, and each page's lines add up to its totals.
    void returnShownAndPrintedAsCredited()
    {
        const double credited = number("SELECT Debit FROM AccDet WHERE Invno = -1");
        QCOMPARE(credited, 220.7);
        RecordingPresenter pages;
        CapturePort port;
        RecordingTextPage page;
        FakeTicks viewTicks;
        printing::ViewerPrinter printer(env.session(), viewTicks, pages, port, page);
        sales::ViewerHooks hooks;
        hooks.print = [&](const printing::ViewedInvoice& shown, bool continuousRun) {
            return printer.PRNT(shown, !continuousRun);
        };
        auto* viewer = show(new sales::frmInvVw1(env.session(), hooks));
        const auto shownOnViewer = [viewer](const QString& name) {
            return shownText(viewer->control(name));
        };
        QTRY_COMPARE(keys::focusName(), QString("Text10"));
        keys::press(Qt::Key_End);
        keys::press(Qt::Key_Home, Qt::ShiftModifier);
        keys::typeEnter("-1");
        QCOMPARE(shownOnViewer("Label16"), QString("-1"));
        VZ_COMPARE_FIGURE("viewer's return total", shownOnViewer("Label12"), credited);
        QCOMPARE(shownOnViewer("Text3(0)"), QString("2"));
        VZ_COMPARE_FIGURE("viewer's return line", shownOnViewer("Text6(0)"), credited);

        const ReturnPage layouts[] = {
            {nullptr, "rptInv", {"Label31"}, "Text2", "Text9"},
            {"mnuFullpage", "rptInv2", {"Label31"}, "Text2", "Text9"},
            {"mnuThermal", "rptInvTherm1", {"Function1", "Function4"}, "Text3", "Text4"},
            {"mnuTherm2", "rptInvTherm2", {"Function1", "Function4"}, "Text3", "Text4"},
            {"mnuThShort", "rptInvThermShort", {"Function1", "Function4"}, "Text3", "Text4"},
            {"mnuPersonal", "rptPersonal2", {"Function1"}, "Text2", "Text6"},
            {"mnuHalfP", "rptInvHalfP", {"Function1"}, "Text2", "Text6"},
        };
        for (const ReturnPage& layout : layouts) {
            viewTicks.ticked.clear();
            if (layout.tick)
                viewTicks.ticked << layout.tick;
            const size_t before = pages.shown.size();
            keys::press(Qt::Key_F4);
            QCOMPARE(pages.shown.size(), before + 1);
            const RenderedReport& r = pages.last();
            const QString name = QLatin1String(layout.report);
            QCOMPARE(r.name, name);
            for (const QString& total : layout.totals)
                VZ_COMPARE_FIGURE(name + " " + total, r.texts(total).value(0), credited);
            VZ_COMPARE_FIGURE(name + " lines", QString::number(columnSum(r.texts(layout.net))),
                              credited);
            VZ_COMPARE_FIGURE(name + " quantities", QString::number(columnSum(r.texts(layout.qty))),
                              2);
            QVERIFY2(namesAReturn(r.dump()), qPrintable(name + " names no return"));
            if (name.startsWith("rptInvTherm")) {
                // Gross: each line's price times its returned units; no discount.
                const QStringList prices = r.texts("Text2");
                const QStringList units = r.texts(layout.qty);
                double gross = 0;
                for (int k = 0; k < prices.size(); ++k)
                    gross += shownAmount(prices.at(k)) * shownAmount(units.value(k));
                VZ_COMPARE_FIGURE(name + " gross", r.texts("Label9").value(0), gross);
                VZ_COMPARE_FIGURE(name + " discount", r.texts("Label8").value(0), 0);
            }
        }

        // Text style 0 on the dot-matrix port.
        viewTicks.ticked = {QStringLiteral("Drpt")};
        keys::press(Qt::Key_F4);
        VZ_COMPARE_FIGURE("text style's Invoice Total",
                          lastFigureAfter(port.bytes("LPT1"), "Invoice Total : "), credited);
        QVERIFY2(namesAReturn(QString::fromLatin1(port.bytes("LPT1"))),
                 "the viewer's text style names no return");
    }

    // 1,000.25 received from customer 12 in the receipts window.
    void customerReceipt()
    {
        auto* rec =
            show(new accounts::PartyEntryWindow(env.session(), ticks, accounts::customerLedger()));
        const auto shown = [rec](const char* name) {
            return shownText(rec->control(QLatin1String(name)));
        };
        QTRY_COMPARE(keys::focusName(), QString("Text3"));
        keys::typeEnter("12");
        keys::enter(); // the salesman as offered
        VZ_COMPARE_FIGURE("receipt's previous balance", shown("Text5"), customerBalance());
        keys::typeEnter("Cash received");
        keys::typeEnter("0");
        keys::type("1000.25");
        VZ_COMPARE_FIGURE("receipt's new balance", shown("Text9"), 649.15);
        keys::enter();
        boxes.expect("Save", "Yes", "Do you want to save these records?");
        QTest::mouseClick(rec->control("Command1"), Qt::LeftButton);
        keys::settle();
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(rows("SELECT Debit, Bal FROM AccDet WHERE Detail = 'Cash received'"),
                 QStringList{"1000.25|649.15"});
        QCOMPARE(customerBalance(), 649.15);
        VZ_VERIFY_WALK(customerLedgerWalk());
        VZ_VERIFY_WALK(controlsOutOfStep(*rec, rec->entry().screen()).join("\n"));
    }

    // 25,000.50 deposited in bank 1 and 7,500.25 drawn, then the bank's statement printed.
    void bankDepositAndWithdrawal()
    {
        accounts::CashBankHooks hooks;
        RecordingPresenter bankReports;
        hooks.reports = &bankReports;
        auto* bank = show(new accounts::BankSt(env.session(), hooks));
        auto* strip = bank->control("SST")->findChild<QTabBar*>();
        QVERIFY(strip);
        for (const auto& [tab, amount] :
             {std::pair{int(accounts::BankSt::Deposits), QString("25000.50")},
              std::pair{int(accounts::BankSt::Withdrawals), QString("7500.25")}}) {
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(tab).center());
            bank->control("Text2")->setFocus();
            keys::settle();
            keys::typeEnter("entry");
            QCOMPARE(keys::focusName(), QString("Text3"));
            keys::typeEnter(amount);
            QCOMPARE(keys::focusName(), QString("Command2"));
            keys::press(Qt::Key_Space);
        }
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(rows("SELECT Amount, Bal FROM BStat WHERE BSNo = 1 ORDER BY nbr"),
                 QStringList({"25000.5|25000.5", "7500.25|17500.25"}));
        VZ_COMPARE_FIGURE("Current Balance", shownText(bank->control("Label4")),
                          number("SELECT Bal FROM BStat WHERE BSNo = 1 AND nbr = "
                                 "(SELECT MAX(nbr) FROM BStat WHERE BSNo = 1)"));
        QTest::mouseClick(bank->control("Command3"), Qt::LeftButton);
        QVERIFY(!bankReports.shown.empty());
        QStringList printed;
        for (const QString& line : bankReports.last().bandLines("Section1"))
            printed << line.section(" | ", -1);
        QCOMPARE(printed, rows("SELECT Bal FROM BStat WHERE BSNo = 1 ORDER BY nbr"));
    }

    // 450.75 spent on fuel, on the list and on the expense report, whose total is the sum of its
    // lines to the paisa.
    void expense()
    {
        accounts::ExpenseHooks hooks;
        RecordingPresenter expenseReports;
        hooks.reports = &expenseReports;
        auto* exp = show(new accounts::frmExpenses(env.session(), hooks));
        qobject_cast<QComboBox*>(exp->control("Combo3"))->setCurrentIndex(0);
        exp->control("Text4")->setFocus();
        keys::type("diesel");
        exp->control("Text5")->setFocus();
        keys::type("450.75");
        exp->control("Command1")->setFocus();
        keys::press(Qt::Key_Space);
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(rows("SELECT EHead, Amount FROM Expenses"), QStringList{"7|450.75"});
        VZ_COMPARE_FIGURE("expenses' total", shownText(exp->control("Label3")), 450.75);
        exp->expenses().clicked("Command7");
        QVERIFY(!expenseReports.shown.empty());
        QCOMPARE(expenseReports.last().texts("Text6"), QStringList{"450.75"});
        QCOMPARE(expenseReports.last().texts("Function2"), QStringList{"450.75"});
    }

    // The cash book's closing figure is the sum of its stored movements: the opening 50,000
    // less the 450.75 of fuel.
    void cashInHand()
    {
        auto* cash = show(new accounts::CashnHand(env.session(), {}));
        const double stored = number("SELECT SUM(Inc) - SUM(Out) FROM CashinHand") -
                              number("SELECT SUM(Amount) FROM Expenses");
        QCOMPARE(std::llround(stored * 100), std::llround(49549.25 * 100));
        VZ_COMPARE_FIGURE("cash in hand", shownText(cash->control("Label5")), stored);
    }

    // A statement printed by its window from the day's start, for the account typed.
    RenderedReport statement(const accounts::AccountStatementKind& kind, const QString& account)
    {
        main.reset();
        RecordingPresenter presenter;
        QMainWindow host;
        host.resize(1000, 760);
        host.show();
        accounts::AccountStatementHooks hooks;
        hooks.reports = &presenter;
        QPointer<accounts::AccountStatementWindow> window;
        hooks.close = [&window] {
            window->close();
        };
        window = new accounts::AccountStatementWindow(env.session(), kind, hooks, &host);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        window->show();
        QApplication::setActiveWindow(window);
        keys::settle();
        if (keys::focusName() != QLatin1String("Text1"))
            return {};
        keys::typeEnter(account);
        qobject_cast<QDateEdit*>(window->control("DTP1"))->setDate(kDay);
        keys::settle();
        QTest::mouseClick(window->control("Command1"), Qt::LeftButton);
        keys::settle();
        return presenter.shown.empty() ? RenderedReport{} : presenter.last();
    }

    void statements()
    {
        const RenderedReport customer = statement(accounts::customerStatement(), "12");
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(customer.texts("Label6"), QStringList{"OPENING BALANCE : 3098.50"});
        QCOMPARE(customer.texts("Text5"),
                 toPaisa(rows("SELECT Bal FROM AccDet WHERE AccNo = 12 AND Dat = ? ORDER BY NBR",
                              {Value(kDay)})));
        VZ_COMPARE_FIGURE("statement's last row", lastOf(customer.texts("Text5")),
                          customerBalance());
        VZ_COMPARE_FIGURE("statement's closing", customer.texts("Label12").value(0),
                          customerBalance());
        // The invoice's row prints the 772 it charged as its credit and the 2,000.40 received
        // as its debit: the page leads from its opening to its closing.
        VZ_VERIFY_WALK(statementMisfits(customer, "Text4", "Text6", "Text5",
                                        shownFigureAfterColon(customer.texts("Label6").value(0)),
                                        shownAmount(customer.texts("Label12").value(0)),
                                        "Function1", "Function2"));

        const RenderedReport supplier = statement(accounts::supplierStatement(), "7");
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(supplier.texts("Label6"), QStringList{"OPENING BALANCE : 1500.25"});
        QCOMPARE(supplier.texts("Text5"),
                 toPaisa(rows("SELECT Bal FROM PartyDet WHERE AccNo = 7 AND Dat = ? ORDER BY SNO",
                              {Value(kDay)})));
        VZ_COMPARE_FIGURE("supplier statement's last row", lastOf(supplier.texts("Text5")),
                          supplierBalance());
        QCOMPARE(supplier.texts("Label7"), QStringList{"Closing Balance  :  1452.20"});
        // The card's row prints the 452.50 it is due as its debit and the 200.40 paid on it as
        // its credit.
        VZ_VERIFY_WALK(statementMisfits(supplier, "Text7", "Text4", "Text5",
                                        shownFigureAfterColon(supplier.texts("Label6").value(0)),
                                        shownFigureAfterColon(supplier.texts("Label7").value(0))));
    }

    // The balance sheet lists the bank's last balance, what the customer owes, what the supplier
    // is owed as stored and the stock's worth to the paisa, on the window and on its page; its
    // totals and net are the sums
    // of those rows to the paisa, and the page's amounts add up to the net printed under them.
    void balanceSheet()
    {
        accounts::CashBankHooks hooks;
        RecordingPresenter sheetReports;
        hooks.reports = &sheetReports;
        auto* sheet = show(new accounts::CRD(env.session(), hooks));
        QStringList listed;
        double assets = 0;
        double liabilities = 0;
        for (FlexGrid* grid : {&sheet->sheet().assets(), &sheet->sheet().liabilities()})
            for (int row = 1; row < grid->rows(); ++row) {
                listed << grid->text(row, 1) + "|" + grid->text(row, 3);
                (grid == &sheet->sheet().assets() ? assets : liabilities) +=
                    shownAmount(grid->text(row, 3));
            }
        const QString bank = centsText(number("SELECT Bal FROM BStat WHERE nbr = 2"));
        const QString owes = centsText(customerBalance());
        const QString owed = centsText(supplierBalance());
        const QString stock = centsText(number("SELECT SUM(Perpr * Stock) FROM stock"));
        QCOMPARE(listed, QStringList({"1|" + bank, "0|" + stock, "12|" + owes, "7|" + owed}));
        VZ_COMPARE_FIGURE("assets total",
                          shownText(sheet->control("Label20")).section(QLatin1Char(':'), -1),
                          assets);
        VZ_COMPARE_FIGURE("liabilities total",
                          shownText(sheet->control("Label21")).section(QLatin1Char(':'), -1),
                          liabilities);
        VZ_COMPARE_FIGURE("net", shownText(sheet->control("Label22")).section(QLatin1Char(':'), -1),
                          assets - liabilities);
        QTest::mouseClick(sheet->control("Command2"), Qt::LeftButton);
        QVERIFY(!sheetReports.shown.empty());
        const RenderedReport& page = sheetReports.last();
        QCOMPARE(page.bandLines("Section1"),
                 QStringList({"Assets | 1 | Bank Balance  (Main Bank)  | " + bank,
                              "Assets | 0 | Stock In Hand | " + stock,
                              "Assets | 12 | Amount Receivable from : KHAN TRADERS | " + owes,
                              "Liability | 7 | Amount Payable to : AL-NOOR TRADERS | -" + owed}));
        double printed = 0;
        for (const QString& amount : page.texts("Text4"))
            printed += shownAmount(amount);
        VZ_COMPARE_FIGURE("printed net",
                          page.texts("Label4").value(0).section(QLatin1Char(':'), -1), printed);
    }

    // The supplier's ledger on the ledger viewer shows each stored amount to the paisa.
    void supplierLedgerGrid()
    {
        accounts::LedgerViewerHooks hooks;
        hooks.ticks = &ticks;
        auto* lgr = show(new accounts::LGR(env.session(), hooks));
        accounts::LedgerViewer& viewer = lgr->viewer();
        viewer.textTyped("SST", "2");
        viewer.textTyped("Text1", "7");
        viewer.keyPress("Text1", 13);
        viewer.clicked("Command1");
        viewer.textTyped("SSTP", "2");
        const QStringList grid = gridRows(viewer.grid(accounts::LedgerPage::SupplierLedger));
        VZ_VERIFY_WALK(tailedText(grid));
        QCOMPARE(grid.filter("Card").size(), 1);
        const QStringList card = grid.filter("Card").first().split('|');
        VZ_COMPARE_FIGURE("ledger grid's debit", card.value(4),
                          number("SELECT Debit FROM PartyDet WHERE Nbr = 1"));
        VZ_COMPARE_FIGURE("ledger grid's balance", card.value(5),
                          number("SELECT Bal FROM PartyDet WHERE Nbr = 1"));
    }

    // The day's invoices on the daily report: each at the whole total the ledger charged (772)
    // and the counter received (300), not its lines' paisa.
    void dailyReport()
    {
        stock::DailyReportHooks hooks;
        RecordingPresenter dayReports;
        hooks.reports = &dayReports;
        hooks.page = std::make_shared<RecordingTextPage>();
        auto* day = show(new stock::DLREP(env.session(), hooks));
        // Its first activation searches today's invoices, as the program's document area gives
        // it; then the first tick.
        day->report().activate();
        day->report().firstTick();
        keys::settle();
        auto* sales = day->findChild<QueryGrid*>(QStringLiteral("DG"));
        QVERIFY(sales);
        QStringList totals;
        for (int row = 0; row < sales->rows().totalRows(); ++row)
            totals << sales->rows().text(row, 1) + "|" +
                          sales->rows().text(row, sales->rows().columnCount() - 1);
        QCOMPARE(totals, QStringList({"1|" + centsText(number("SELECT CurrAmt FROM AccDet WHERE "
                                                              "Invno = 1")),
                                      "2|" + centsText(number("SELECT Rec FROM InvPar WHERE "
                                                              "InvNo = 2"))}));
        QCOMPARE(totals, QStringList({"1|772.00", "2|300.00"}));
    }

    // The stored balance after a return: its own ledger row's, set against the balance; the
    // customer's as stored when it was paid out in cash and wrote no row.
    double storedBalanceAfterReturn(qint32 number)
    {
        const QStringList row = rows("SELECT Bal FROM AccDet WHERE Invno = ?", {Value(number)});
        return row.isEmpty() ? customerBalance() : row.first().toDouble();
    }

    // One A1 at `price` returned by customer 12 in a new sale window and saved with F4, set
    // against the balance or paid out in cash, printed on every layout and in every text style:
    // "New Bal" before the save is the balance the save stores when the return is set against it,
    // the window shows the stored balance after it, and every printout names it a return, prints
    // its time and, as its net balance, the stored balance after it; the cash paid out shows as
    // the amount received below zero.
    void returnOnEveryPrintout(const QString& price, bool paidOutInCash)
    {
        EveryPrintout every;
        sales::InvoiceHooks hooks;
        hooks.print = [&](const printing::InvoicePrintRequest& request) {
            every.print(env.session(), request);
        };
        sale = show(new sales::frmInv1(env.session(), ticks, hooks));
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        const double before = customerBalance();
        VZ_COMPARE_FIGURE("return's balance", shownOnSale("Label27"), before);
        boxes.expect("Return Stock", "OK", "Invoice will be returned");
        keys::press(Qt::Key_F7);
        VZ_VERIFY_BOXES(boxes);
        keys::typeEnter("A1");
        keys::typeEnter(price);
        keys::typeEnter("1");
        keys::typeEnter("0"); // bonus
        keys::typeEnter("0");
        const double amount = price.toDouble();
        QCOMPARE(shownOnSale("Label12"), price);
        // Worked as the save will post a return set against the balance: off it.
        VZ_COMPARE_FIGURE("return's New Bal before the save", shownOnSale("Label24"),
                          roundToCents(before - amount));
        boxes.expect("NOT Saved", "Yes", "Do you want to save and print the List?");
        boxes.expect("Return Invoice", "Yes");
        boxes.expect("Direct Return OR Debit", paidOutInCash ? "Yes" : "No");
        keys::press(Qt::Key_F4);
        VZ_VERIFY_BOXES(boxes);
        const auto returnNo = qint32(number("SELECT MIN(InvNo) FROM InvPar"));
        QVERIFY(returnNo < -1);
        QCOMPARE(rows("SELECT COUNT(*) FROM AccDet WHERE Invno = ?", {Value(returnNo)}),
                 QStringList{paidOutInCash ? "0" : "1"});
        const double stored = storedBalanceAfterReturn(returnNo);
        QCOMPARE(std::llround(stored * 100),
                 std::llround((paidOutInCash ? before : before - amount) * 100));
        VZ_VERIFY_WALK(customerLedgerWalk());
        VZ_COMPARE_FIGURE("return's New Bal", shownOnSale("Label24"), stored);
        VZ_COMPARE_FIGURE("return's balance after the save", shownOnSale("Label27"), stored);
        VZ_VERIFY_WALK(controlsOutOfStep(*sale, sale->entry().screen()).join("\n"));

        const double received = paidOutInCash ? -amount : 0;
        QCOMPARE(every.pages.shown.size(), std::size(kBalancePages));
        for (size_t k = 0; k < std::size(kBalancePages); ++k) {
            const BalancePage& layout = kBalancePages[k];
            const RenderedReport& page = every.pages.shown.at(k);
            const QString name = QString::fromLatin1(layout.tick ? layout.tick : layout.report);
            QCOMPARE(page.name, QString::fromLatin1(layout.report));
            QVERIFY2(namesAReturn(page.dump()), qPrintable(name + " names no return"));
            VZ_COMPARE_FIGURE(name + " Net Balance", page.texts(layout.net).value(0), stored);
            VZ_COMPARE_FIGURE(name + " received", page.texts(layout.received).value(0), received);
            if (layout.time)
                QVERIFY2(!page.texts(layout.time).value(0).trimmed().isEmpty(),
                         qPrintable(name + " prints no time"));
        }
        QCOMPARE(every.texts.size(), 7);
        for (int style = 0; style <= 6; ++style) {
            const QString& text = every.texts.at(style);
            const QString name = QStringLiteral("text style %1").arg(style);
            QVERIFY2(namesAReturn(text), qPrintable(name + " names no return"));
            // The cash memo (style 4) prints no balance block.
            if (style != 4)
                VZ_COMPARE_FIGURE(name + " Net Balance", lastNetBalance(text.toLatin1()), stored);
            else
                QCOMPARE(lastNetBalance(text.toLatin1()), QString());
        }
        returnNumbers << returnNo;
    }
    QList<qint32> returnNumbers;

    // The printing workstation's reprint of the credit sale and of the returns in every text
    // style: a return's names it a return, a sale's does not, and none prints a net balance but
    // the stored one after the document.
    void remoteReprints()
    {
        const double saleAfter = number("SELECT Bal FROM AccDet WHERE Invno = 1 AND Loc = 1");
        QList<std::pair<qint32, double>> documents{{1, saleAfter}};
        for (qint32 returnNo : returnNumbers)
            documents << std::pair{returnNo, storedBalanceAfterReturn(returnNo)};
        for (const auto& [invNo, after] : documents) {
            for (int style = 0; style <= 6; ++style) {
                FakeTicks printTicks;
                CapturePort port;
                RecordingTextPage page;
                env.session().globals.dotMatrixLayout = style;
                printing::RemotePrintContext context{db(), printTicks, env.session().globals,
                                                     port, page,       env.clock.now()};
                QCOMPARE(printing::PrintRemote(context, invNo),
                         printing::RemotePrintResult::Printed);
                const QString text = style == 6 ? page.dump.join(QLatin1Char('\n'))
                                                : QString::fromLatin1(port.bytes("LPT1"));
                const QString name =
                    QStringLiteral("remote reprint of %1 in style %2").arg(invNo).arg(style);
                QVERIFY2(text.contains(QLatin1String("INVOICE")) ||
                             text.contains(QLatin1String("I N V O I C E")),
                         qPrintable(name + " has no title"));
                QVERIFY2(namesAReturn(text) == (invNo < 0), qPrintable(name));
                const QString net = lastNetBalance(text.toLatin1());
                if (!net.isEmpty())
                    VZ_COMPARE_FIGURE(name + " Net Balance", net, after);
            }
        }
        env.session().globals.dotMatrixLayout = 0;
    }
};

// Runs a step of the walk; a failed step ends it.
#define VZ_STEP(step)                                                                              \
    do {                                                                                           \
        step;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

} // namespace

class PaisaDayWalkTest : public QObject {
    Q_OBJECT
private slots:
    void everyShownAndPrintedBalanceIsTheStoredOne()
    {
        DayWalk f;
        VZ_STEP(f.purchaseCardPaidInPart());
        VZ_STEP(f.cardPages());
        VZ_STEP(f.supplierPayment());
        VZ_STEP(f.creditSaleWithPaisaReceived());
        VZ_STEP(f.counterSale());
        VZ_STEP(f.saleReturn());
        VZ_STEP(f.returnShownAndPrintedAsCredited());
        VZ_STEP(f.customerReceipt());
        VZ_STEP(f.bankDepositAndWithdrawal());
        VZ_STEP(f.expense());
        VZ_STEP(f.cashInHand());
        VZ_STEP(f.statements());
        VZ_STEP(f.balanceSheet());
        VZ_STEP(f.supplierLedgerGrid());
        VZ_STEP(f.dailyReport());
        VZ_STEP(f.returnOnEveryPrintout("62.28", false));
        VZ_STEP(f.returnOnEveryPrintout("99.99", true));
        VZ_STEP(f.remoteReprints());
        VZ_VERIFY_BOXES(f.boxes);
    }
};

VZ_TEST(PaisaDayWalkTest)
#include "tst_paisa_day_walk.moc"
