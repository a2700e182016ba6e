#pragma once

#include "data/Database.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vz {

// One piece of work handed to a thread beside the window's: its end, and what it threw.
class WorkerJob {
public:
    ~WorkerJob();
    // True once the work has ended; waits for that until `deadline`.
    bool wait(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // Rethrows what the work threw; nothing when it ended well or has not ended.
    void rethrow() const;

private:
    friend class KeptWorker;
    void end(std::exception_ptr failure);

    mutable QMutex m_mutex;
    QWaitCondition m_ended;
    bool m_done = false;
    std::exception_ptr m_failure;
    // The thread of a job that found the kept one busy: joined when the job goes.
    std::unique_ptr<QThread> m_ownThread;
};

// Threads kept for the work a window hands beside its own thread, each with a connection of its
// own that stays open from one job to the next: a new connection costs a server a process and a
// login and starts with empty caches, which made short work beside the window up to twice as
// slow as the same work on the window's warm connection.
//
// A kept connection is opened again when the target is another, when the job before it threw,
// changed the schema (its prepared statements and temporary tables would outlive the job) or left
// a transaction open, and on a server when it no longer answers (a restart, an ended backend). A
// job handed while every kept thread has one in hand runs on a thread and a connection of its
// own.
class KeptWorker {
public:
    // `kept`: how many threads, each with its connection, are kept for jobs in hand at once.
    explicit KeptWorker(int kept = 1);
    // Waits for the jobs in hand; the kept connections are closed on their own threads.
    ~KeptWorker();
    KeptWorker(const KeptWorker&) = delete;
    KeptWorker& operator=(const KeptWorker&) = delete;

    // Hands `work` a connection to `target` on a thread beside the caller's and returns at once.
    // `name` names the thread.
    std::shared_ptr<WorkerJob> start(const DatabaseTarget& target, const QString& name,
                                     std::function<void(Database&)> work);

    // How many connections the kept threads have opened: for tests.
    int connectionsOpened() const;

private:
    struct Handed {
        DatabaseTarget target;
        std::function<void(Database&)> work;
        std::shared_ptr<WorkerJob> job;
    };
    // One kept thread and the job handed to it.
    struct Kept {
        std::optional<Handed> handed;
        bool busy = false;
        std::unique_ptr<QThread> thread;
    };
    void serve(Kept& kept);

    const int m_keptCount;
    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    std::vector<std::unique_ptr<Kept>> m_kept;
    bool m_stopping = false;
    int m_opened = 0;
};

} // namespace vz
