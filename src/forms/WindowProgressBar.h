#pragma once

#include "data/ProgressDisplay.h"

#include <QPointer>
#include <QProgressBar>

namespace vz::forms {

// A window's progress bar as its logic sees it. The logic is made before the window builds its
// controls, so the bar is set later, and a bar gone with its window is passed over.
class WindowProgressBar final : public ProgressDisplay {
public:
    QPointer<QProgressBar> bar;
    void setMaximum(int maximum) override
    {
        if (bar)
            bar->setMaximum(maximum);
    }
    void setValue(int value) override
    {
        if (bar)
            bar->setValue(value);
    }
    void setVisible(bool visible) override
    {
        if (bar)
            bar->setVisible(visible);
    }
};

} // namespace vz::forms
