#pragma once

#include "shell/OptionsModel.h"

namespace vz {

// The static description of the option items: groups, print styles and security sections.

// Every option group in menu order: the Options groups, the print styles, the Security sections.
const std::vector<OptionGroup>& optionGroups();

// One invoice print style: the value stored in its settings row and its item.
struct PrintStyleItem {
    int value;
    QString item;
};
const std::vector<PrintStyleItem>& printStyleItems();
// The style value of a print style item, -1 for any other name.
int printStyleValue(const QString& itemName);

// The print style items as the "Invoice Printing" menu shows them: items directly under it
// first (an entry with an empty caption), then its submenus.
const std::vector<OptionGroup>& printStyleSubmenus();

// One Security section: protected (Enable ticked) or open (Disable ticked).
struct SecuritySection {
    QString caption;
    QString enableItem;
    QString disableItem;
    int row;          // settings row: "1" protected, "0" open
    QString gateCode; // code the section gate is opened with by the Disable item
};
const std::vector<SecuritySection>& securitySections();

} // namespace vz
