#pragma once

namespace vz {

// The sales invoice window shows its profit panels when the gate lets "Show Profit" through, and
// hides them when the daily profit option is set to "Hide".
class ProfitPanelControl {
public:
    virtual ~ProfitPanelControl() = default;
    virtual void showProfitPanels() = 0;
    virtual void hideProfitPanels() = 0;
};

} // namespace vz
