#include "data/OthersWritingWait.h"

#include "data/Database.h"
#include "data/StartupCheck.h"
#include "data/Transaction.h"
#include "platform/UiPrompt.h"

#include <exception>
#include <utility>

namespace vz {

namespace {

// The longest a try keeps the window's thread waiting for the lock.
constexpr int kTryWaitMs = 20;
// How often a kept-out write is tried again.
constexpr int kTryAgainMs = 100;

const QString kBusyTitle = QStringLiteral("Database Busy");

// Busy failures reach the caller of a try instead of being passed over inside the work.
class BusyRaised {
public:
    explicit BusyRaised(Database& db) : m_db(db), m_before(std::exchange(db.raisesBusy(), true)) {}
    ~BusyRaised() { m_db.raisesBusy() = m_before; }
    BusyRaised(const BusyRaised&) = delete;
    BusyRaised& operator=(const BusyRaised&) = delete;

private:
    Database& m_db;
    bool m_before;
};

} // namespace

OthersWritingWait::OthersWritingWait(Database& db, UiPrompt& prompt)
    : m_db(db), m_prompt(prompt), m_allowedMs(db.lockWait())
{
}

bool OthersWritingWait::attempt(const std::function<void()>& work)
{
    const Database::ShortLockWait shortWait(m_db, kTryWaitMs);
    const BusyRaised raised(m_db);
    try {
        work();
        return true;
    } catch (const DbError& error) {
        if (!isBusy(error, m_db.backend()))
            throw;
        return false;
    }
}

bool OthersWritingWait::timeLeft() const
{
    return m_waitedMs < m_allowedMs;
}

bool OthersWritingWait::waitFor(const std::function<bool()>& tryAgain)
{
    if (!timeLeft())
        return false;
    const QString text = explainProblem(StartupProblem{StartupFault::Busy, {}, {}}, m_db.target()) +
                         QStringLiteral("\n\nWaiting for it to finish its work.");
    bool succeeded = false;
    std::exception_ptr failure;
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer sinceTried;
    sinceTried.start();
    m_prompt.waitWhile(kBusyTitle, [&]() -> std::optional<PromptProgress> {
        if (m_waitedMs + waited.elapsed() >= m_allowedMs)
            return std::nullopt;
        if (sinceTried.elapsed() >= kTryAgainMs) {
            try {
                succeeded = tryAgain();
            } catch (...) {
                failure = std::current_exception();
                return std::nullopt;
            }
            if (succeeded)
                return std::nullopt;
            sinceTried.restart();
        }
        return PromptProgress{text};
    });
    m_waitedMs += waited.elapsed();
    if (failure)
        std::rethrow_exception(failure);
    return succeeded;
}

bool OthersWritingWait::run(const std::function<void()>& work)
{
    return attempt(work) || waitFor([&] { return attempt(work); });
}

bool OthersWritingWait::runWhenFree(const std::function<void()>& work)
{
    // The lock is free when this connection can take it, and let go of it at once.
    const auto lockFree = [this] {
        return attempt([this] { const Transaction probe(m_db); });
    };
    while (!attempt(work)) {
        if (!waitFor(lockFree))
            return false;
    }
    return true;
}

} // namespace vz
