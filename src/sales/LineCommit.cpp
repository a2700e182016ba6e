#include "sales/InvoiceEntry.h"

namespace vz::sales {

void InvoiceEntry::priceCycle(int) {}
void InvoiceEntry::quantityCheck(int) {}
void InvoiceEntry::bonusCheck(int) {}
void InvoiceEntry::commitLine(int) {}
void InvoiceEntry::quantityChange() {}
void InvoiceEntry::discountSaveAndPrint() {}
void InvoiceEntry::discountSave() {}
void InvoiceEntry::discountNewInvoice() {}
bool InvoiceEntry::priceKeyDown(int, int, Qt::KeyboardModifiers) { return false; }
int InvoiceEntry::priceKeyPress(int, int ascii) { return ascii; }
bool InvoiceEntry::quantityKeyDown(int, int, Qt::KeyboardModifiers) { return false; }
int InvoiceEntry::quantityKeyPress(int, int ascii) { return ascii; }
int InvoiceEntry::bonusKeyPress(int, int ascii) { return ascii; }
bool InvoiceEntry::discountKeyDown(int, int, Qt::KeyboardModifiers) { return false; }
int InvoiceEntry::discountKeyPress(int, int ascii) { return ascii; }
int InvoiceEntry::quantityChangeKeyPress(int ascii) { return ascii; }
void InvoiceEntry::entryCellGotFocus(Cell, int) {}
void InvoiceEntry::entryCellLostFocus(Cell, int) {}

} // namespace vz::sales
