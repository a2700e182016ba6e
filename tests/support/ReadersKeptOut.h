#pragma once

#include "data/Database.h"
#include "support/ScriptedPrompt.h"

#include <QCoreApplication>

#include <memory>

namespace vz::test {

// Another workstation holding `table` against every reader (PostgreSQL's ACCESS EXCLUSIVE, what a
// VACUUM FULL takes; SQLite keeps no reader out, so nothing is held there) until the window's
// thread has served an event queued now while it waits for work beside it: the work waits for the
// lock, the windows do not. The window's connection waits for a lock at most 5 s, long after the
// other lets go.
class ReadersKeptOut {
public:
    ReadersKeptOut(Database& windowConnection, ScriptedPrompt& prompt, const QString& table)
    {
        windowConnection.setLockWait(5000);
        if (windowConnection.backend() == Backend::Postgres) {
            m_other = windowConnection.openSecond();
            m_other->exec(QStringLiteral("BEGIN"));
            m_other->exec(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table));
        }
        // Posted to an object of its own, so that an event still queued when this ends (the work
        // done before the windows were served) is dropped with it instead of writing here later.
        QMetaObject::invokeMethod(
            &m_queue, [this] { m_served = true; }, Qt::QueuedConnection);
        prompt.whileWaiting([this](const PromptProgress&) {
            if (m_served && m_other && !m_letGo) {
                m_other->exec(QStringLiteral("ROLLBACK"));
                m_letGo = true;
            }
        });
    }
    ReadersKeptOut(const ReadersKeptOut&) = delete;
    ReadersKeptOut& operator=(const ReadersKeptOut&) = delete;

    // True where a lock was held (PostgreSQL).
    bool held() const { return m_other != nullptr; }
    // True once the other let go, after the window's thread served the queued event.
    bool letGo() const { return m_letGo; }

private:
    QObject m_queue;
    std::unique_ptr<Database> m_other;
    bool m_served = false;
    bool m_letGo = false;
};

} // namespace vz::test
