#include "sales/InvoiceEntry.h"

namespace vz::sales {

void InvoiceEntry::customerLookup() {}
void InvoiceEntry::accountBoxLeft() {}
void InvoiceEntry::pickCustomer(int) {}
bool InvoiceEntry::accountKeyDown(int, Qt::KeyboardModifiers) { return false; }
int InvoiceEntry::accountKeyPress(int ascii) { return ascii; }
bool InvoiceEntry::nameBoxKeyDown(int) { return false; }
int InvoiceEntry::nameBoxKeyPress(int ascii) { return ascii; }
void InvoiceEntry::headerGotFocus(const QString&) {}
void InvoiceEntry::headerLostFocus(const QString&) {}

} // namespace vz::sales
