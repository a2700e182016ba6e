// The remote print queue: the claim that lets one printing workstation only print a row, and
// the poll that prints one row per tick.

#include "RemotePrintFixture.h"
#include "printing/RemoteQueue.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::printing;
using vz::test::RemotePrintFixture;

namespace {

const QString kDesk = QStringLiteral("[ DESK ]");
const QString kOtherDesk = QStringLiteral("[ OTHER DESK ]");

QStringList queue(Database& db)
{
    return test::queryRows(db, "SELECT sno, LC, NBR FROM RemPrint ORDER BY sno, NBR");
}

// The invoice numbers in the order their printouts reached the port.
QStringList printedNumbers(const QByteArray& bytes)
{
    QStringList numbers;
    for (const QByteArray& line : bytes.split('\n')) {
        const qsizetype at = line.indexOf("Invoice No :");
        if (at >= 0)
            numbers << QString::fromLatin1(line.mid(at + 12)).trimmed().remove(QChar(15));
    }
    return numbers;
}

} // namespace

class RemoteQueueTest : public QObject {
    Q_OBJECT
private slots:
    // Rows are claimed by sno, rows of one sno in the order they came; a claimed row is not
    // claimed again, and an empty queue gives nothing.
    void claimsInOrder()
    {
        RemotePrintFixture f;
        Database& db = f.db();
        test::insertRow(db, "RemPrint", {{"sno", 2}, {"LC", 1}, {"NBR", 20}});
        test::insertRow(db, "RemPrint", {{"sno", 1}, {"LC", 1}, {"NBR", 11}});
        test::insertRow(db, "RemPrint", {{"sno", 1}, {"LC", 1}, {"NBR", 10}});
        QList<qint32> order;
        while (const auto row = RemoteQueue::claimNext(db, kDesk))
            order << row->number;
        QCOMPARE(order, (QList<qint32>{11, 10, 20}));
        QCOMPARE(queue(db), (QStringList{"1|2|10", "1|2|11", "2|2|20"}));
    }

    // Two printing workstations on one database: each row goes to one of them.
    void oneClaimPerRow()
    {
        RemotePrintFixture f;
        std::unique_ptr<Database> other = f.db().openSecond();
        RemoteQueue::add(f.db(), 5);
        RemoteQueue::add(f.db(), 6);
        const auto first = RemoteQueue::claimNext(f.db(), kDesk);
        const auto second = RemoteQueue::claimNext(*other, kOtherDesk);
        QVERIFY(first && second);
        QCOMPARE(first->number, 5);
        QCOMPARE(second->number, 6);
        QVERIFY(!RemoteQueue::claimNext(f.db(), kDesk));
        QVERIFY(!RemoteQueue::claimNext(*other, kOtherDesk));
        // Given back, the row waits for whichever asks next.
        RemoteQueue::giveBack(f.db(), first->id);
        QCOMPARE(RemoteQueue::claimNext(*other, kOtherDesk)->number, 5);
    }

    // A claim that fails before its commit leaves the row waiting.
    void faultInClaimLeavesRowWaiting()
    {
        RemotePrintFixture f;
        RemoteQueue::add(f.db(), 5);
        QVERIFY_THROWS_EXCEPTION(std::exception, RemoteQueue::claimNext(f.db(), kDesk, [] {
                                     throw std::runtime_error("fault");
                                 }));
        QCOMPARE(queue(f.db()), QStringList{"1|1|5"});

        RemotePrintPoller poller(f.env.session(), f.ticks, f.port, f.page);
        f.saveSample(5);
        poller.beforeClaimCommit = [] {
            throw std::runtime_error("fault");
        };
        poller.tick();
        QCOMPARE(queue(f.db()), QStringList{"1|1|5"});
        QVERIFY(f.port.opened.isEmpty());
        poller.beforeClaimCommit = {};
        poller.tick();
        QVERIFY(queue(f.db()).isEmpty());
        VZ_VERIFY_PROMPT(f.env);
    }

    // One row a tick in sno order; a number with no invoice is reported once and removed, so
    // the next row prints at the next tick.
    void ticksWorkOffTheQueue()
    {
        RemotePrintFixture f;
        for (qint32 n : {7, 8, 9})
            f.saveSample(n);
        for (qint32 n : {9, 44, 7, 8})
            RemoteQueue::add(f.db(), n);
        RemotePrintPoller poller(f.env.session(), f.ticks, f.port, f.page);
        poller.tick();
        QCOMPARE(printedNumbers(f.port.bytes("LPT1")), QStringList{"9"});
        f.env.prompt.expectMessage("Print Error",
                                   "Invoice No 44 is not saved and cannot be printed.");
        poller.tick();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(queue(f.db()), (QStringList{"3|1|7", "4|1|8"}));
        poller.tick();
        poller.tick();
        QCOMPARE(printedNumbers(f.port.bytes("LPT1")), (QStringList{"9", "7", "8"}));
        QVERIFY(queue(f.db()).isEmpty());
        poller.tick();
        QCOMPARE(f.port.opened.size(), 3);
        VZ_VERIFY_PROMPT(f.env);
    }

    // A port that will not open: the row waits, the user hears of it once, and it prints when
    // the port is back.
    void refusedPortKeepsTheRow()
    {
        RemotePrintFixture f;
        f.saveSample(7);
        RemoteQueue::add(f.db(), 7);
        f.port.refused << "LPT1";
        RemotePrintPoller poller(f.env.session(), f.ticks, f.port, f.page);
        f.env.prompt.expectMessage("Print Error", "The printer port cannot be opened.");
        poller.tick();
        poller.tick();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(queue(f.db()), QStringList{"1|1|7"});
        f.port.refused.clear();
        poller.tick();
        QCOMPARE(printedNumbers(f.port.bytes("LPT1")), QStringList{"7"});
        QVERIFY(queue(f.db()).isEmpty());
    }

    // A style with no layout prints nothing and is done with the row.
    void styleWithoutLayoutRemovesTheRow()
    {
        RemotePrintFixture f;
        f.saveSample(7);
        RemoteQueue::add(f.db(), 7);
        f.env.session().globals.dotMatrixLayout = 7;
        RemotePrintPoller poller(f.env.session(), f.ticks, f.port, f.page);
        poller.tick();
        QVERIFY(f.port.opened.isEmpty());
        QVERIFY(f.page.dump.isEmpty());
        QVERIFY(queue(f.db()).isEmpty());
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(RemoteQueueTest)

#include "tst_remote_queue.moc"
