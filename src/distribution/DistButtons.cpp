#include "distribution/DistButtons.h"

#include "distribution/AreaCompanySale.h"
#include "distribution/YearlySale.h"

namespace vz::distribution {

const std::vector<DistButton>& distButtons()
{
    static const std::vector<DistButton> buttons = {
        {"Command19", &showAreaSaleMatrix},
        {"Command23", &showAreaSaleDetail},
        {"Command21", &showYearSale},
    };
    return buttons;
}

} // namespace vz::distribution
