/*
 * Registers a factory for each purchase entry variant; the three share a title and differ by
 * window name and profile.
 */
#include "shell/PurchaseWindows.h"

#include "purchase/PurchaseEntryWindow.h"
#include "shell/ChildFrames.h"
#include "shell/OptionsModel.h"
#include "shell/ReportMenu.h"
#include "shell/WindowRegistry.h"
#include "shell/frmMD.h"

namespace vz {

void registerPurchaseWindows(frmMD& main)
{
    for (const purchase::Variant variant :
         {purchase::Variant::Detailed, purchase::Variant::BatchExpiry, purchase::Variant::Short}) {
        // The factory keeps this reference after the loop has ended, so profileFor has to return
        // an object that lasts.
        const purchase::VariantProfile& profile = purchase::profileFor(variant);
        main.windows().registerWindow(profile.windowName, QStringLiteral("Stock Entry  Form"),
                                      [&main, &profile](AppSession& s) -> QWidget* {
                                          // The close hook is made before the window it closes, so
                                          // it shares this slot, filled in below before open()
                                          // runs.
                                          auto self = std::make_shared<QPointer<QWidget>>();
                                          purchase::PurchaseHooks hooks;
                                          // Looked up when the window opens, so wireReportMenu
                                          // need not have run at registration.
                                          hooks.reports = &reportPresenter(main);
                                          hooks.close = closeLater(self);
                                          auto* window = new purchase::PurchaseEntryWindow(
                                              s, main.options(), profile, std::move(hooks));
                                          *self = window;
                                          window->open();
                                          return window;
                                      });
    }
}

} // namespace vz
