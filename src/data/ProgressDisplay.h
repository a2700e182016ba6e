#pragma once

#include <QString>

namespace vz {

// Where a long procedure shows how far it has come: the main window's progress bar in the
// program, a recorder in tests.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual void setVisible(bool visible) = 0;
    // The words beside the bar, where %v stands for the value and %m for the maximum; empty:
    // the share done.
    virtual void setText(const QString& text) { Q_UNUSED(text); }
};

// For a caller that has nowhere to show progress.
class NoProgress final : public ProgressDisplay {
public:
    void setMaximum(int) override {}
    void setValue(int) override {}
    void setVisible(bool) override {}
};

} // namespace vz
