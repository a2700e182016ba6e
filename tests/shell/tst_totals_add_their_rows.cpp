// Every report the program shows on a filled shop whose amounts carry paisa and whose sales round
// to their whole totals, walked as the read-only walk runs them (from the menus, the report
// windows, the invoice viewer and the card viewers): each total under or beside a column shows
// the sum of that column's rows as they are shown.

#include "report/ReportPreview.h"
#include "support/ColumnSumsCheck.h"
#include "support/TestMain.h"
#include "support/WalkedShop.h"

#include <QSet>
#include <QTest>

#include <functional>

using namespace vz;

namespace {

// Runs `walk` on a filled shop and fails with every total that does not add its rows; `reports`
// must be among the reports checked, which shows that the walk reached them.
void checkTotals(const std::function<void(test::CommandWalk&)>& walk, const QStringList& reports)
{
    QStringList ran;
    test::WalkedShop shop(
        [&](const QString& label, const test::CommandWalk::Command& command, const test::Allowed&) {
            command();
            ran << label;
        });
    shop.walk->tick(QStringLiteral("RepVw"));
    QStringList findings;
    QSet<QString> checked;
    shop.walk->onShown = [&](const QString& label, const ReportPreview& preview) {
        const RenderedReport& report = preview.report();
        if (!report.columnSums.empty())
            checked << report.name;
        for (const QString& finding : test::totalsApartFromTheirRows(report))
            findings << label + QStringLiteral(": ") + finding;
    };
    walk(*shop.walk);
    QStringList names = checked.values();
    names.sort();
    qInfo("%lld commands; totals checked in %s", qint64(ran.size()),
          qPrintable(names.join(QStringLiteral(", "))));
    for (const QString& finding : std::as_const(shop.walk->findings))
        qInfo("%s", qPrintable(finding));
    for (const QString& finding : std::as_const(findings))
        qInfo("%s", qPrintable(finding));
    QVERIFY2(findings.isEmpty(),
             qPrintable(QString::number(findings.size()) + " totals do not add their rows"));
    for (const QString& report : reports)
        QVERIFY2(checked.contains(report), qPrintable(report + " was not checked"));
}

} // namespace

// The Report menu's reports, the modal report windows and the Distribution panels.
class ReportMenuTotalsTest : public QObject {
    Q_OBJECT
private slots:
    void theReportMenusTotalsAddTheirRows()
    {
        checkTotals(test::walkReportMenu, {"rptDailySale", "YearReport", "PRS", "TodayCust"});
    }
};

// The menus' report windows.
class ReportWindowsTotalsTest : public QObject {
    Q_OBJECT
private slots:
    void theReportWindowsTotalsAddTheirRows()
    {
        checkTotals(test::walkReportWindows, {"Monthly", "rptDsale"});
    }
};

// The invoice layouts of the sale invoice viewer.
class InvoiceViewerTotalsTest : public QObject {
    Q_OBJECT
private slots:
    void theInvoiceLayoutsTotalsAddTheirRows()
    {
        checkTotals(test::walkInvoiceViewer, {"rptInvHalfP", "rptInvTherm1"});
    }
};

// The card layouts of the purchase card viewers.
class CardViewersTotalsTest : public QObject {
    Q_OBJECT
private slots:
    void theCardLayoutsTotalsAddTheirRows() { checkTotals(test::walkCardViewers, {}); }
};

VZ_TEST(ReportMenuTotalsTest)
VZ_TEST(ReportWindowsTotalsTest)
VZ_TEST(InvoiceViewerTotalsTest)
VZ_TEST(CardViewersTotalsTest)
#include "tst_totals_add_their_rows.moc"
