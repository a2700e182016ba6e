#pragma once

#include "forms/WindowLogic.h"
#include "shell/PrinterSettings.h"

#include <functional>
#include <memory>

namespace vz {

struct AppSession;
class FlexGrid;
class PrinterCatalog;

// What the printer settings window `PrinterProp` does: the text print style, port, paper feeds,
// bold printing, direct printer or report view, the printer made the program's current one, and
// the F6 printer queue shown in the grid `MSDP`.
class PrinterChoice : public forms::WindowLogic {
public:
    // `directTicked`: the "1. Dot Matrix LPT1 only" tick the direct/report choice follows;
    // `close` unloads the window.
    PrinterChoice(AppSession& session, PrinterCatalog& printers, bool directTicked,
                  std::function<void()> close);
    ~PrinterChoice() override;

    forms::ScreenState& screen() override { return m_screen; }
    FlexGrid& queueGrid() { return *m_queue; } // `MSDP`

    // The window's load: the printers, the queue and the stored settings.
    void open();

    void clicked(const QString& control) override;

    // The buttons' work.
    void save();                 // "&Save"
    void setAsDefault();         // "Set as Default" (Main tab)
    void addToQueue();           // "Add >>"
    void removeFromQueue();      // "<< Remove"
    void setSelectedAsDefault(); // "Set Selected as Default"
    PrinterSettings shownSettings() const;

private:
    void chooseDirect(bool direct);
    void fillQueue();
    QString chosenPrinter(const QString& list) const;
    int currentQueueSno() const;

    AppSession& m_session;
    PrinterCatalog& m_printers;
    bool m_loadedDirect;
    std::function<void()> m_close;
    forms::ScreenState m_screen;
    std::unique_ptr<FlexGrid> m_queue;
};

} // namespace vz
