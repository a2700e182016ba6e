#pragma once

#include "data/Database.h"

#include <QProcess>
#include <QStringList>

#include <memory>
#include <vector>

// The save worker processes of a reliability test: started on one database as named
// workstations, each save set off by a line on its input.
namespace vz::test::workers {

constexpr int kTimeoutMs = 10 * 60 * 1000;

inline QStringList arguments(const DatabaseTarget& target, const QString& workstation, int count)
{
    QStringList args;
    if (target.backend == Backend::Postgres)
        args << "--pg" << target.pgConnectOptions;
    else
        args << "--sqlite" << target.sqliteFile;
    return args << "--workstation" << workstation << "--count" << QString::number(count);
}

// The workers of one test, stopped when the test ends early.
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
    // Sets off the next save of every worker at once; false when a line could not be sent.
    bool go()
    {
        for (auto& worker : *this)
            worker->write("go\n");
        // Every line leaves before any answer is awaited: a write is sent only while its own
        // process is waited on.
        for (auto& worker : *this) {
            if (!worker->waitForBytesWritten(kTimeoutMs))
                return false;
        }
        return true;
    }
};

// The worker's report of its last save without "saved "; empty when it failed or went silent.
inline QByteArray savedReport(QProcess& worker)
{
    while (!worker.canReadLine()) {
        if (!worker.waitForReadyRead(kTimeoutMs))
            return {};
    }
    const QByteArray line = worker.readLine().trimmed();
    return line.startsWith("saved ") ? line.mid(6) : QByteArray();
}

} // namespace vz::test::workers
