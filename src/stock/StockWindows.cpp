#include "stock/StockWindows.h"

#include "forms/ChildFrames.h"
#include "forms/MainWindowAccess.h"
#include "forms/WindowRegistry.h"
#include "stock/DSale.h"

#include <memory>

namespace vz::stock {

void registerWindows(MainWindowAccess& main)
{
    main.windows().registerWindow(QStringLiteral("DSale"), QStringLiteral("Daily Sale"),
                                  [&main](AppSession& s) -> QWidget* {
                                      auto self = std::make_shared<QPointer<QWidget>>();
                                      PeriodSummaryHooks hooks;
                                      hooks.reports = &main.reports();
                                      hooks.close = closeLater(self);
                                      auto* window = new DSale(s, std::move(hooks));
                                      *self = window;
                                      window->open();
                                      return window;
                                  });
}

} // namespace vz::stock
