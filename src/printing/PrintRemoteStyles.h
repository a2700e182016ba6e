#pragma once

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

// The running totals of the reprint, each style's rounding applied by `rounded`. The gross and
// the discount add each line's as its row prints it, to the paisa.
struct RemoteTotals {
    double gross = 0;
    double discount = 0;
    double tax = 0;
    double net = 0;
    void add(const RemoteLine& line);
    // Styles 0 and 1 make the discount whole, styles 0, 1 and 3 the tax; the others stay to the
    // paisa.
    RemoteTotals rounded(int style) const;
};

// A line's discount amount: quantity times price times the discount's percent.
double lineDiscount(const RemoteLine& line);

// A number joined into a text: its plain shortest form ("10", "2.5").
QString joined(double value);
// The discount column of the styles that follow "In Percentage": the percent, else the amount.
QString remoteDiscount(const OptionTicks& ticks, const RemoteLine& line);
QString remoteDate(const RemoteInvoice& invoice);
// The invoice's net total as its ledger holds it (keptInvoiceTotalText): a sale's whole total, a
// return's to the paisa.
QString remoteTotalText(const RemoteInvoice& invoice, double net);

// Styles 0 to 5 on the port; false for any other style.
bool writeRemoteStyle(int style, TextWriter& w, const RemoteJob& job);

} // namespace vz::printing
