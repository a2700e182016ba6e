#include "stock/StockWindows.h"

#include "data/AppSession.h"
#include "forms/ChildFrames.h"
#include "forms/MainWindowAccess.h"
#include "forms/WindowRegistry.h"
#include "printing/TextPage.h"
#include "stock/DLREP.h"

#include <QPointer>

#include <memory>

namespace vz::stock {

void registerWindows(MainWindowAccess& main)
{
    main.windows().registerWindow(QStringLiteral("DLREP"), QStringLiteral("Daily Report"),
                                  [&main](AppSession& s) -> QWidget* {
                                      auto self = std::make_shared<QPointer<QWidget>>();
                                      DailyReportHooks hooks;
                                      hooks.reports = &main.reports();
                                      hooks.close = closeLater(self);
                                      hooks.page =
                                          std::make_shared<PrinterTextPage>(main.printers());
                                      auto* window = new DLREP(s, std::move(hooks));
                                      *self = window;
                                      window->open();
                                      return window;
                                  });
    main.windows().alwaysMaximised(QStringLiteral("DLREP"));
}

} // namespace vz::stock
