#pragma once

#include "forms/FormWindow.h"
#include "shell/PrinterChoice.h"

namespace vz {

// The window `PrinterProp` ("Printer Settings"): the tab strip `SST` with the Main tab and the
// Printer Queue tab, over its PrinterChoice.
class PrinterProp : public forms::FormWindow {
    Q_OBJECT
public:
    PrinterProp(AppSession& session, PrinterCatalog& printers, bool directTicked,
                QWidget* parent = nullptr);

    PrinterChoice& choice() { return m_choice; }
    void setAsDefault() { m_choice.setAsDefault(); } // "Set as Default" (Main tab)
    void addToQueue() { m_choice.addToQueue(); }     // "Add >>"

private:
    PrinterChoice& m_choice;
};

} // namespace vz
