#include "shell/StartSteps.h"

#include "data/AppSession.h"
#include "data/IgnoringErrors.h"
#include "data/WindowsServedDuringStatements.h"
#include "shell/BusyDatabase.h"

namespace vz {

void runStartStep(AppSession& session, const std::function<void()>& work)
{
    Database& db = session.db();
    const LockFailuresRaised lockFailures(db, session.globals.startLockWaitMs);
    for (;;) {
        try {
            ignoringErrors(db, work);
            return;
        } catch (const DbError&) {
            // Only a busy database gets through ignoringErrors here.
            if (!askToWaitForDatabase(session.services.prompt, db.target()))
                throw StartAbandoned();
        }
    }
}

void runStartWrite(AppSession& session, std::function<void()> work)
{
    if (!session.heldWrites || !session.heldWrites->isHolding()) {
        work();
        return;
    }
    session.heldWrites->add([&session, work = std::move(work)] {
        try {
            const WindowsServedDuringStatements served(session.db());
            runStartStep(session, work);
        } catch (const StartAbandoned&) {
            // The start is given up: the rest of its kept writes neither run nor ask again.
            session.heldWrites->drop();
            session.services.exit.requestExit(0);
        }
    });
}

} // namespace vz
