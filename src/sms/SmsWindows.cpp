/*
 * Gives the window registry a factory that, on each call, builds the settings window for the given
 * session with its own HTTP client.
 */
#include "sms/SmsWindows.h"

#include "forms/MainWindowAccess.h"
#include "forms/WindowRegistry.h"
#include "platform/HttpClient.h"
#include "sms/frmAPICon.h"

#include <memory>

namespace vz::sms {

void registerWindows(MainWindowAccess& main)
{
    main.windows().registerWindow(
        QStringLiteral("frmAPICon"), QStringLiteral("API Setting"),
        [](AppSession& s) { return new frmAPICon(s, std::make_unique<QtHttpClient>()); });
}

} // namespace vz::sms
