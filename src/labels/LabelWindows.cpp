#include "labels/LabelWindows.h"

#include "forms/HookedWindows.h"
#include "forms/MainWindowAccess.h"

namespace vz::labels {

void registerWindows(MainWindowAccess& main)
{
    Q_UNUSED(main);
}

} // namespace vz::labels
