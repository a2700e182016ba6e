#include "shell/DataMenuCommands.h"

#include "data/AppSession.h"
#include "data/DataCheck.h"
#include "data/DuplicateExpenses.h"
#include "data/IgnoringErrors.h"
#include "data/SchemaUpgrade.h"
#include "data/StockRecount.h"
#include "platform/WaitCursor.h"

#include <optional>

namespace vz {

void runDataBaseUpdate(AppSession& session)
{
    UiPrompt& prompt = session.services.prompt;
    std::optional<WaitCursor> cursor;
    const BusyNotice busy = [&cursor](bool on) {
        if (on)
            cursor.emplace();
        else
            cursor.reset();
    };
    try {
        DataUpdateGen(session.db(), session.globals.schemaLevel,
                      session.services.systemInfo.computerName(), busy);
    } catch (const std::exception& error) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                       QString::fromStdString(error.what()));
        return;
    }
    prompt.message(PromptIcon::Information, QStringLiteral("Changes"), QStringLiteral("Completed"));
}

void runDatabaseCheck(AppSession& session, ProgressDisplay& progress)
{
    Services& services = session.services;
    {
        WaitCursor cursor;
        DataCheck(session.db(), session.globals, services.clock.today(), services.prompt, progress);
        services.shell.raiseDatabaseLockLimit();
        ignoringErrors(session.db(), [&] { removeDuplicateExpenses(session.db()); });
    }
    services.prompt.message(PromptIcon::Information, QStringLiteral("Data Check"),
                            QStringLiteral("Data checking complete. The software will be "
                                           "restarted."));
    services.shell.restartSelf();
    services.exit.requestExit(0);
}

void runFixStockQuantity(AppSession& session)
{
    WaitCursor cursor;
    RecountStock(session.db(), StockFilter::all());
}

} // namespace vz
