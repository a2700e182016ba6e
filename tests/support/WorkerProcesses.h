#pragma once

#include "data/Database.h"

#include <QProcess>
#include <QStringList>

#include <memory>
#include <vector>

namespace vz::test {

// The worker processes of one test, each acting as a workstation on the test's database;
// stopped when the test ends early.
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
};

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

} // namespace vz::test
