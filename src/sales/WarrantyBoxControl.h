#pragma once

namespace vz {

// The sales invoice window follows the Warranty option: its row boxes for the warranty serials
// show while a warranty is printed (1 or 2) and hide when none is (0).
class WarrantyBoxControl {
public:
    virtual ~WarrantyBoxControl() = default;
    virtual void warrantyChanged(int warranty) = 0;
};

} // namespace vz
