/*
 * Each call of the registered factory builds a frmInv1, hands it hooks and opens it before
 * returning it. The hooks hold the main window and the session by reference, so both must outlive
 * the invoices that use them.
 */
#include "shell/SalesWindows.h"

#include "data/AppSession.h"
#include "data/Passwords.h"
#include "sales/frmInv1.h"
#include "shell/OptionsModel.h"
#include "shell/ProgressBarDisplay.h"
#include "shell/WindowRegistry.h"
#include "shell/frmMD.h"

#include <QLabel>

#include <memory>

namespace vz {

void registerSalesWindows(frmMD& main, AppSession&)
{
    // One progress display for the data check of every invoice window's first start.
    auto progress = std::make_shared<ProgressBarDisplay>(main.PGB());

    main.windows().registerWindow(
        QStringLiteral("frmInv1"), QStringLiteral("Sale Invoice"),
        [&main, progress](AppSession& s) -> QWidget* {
            sales::InvoiceHooks hooks;
            // The hook gets a bare pointer; the shared_ptr captured by the factory keeps the
            // display alive between calls.
            hooks.progress = progress.get();
            hooks.backupNotice = [&main](bool shown) {
                // Looked up at each call: without a PWRD window, or a Label14 in it, the notice is
                // skipped.
                if (QWidget* menu = main.windows().find(QStringLiteral("PWRD"))) {
                    if (auto* notice = menu->findChild<QLabel*>(QStringLiteral("Label14")))
                        notice->setVisible(shown);
                }
            };
            hooks.profitGate = [&s] {
                const std::optional<QString> typed = s.services.prompt.input(
                    QStringLiteral("Password"), QStringLiteral("Enter Password please"), QString(),
                    PromptEcho::Password);
                return typed && checkAdminPassword(s, *typed);
            };
            auto* window = new sales::frmInv1(s, main.options(), std::move(hooks));
            window->open();
            return window;
        });
}

} // namespace vz
