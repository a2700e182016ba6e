#pragma once

#include "closing/ClosingPanel.h"
#include "forms/FormWindow.h"

namespace vz::closing {

// "Closing": the period closing and the closed-period switch; the window of a ClosingPanel.
// Shown modally, fixed in size.
class Clos : public forms::FormWindow {
    Q_OBJECT
public:
    Clos(AppSession& session, ClosHooks hooks, QWidget* parent = nullptr);

    ClosingPanel& panel() { return m_panel; }
    void open() { m_panel.open(); }

private:
    ClosingPanel& m_panel;
};

} // namespace vz::closing
