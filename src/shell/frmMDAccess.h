#pragma once

#include "forms/MainWindowAccess.h"
#include "shell/ProgressBarDisplay.h"

namespace vz {

class frmMD;

// The main window as the parts of the program reach it.
class frmMDAccess final : public MainWindowAccess {
public:
    explicit frmMDAccess(frmMD& main);

    WindowRegistry& windows() override;
    OptionTicks& ticks() override;
    // The report menu's presenter and printers: made with the menu, after the windows are
    // registered, so they are looked up when a window asks.
    ReportPresenter& reports() override;
    PrinterCatalog& printers() override;
    ProgressDisplay& progress() override { return m_progress; }
    void showSectionGate(const QString& code, const QString& caption) override;
    void dataSwitched(bool closedData) override;
    void showLoginAgain() override;
    void setBackupItemCaption(const QString& caption) override;

private:
    frmMD& m_main;
    ProgressBarDisplay m_progress;
};

} // namespace vz
