#include "DailyReportFixture.h"

#include "forms/ControlNames.h"
#include "stock/CompanyTab.h"
#include "stock/YearProfitChart.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"
#include "support/WindowCheck.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QValueAxis>

using namespace vz;
using namespace vz::test;

namespace {

void addMonth(Database& db, int year, int month, const Value& profit, const Value& cprofit,
              const Value& expenses)
{
    insertRow(db, "YearRep",
              {{"Yr", year},
               {"mont", month},
               {"profit", profit},
               {"cprofit", cprofit},
               {"Exp", expenses}});
}

} // namespace

class DailyReportChartTest : public QObject {
    Q_OBJECT
private slots:
    // The latest year at the first tick: a month's profit with what a closing moved out of it,
    // the last row of a month shown rather than a sum, a month whose expenses pass its profit
    // negative in the figures and in the chart's third series.
    void yearFiguresAndChart()
    {
        TestEnv env;
        pinReportDay(env);
        Database& db = env.db();
        addMonth(db, 2023, 5, 999.0, 0.0, 0.0);
        addMonth(db, 2024, 1, 1000.0, 250.0, 400.0);
        addMonth(db, 2024, 2, 300.0, 0.0, 500.0);
        addMonth(db, 2024, 3, 100.0, 0.0, 10.0);
        addMonth(db, 2024, 3, 700.0, 0.0, 20.0);         // written later: replaces the one before
        addMonth(db, 2024, 4, 80.0, Value::null(), 5.0); // no profit figure: stays 0
        DailyReportWindow w(env);
        w.logic().firstTick();
        QCOMPARE(w.logic().screen().text("Combo2"), QStringLiteral("2024"));
        QCOMPARE(w.logic().screen().text("Label12"), QStringLiteral("2024"));
        const stock::YearFigures& year = w.logic().yearFigures();
        QCOMPARE(year.profit[0], 1250.0);
        QCOMPARE(year.profit[2], 700.0);
        QCOMPARE(year.expenses[2], 20.0);
        QCOMPARE(year.profit[3], 0.0);
        QCOMPARE(year.expenses[3], 5.0);
        QCOMPARE(year.net(1), -200.0);
        QCOMPARE(w.logic().screen().text("LabN(1)"), QStringLiteral("-200"));
        QCOMPARE(w.logic().screen().text("LabS(0)"), QStringLiteral("1250"));

        QChart* chart = w.window->chart();
        QCOMPARE(chart->series().size(), 1);
        auto* bars = qobject_cast<QBarSeries*>(chart->series().first());
        QVERIFY(bars);
        QCOMPARE(bars->count(), 3);
        QCOMPARE(bars->barSets().at(0)->label(), QStringLiteral("Profit"));
        QCOMPARE(bars->barSets().at(1)->label(), QStringLiteral("Expence"));
        QCOMPARE(bars->barSets().at(2)->label(), QStringLiteral("Net Profit"));
        QCOMPARE(bars->barSets().at(2)->count(), 12);
        QCOMPARE(bars->barSets().at(2)->at(1), -200.0);
        QCOMPARE(bars->barSets().at(2)->at(2), 680.0);
        QCOMPARE(stock::chartMonthLabels().first(), QStringLiteral("Jan"));
        QCOMPARE(stock::chartMonthLabels().last(), QStringLiteral("Dec"));

        // Another year picked; then a text that is no year reads as year 0, all months 0.
        w.logic().textTyped("Combo2", "2023");
        w.logic().clicked("Combo2");
        bars = qobject_cast<QBarSeries*>(chart->series().first());
        QCOMPARE(bars->barSets().at(0)->at(4), 999.0);
        w.logic().textTyped("Combo2", "next");
        w.logic().clicked("Combo2");
        QCOMPARE(w.logic().screen().text("Label12"), QStringLiteral("0"));
        for (const char* figures : {"LabS", "LabP", "LabN"}) {
            for (int month = 0; month < 12; ++month)
                QCOMPARE(w.logic().screen().text(forms::indexed(QLatin1String(figures), month)),
                         QStringLiteral("0"));
        }
        VZ_VERIFY_PROMPT(env);
    }

