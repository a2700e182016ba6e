#include "labels/LabelWindows.h"

#include "forms/HookedWindows.h"
#include "forms/MainWindowAccess.h"
#include "labels/frmBC.h"

namespace vz::labels {

void registerWindows(MainWindowAccess& main)
{
    for (const LabelGeneratorVariant* variant : {&plainLabels(), &batchedLabels()}) {
        registerHookedWindow<frmBC, forms::WindowHooks>(
            main, variant->window, QStringLiteral("Bar Code Generator"),
            [variant](AppSession& s, forms::WindowHooks hooks) -> QWidget* {
                return new frmBC(s, std::move(hooks), *variant);
            });
    }
}

} // namespace vz::labels
