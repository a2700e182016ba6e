#pragma once

namespace vz {

// A window that its openers open on one of its tabs (the master data window).
class TabbedWindowControl {
public:
    virtual ~TabbedWindowControl() = default;
    virtual void setTab(int index) = 0;
};

} // namespace vz
