// Every print, preview, report and export of the program, run on a filled shop from the menus
// and from the windows they open, writes nothing to the business's tables. The only differences
// allowed are the two the design names: the remote print queue's own rows and flags, and the
// company-wise invoice layout's renumbering of the lines it prints.

#include "support/TableContents.h"
#include "support/TestMain.h"
#include "support/WalkedShop.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using namespace vz;

namespace {

// The walked shop with the business's tables read before and after every command of the walk.
struct ReadingShop {
    test::WalkedShop shop{[this](const QString& label, const test::CommandWalk::Command& command,
                                 const test::Allowed& allowed) {
        measure(label, command, allowed);
    }};
    test::TestEnv& env = shop.env;
    std::unique_ptr<test::CommandWalk>& walk = shop.walk;
    const QStringList tables = test::businessTables();
    QMap<QString, QByteArray> last;
    bool lastValid = false;
    QStringList ran;
    qsizetype shownBoxes = 0;

    ReadingShop()
    {
        walk->settingChanged = [this] {
            lastValid = false;
        };
    }

    Database& db() { return env.db(); }

    QMap<QString, QByteArray> digests(const test::Allowed& allowed)
    {
        return test::tableDigests(db(), tables, allowed.columns);
    }

    // Runs one command and notes every table it changed beyond what it may change.
    void measure(const QString& label, const test::CommandWalk::Command& command,
                 const test::Allowed& allowed)
    {
        const QMap<QString, QByteArray> before =
            allowed.columns.isEmpty() && lastValid ? last : digests(allowed);
        command();
        const QMap<QString, QByteArray> after = digests(allowed);
        for (const QString& table : test::changedTables(before, after)) {
            if (!allowed.tables.contains(table))
                walk->findings << QStringLiteral("%1 wrote to %2").arg(label, table);
        }
        ran << label;
        // With VZ_READS_SHOWN set, each command is listed with the boxes it showed.
        if (qEnvironmentVariableIsSet("VZ_READS_SHOWN")) {
            QStringList boxes;
            for (qsizetype i = shownBoxes; i < env.prompt.transcript().size(); ++i)
                boxes << env.prompt.transcript().at(i).title + QStringLiteral(": ") +
                             env.prompt.transcript().at(i).text.left(60);
            qInfo("%s {%s}", qPrintable(label), qPrintable(boxes.join(QStringLiteral("; "))));
        }
        shownBoxes = env.prompt.transcript().size();
        lastValid = allowed.columns.isEmpty();
        if (lastValid)
            last = after;
    }
};

// What every walk ends with: the commands that wrote, each named, and how many ran.
void reportFindings(const ReadingShop& shop, const QElapsedTimer& clock)
{
    for (const QString& finding : std::as_const(shop.walk->findings))
        qInfo("%s", qPrintable(finding));
    qInfo("%lld commands in %lld ms", qint64(shop.ran.size()), qint64(clock.elapsed()));
    QVERIFY2(shop.walk->findings.isEmpty(),
             qPrintable(QString::number(shop.walk->findings.size()) + " commands wrote"));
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
        test::walkReportMenu(*shop.walk);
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
        test::walkReportWindows(*shop.walk);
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
        test::walkInvoiceViewer(*shop.walk);
        QVERIFY(shop.ran.contains(QStringLiteral("the remote queue printed here")));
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
        test::walkCardViewers(*shop.walk);
        reportFindings(shop, clock);
    }
};

VZ_TEST(ReportMenuWritesNothingTest)
VZ_TEST(ReportWindowsWriteNothingTest)
VZ_TEST(InvoiceViewerWritesNothingTest)
VZ_TEST(CardViewersWriteNothingTest)
#include "tst_reads_write_nothing.moc"
