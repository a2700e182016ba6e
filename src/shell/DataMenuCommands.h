#pragma once

namespace vz {

struct AppSession;

// The maintenance items of the main window's Data menu. The window owns the menu; these are the
// items' work, callable from tests.

// "Data Base Update (All Updates)": runs the upgrade for the level read at start and says
// "Completed"; when the ledger repair fails its error is shown instead.
void runDataBaseUpdate(AppSession& session);

// "Check Database for Errors": the data check, the removal of duplicate expenses, a message, and
// the program starts again. Failures of the steps after the data check are passed over.
void runDatabaseCheck(AppSession& session);

// "Fix Stock Quantity": recounts the stock of every item.
void runFixStockQuantity(AppSession& session);

} // namespace vz
