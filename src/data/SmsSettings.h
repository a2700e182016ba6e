#pragma once

#include <QString>

namespace vz {

class Database;

// How SMS notices go out, held for the run (settings rows 14 to 21, column Vallu4).
// Mode 1 is a phone gateway (user, password, address with port); mode 2 a provider interface
// (user = sender brand, password = interface secret, address = interface token, apiUrl);
// mode 0 blocks SMS and the texts are "0".
struct SmsSettings {
    int mode = 0;
    QString user;
    QString password;
    QString address;
    QString apiUrl;
};

// Reads the settings rows: mode 1 takes rows 15 to 17, mode 2 rows 18 to 21, any other mode
// sets mode 0 and the four texts to "0". Errors leave what was read so far.
void loadSmsSettings(Database& db, SmsSettings& sms);

} // namespace vz
