#include "stock/StockWindows.h"

#include "forms/MainWindowAccess.h"
#include "forms/WindowRegistry.h"
#include "platform/RawPort.h"
#include "stock/frmStockSummary.h"

#include <memory>

namespace vz::stock {

void registerWindows(MainWindowAccess& main)
{
    main.windows().registerWindow(QStringLiteral("frmStockSummary"), QStringLiteral("Sock Summary"),
                                  [&main](AppSession& s) -> QWidget* {
                                      StockSummaryHooks hooks;
                                      hooks.reports = &main.reports();
                                      hooks.ticks = &main.ticks();
                                      hooks.port = std::make_shared<FileRawPort>(s.services.paths);
                                      auto* window = new frmStockSummary(s, std::move(hooks));
                                      window->open();
                                      return window;
                                  });
}

} // namespace vz::stock
