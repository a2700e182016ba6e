#pragma once

#include "data/ColourSettings.h"
#include "data/Database.h"
#include "data/HeldWrites.h"
#include "data/PageCheck.h"
#include "data/RunGlobals.h"
#include "data/StockCheck.h"
#include "platform/AppExit.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/SystemInfo.h"
#include "platform/SystemShell.h"
#include "platform/UiPrompt.h"

#include <functional>
#include <memory>
#include <vector>

namespace vz {

// The platform services a window may use; real ones in the program, doubles in tests.
struct Services {
    UiPrompt& prompt;
    AppExit& exit;
    Clock& clock;
    SystemInfo& systemInfo;
    SystemShell& shell;
    AppPaths paths;
};

// Everything that lives for one run: the services, the application connection, the report data
// connection and the run-wide settings.
struct AppSession {
    explicit AppSession(Services s) : services(std::move(s)) {}

    Services services;
    std::unique_ptr<Database> appConnection;    // AppConnection
    std::unique_ptr<Database> reportConnection; // DE1's connection
    // The connections the two above held before a switch to other data: kept open for the run,
    // since windows still open may be reading results from them.
    std::vector<std::unique_ptr<Database>> retiredConnections;
    RunGlobals globals;
    // The window colours of the settings rows, as the windows' openings read them.
    WindowColours colours;
    // The check of every item's stock figures that runs in the background once the main window
    // shows; null when none runs. Ended after the page search: a write of the check that waits
    // for the search's answer is refused when the search is broken off.
    std::unique_ptr<StockCheck> stockCheck;
    // The search for damaged pages that runs in the background after a start that did not read
    // every page before it; null when none runs.
    std::unique_ptr<PageCheck> pageCheck;
    // The start-up steps' writes, kept until that search answers; null when none is searched.
    std::shared_ptr<HeldWrites> heldWrites;
    // Runs in the search's thread before it reads the pages (PageCheck::setBeforeReading): tests
    // hold the search there.
    std::function<void()> beforePageSearch;
    // Runs on the worker before each piece of work that runOnWorker hands beside the window:
    // tests hold the work there.
    std::function<void()> beforeWorkBeside;

    Database& db() { return *appConnection; }
};

} // namespace vz