    // The figures under the chart show whole, however many digits the year's totals reach, and
    // the axis names distinct whole figures, for a year without any too.
    void chartFiguresShowWhole_data()
    {
        QTest::addColumn<double>("profit");
        QTest::addColumn<double>("expenses");
        QTest::newRow("no figures") << 0.0 << 0.0;
        QTest::newRow("eight digits") << 89252706.0 << 10706724.0;
        QTest::newRow("twelve digits, a loss") << 1.0 << 123456789012.0;
    }
    void chartFiguresShowWhole()
    {
        QFETCH(double, profit);
        QFETCH(double, expenses);
        TestEnv env;
        pinReportDay(env);
        for (int month = 1; month <= 12; ++month)
            addMonth(env.db(), 2024, month, profit, 0.0, expenses);
        DailyReportWindow w(env);
        w.window->resize(1366, 700);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.window->findChild<QTabWidget*>("SST")->setCurrentIndex(0);
        w.logic().firstTick();
        keys::settle();
        for (const char* figures : {"LabS", "LabP", "LabN"}) {
            for (int month = 0; month < 12; ++month) {
                const QString name = forms::indexed(QLatin1String(figures), month);
                QWidget* label = w.window->control(name);
                QVERIFY2(showsWhole(label), qPrintable(name + " cuts " + shownText(label)));
            }
        }
        const QStringList findings =
            checkWindow(w.window.get(), w.window->rect())
                .filter(QRegularExpression("^(LabS|LabP|LabN|Label10|Frame1)"));
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join('\n')));

        // The axis of amounts: its figures as the chart writes them, all different.
        const auto axes = w.window->chart()->axes(Qt::Vertical);
        QCOMPARE(axes.size(), 1);
        auto* amounts = qobject_cast<QValueAxis*>(axes.first());
        QVERIFY(amounts);
        QStringList ticks;
        const int count = amounts->tickCount();
        for (int k = 0; k < count; ++k) {
            const double at = amounts->min() + k * (amounts->max() - amounts->min()) / (count - 1);
            ticks << QString::asprintf("%.0f", at);
        }
        QCOMPARE(ticks.removeDuplicates(), 0);
        QVERIFY(amounts->min() <= std::min(0.0, profit - expenses));
        QVERIFY(amounts->max() >= std::max(profit, expenses));
        VZ_VERIFY_PROMPT(env);
    }

    void lowestFreeCompanyCode_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<qint64>("free");
        QTest::newRow("gap at 3") << QList<int>{0, 1, 2, 4} << qint64(3);
        QTest::newRow("only 0") << QList<int>{0} << qint64(1);
        QTest::newRow("none") << QList<int>{} << qint64(1);
        QTest::newRow("0 is free") << QList<int>{1, 2} << qint64(0);
    }
    void lowestFreeCompanyCode()
    {
        QFETCH(QList<int>, codes);
        QFETCH(qint64, free);
        TestEnv env;
        env.db().exec(QStringLiteral("DELETE FROM company")); // a new database has "General"
        for (const int code : codes)
            addCompany(env.db(), code, QStringLiteral("Company %1").arg(code));
        QCOMPARE(stock::lowestFreeCompanyCode(env.db()), free);
    }

    // The company tab at the first tick, a company picked from its list, and a code looked up.
    void companyTabListsCompaniesAndItems()
    {
        TestEnv env;
        pinReportDay(env);
        Database& db = env.db();
        db.exec(QStringLiteral("DELETE FROM company"));
        addCompany(db, 1, "Zeta Labs");
        addCompany(db, 12345678, "Beta Foods");
        addCompany(db, 1234567, "Gamma Care");
        insertRow(db, "company", {{"SNO", 4}});
        addItem(db, "11", "Syrup", 1, 5, 1);
        addItem(db, "12", "Tablets", 1234567, 7, 3);
        DailyReportWindow w(env);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.logic().firstTick();
        stock::DailyReport& report = w.logic();
        QCOMPARE(report.screen().text("Text4"), QStringLiteral("0"));
        QVERIFY(gridLines(report.companyGrid().rows()).contains("12345678|Beta Foods"));
        auto* companies = w.window->findChild<QComboBox*>("Combo1");
        QCOMPARE(companies->count(), 4);
        QVERIFY(companies->findText("4        ") >= 0);
        const int beta = companies->findText("12345678 Beta Foods");
        QVERIFY(beta >= 0);
        // An eight-digit code is read whole: Beta Foods has no items, and the items of the
        // company whose code is its first seven digits are not shown for it.
        companies->setCurrentIndex(beta);
        emit companies->activated(beta);
        QCOMPARE(gridLines(report.companyItems().rows()), QStringList{});
        const int gamma = companies->findText("1234567  Gamma Care");
        QVERIFY(gamma >= 0);
        companies->setCurrentIndex(gamma);
        emit companies->activated(gamma);
        QCOMPARE(gridLines(report.companyItems().rows()), QStringList{"12|Tablets|10"});
        QCOMPARE(gridHeaders(report.companyItems().rows()), QStringList({"Code", "Name", "Qty"}));

        w.window->findChild<QTabWidget*>("SST")->setCurrentIndex(stock::DLREP::Company);
        auto* code = w.window->findChild<QLineEdit*>("Text4");
        code->setFocus();
        code->selectAll();
        keys::typeEnter("1a");
        QCOMPARE(code->text(), QStringLiteral("1"));
        QCOMPARE(keys::focusName(), QStringLiteral("Text5"));
        QCOMPARE(w.window->findChild<QLineEdit*>("Text5")->text(), QStringLiteral("Zeta Labs"));
        code->setFocus();
        code->selectAll();
        keys::typeEnter("4");
        QCOMPARE(w.window->findChild<QLineEdit*>("Text5")->text(), QStringLiteral("  "));
        code->setFocus();
        code->selectAll();
        // The name box lost its blanks as the focus left it; an unknown code leaves it so.
        keys::typeEnter("99");
        QCOMPARE(w.window->findChild<QLineEdit*>("Text5")->text(), QString());
        VZ_VERIFY_PROMPT(env);
    }
};

VZ_TEST(DailyReportChartTest)
#include "tst_daily_report_chart.moc"
