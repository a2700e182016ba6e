#pragma once

#include "data/Database.h"

#include <algorithm>
#include <vector>

namespace vz::bench {

// One measured figure: the median of its runs and, where the engine tells it, the rows the
// first run wrote.
struct Figure {
    double medianMs = 0;
    std::vector<double> runsMs;
    qint64 rowsWritten = -1; // -1 when unknown
};

struct StockRecountFigures {
    Figure floorUnion;  // one grouping over every movement, as a UNION ALL
    Figure floorJoined; // one grouping per movement table, joined to the items
    Figure recount;     // RecountStock(all)
    Figure check;       // recountWrongItems, the start's check in the background (information)
    qint64 items = 0;
    qint64 mismatches = 0; // items whose recounted stock differs from the floor's figures
    double floorMs() const { return std::min(floorUnion.medianMs, floorJoined.medianMs); }
};

struct BalanceFigures {
    qint64 ledgerRows = 0;
    Figure firstRun;    // every Bal and InvBal of the account emptied before the run
    Figure repeatedRun; // nothing changed since the last run
    // One new invoice row at the end of the ledger, posted as the invoice save posts it: the row
    // written with its balance and allocation, the account continued from its last row.
    Figure afterNewRow;
    // The same row written first and the ledger then recomputed whole (for information).
    Figure afterNewRowWalked;
};

// Times the bare aggregate queries and the full stock recount, `runs` times each, taking turns.
StockRecountFigures measureStockRecount(Database& db, int runs);

// Times RecalcCustomerBalance on one account; the account's ledger is left as it was found,
// apart from its balances, which end up recomputed.
BalanceFigures measureCustomerBalance(Database& db, qint32 accountNo, int runs);

// The engine's plans of the measured queries, one line each.
QStringList queryPlans(Database& db, qint32 accountNo);

} // namespace vz::bench
