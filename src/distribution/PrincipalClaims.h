#pragma once

namespace vz::distribution {

class DistributionPanel;

// What the distributor claims back from a principal company for the company chosen in `Combo3`
// over the dates of the date frame, each shown as a report.
// `Command9`: discount given between the percentages of `Text8` and `Text9` (`ClaimRep`).
void showDiscountClaim(DistributionPanel& panel);
// `Command27`: lines sold below the item's trade price (`rptTPS`).
void showTradePriceClaim(DistributionPanel& panel);
// `Command26`: the bonus given on the company's lines (`rptBon`).
void showBonusClaim(DistributionPanel& panel);

} // namespace vz::distribution
