// The daily report lists each invoice at the total it is kept at from its save on: the sum of its
// lines in whole currency units, as the viewer, the printouts and the ledger show it, on the
// window's grid and on the printed list alike.

#include "DailyReportFixture.h"

#include "data/InvoiceLedger.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// Invoice 1 of two lines of 400.42 and 293.42 (693.84 in all, kept as 694.00), sold today.
void addPaisaInvoice(Database& db)
{
    addCompany(db, 1, "Alpha Pharma");
    addItem(db, "101", "Panadol 500", 1, 40, 2);
    addItem(db, "102", "Brufen 400", 1, 12, 0);
    addInvoiceHeader(db, 1, 5, "Ali Traders", reportToday());
    addSaleLine(db, 1, 1, "101", "Panadol 500", {4, 0, 0, 0, 100.105, 0, 0, 90, 400.42, 40.42});
    addSaleLine(db, 1, 2, "102", "Brufen 400", {2, 0, 0, 0, 146.71, 0, 0, 100, 293.42, 93.42});
}

// Invoice 2 of one line of 50.40 (kept as 50.00), sold today to the same customer.
void addSecondPaisaInvoice(Database& db)
{
    addInvoiceHeader(db, 2, 5, "Ali Traders", reportToday());
    addSaleLine(db, 2, 1, "102", "Brufen 400", {1, 0, 0, 0, 50.4, 0, 0, 40, 50.4, 10.4});
}

// The sum of a grid's last column as its rows show it.
double lastColumnShown(const QueryRowsModel& rows)
{
    double sum = 0;
    for (const QString& line : gridLines(rows))
        sum += line.section(QLatin1Char('|'), -1).toDouble();
    return sum;
}

} // namespace

class InvoiceTotalShownTest : public QObject {
    Q_OBJECT
private slots:
    void todaysListShowsTheKeptTotal()
    {
        TestEnv env;
        pinReportDay(env);
        Database& db = env.db();
        addPaisaInvoice(db);
        QCOMPARE(
            wholeInvoiceTotal(db.scalar("SELECT SUM(Net) FROM Invoice WHERE InvNo = 1").toDouble()),
            694.0);

        DailyReportWindow w(env);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.logic().firstTick();
        keys::settle();
        auto* sales = w.window->findChild<QueryGrid*>(QStringLiteral("DG"));
        QVERIFY(sales);
        QCOMPARE(gridHeaders(sales->rows()).last(), QString("Invoice Total"));
        QCOMPARE(gridLines(sales->rows()), QStringList{"Ali Traders|1|133.84|133.84|694.00"});

        w.logic().clicked("Command5");
        const QStringList printed = w.page->dump.filter(QStringLiteral("Ali Traders"));
        QCOMPARE(printed.size(), 1);
        QVERIFY2(printed.first().endsWith("@96:694.00") || printed.first().contains(":694.00"),
                 qPrintable(printed.first()));
        QVERIFY2(!printed.first().contains("693.84"), qPrintable(printed.first()));
        VZ_VERIFY_PROMPT(env);
    }

    // "Gross Sale" adds the invoices as the sales grid lists them, each at what it charged: two
    // sales of lines worth 693.84 and 50.40 listed at 694.00 and 50.00 make 744.00, not 744.24,
    // in every view that lists invoices.
    void grossSaleAddsTheInvoicesAsListed_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("account"); // typed into the value box, where it takes one
        QTest::newRow("today") << "Option4" << QString();
        QTest::newRow("date") << "Option3" << QString();
        QTest::newRow("month") << "Option5" << QString();
        QTest::newRow("customer") << "Option2"
                                  << "5";
    }
    void grossSaleAddsTheInvoicesAsListed()
    {
        QFETCH(QString, option);
        QFETCH(QString, account);
        TestEnv env;
        pinReportDay(env);
        Database& db = env.db();
        addPaisaInvoice(db);
        addSecondPaisaInvoice(db);

        DailyReportWindow w(env);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.logic().firstTick();
        keys::settle();
        auto* choice = w.window->findChild<QRadioButton*>(option);
        QVERIFY(choice);
        QTest::mouseClick(choice, Qt::LeftButton);
        keys::settle();
        if (!account.isEmpty()) {
            auto* value = w.window->findChild<QLineEdit*>(QStringLiteral("Text1"));
            QVERIFY(value);
            value->setFocus();
            value->selectAll();
            keys::typeEnter(account);
        }
        auto* sales = w.window->findChild<QueryGrid*>(QStringLiteral("DG"));
        QVERIFY(sales);
        QCOMPARE(lastColumnShown(sales->rows()), 744.0);
        const auto label = [&w](const char* name) {
            auto* shown = w.window->findChild<QLabel*>(QLatin1String(name));
            return shown ? shown->text() : QStringLiteral("no %1").arg(QLatin1String(name));
        };
        QCOMPARE(label("Label3(1)"), QString("Gross Sale :        744.00"));
        QCOMPARE(label("Label3(3)"), QString("Net Sale :        744.00"));
        VZ_VERIFY_PROMPT(env);
    }
};

VZ_TEST(InvoiceTotalShownTest)
#include "tst_invoice_total_shown.moc"
