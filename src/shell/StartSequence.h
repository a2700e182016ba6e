#pragma once

#include "forms/ScreenState.h"
#include "forms/WindowLogic.h"

#include <functional>

namespace vz {

struct AppSession;
struct DatabaseTarget;
struct StartupProblem;

// What the start window `frmStart` asks of the program and of itself.
struct StartHooks {
    // Creates, loads and shows the main window; throws (std::exception) when that fails.
    std::function<void(AppSession&)> openMain;
    // Starts (true) or stops `Timer1`, the 10 ms timer of the loading animation.
    std::function<void(bool)> runTimer;
    // Shows the window when it is not shown yet, so that a question comes up over it.
    std::function<void()> show;
    // Closes the window.
    std::function<void()> close;
};

// The work of the start window: builds the workstation key, opens the application and report
// connections, shows the business header and a loading animation, and on the 31st tick of its
// timer hands over to the main window.
class StartSequence : public forms::WindowLogic {
public:
    StartSequence(AppSession& session, StartHooks hooks);

    forms::ScreenState& screen() override { return m_screen; }

    // Form load: false when the database could not be opened and checked, or the user gave up
    // waiting for a busy one (the program is then ending).
    bool load();
    void timerTick(const QString& timer) override;
    // One tick of Timer1.
    void tick();
    // Stops the timer, shows the main window and closes the window.
    void OpenMainWindow();

    int tickCount() const { return m_ticks; }

private:
    // "Data Validation" with the error's number and description; the program ends.
    void fail(const QString& number, const QString& description);
    // The same for a database problem, with the database named and what to do about it.
    void fail(const StartupProblem& problem, const DatabaseTarget& target);
    // The user would not wait for a busy database: the program ends without a word.
    void giveUp();
    void stopTimer();
    // As soon as the database is open, when the start searched only the header and the schema
    // of an SQLite file: its pages are read in the background, every write of the program (the
    // main window's load included) waits for the answer, and damage ends the program in the
    // "Data Validation" box with nothing written.
    void searchPagesInTheBackground();
    // After the hand-over, once the main window is idle: every item's stored stock figures are
    // compared with their movements in the background and the wrong ones recounted (StockCheck),
    // where the main window's load once recounted every item before it showed.
    void checkStockInTheBackground();

    AppSession& m_session;
    StartHooks m_hooks;
    forms::ScreenState m_screen;
    int m_ticks = 0;
    bool m_handedOver = false;
    bool m_timerRunning = false;
    bool m_pagesLeftToSearch = false;
};

} // namespace vz
