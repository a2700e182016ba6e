/*
 * Switches printer only on an exact, case-sensitive name match, so a near miss keeps the current
 * one.
 */
#include "data/Printers.h"

namespace vz {

void SelectPrinter(PrinterCatalog& printers, const QString& deviceName)
{
    const QStringList names = printers.printerNames();
    for (const QString& name : names) {
        if (name == deviceName) {
            printers.setCurrentPrinter(name);
            return;
        }
    }
}

} // namespace vz
