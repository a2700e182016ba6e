#include "distribution/DistButtons.h"

namespace vz::distribution {

const std::vector<DistButton>& distButtons()
{
    static const std::vector<DistButton> buttons = {};
    return buttons;
}

} // namespace vz::distribution
