#pragma once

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

} // namespace vz
