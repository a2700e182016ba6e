#pragma once

#include "data/LedgerRepair.h"

#include <vector>

namespace vz {

struct AppSession;

// The ledger repair from a window. Its listing (unpostedInvoices) reads every credit invoice
// header and ledger row of the history, a time that grows with the books: it runs on the
// worker's connection beside the window (runOnWorker), while the window's thread keeps the
// windows alive and a box says what is being done when it lasts. A failure there is raised here,
// on the caller's thread. The window's connection must hold no transaction.
std::vector<UnpostedInvoice> unpostedInvoicesBeside(AppSession& session);

// FixMissingInv from a window: the listing beside it (above), and the invoices it found, usually
// none, posted on the window's own connection (postStillUnposted), whose writes wait for another
// workstation's lock and for the search of the file's pages as its other writes do.
void FixMissingInvBeside(AppSession& session);

} // namespace vz
