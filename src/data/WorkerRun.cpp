#include "data/WorkerRun.h"

#include "data/AppSession.h"
#include "data/Database.h"
#include "data/KeptWorker.h"
#include "data/PageCheck.h"
#include "data/WindowSteps.h"

#include <QMutexLocker>

#include <memory>
#include <stdexcept>

namespace vz {

void WorkerProgress::tell(const QString& text, qint64 done, qint64 total)
{
    const QMutexLocker lock(&m_mutex);
    m_last = PromptProgress{text, done, total};
}

PromptProgress WorkerProgress::last() const
{
    const QMutexLocker lock(&m_mutex);
    PromptProgress progress = m_last;
    progress.timersWait = true;
    return progress;
}

void WorkerProgress::setMaximum(int maximum)
{
    const QMutexLocker lock(&m_mutex);
    m_last.total = maximum;
}

void WorkerProgress::setValue(int value)
{
    const QMutexLocker lock(&m_mutex);
    m_last.done = value;
}

void KeptMessages::message(PromptIcon icon, const QString& title, const QString& text)
{
    const QMutexLocker lock(&m_mutex);
    m_kept.push_back({icon, title, text});
}

namespace {

// How long the window's thread looks for the end of the work at a time, its windows served
// between two looks.
constexpr int kLookForTheEndMs = 8;

[[noreturn]] void noDialogOnAWorker()
{
    throw std::logic_error("work on a worker cannot ask the user anything");
}

} // namespace

PromptAnswer KeptMessages::ask(PromptIcon, const QString&, const QString&, PromptAnswer)
{
    noDialogOnAWorker();
}

std::optional<QString> KeptMessages::input(const QString&, const QString&, const QString&,
                                           PromptEcho)
{
    noDialogOnAWorker();
}

std::optional<QColor> KeptMessages::chooseColour(const QColor&)
{
    noDialogOnAWorker();
}

std::optional<QString> KeptMessages::openFile(const QString&, const QString&, const QString&)
{
    noDialogOnAWorker();
}

std::optional<QString> KeptMessages::chooseFolder(const QString&, const QString&)
{
    noDialogOnAWorker();
}

void KeptMessages::showOn(UiPrompt& prompt)
{
    std::vector<Kept> kept;
    {
        const QMutexLocker lock(&m_mutex);
        kept.swap(m_kept);
    }
    for (const Kept& k : kept)
        prompt.message(k.icon, k.title, k.text);
}

void runOnWorker(AppSession& session, const QString& title, const QString& firstWords,
                 const std::function<void(Database&, WorkerProgress&)>& work)
{
    runOnWorker(
        session, title, firstWords,
        [&](Database& own, WorkerProgress& progress, WindowSteps&) { work(own, progress); });
}

void runOnWorker(AppSession& session, const QString& title, const QString& firstWords,
                 const std::function<void(Database&, WorkerProgress&, WindowSteps&)>& work)
{
    const int lockWaitMs = session.db().lockWait();
    const std::shared_ptr<WriteGate> gate =
        session.pageCheck ? session.pageCheck->gate() : std::shared_ptr<WriteGate>();
    const std::function<void()> before = session.beforeWorkBeside;
    WorkerProgress progress;
    WindowSteps window;
    progress.tell(firstWords);
    const std::shared_ptr<WorkerJob> job =
        session.db().keptWorker().start(session.db().target(), title, [&](Database& own) {
            if (before)
                before();
            own.setLockWait(lockWaitMs);
            if (gate)
                own.passWritesThrough(gate);
            work(own, progress, window);
        });
    session.services.prompt.waitWhile(title, [&]() -> std::optional<PromptProgress> {
        // Steps the work hands to the window's thread run first; then a short look for the work's
        // end between the windows' events, in place of the wait's usual pause: the wait ends as
        // soon as the work does, where a save of some 10 ms waited 30 ms more for the pause.
        const bool served = window.serve();
        if (job->wait(QDeadlineTimer(served ? 0 : kLookForTheEndMs)))
            return std::nullopt;
        PromptProgress last = progress.last();
        last.askAgainAtOnce = true;
        return last;
    });
    job->wait();
    job->rethrow();
}

void saveOnWorker(AppSession& session, const QString& title, const QString& firstWords,
                  const std::function<void(Database&, WorkerProgress&)>& work)
{
    // As before the save's first statement on the window's own connection: the start's kept
    // writes, then the search of the file's pages awaited with the windows alive, before the
    // worker takes any lock (its commit would hold the write lock until the search answered).
    if (session.heldWrites)
        session.heldWrites->beforeStatement();
    session.db().awaitPageSearch();
    runOnWorker(session, title, firstWords, work);
}

} // namespace vz
