/*
 * Words the database troubles met at start-up and puts them to the user; both the busy question
 * and the problem description build on the explanation that explainProblem gives for the target.
 */
#include "shell/BusyDatabase.h"

#include "data/StartupCheck.h"
#include "platform/UiPrompt.h"

namespace vz {

bool askToWaitForDatabase(UiPrompt& prompt, const DatabaseTarget& target)
{
    // The fault kind alone is set, since no engine message is shown in this question.
    const StartupProblem busy{StartupFault::Busy, {}, {}};
    const QString text =
        explainProblem(busy, target) +
        QStringLiteral("\n\nYes: wait for it and try again.\nNo: give up and close the program.");
    // Any answer other than Yes counts as giving up.
    return prompt.ask(PromptIcon::Warning, QStringLiteral("Database Busy"), text,
                      PromptAnswer::Yes) == PromptAnswer::Yes;
}

void showDataValidation(UiPrompt& prompt, const QString& number, const QString& description)
{
    const QString shownNumber = number.isEmpty() ? QStringLiteral("0") : number;
    prompt.message(PromptIcon::Critical, QStringLiteral("Data Validation"),
                   shownNumber + QStringLiteral("  ") + description);
}

QString describeProblem(const StartupProblem& problem, const DatabaseTarget& target)
{
    const QString explanation = explainProblem(problem, target);
    // Without an explanation the message stands alone, with no blank lines trailing after it.
    return explanation.isEmpty() ? problem.message
                                 : problem.message + QStringLiteral("\n\n") + explanation;
}

} // namespace vz
