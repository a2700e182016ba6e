/*
 * Splits the ledger repair in two: the search runs on the worker's Database, the posting on the
 * session's.
 */
#include "data/LedgerRepairBeside.h"

#include "data/AppSession.h"
#include "data/WorkerRun.h"

namespace vz {

std::vector<UnpostedInvoice> unpostedInvoicesBeside(AppSession& session)
{
    std::vector<UnpostedInvoice> listed;
    // The job fills `listed` by reference, so runOnWorker must not return before it ends.
    runOnWorker(session, QStringLiteral("Invoice Posting"),
                QStringLiteral("Looking for credit invoices without their ledger row"),
                [&](Database& db, WorkerProgress&) { listed = unpostedInvoices(db); });
    return listed;
}

void FixMissingInvBeside(AppSession& session)
{
    postStillUnposted(session.db(), unpostedInvoicesBeside(session));
}

} // namespace vz
