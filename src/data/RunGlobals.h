#pragma once

#include "data/SmsSettings.h"

#include <QString>

namespace vz {

// Settings and facts that hold for the whole run, loaded at start by the shell. One instance
// lives in the session; nothing here is a process-wide global.
struct RunGlobals {
    QString workstationKey;       // makeWorkstationKey of the computer name, in every CompN column
    bool closingDataOpen = false; // true while archived period data is attached
    // How long start-up waits for another workstation's lock before it asks whether to wait on.
    int startLockWaitMs = 2000;
    QString systemFolderPath;
    int schemaLevel = 0;
    QString appPassword;   // login password of this workstation (PWD.sys), stored form
    QString adminPassword; // info row 57, stored form (see Passwords.h)
    QString businessName;
    QString ownerName;
    QString businessAddress;
    QString businessPhone;
    int dotMatrixPort = 1;   // 1 = LPT1, other = LPT3
    int dotMatrixLayout = 5; // text print style 0..6 (LSP.sys)
    int textFontSize = 10;
    int textLineHeight = 200;
    int feedLinesAfterBill = 0;
    int reverseFeedLines = 0;
    int defaultPrinterSno = 0;
    QString defaultPrinterName;
    int invoiceWindowCount = 0; // the sales invoice windows open now
    SmsSettings sms;
};

} // namespace vz
