/*
 * Runs a piece of work on a second thread while the calling thread polls its progress, then hands
 * any failure back to the caller. The work and the poll share a progress record behind a mutex,
 * and an atomic flag ends the poll. Messages raised meanwhile can be collected in a list and shown
 * afterwards; questions throw instead, as no answer can be had there.
 */
#include "forms/LongWork.h"

#include "data/AppSession.h"
#include "data/Database.h"
#include "data/PageCheck.h"

#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <exception>
#include <stdexcept>

namespace vz::forms {

void WorkProgress::setText(const QString& text)
{
    const QMutexLocker lock(&m_mutex);
    m_text = text;
}

void WorkProgress::setMaximum(int maximum)
{
    const QMutexLocker lock(&m_mutex);
    m_total = maximum;
}

void WorkProgress::setValue(int value)
{
    const QMutexLocker lock(&m_mutex);
    m_done = value;
}

PromptProgress WorkProgress::read() const
{
    // One lock covers all three fields, but each setter locks by itself: a read between setText
    // and setValue gives the new text with the old count.
    const QMutexLocker lock(&m_mutex);
    PromptProgress progress;
    progress.text = m_text;
    progress.done = m_done;
    progress.total = m_total;
    progress.timersWait = true;
    return progress;
}

void KeptMessages::message(PromptIcon icon, const QString& title, const QString& text)
{
    const QMutexLocker lock(&m_mutex);
    m_kept.push_back({icon, title, text});
}

namespace {

[[noreturn]] void noDialogHere()
{
    throw std::logic_error("work on a thread of its own cannot ask the user anything");
}

} // namespace

PromptAnswer KeptMessages::ask(PromptIcon, const QString&, const QString&, PromptAnswer)
{
    noDialogHere();
}

std::optional<QString> KeptMessages::input(const QString&, const QString&, const QString&,
                                           PromptEcho)
{
    noDialogHere();
}

std::optional<QColor> KeptMessages::chooseColour(const QColor&)
{
    noDialogHere();
}

std::optional<QString> KeptMessages::openFile(const QString&, const QString&, const QString&)
{
    noDialogHere();
}

std::optional<QString> KeptMessages::chooseFolder(const QString&, const QString&)
{
    noDialogHere();
}

void KeptMessages::showOn(UiPrompt& prompt)
{
    // Swapped out under the lock and shown after it is released, so a message box left open blocks
    // no thread adding another. The list is left empty: a second call shows only what came since.
    std::vector<Kept> kept;
    {
        const QMutexLocker lock(&m_mutex);
        kept.swap(m_kept);
    }
    for (const Kept& k : kept)
        prompt.message(k.icon, k.title, k.text);
}

void runAlongside(AppSession& session, const QString& title, const QString& text,
                  const LongWorkStep& work)
{
    // Read here, before the thread starts, so that the worker never touches the session's own
    // connection.
    Database& db = session.db();
    const DatabaseTarget target = db.target();
    const std::shared_ptr<WriteGate> gate =
        session.pageCheck ? session.pageCheck->gate() : std::shared_ptr<WriteGate>();
    const int lockWaitMs = db.lockWait();
    WorkProgress progress(text);
    std::exception_ptr failure;
    std::atomic<bool> done = false;
    // Qt's connections belong to the thread that opens them: the work's is opened, used and
    // closed on its thread.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            auto own = Database::open(target);
            own->setLockWait(lockWaitMs);
            if (gate)
                own->passWritesThrough(gate);
            work(*own, progress);
        } catch (...) {
            // An exception leaving the thread's function would end the program, so it is carried
            // across.
            failure = std::current_exception();
        }
        done = true;
    }));
    worker->setObjectName(QStringLiteral("LongWork"));
    worker->start();
    session.services.prompt.waitWhile(title, [&]() -> std::optional<PromptProgress> {
        if (done)
            return std::nullopt;
        return progress.read();
    });
    // The flag is set shortly before the thread ends; this waits for the end itself, since the
    // thread uses this function's locals by reference.
    worker->wait();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vz::forms
