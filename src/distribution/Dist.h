#pragma once

#include "distribution/DistPanels.h"
#include "distribution/DistributionPanel.h"
#include "forms/FormWindow.h"

namespace vz::distribution {

// "DISTRIBUTION" (`Dist`): the report panels of the "&Distribution" menu; the window of a
// DistributionPanel. Every frame is hidden until a menu item shows it, but the printer option.
class Dist : public forms::FormWindow, public DistPanelControl {
    Q_OBJECT
public:
    Dist(AppSession& session, DistHooks hooks, QWidget* parent = nullptr);

    DistributionPanel& panel() { return m_panel; }
    void open() { m_panel.open(); }
    void showPanel(const DistPanel& panel) override;

private:
    DistributionPanel& m_panel;
};

} // namespace vz::distribution
