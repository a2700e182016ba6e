#pragma once

#include <vector>

namespace vz::distribution {

class DistributionPanel;

// A report button of the distribution panel and what pressing it runs.
struct DistButton {
    const char* control;
    void (*run)(DistributionPanel& panel);
};

// Every report button of the panel; each runs in the file of its report.
const std::vector<DistButton>& distButtons();

} // namespace vz::distribution
