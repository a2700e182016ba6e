/*
 * Hands the start window a callback that makes, loads and shows the main window. The callback
 * holds `this`, so the ProgramStart must outlive the start window.
 */
#include "shell/ProgramStart.h"

#include "data/AppSession.h"
#include "shell/frmMD.h"
#include "shell/frmStart.h"

namespace vz {

ProgramStart::ProgramStart(AppSession& session, std::function<void()> mainShown)
    : m_session(session), m_mainShown(std::move(mainShown))
{
}

// Defined here, where frmMD is complete, as the unique_ptr's deleter needs.
ProgramStart::~ProgramStart() = default;

bool ProgramStart::begin()
{
    auto openMain = [this](AppSession& s) {
        m_mainWindow = std::make_unique<frmMD>(s);
        m_mainWindow->load();
        m_mainWindow->showMaximized();
        if (m_mainShown)
            m_mainShown();
    };
    auto* start = new frmStart(m_session, openMain);
    start->setAttribute(Qt::WA_DeleteOnClose);
    if (!start->load())
        return false;
    start->show();
    return true;
}

} // namespace vz
