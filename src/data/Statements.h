#pragma once

#include <QDate>
#include <QString>

namespace vz {

struct AppSession;
class OptionTicks;
class ReportPresenter;

// Whether one of the thermal print-style ticks is set: statements then go to the roll layout.
bool thermalPrintTicked(const OptionTicks& ticks);

// A customer's whole ledger in ledger order, shown on `AccDetTh` when a thermal print style is
// ticked, else on `AccDetail`, with the stored balance as the closing figure. A failure shows the
// report failure box and nothing is shown.
void PrintCustomerStatement(AppSession& session, const OptionTicks& ticks,
                            ReportPresenter& presenter, qint32 accountNo, const QString& name);

// A supplier's whole ledger on `PartyDetail`, with "Net Balance : " and the stored amount
// payable. A failure shows the report failure box and nothing is shown.
void PrintSupplierStatement(AppSession& session, ReportPresenter& presenter, qint32 accountNo,
                            const QString& name);

// One account's statement from a day on: every ledger row dated `from` or later is printed, to
// the last one, so the heading names no last day.
struct StatementPeriod {
    qint32 accountNo = 0;
    QString name;
    QDate from;
};

// The customer's rows from the period's first day on `AccDetail`, headed with that day alone,
// opening with the balance after the last row dated before that day and closing with the stored
// balance, both to the paisa. A step that fails leaves its label as designed and the rest goes
// on; nothing is reported, and a report that cannot be laid out is not shown.
void PrintCustomerStatementFrom(AppSession& session, ReportPresenter& presenter,
                                const StatementPeriod& period);

// The supplier's rows from the period's first day on `PartyDetail`, headed with the print date,
// opening with the balance after the last row dated before that day and closing with the last
// printed row's balance (the opening one when no row is printed). The first failure shows the
// report failure box, nothing is shown and the result is false.
bool PrintSupplierStatementFrom(AppSession& session, ReportPresenter& presenter,
                                const StatementPeriod& period);

} // namespace vz
