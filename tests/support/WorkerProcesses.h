#pragma once

#include "data/Database.h"

#include <QProcess>
#include <QStringList>

#include <memory>
#include <vector>

namespace vz::test {

// How long a worker process may take for one step before the test gives up on it.
constexpr int kWorkerTimeoutMs = 10 * 60 * 1000;

// The arguments that point a worker at the test's database, as one workstation.
inline QStringList workerArguments(const DatabaseTarget& target, const QString& workstation,
                                   int count)
{
    QStringList args;
    if (target.backend == Backend::Postgres)
        args << "--pg" << target.pgConnectOptions;
    else
        args << "--sqlite" << target.sqliteFile;
    return args << "--workstation" << workstation << "--count" << QString::number(count);
}

// The worker processes of one test, stopped when the test ends early.
struct Workers : std::vector<std::unique_ptr<QProcess>> {
    ~Workers()
    {
        for (auto& worker : *this) {
            if (worker->state() != QProcess::NotRunning) {
                worker->kill();
                worker->waitForFinished();
            }
        }
    }
};

// The number the worker reports for its last save ("saved <n>"); 0 when it failed or went
// silent.
inline qint64 savedNumber(QProcess& worker)
{
    while (!worker.canReadLine()) {
        if (!worker.waitForReadyRead(kWorkerTimeoutMs))
            return 0;
    }
    const QByteArray line = worker.readLine().trimmed();
    return line.startsWith("saved ") ? line.mid(6).toLongLong() : 0;
}

} // namespace vz::test
