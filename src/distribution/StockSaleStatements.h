#pragma once

namespace vz::distribution {

class DistributionPanel;

// The buttons of the frame "Unit wise sale": each builds the company's stock-and-sale table for
// the panel's period and group range, then prints or shows it.
void stockAndSaleReport(DistributionPanel& panel);         // "Stock and Sale Report"
void stockSaleShort(DistributionPanel& panel);             // "Stock Sale (Short)"
void stockAndSaleWithBonus(DistributionPanel& panel);      // "Stock and Sale Report with Bonus"
void stockAndSaleWithoutClosing(DistributionPanel& panel); // "Without Closing"

} // namespace vz::distribution
