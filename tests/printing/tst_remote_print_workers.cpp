// Two printing workstations poll one queue while a third queues invoices: every invoice is
// printed once in all.

#include "RemotePrintFixture.h"
#include "printing/RemoteQueue.h"
#include "support/TestMain.h"
#include "support/WorkerProcesses.h"

#include <QProcess>
#include <QTest>

#include <memory>

using namespace vz;
using vz::test::RemotePrintFixture;

namespace {

constexpr int kWorkerTimeoutMs = 60000;
constexpr int kInvoices = 20;

// The answer to one tick: the invoice printed, 0 for none, -1 when the worker failed.
qint64 tickAnswer(QProcess& worker)
{
    while (!worker.canReadLine()) {
        if (!worker.waitForReadyRead(kWorkerTimeoutMs))
            return -1;
    }
    const QByteArray line = worker.readLine().trimmed();
    if (line == "idle")
        return 0;
    return line.startsWith("printed ") ? line.mid(8).toLongLong() : -1;
}

} // namespace

class RemotePrintWorkersTest : public QObject {
    Q_OBJECT
private slots:
    void twoPrintersOneQueue()
    {
        RemotePrintFixture f;
        for (int n = 1; n <= kInvoices; ++n)
            f.saveSample(n);
        test::WorkerProcesses printers;
        for (const QString& station : {QStringLiteral("PRINTER-B"), QStringLiteral("PRINTER-C")}) {
            QVERIFY(printers.start(QStringLiteral(VZ_PRINT_WORKER),
                                   test::workerArguments(f.db().target(), station)));
        }
        QHash<qint64, int> printed;
        int queued = 0;
        // Both printers tick together; the queue grows by one invoice a round until all are in,
        // then the rounds go on until both find it empty.
        for (int round = 0; round < 4 * kInvoices; ++round) {
            if (queued < kInvoices)
                printing::RemoteQueue::add(f.db(), ++queued);
            for (auto& worker : printers)
                worker->write("tick\n");
            for (auto& worker : printers)
                QVERIFY(worker->waitForBytesWritten(kWorkerTimeoutMs));
            int idle = 0;
            for (auto& worker : printers) {
                const qint64 number = tickAnswer(*worker);
                QVERIFY2(number >= 0, worker->readAllStandardError().constData());
                if (number == 0)
                    ++idle;
                else
                    ++printed[number];
            }
            if (queued == kInvoices && idle == int(printers.size()))
                break;
        }
        for (auto& worker : printers) {
            worker->closeWriteChannel();
            QVERIFY(worker->waitForFinished(kWorkerTimeoutMs));
            QCOMPARE(worker->exitCode(), 0);
        }
        QCOMPARE(printed.size(), kInvoices);
        for (auto it = printed.cbegin(); it != printed.cend(); ++it)
            QVERIFY2(
                it.value() == 1,
                qPrintable(QString("invoice %1 printed %2 times").arg(it.key()).arg(it.value())));
        QCOMPARE(test::queryRows(f.db(), "SELECT COUNT(*) FROM RemPrint"), QStringList{"0"});
    }
};

VZ_TEST(RemotePrintWorkersTest)

#include "tst_remote_print_workers.moc"
