#include "shell/BusyDatabase.h"

#include "data/StartupCheck.h"
#include "platform/UiPrompt.h"

namespace vz {

bool askToWaitForDatabase(UiPrompt& prompt, const DatabaseTarget& target)
{
    const StartupProblem busy{StartupFault::Busy, {}, {}};
    const QString text =
        explainProblem(busy, target) +
        QStringLiteral("\n\nYes: wait for it and try again.\nNo: give up and close the program.");
    return prompt.ask(PromptIcon::Warning, QStringLiteral("Database Busy"), text,
                      PromptAnswer::Yes) == PromptAnswer::Yes;
}

} // namespace vz
