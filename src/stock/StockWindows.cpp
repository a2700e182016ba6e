#include "stock/StockWindows.h"

#include "data/AppSession.h"
#include "forms/ChildFrames.h"
#include "forms/MainWindowAccess.h"
#include "forms/WindowRegistry.h"
#include "platform/RawPort.h"
#include "stock/StockChng.h"

#include <memory>

namespace vz::stock {

void registerWindows(MainWindowAccess& main)
{
    main.windows().registerWindow(QStringLiteral("StockChng"), QStringLiteral("Stock Change Form"),
                                  [&main](AppSession& s) -> QWidget* {
                                      auto self = std::make_shared<QPointer<QWidget>>();
                                      auto port = std::make_shared<FileRawPort>(s.services.paths);
                                      ItemMasterHooks hooks;
                                      hooks.reports = &main.reports();
                                      hooks.close = closeLater(self);
                                      hooks.port = port.get();
                                      auto* window = new StockChng(s, std::move(hooks));
                                      // The port lives as long as the window.
                                      QObject::connect(window, &QObject::destroyed, [port] {});
                                      *self = window;
                                      window->open();
                                      return window;
                                  });
}

} // namespace vz::stock
