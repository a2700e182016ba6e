/*
 * Passes one call at a time from a worker to the window's thread and blocks the worker until it
 * has run. run puts a pointer to the step into a shared slot and sleeps; serve, called again and
 * again by the window's thread, takes the step, runs it and wakes the worker with its outcome. The
 * presenter and the prompt wrap their calls in run, so the worker uses them like ordinary ones.
 */
#include "data/WindowSteps.h"

#include <QMutexLocker>

namespace vz {

void WindowSteps::run(const std::function<void()>& step)
{
    QMutexLocker lock(&m_mutex);
    // The slot holds the address of the caller's function, which stays valid because run does not
    // return before serve has cleared it. There is one slot, so one run at a time.
    m_step = &step;
    m_error = nullptr;
    // The wait releases the mutex so that serve can take it; the loop sleeps on after a wake-up
    // without a finished step.
    while (m_step)
        m_done.wait(&m_mutex);
    if (const std::exception_ptr error = std::exchange(m_error, nullptr))
        std::rethrow_exception(error);
}

bool WindowSteps::serve()
{
    const std::function<void()>* step = nullptr;
    {
        const QMutexLocker lock(&m_mutex);
        // A box that a step shows serves the window's events: the step is not run again there.
        if (m_serving || !m_step)
            return false;
        m_serving = true;
        step = m_step;
    }
    // The step runs without the mutex, as a nested serve from its event loop must be able to lock
    // it. What it throws is kept for the worker and does not reach the window's loop.
    std::exception_ptr error;
    try {
        (*step)();
    } catch (...) {
        error = std::current_exception();
    }
    const QMutexLocker lock(&m_mutex);
    m_serving = false;
    m_error = error;
    // Clearing the slot is what ends the wait in run, so the error is stored first, under the same
    // lock.
    m_step = nullptr;
    m_done.wakeAll();
    return true;
}

void PresenterOnWindow::present(const RenderedReport& report)
{
    m_window.run([&] { m_shown.present(report); });
}

void PresenterOnWindow::presentUntilClosed(const RenderedReport& report,
                                           std::function<void()> closed)
{
    m_window.run([&] { m_shown.presentUntilClosed(report, std::move(closed)); });
}

void PresenterOnWindow::printDirect(const RenderedReport& report, int copies)
{
    m_window.run([&] { m_shown.printDirect(report, copies); });
}

void PromptOnWindow::message(PromptIcon icon, const QString& title, const QString& text)
{
    m_window.run([&] { m_shown.message(icon, title, text); });
}

PromptAnswer PromptOnWindow::ask(PromptIcon icon, const QString& title, const QString& text,
                                 PromptAnswer defaultAnswer)
{
    PromptAnswer answer = defaultAnswer;
    // Capturing by reference works because run blocks until the answer is written. If the box
    // throws, run rethrows and no answer is returned.
    m_window.run([&] { answer = m_shown.ask(icon, title, text, defaultAnswer); });
    return answer;
}

std::optional<QString> PromptOnWindow::input(const QString& title, const QString& prompt,
                                             const QString& defaultText, PromptEcho echo)
{
    std::optional<QString> typed;
    m_window.run([&] { typed = m_shown.input(title, prompt, defaultText, echo); });
    return typed;
}

std::optional<QColor> PromptOnWindow::chooseColour(const QColor& initial)
{
    std::optional<QColor> chosen;
    m_window.run([&] { chosen = m_shown.chooseColour(initial); });
    return chosen;
}

std::optional<QString> PromptOnWindow::openFile(const QString& title, const QString& folder,
                                                const QString& filter)
{
    std::optional<QString> chosen;
    m_window.run([&] { chosen = m_shown.openFile(title, folder, filter); });
    return chosen;
}

std::optional<QString> PromptOnWindow::chooseFolder(const QString& title, const QString& folder)
{
    std::optional<QString> chosen;
    m_window.run([&] { chosen = m_shown.chooseFolder(title, folder); });
    return chosen;
}

} // namespace vz
