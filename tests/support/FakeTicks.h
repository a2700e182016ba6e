#pragma once

#include "data/OptionTicks.h"

#include <QSet>

namespace vz::test {

// Option ticks a test sets by hand; ticking an item does not untick others.
class FakeTicks final : public OptionTicks {
public:
    bool isTicked(const QString& itemName) const override { return ticked.contains(itemName); }
    void setTicked(const QString& itemName) override { ticked.insert(itemName); }
    QSet<QString> ticked;
};

} // namespace vz::test
