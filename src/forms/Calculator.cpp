#include "forms/Calculator.h"

#include "data/AppSession.h"

namespace vz::forms {

void startCalculator(AppSession& session)
{
    if (!session.services.shell.startCalculator())
        session.services.prompt.message(PromptIcon::Warning, QStringLiteral("Calculater Missing"),
                                        QStringLiteral("Calculater missing"));
}

} // namespace vz::forms
