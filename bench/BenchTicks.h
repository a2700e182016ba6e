#pragma once

#include "data/OptionTicks.h"

#include <QSet>
#include <QString>

namespace vz::bench {

// The main window's option ticks as a benchmark sets them for the window it drives.
class BenchTicks final : public OptionTicks {
public:
    bool isTicked(const QString& itemName) const override { return m_ticked.contains(itemName); }
    void setTicked(const QString& itemName) override { m_ticked.insert(itemName); }
    void clear() { m_ticked.clear(); }

private:
    QSet<QString> m_ticked;
};

} // namespace vz::bench
