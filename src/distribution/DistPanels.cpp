/*
 * Holds the layout of the report panels as data: which frames a menu item shows and how far down
 * each one stands. A caller looks the item up with `findDistPanel` and hands the row to
 * `showPanel`, which turns it into visible frames and places.
 */
#include "distribution/DistPanels.h"

namespace vz::distribution {

const std::vector<DistPanel>& distPanelTable()
{
    // The two flags after the frames are `customerBased` and `hidePrinterOption`, both false when
    // left out; `mnuSaleRET` therefore spells out the first to set the second, which is all that
    // sets its layout apart from `SalStk`.
    static const std::vector<DistPanel> panels = {
        {"salSum", {{"Frame3", 800}, {"Frame4", 2200}}},
        {"cusComsal", {{"Frame3", 800}, {"Frame10", 2200}, {"Frame17", 3700}}},
        {"DisClmRep", {{"Frame3", 200}, {"Frame10", 1500}, {"Frame5", 3200}}},
        {"mnuBonCl", {{"Frame3", 200}, {"Frame10", 1700}, {"Frame8", 3200}}},
        {"mnuCustBased", {{"Frame3", 800}, {"Frame2", 2200}}, true},
        {"mnuTPC", {{"Frame3", 200}, {"Frame10", 1700}, {"Frame23", 3200}}},
        {"ArSaldet", {{"Frame3", 200}, {"Frame10", 1300}, {"Frame25", 2800}, {"Frame15", 4100}}},
        {"UntComSal", {{"Frame3", 800}, {"Frame10", 2200}, {"Frame14", 3700}}},
        {"mnuSMInv", {{"Frame3", 600}, {"Frame26", 2200}}},
        {"SalStk", {{"Frame3", 600}, {"Frame10", 2200}, {"Frame13", 4200}}},
        {"mnuSaleRET", {{"Frame3", 600}, {"Frame10", 2200}, {"Frame13", 4200}}, false, true},
        {"mnuSupll", {{"Frame7", 1500}}},
        {"mnuPartSal", {{"Frame3", 800}, {"Frame7", 3200}}},
        {"StkInvSum", {{"Frame18", 100}, {"Frame19", 1500}, {"Frame10", 2200}, {"Frame20", 3700}}},
        {"conInvList", {{"Frame18", 800}, {"Frame20", 2200}}},
        {"invSumr", {{"Frame18", 800}, {"Frame19", 2200}, {"Frame11", 3700}}},
        {"custRecSl", {{"Frame18", 100}, {"Frame19", 1500}, {"Frame9", 2200}}},
        {"DatSalRep", {{"Frame12", 800}}},
        {"custComp", {{"Frame2", 800}}},
        {"YrSalSum", {{"Frame10", 800}, {"Frame16", 2800}}},
        {"TodArInv", {{"Frame6", 800}}},
        {"ArDuAmt", {{"Frame1", 200}, {"Frame22", -1, 100}}},
        {"ArDebLst", {{"Frame1", 200}, {"Frame22", -1, 100}}},
        {"areRecSlip", {{"Frame1", 200}, {"Frame21", -1, 0}}},
    };
    return panels;
}

// The result points into the static table: it stays valid and must not be deleted. An unknown item
// gives null, so test it before use.
const DistPanel* findDistPanel(const QString& item)
{
    for (const DistPanel& p : distPanelTable()) {
        if (p.item == item)
            return &p;
    }
    return nullptr;
}

} // namespace vz::distribution
