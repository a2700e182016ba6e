#include "distribution/DistButtons.h"

#include "distribution/PrincipalClaims.h"

namespace vz::distribution {

const std::vector<DistButton>& distButtons()
{
    static const std::vector<DistButton> buttons = {
        {"Command9", &showDiscountClaim},
        {"Command27", &showTradePriceClaim},
        {"Command26", &showBonusClaim},
    };
    return buttons;
}

} // namespace vz::distribution
