/*
 * Registers three windows under their names, each with a factory or hook set-up that is handed
 * over now and called later. Both label generators are the same class `frmBC`, told apart only by
 * their variant.
 */
#include "labels/LabelWindows.h"

#include "forms/HookedWindows.h"
#include "forms/MainWindowAccess.h"
#include "labels/frmBC.h"
#include "labels/frmBarcode.h"

namespace vz::labels {

void registerWindows(MainWindowAccess& main)
{
    for (const LabelGeneratorVariant* variant : {&plainLabels(), &batchedLabels()}) {
        // The lambda copies the pointer, not the variant, and `frmBC` receives a reference, so the
        // variants must outlive the registration and the windows.
        registerHookedWindow<frmBC, forms::WindowHooks>(
            main, variant->window, QStringLiteral("Bar Code Generator"),
            [variant](AppSession& s, forms::WindowHooks hooks) -> QWidget* {
                return new frmBC(s, std::move(hooks), *variant);
            });
    }
    registerHookedWindow<frmBarcode, LabelDesignerHooks>(
        main, QStringLiteral("frmBarcode"), QStringLiteral("Main"),
        [&main](LabelDesignerHooks& hooks, AppSession&) {
            hooks.printer = systemLabelPrinter(main.printers());
        });
    main.windows().alwaysMaximised(QStringLiteral("frmBarcode"));
}

} // namespace vz::labels
