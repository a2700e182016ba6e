#include "stock/StockWindows.h"

#include "forms/MainWindowAccess.h"
#include "forms/WindowRegistry.h"

namespace vz::stock {

void registerWindows(MainWindowAccess& main)
{
    Q_UNUSED(main);
}

} // namespace vz::stock
