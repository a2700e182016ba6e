#include "data/WorkerRun.h"

#include "data/AppSession.h"
#include "data/Database.h"
#include "data/PageCheck.h"

#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <exception>
#include <memory>

namespace vz {

void WorkerProgress::tell(const QString& text, qint64 done, qint64 total)
{
    const QMutexLocker lock(&m_mutex);
    m_last = PromptProgress{text, done, total};
}

PromptProgress WorkerProgress::last() const
{
    const QMutexLocker lock(&m_mutex);
    return m_last;
}

void runOnWorker(AppSession& session, const QString& title, const QString& firstWords,
                 const std::function<void(Database&, WorkerProgress&)>& work)
{
    const DatabaseTarget target = session.db().target();
    const std::shared_ptr<WriteGate> gate =
        session.pageCheck ? session.pageCheck->gate() : std::shared_ptr<WriteGate>();
    WorkerProgress progress;
    progress.tell(firstWords);
    std::exception_ptr failure;
    std::atomic<bool> done = false;
    // Qt's connections belong to the thread that opens them: the worker's is opened, used and
    // closed on its thread.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            auto own = Database::open(target);
            if (gate)
                own->passWritesThrough(gate);
            work(*own, progress);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    }));
    worker->setObjectName(title);
    worker->start();
    session.services.prompt.waitWhile(title, [&]() -> std::optional<PromptProgress> {
        if (done)
            return std::nullopt;
        return progress.last();
    });
    worker->wait();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vz
