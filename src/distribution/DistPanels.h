#pragma once

#include <QString>
#include <vector>

namespace vz::distribution {

// A report panel of the distribution window: the frames a menu item makes visible, with their
// top in twips (every frame placed at left 3800).
struct DistFrame {
    QString name;
    int top = 0; // twips; -1: at the height of Frame1 (+ extra)
    int extra = 0;
};
struct DistPanel {
    QString item; // the menu item
    std::vector<DistFrame> frames;
    // Frame2 as wide as Frame3, captioned "Company", without Command6 and Frame24.
    bool customerBased = false;
    bool hidePrinterOption = false;
};
// The panels of the "&Distribution" menu items, in the menu's order.
const std::vector<DistPanel>& distPanelTable();
const DistPanel* findDistPanel(const QString& item);

// The distribution window shows one report panel at a time.
class DistPanelControl {
public:
    virtual ~DistPanelControl() = default;
    virtual void showPanel(const DistPanel& panel) = 0;
};

} // namespace vz::distribution
