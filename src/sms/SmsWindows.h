#pragma once

namespace vz {
class MainWindowAccess;
}

namespace vz::sms {

// Registers the SMS gateway settings window `frmAPICon`.
void registerWindows(MainWindowAccess& main);

} // namespace vz::sms
