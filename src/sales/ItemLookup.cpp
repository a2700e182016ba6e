#include "sales/InvoiceEntry.h"

namespace vz::sales {

void InvoiceEntry::itemLookup(int) {}
void InvoiceEntry::pickItem(int) {}
void InvoiceEntry::openBatchPicker(int) {}
void InvoiceEntry::pickBatch(int) {}
void InvoiceEntry::closeBatchPicker() {}
void InvoiceEntry::closePicker() {}
void InvoiceEntry::ShowRowInfo(int) {}
void InvoiceEntry::ShowBatches(const QString&) {}
int InvoiceEntry::codeKeyPress(int, int ascii) { return ascii; }
bool InvoiceEntry::pickerKeyDown(int) { return false; }
bool InvoiceEntry::batchPickerKeyDown(int) { return false; }
void InvoiceEntry::pickerRowChanged(int) {}

} // namespace vz::sales
