#include "sales/InvoiceEntry.h"

namespace vz::sales {

void InvoiceEntry::open() {}
void InvoiceEntry::activate() {}
void InvoiceEntry::clockTick() {}
void InvoiceEntry::showProfitPanels() {}
void InvoiceEntry::hideProfitPanels() {}
void InvoiceEntry::toggleProfitPanels() {}
void InvoiceEntry::applyColours() {}
void InvoiceEntry::openingSteps() {}

} // namespace vz::sales
