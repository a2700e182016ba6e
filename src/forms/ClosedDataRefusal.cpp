/*
 * Reads one flag of the session and shows its box only when that flag is set, so callers return at
 * once on true.
 */
#include "forms/ClosedDataRefusal.h"

#include "data/AppSession.h"

namespace vz::forms {

bool refusedForClosedData(AppSession& session)
{
    if (!session.globals.closingDataOpen)
        return false;
    session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Sorry"),
                                    QStringLiteral("Not valid for closed data"));
    return true;
}

} // namespace vz::forms
