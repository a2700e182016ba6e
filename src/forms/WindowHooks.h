#pragma once

#include <functional>

namespace vz {
class HttpClient;
class ReportPresenter;
} // namespace vz

namespace vz::forms {

// What a window's logic asks of the program around it. A window that needs more derives its own
// hooks from these.
struct WindowHooks {
    // Where the window's reports are shown; none shows nothing.
    ReportPresenter* reports = nullptr;
    // Unloads the window.
    std::function<void()> close;
    // Runs just before a save of the window commits (tests inject faults there).
    std::function<void()> beforeCommit;
    // Sends the window's SMS notices; none sends nothing.
    HttpClient* http = nullptr;
};

} // namespace vz::forms
