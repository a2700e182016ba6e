#include "distribution/DistButtons.h"

#include "distribution/StockSaleStatements.h"

namespace vz::distribution {

const std::vector<DistButton>& distButtons()
{
    static const std::vector<DistButton> buttons = {
        {"Command20", &stockAndSaleReport},
        {"Command7", &stockSaleShort},
        {"Command29", &stockAndSaleWithBonus},
        {"Command30", &stockAndSaleWithoutClosing},
    };
    return buttons;
}

} // namespace vz::distribution
