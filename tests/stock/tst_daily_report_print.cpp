#include "DailyReportFixture.h"

#include "stock/DailyReportPrint.h"
#include "support/Golden.h"
#include "support/SavedReturn.h"
#include "support/TestMain.h"
#include "support/WindowStatements.h"

#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

QString reportText(const RenderedReport& report, const QString& control)
{
    const QStringList texts = report.texts(control);
    return texts.isEmpty() ? QString() : texts.first();
}

// The search of option `option` with `value` in the value box, as typed and found by Enter.
void searchWith(DailyReportLogic& r, int option, const QString& value)
{
    r.logic->firstTick();
    r.logic->clicked(QStringLiteral("Option%1").arg(option));
    if (!value.isNull()) {
        r.logic->textTyped("Text1", value);
        r.logic->keyPress("Text1", 13);
    }
}

} // namespace

class DailyReportPrintTest : public QObject {
    Q_OBJECT
private slots:
    // The list of an item's sales (a customer's name long enough to push the invoice number to
    // the next line) and of one invoice's lines, as the page records them.
    void groupListPrintsTheLastSearch_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("golden");
        QTest::newRow("item sale") << 1 << "101"
                                   << "daily_report_list_item.txt";
        QTest::newRow("invoice view") << 6 << "1"
                                      << "daily_report_list_invoice.txt";
    }
    void groupListPrintsTheLastSearch()
    {
        QFETCH(int, option);
        QFETCH(QString, value);
        QFETCH(QString, golden);
        TestEnv env;
        pinReportDay(env);
        addReportInvoices(env.db());
        DailyReportLogic r(env);
        searchWith(r, option, value);
        const qsizetype waitsBefore = env.prompt.waits().size();
        const WindowStatements window(env.session());
        r.logic->clicked("Command5");
        VZ_COMPARE_GOLDEN(r.page->dump.join(QLatin1Char('\n')).toUtf8() + '\n', golden);
        // The search's rows are read again beside the window.
        QCOMPARE(window.run(), quint64(0));
        QCOMPARE(env.prompt.waits().size(), waitsBefore + 1);
        QCOMPARE(env.prompt.waits().last().title, QString("Daily Report"));
        VZ_VERIFY_PROMPT(env);
    }

    // A search that found nothing still prints the title, the status, the rules and the blank
    // lines, on a page for no rows; the workstation's line height sets the page.
    void emptySearchPrintsTheFrame()
    {
        TestEnv env;
        pinReportDay(env);
        env.session().globals.textLineHeight = 240;
        DailyReportLogic r(env);
        searchWith(r, 4, QString());
        r.logic->clicked("Command5");
        const QString rule = "@1:" + QString(81, QLatin1Char('='));
        QCOMPARE(
            r.page->dump,
            QStringList({"paper 12000 x 5040", "font Times New Roman 10", "@36:GROUP INVOICE LIST",
                         "", "@1:Date : 12 - March - 2024 : (Records NOT Found )", rule,
                         "@1: S.No       Inv No          Name                              "
                         "                                                Profit         "
                         "           Invoice Total",
                         rule, rule, "@1: ", "@1: ", "@1: ", "@1: ", "end"}));
        VZ_VERIFY_PROMPT(env);
    }

    // A refused printer and a failing statement each show their message and print nothing.
    void printFailuresShowTheirMessage()
    {
        TestEnv env;
        pinReportDay(env);
        addReportInvoices(env.db());
        DailyReportLogic r(env);
        searchWith(r, 1, "101");
        r.page->available = false;
        env.prompt.expectMessage("Print Error", "No printer is available to print the list on.");
        r.logic->clicked("Command5");
        QVERIFY(r.page->dump.isEmpty());

        r.page->available = true;
        env.db().exec(QStringLiteral("ALTER TABLE Invoice RENAME TO InvoiceGone"));
        env.prompt.expectMessage("Print Error");
        r.logic->clicked("Command5");
        QVERIFY(r.page->dump.isEmpty());
        VZ_VERIFY_PROMPT(env);
    }

    // The month's report lists the month in the box, each invoice at its kept total (a sale's
    // whole), return invoices (one saved by the return store) below zero, and its footer totals
    // what it lists, to the cent.
    void monthlyReportTotalsTheInvoicesListed()
    {
        TestEnv env;
        pinReportDay(env);
        addReportInvoices(env.db());
        // The return's profit is its amount less the item's stored cost: 50 less 40.
        env.db().exec(QStringLiteral("UPDATE stock SET perpr = 40 WHERE ItemCode = '102'"));
        test::saveSaleReturn(env, reportToday(), 5, "Ali Traders",
                             {"102", "Brufen 400", 1, 50, 10});
        DailyReportLogic r(env);
        searchWith(r, 5, QString());
        const qsizetype waitsBefore = env.prompt.waits().size();
        const WindowStatements window(env.session());
        r.logic->clicked("Command5");
        // Every invoice is looked at for its month beside the window.
        QCOMPARE(window.run(), quint64(0));
        QCOMPARE(env.prompt.waits().size(), waitsBefore + 1);
        QCOMPARE(env.prompt.waits().last().title, QString("Daily Report"));
        QCOMPARE(r.reports.shown.size(), size_t(1));
        const RenderedReport& march = r.reports.last();
        QCOMPARE(march.texts("Text3"), QStringList({"-2", "-1", "1", "2"}));
        QCOMPARE(march.texts("Text1").value(2), QStringLiteral("12-March-2024"));
        QCOMPARE(march.texts("Text4"), QStringList({"-10.00", "-20.00", "82.56", "120.00"}));
        QCOMPARE(march.texts("Text5"), QStringList({"-50.00", "-190.00", "841.00", "600.00"}));
        QCOMPARE(reportText(march, "fnCount"), QStringLiteral("4"));
        QCOMPARE(reportText(march, "fnProfit"), QStringLiteral("172.56"));
        QCOMPARE(reportText(march, "fnTotal"), QStringLiteral("1201.00"));

        r.logic->textTyped("Combo3", "February ,  2024");
        r.logic->clicked("Command5");
        const RenderedReport& february = r.reports.last();
        QCOMPARE(february.texts("Text3"), QStringList({"3"}));
        QCOMPARE(reportText(february, "fnProfit"), QStringLiteral("20.00"));
        QCOMPARE(reportText(february, "fnTotal"), QStringLiteral("100.00"));
        VZ_VERIFY_PROMPT(env);
    }

    void monthTextsRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("month");
        QTest::newRow("as the list writes it") << "February ,  2024" << QDate(2024, 2, 1);
        QTest::newRow("short name") << "dec 2023" << QDate(2023, 12, 1);
        QTest::newRow("no month: this month") << "2024" << QDate(2024, 3, 1);
        QTest::newRow("no year: this month") << "February" << QDate(2024, 3, 1);
    }
    void monthTextsRead()
    {
        QFETCH(QString, text);
        QFETCH(QDate, month);
        QCOMPARE(stock::monthOfText(text, reportToday()), month);
    }
};

VZ_TEST(DailyReportPrintTest)
#include "tst_daily_report_print.moc"
