#pragma once

#include "data/BoundQuery.h"

#include <QDate>
#include <functional>

namespace vz {
class Database;
}

namespace vz::accounts {

// The cash window's periods and reports, numbered as its option and report buttons.
struct CashChoices {
    enum Period { Today = 0, ThisMonth = 1, DateWise = 2 };
    enum Report { CashIncome = 3, CashPayments = 4, Expences = 5, All = 6 };
};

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

// What the cash window reads from this connection's TempCash. The period's condition: today,
// this month, or `from`..`to` (both included).
BoundQuery cashPeriod(CashChoices::Period period, const QDate& today, const QDate& from,
                      const QDate& to);
// The period's movements in date order, as the window lists them.
BoundQuery cashListRows(const BoundQuery& period);
// The movements one report takes from the period, and those in date order as `Cashtran` binds
// them.
BoundQuery cashReportCondition(CashChoices::Report report, const BoundQuery& period);
BoundQuery cashReportRows(const BoundQuery& where);
// The sum of "AmtIn" or "AmtOut" under a condition, as text with two decimals.
QString cashSumText(Database& db, const char* column, const BoundQuery& where);
// The cash in hand before `today`, and after every movement, as text with two decimals.
QString cashOpeningText(Database& db, const QDate& today);
QString cashClosingText(Database& db);

} // namespace vz::accounts
