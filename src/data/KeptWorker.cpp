/*
 * Runs work on threads beside the caller's, reusing a few kept threads that hold a database
 * connection open between jobs. start() fills a free kept thread's slot and wakes it, or gives the
 * job a thread of its own; serve() is the kept thread's loop, which takes the slot, opens or
 * reuses the connection, runs the work and ends the job. The caller follows it through the
 * WorkerJob, and has to wait() before rethrow() can be relied on to show a failure. KeptWorker's
 * mutex guards the slots, the flags and the counter; each job's own mutex guards its outcome.
 */
#include "data/KeptWorker.h"

#include <QMutexLocker>

#include <algorithm>

namespace vz {

WorkerJob::~WorkerJob()
{
    // Such a thread holds a bare pointer to this job, so it must finish before the members go.
    if (m_ownThread)
        m_ownThread->wait();
}

bool WorkerJob::wait(QDeadlineTimer deadline)
{
    const QMutexLocker lock(&m_mutex);
    while (!m_done) {
        // When the deadline runs out just as the job ends, m_done, read under the lock again,
        // still reports the end.
        if (!m_ended.wait(&m_mutex, deadline))
            return m_done;
    }
    return true;
}

void WorkerJob::rethrow() const
{
    std::exception_ptr failure;
    {
        const QMutexLocker lock(&m_mutex);
        failure = m_failure;
    }
    if (failure)
        std::rethrow_exception(failure);
}

void WorkerJob::end(std::exception_ptr failure)
{
    const QMutexLocker lock(&m_mutex);
    m_failure = std::move(failure);
    m_done = true;
    m_ended.wakeAll();
}

namespace {

// A server's connection that still answers; an SQLite file's always does.
bool stillAnswers(Database& db)
{
    if (db.backend() == Backend::Sqlite)
        return true;
    try {
        db.exec(QStringLiteral("SELECT 1"));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

} // namespace

KeptWorker::KeptWorker(int kept) : m_keptCount(std::max(kept, 1)) {}

KeptWorker::~KeptWorker()
{
    {
        const QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_wake.wakeAll();
    }
    // The mutex is released by now, because serve() needs it to see m_stopping and to finish a job
    // in hand.
    for (const std::unique_ptr<Kept>& kept : m_kept)
        kept->thread->wait();
}

std::shared_ptr<WorkerJob> KeptWorker::start(const DatabaseTarget& target, const QString& name,
                                             std::function<void(Database&)> work)
{
    auto job = std::make_shared<WorkerJob>();
    {
        const QMutexLocker lock(&m_mutex);
        Kept* free = nullptr;
        for (const std::unique_ptr<Kept>& kept : m_kept) {
            if (!kept->busy) {
                free = kept.get();
                break;
            }
        }
        // Threads are made on demand, up to the kept count. Each Kept stays at its address while
        // the vector grows, so the running thread's reference to it holds.
        if (!free && int(m_kept.size()) < m_keptCount && !m_stopping) {
            m_kept.push_back(std::make_unique<Kept>());
            free = m_kept.back().get();
            free->thread.reset(QThread::create([this, free] { serve(*free); }));
            free->thread->start();
        }
        if (free && !m_stopping) {
            free->busy = true;
            free->handed = Handed{target, std::move(work), job};
            free->thread->setObjectName(name);
            // All kept threads wait on this one condition: waking a single one could rouse a
            // thread whose slot is empty.
            m_wake.wakeAll();
            return job;
        }
    }
    // Qt's connections belong to the thread that opens them: this one is opened, used and
    // closed on the job's own thread.
    WorkerJob* const ending = job.get();
    // The thread gets no shared pointer: were it the last owner, the job's destructor would wait
    // for the very thread it runs on.
    job->m_ownThread.reset(QThread::create([ending, target, work = std::move(work)] {
        std::exception_ptr failure;
        try {
            auto own = Database::open(target);
            work(*own);
        } catch (...) {
            failure = std::current_exception();
        }
        ending->end(failure);
    }));
    job->m_ownThread->setObjectName(name);
    job->m_ownThread->start();
    return job;
}

int KeptWorker::connectionsOpened() const
{
    const QMutexLocker lock(&m_mutex);
    return m_opened;
}

void KeptWorker::serve(Kept& kept)
{
    std::unique_ptr<Database> own;
    for (;;) {
        Handed handed;
        {
            const QMutexLocker lock(&m_mutex);
            while (!kept.handed && !m_stopping)
                m_wake.wait(&m_mutex);
            // A job handed over before the stop is still run; the loop ends only on an empty slot.
            if (!kept.handed)
                break;
            handed = std::move(*kept.handed);
            kept.handed.reset();
        }
        std::exception_ptr failure;
        try {
            if (own && (own->target() != handed.target || !stillAnswers(*own)))
                own.reset();
            if (!own) {
                own = Database::open(handed.target);
                const QMutexLocker lock(&m_mutex);
                ++m_opened;
            }
            const quint64 schemaChanges = own->schemaChanges();
            try {
                handed.work(*own);
            } catch (...) {
                own.reset();
                throw;
            }
            if (own->schemaChanges() != schemaChanges || own->transactionDepth() != 0)
                own.reset();
        } catch (...) {
            failure = std::current_exception();
        }
        {
            // Free before the end is told: the caller's next job finds the kept thread.
            const QMutexLocker lock(&m_mutex);
            kept.busy = false;
        }
        handed.job->end(failure);
    }
}

} // namespace vz
