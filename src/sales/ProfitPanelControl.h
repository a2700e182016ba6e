#pragma once

namespace vz {

// The sales invoice window shows its profit panels when the gate lets "Show Profit" through.
class ProfitPanelControl {
public:
    virtual ~ProfitPanelControl() = default;
    virtual void showProfitPanels() = 0;
};

} // namespace vz
