#include "stock/StockWindows.h"

#include "forms/ChildFrames.h"
#include "forms/MainWindowAccess.h"
#include "forms/WindowRegistry.h"
#include "stock/frmCompStock.h"

#include <memory>

namespace vz::stock {

void registerWindows(MainWindowAccess& main)
{
    main.windows().registerWindow(QStringLiteral("frmCompStock"),
                                  QStringLiteral("Company Wise Stock"),
                                  [&main](AppSession& s) -> QWidget* {
                                      auto self = std::make_shared<QPointer<QWidget>>();
                                      forms::WindowHooks hooks;
                                      hooks.reports = &main.reports();
                                      hooks.close = closeLater(self);
                                      auto* window = new frmCompStock(s, std::move(hooks));
                                      *self = window;
                                      window->open();
                                      return window;
                                  });
}

} // namespace vz::stock
