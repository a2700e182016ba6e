#pragma once

#include <QDate>
#include <functional>

namespace vz {
class Database;
}

namespace vz::accounts {

// Builds this connection's own TempCash from every cash movement of QCashTran. It is a temporary
// table: it shadows the shared one, so workstations (and connections) never read each other's
// copy, and it goes with the connection. Throws DbError.
void rebuildTempCash(Database& db);

// Posts a correction of the cash balance dated `today`: a positive amount as money in ("Adjsutment
// of Balance"), a negative one as money out ("Correction of Op Bal"), then recomputes the book.
// One transaction; `beforeCommit` runs just before the commit (tests inject faults there). Then
// the matching row goes into this connection's TempCash. Returns false for an amount of 0, which
// posts nothing. Throws on failure with nothing written.
bool postCashCorrection(Database& db, double amount, const QDate& today,
                        const std::function<void()>& beforeCommit = {});

} // namespace vz::accounts
