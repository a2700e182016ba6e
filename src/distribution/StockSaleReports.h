#pragma once

namespace vz::distribution {

class DistributionPanel;

// `Command10` "Stock Sale Report": per item of the chosen company, what the period's invoices
// sold, gave as bonus and took back, the net amount and the item's present stock.
void showStockSale(DistributionPanel& panel);

// `Command18` "Report": with the date frame shown ("Sale of a Party") every invoice line of the
// period for the chosen supplier's items; without it the supplier's items with their present
// quantity and value at trade price.
void showSupplierReport(DistributionPanel& panel);

} // namespace vz::distribution
