#include "closing/ClosingWindows.h"

#include "forms/MainWindowAccess.h"

namespace vz::closing {

void registerWindows(MainWindowAccess& main)
{
    (void)main;
}

} // namespace vz::closing
