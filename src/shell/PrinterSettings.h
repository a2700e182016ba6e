#pragma once

#include <QString>

namespace vz {

struct AppSession;

// The text printing settings of the printer settings window.
struct PrinterSettings {
    bool directPrinter = false; // "Use Direct Printer" (else "Use Report View")
    int style = 5;              // text print style 0..6
    int port = 1;               // 1: LPT1, 3: LPT3
    int reverseFeedLines = 0;
    int feedLinesAfterBill = 0;
    bool boldFonts = false;
    QString selectedPrinter; // the printer last made the default from the list
};

// Reads the settings as the window shows them. The choice between direct printer and report
// view follows the "1. Dot Matrix LPT1 only" tick, which `directTicked` gives.
PrinterSettings loadPrinterSettings(AppSession& session, bool directTicked);

// Saves the rows, LSP.sys and the run-time globals. Row 51 (the invoice print style the ticks
// take up at the next start) is written only when the direct/report choice was changed, so
// saving other settings keeps a thermal or laser print style. Throws DbError.
void savePrinterSettings(AppSession& session, const PrinterSettings& settings,
                         bool directChoiceChanged);

} // namespace vz
