#pragma once

#include <QString>

namespace vz {

// The option ticks of the main window as the document windows read them: whether an item is
// ticked, and ticking an item (which unticks the rest of its group) without writing its row.
class OptionTicks {
public:
    virtual ~OptionTicks() = default;
    virtual bool isTicked(const QString& itemName) const = 0;
    virtual void setTicked(const QString& itemName) = 0;
};

} // namespace vz
