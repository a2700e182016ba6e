#pragma once

class QString;

namespace vz {

class OptionTicks;
class PrinterCatalog;
class ProgressDisplay;
class ReportPresenter;
class WindowRegistry;

// What a part of the program reaches of the main window when it registers its windows and when
// those windows are made: each part registers its own windows through it, so the main window
// names none of them.
class MainWindowAccess {
public:
    virtual ~MainWindowAccess() = default;

    virtual WindowRegistry& windows() = 0;
    // The ticked items of the Options menu.
    virtual OptionTicks& ticks() = 0;
    // Where reports are shown: a preview child window.
    virtual ReportPresenter& reports() = 0;
    // The printers reports print on, with the program's current printer.
    virtual PrinterCatalog& printers() = 0;
    // The main window's progress bar.
    virtual ProgressDisplay& progress() = 0;
    // Asks for a section's password and opens the section when it is right.
    virtual void showSectionGate(const QString& code, const QString& caption) = 0;
    // The connections now reach a closed period's archive (true) or the current data again: the
    // windows that change data close, and the menus that change data lock or unlock.
    virtual void dataSwitched(bool closedData) { (void)closedData; }
    // Shows the login screen again, its login frame up unless no login password is in use.
    virtual void showLoginAgain() {}
    // The caption of the Data menu's backup item, after its folder changed.
    virtual void setBackupItemCaption(const QString& caption) = 0;
};

} // namespace vz
