#include "sales/InvoiceEntry.h"

namespace vz::sales {

void InvoiceEntry::ResetArr(bool) {}
void InvoiceEntry::RestRec(int, int) {}
void InvoiceEntry::SetScrollState() {}
void InvoiceEntry::DeleteLine() {}
void InvoiceEntry::ResetCas(int) {}
void InvoiceEntry::deleteFocusedLine() {}
void InvoiceEntry::showLine(int, int) {}
void InvoiceEntry::emptyVisibleRow(int) {}
void InvoiceEntry::restoreRowColours(int) {}
void InvoiceEntry::recomputeTotals() {}
bool InvoiceEntry::codeKeyDown(int, int, Qt::KeyboardModifiers) { return false; }
bool InvoiceEntry::lineCellKeyDown(Cell, int, int, Qt::KeyboardModifiers) { return false; }
int InvoiceEntry::lockedCellKeyPress(Cell, int, int ascii) { return ascii; }
void InvoiceEntry::gridCellGotFocus(Cell, int) {}
void InvoiceEntry::gridCellLostFocus(Cell, int) {}
void InvoiceEntry::cellClicked(Cell, int) {}

// Placeholders until the row moves of the line array land; the merge keeps those.
void InvoiceEntry::moveRowDown(Cell, int) {}
void InvoiceEntry::moveRowUp(Cell, int) {}
void InvoiceEntry::dropRowChange(int) {}

} // namespace vz::sales
