#include "stock/StockWindows.h"

#include "forms/ChildFrames.h"
#include "forms/MainWindowAccess.h"
#include "forms/WindowRegistry.h"
#include "stock/frmExp.h"
#include "stock/frmList.h"

#include <memory>

namespace vz::stock {

namespace {

// Registers a window made with hooks that show its reports in the main window's preview and
// close its frame; `more` fills in what else the window needs. The window is opened as soon as
// it is made.
template <typename Window, typename Hooks>
void registerWithHooks(MainWindowAccess& main, const QString& name, const QString& caption,
                       std::function<void(Hooks&)> more = {})
{
    main.windows().registerWindow(name, caption, [&main, more](AppSession& s) -> QWidget* {
        auto self = std::make_shared<QPointer<QWidget>>();
        Hooks hooks;
        hooks.reports = &main.reports();
        hooks.close = closeLater(self);
        if (more)
            more(hooks);
        auto* window = new Window(s, std::move(hooks));
        *self = window;
        window->open();
        return window;
    });
}

} // namespace

void registerWindows(MainWindowAccess& main)
{
    registerWithHooks<frmExp, forms::WindowHooks>(main, QStringLiteral("frmExp"),
                                                  QStringLiteral("Expiry Report"));
    registerWithHooks<frmList, PurchaseOrderHooks>(
        main, QStringLiteral("frmList"), QStringLiteral("Purchase Order "),
        [&main](PurchaseOrderHooks& hooks) { hooks.ticks = &main.ticks(); });
    // Laid out over the whole document area, whoever opens them.
    for (const char* name : {"frmExp", "frmList"})
        main.windows().alwaysMaximised(QLatin1String(name));
}

} // namespace vz::stock
