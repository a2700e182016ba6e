#pragma once

#include "platform/PrinterCatalog.h"

namespace vz {

// Makes the first installed printer whose name equals deviceName exactly the program's current
// printer; nothing changes when no printer has that name.
void SelectPrinter(PrinterCatalog& printers, const QString& deviceName);

} // namespace vz
