#pragma once

#include "data/Database.h"

#include <QProcess>
#include <QStringList>

#include <memory>
#include <vector>

// The worker processes of a test that runs several workstations at once: each worker is a
// program started on the test's database as one named workstation; some wait for a line on
// their input before each step.
namespace vz::test {

// How long a worker may take for one step before the test gives up on it.
constexpr int kWorkerTimeoutMs = 10 * 60 * 1000;

// The arguments that point a worker at the database and name its workstation.
inline QStringList workerArguments(const DatabaseTarget& target, const QString& workstation)
{
    QStringList args;
    if (target.backend == Backend::Postgres)
        args << "--pg" << target.pgConnectOptions;
    else
        args << "--sqlite" << target.sqliteFile;
    return args << "--workstation" << workstation;
}

// The same with the number of steps the worker takes.
inline QStringList workerArguments(const DatabaseTarget& target, const QString& workstation,
                                   int count)
{
    return workerArguments(target, workstation) << "--count" << QString::number(count);
}

// The workers of one test, stopped when the test ends early.
struct WorkerProcesses : std::vector<std::unique_ptr<QProcess>> {
    ~WorkerProcesses()
    {
        for (auto& worker : *this) {
            if (worker->state() != QProcess::NotRunning) {
                worker->kill();
                worker->waitForFinished();
            }
        }
    }
    // Starts one worker; false when it could not start.
    bool start(const QString& program, const QStringList& args)
    {
        auto worker = std::make_unique<QProcess>();
        worker->setProgram(program);
        worker->setArguments(args);
        worker->start();
        const bool started = worker->waitForStarted();
        push_back(std::move(worker));
        return started;
    }
    // Sets off the next step of every worker at once; false when a line could not be sent.
    bool go()
    {
        for (auto& worker : *this)
            worker->write("go\n");
        // Every line leaves before any answer is awaited: a write is sent only while its own
        // process is waited on.
        for (auto& worker : *this) {
            if (!worker->waitForBytesWritten(kWorkerTimeoutMs))
                return false;
        }
        return true;
    }
};

// The worker's report of its last save without "saved "; empty when it failed or went silent.
inline QByteArray savedReport(QProcess& worker)
{
    while (!worker.canReadLine()) {
        if (!worker.waitForReadyRead(kWorkerTimeoutMs))
            return {};
    }
    const QByteArray line = worker.readLine().trimmed();
    return line.startsWith("saved ") ? line.mid(6) : QByteArray();
}

} // namespace vz::test
