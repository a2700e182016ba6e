// Every print, preview, report and export of the program, run on a filled shop from the menus
// and from the windows they open, writes nothing to the business's tables. The only differences
// allowed are the two the design names: the remote print queue's own rows and flags, and the
// company-wise invoice layout's renumbering of the lines it prints.

#include "support/ReportWalk.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QTest>

using namespace vz;
using vz::test::ReadingShop;

namespace {

// What every walk ends with: the commands that wrote, each named, and how many ran.
void reportFindings(const ReadingShop& shop, const QElapsedTimer& clock)
{
    for (const QString& finding : std::as_const(shop.findings))
        qInfo("%s", qPrintable(finding));
    qInfo("%lld commands in %lld ms", qint64(shop.ran.size()), qint64(clock.elapsed()));
    QVERIFY2(shop.findings.isEmpty(),
             qPrintable(QString::number(shop.findings.size()) + " commands wrote"));
}

} // namespace

// The Report menu's reports, the modal report windows and the Distribution panels.
class ReportMenuWritesNothingTest : public QObject {
    Q_OBJECT
private slots:
    void theReportMenuAndTheDistributionPanelsWriteNothing()
    {
        QElapsedTimer clock;
        clock.start();
        ReadingShop shop;
        QVERIFY(!shop.db().scalar("SELECT COUNT(*) FROM Topay WHERE Address IS NULL").isNull());
        test::walkReportMenu(shop);
        reportFindings(shop, clock);
    }
};

// Every report button of the menus' report windows.
class ReportWindowsWriteNothingTest : public QObject {
    Q_OBJECT
private slots:
    void everyReportWindowsButtonsWriteNothing()
    {
        QElapsedTimer clock;
        clock.start();
        ReadingShop shop;
        shop.tick(QStringLiteral("RepVw"));
        test::walkReportWindows(shop);
        reportFindings(shop, clock);
    }
};

// The sale invoice viewer's prints and exports, and the remote printer's queue.
class InvoiceViewerWritesNothingTest : public QObject {
    Q_OBJECT
private slots:
    void theInvoiceViewersPrintsAndExportsWriteNothing()
    {
        QElapsedTimer clock;
        clock.start();
        ReadingShop shop;
        shop.tick(QStringLiteral("RepVw"));
        test::walkInvoiceViewer(shop);
        QCOMPARE(shop.db().scalar("SELECT COUNT(*) FROM RemPrint").toLong(), qint64(0));
        reportFindings(shop, clock);
    }
};

// The purchase card viewers' prints.
class CardViewersWriteNothingTest : public QObject {
    Q_OBJECT
private slots:
    void theCardViewersPrintsWriteNothing()
    {
        QElapsedTimer clock;
        clock.start();
        ReadingShop shop;
        shop.tick(QStringLiteral("RepVw"));
        test::walkCardViewers(shop);
        reportFindings(shop, clock);
    }
};

VZ_TEST(ReportMenuWritesNothingTest)
VZ_TEST(ReportWindowsWriteNothingTest)
VZ_TEST(InvoiceViewerWritesNothingTest)
VZ_TEST(CardViewersWriteNothingTest)
#include "tst_reads_write_nothing.moc"
