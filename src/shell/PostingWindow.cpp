/*
 * Adds the invoice posting window to the registry; its factory needs only the session, so no hooks
 * are passed.
 */
#include "shell/PostingWindow.h"

#include "sales/frmPostInv.h"
#include "shell/WindowRegistry.h"

namespace vz {

void registerPostingWindow(WindowRegistry& windows)
{
    windows.registerWindow(QStringLiteral("frmPostInv"), QStringLiteral("Invoice Posting"),
                           [](AppSession& session) { return new frmPostInv(session); });
}

} // namespace vz
