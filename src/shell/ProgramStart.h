#pragma once

#include <functional>
#include <memory>

namespace vz {

struct AppSession;
class frmMD;

// The program's way from its start window to the main window, as main() runs it: the start
// window checks and opens the database, and at the end of its wait hands over to the main
// window, which is loaded and shown maximised.
class ProgramStart {
public:
    // `mainShown` runs once the main window has been loaded and shown.
    explicit ProgramStart(AppSession& session, std::function<void()> mainShown = {});
    ~ProgramStart();

    // Shows the start window; false when it refused to start (the program is then ending).
    bool begin();

private:
    AppSession& m_session;
    std::function<void()> m_mainShown;
    std::unique_ptr<frmMD> m_mainWindow;
};

} // namespace vz
