/*
 * Retries a kept-out operation from inside the prompt's wait loop, and hooks that wait, with a
 * plain one for reads, into a Database. The loop's callback returns progress to go on waiting and
 * nothing to end it.
 */
#include "data/LockWaitBox.h"

#include "data/Database.h"
#include "data/StartupCheck.h"
#include "platform/UiPrompt.h"

#include <QElapsedTimer>
#include <exception>

namespace vz {

namespace {

// How often a kept-out statement is tried again.
constexpr int kTryAgainMs = 100;

const QString kBusyTitle = QStringLiteral("Database Busy");

} // namespace

bool waitWithBusyBox(UiPrompt& prompt, const DatabaseTarget& target, qint64 allowedMs,
                     const std::function<bool()>& tryAgain, qint64* waitedMs)
{
    // Without time to wait, nothing is tried and `waitedMs` is left unwritten.
    if (allowedMs <= 0)
        return false;
    const QString text = explainProblem(StartupProblem{StartupFault::Busy, {}, {}}, target) +
                         QStringLiteral("\n\nWaiting for it to finish its work.");
    bool succeeded = false;
    std::exception_ptr failure;
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer sinceTried;
    sinceTried.start();
    prompt.waitWhile(kBusyTitle, [&]() -> std::optional<PromptProgress> {
        // The limit is checked before a try: with 250 ms allowed, quick tries fall near 100 and
        // 200 ms.
        if (waited.elapsed() >= allowedMs)
            return std::nullopt;
        if (sinceTried.elapsed() >= kTryAgainMs) {
            try {
                succeeded = tryAgain();
            } catch (...) {
                // Kept until the wait has ended and rethrown below, so that it does not unwind
                // through waitWhile.
                failure = std::current_exception();
                return std::nullopt;
            }
            if (succeeded)
                return std::nullopt;
            // Counted from the end of a try, so slow tries still leave a pause between them.
            sinceTried.restart();
        }
        return PromptProgress{text};
    });
    if (waitedMs)
        *waitedMs = waited.elapsed();
    if (failure)
        std::rethrow_exception(failure);
    return succeeded;
}

void waitOnWindows(Database& db, UiPrompt& prompt)
{
    // The handlers keep references, so `prompt` must live as long as `db` may call them.
    db.waitForLocksBeside([&db, &prompt](qint64 allowedMs, const std::function<bool()>& tryAgain) {
        return waitWithBusyBox(prompt, db.target(), allowedMs, tryAgain);
    });
    db.waitForReadsBeside([&prompt](const QString& title,
                                    const std::function<std::optional<PromptProgress>()>& waiting) {
        prompt.waitWhile(title, waiting);
    });
}

} // namespace vz
