#include "platform/PrinterCatalog.h"

#include <QPrinterInfo>

namespace vz {

SystemPrinterCatalog::SystemPrinterCatalog() : m_current(QPrinterInfo::defaultPrinterName()) {}

QStringList SystemPrinterCatalog::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

} // namespace vz
