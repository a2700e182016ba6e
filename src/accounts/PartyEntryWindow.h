#pragma once

#include "accounts/PartyEntry.h"
#include "forms/FormWindow.h"

namespace vz::accounts {

// The window `frmCRDN` or `frmCRDNSup`, by its ledger: it shows its PartyEntry.
class PartyEntryWindow : public forms::FormWindow {
    Q_OBJECT
public:
    PartyEntryWindow(AppSession& session, OptionTicks& ticks, const PartyLedger& ledger,
                     PartyEntryHooks hooks = {}, QWidget* parent = nullptr);

    PartyEntry& entry() { return m_entry; }
    void open();

private:
    void buildEntryTab();
    void buildReportsTab();
    void showDesignColours();

    PartyEntry& m_entry;
};

} // namespace vz::accounts
