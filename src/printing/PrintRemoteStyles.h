#pragma once

#include "printing/PrintBuffer.h"
#include "printing/PrintRemote.h"

namespace vz {
class TextWriter;
}

namespace vz::printing {

// One reprint as its style writes it.
struct RemoteJob {
    const RemoteInvoice& invoice;
    const OptionTicks& ticks;
    const RunGlobals& globals;
    QString time;           // the printing workstation's time of day
    bool boldFonts = false; // style 5 prints emphasised
};

// The invoice's lines as every text style prints them (printedFigures), each name cut to its
// first `nameLength` characters (all of it when 0).
std::vector<PrintBufferRow> remoteRows(const RemoteInvoice& invoice, int nameLength);
// The invoice's net total: its lines' nets, to the paisa.
double remoteNet(const RemoteInvoice& invoice);

QString remoteDate(const RemoteInvoice& invoice);
// The invoice's net total as its ledger holds it (keptInvoiceTotalText): a sale's whole total, a
// return's to the paisa.
QString remoteTotalText(const RemoteInvoice& invoice);

// Styles 0 to 5 on the port; false for any other style.
bool writeRemoteStyle(int style, TextWriter& w, const RemoteJob& job);

} // namespace vz::printing
