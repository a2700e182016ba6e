#include "labels/LabelWindows.h"

#include "forms/HookedWindows.h"
#include "forms/MainWindowAccess.h"
#include "labels/frmBarcode.h"

namespace vz::labels {

void registerWindows(MainWindowAccess& main)
{
    registerHookedWindow<frmBarcode, LabelDesignerHooks>(
        main, QStringLiteral("frmBarcode"), QStringLiteral("Main"),
        [&main](LabelDesignerHooks& hooks, AppSession&) {
            hooks.printer = systemLabelPrinter(main.printers());
        });
    main.windows().alwaysMaximised(QStringLiteral("frmBarcode"));
}

} // namespace vz::labels
