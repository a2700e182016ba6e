#pragma once

#include "data/InfoStore.h"
#include "distribution/AreaChoice.h"

#include <QDate>
#include <functional>
#include <optional>
#include <vector>

namespace vz {
class Database;
class TextWriter;
} // namespace vz

namespace vz::distribution {

class DistributionPanel;

// An invoice of the range that left its customer owing, with its ledger row.
struct SlipLine {
    qint64 position = 0; // among all invoices of the range and areas, listed or not
    qint32 area = 0;     // the invoice's own area (`Terr`)
    qint32 accNo = 0;
    QString name;
    qint32 invNo = 0;
    double amount = 0;  // `CurrAmt`
    double unpaid = 0;  // `credit`
    double balance = 0; // `Bal`, the customer's balance after the invoice
};

// The invoices `first` to `last` of the chosen areas, in number order.
struct RecoverySlip {
    BusinessLines business;
    qint32 first = 0;
    qint32 last = 0;
    QDate today;
    QString areaNames;
    bool anyInvoice = false; // the range and areas hold an invoice, listed or not
    std::vector<SlipLine> lines;
};

// Reads the slip: every invoice of the range whose area is among `areas`, numbered by its place,
// and of them the ones whose ledger row (its account and number) shows a balance above 0.
RecoverySlip readRecoverySlip(Database& db, qint32 first, qint32 last, const AreaChoice& areas,
                              const QDate& today);

// The two slips as text for the dot-matrix printer.
void writeRecoverySlip(TextWriter& w, const RecoverySlip& slip, int feedLines);
void writeShortSlip(TextWriter& w, const RecoverySlip& slip, int feedLines);

// Writes the slip's lines as this workstation's `SaleSummary` rows for the report `rptRecovery`;
// `balancesOnLastOnly` leaves a customer's balances on his last invoice of the range alone. One
// transaction; `beforeCommit` runs just before the commit.
void writeSlipRows(Database& db, const QString& workstationKey, const RecoverySlip& slip,
                   bool balancesOnLastOnly, const std::function<void()>& beforeCommit = {});

// `Command2` "Print Recovery Slip" and `Command31` "Short Slip": on the port with `Option1`, on
// the report `rptRecovery` with `Option2`.
void printRecoverySlip(DistributionPanel& panel);
void printShortSlip(DistributionPanel& panel);

} // namespace vz::distribution
