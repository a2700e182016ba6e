#include "printing/TextPorts.h"

#include "data/RunGlobals.h"
#include "platform/RawPort.h"
#include "platform/UiPrompt.h"

namespace vz {

QString dotMatrixPortName(const RunGlobals& globals)
{
    return globals.dotMatrixPort == 1 ? QStringLiteral("LPT1") : QStringLiteral("LPT3");
}

bool openTextPort(RawPort& port, const QString& name, UiPrompt& prompt)
{
    if (port.open(name))
        return true;
    prompt.message(PromptIcon::Critical, QStringLiteral("Print Error"),
                   QStringLiteral("The printer port %1 cannot be opened.").arg(name));
    return false;
}

} // namespace vz
