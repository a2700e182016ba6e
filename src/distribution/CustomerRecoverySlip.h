#pragma once

#include "data/InfoStore.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vz {
class Database;
class TextWriter;
struct ReportResult;
} // namespace vz

namespace vz::distribution {

class DistributionPanel;

// An invoice of the range whose customer owes, with the customer's current balance.
struct BalanceSlipLine {
    qint32 invNo = 0;
    qint32 accNo = 0;
    QString name;
    double balance = 0;
};

// What the balance summary prints, read before the port is opened.
struct BalanceSlip {
    BusinessLines business;
    qint32 first = 0;
    qint32 last = 0;
    QDate today;
    std::optional<QString> areaName; // the area's line only when an area was given
    int invoices = 0;                // invoices of the range (and area), owing or not
    std::vector<BalanceSlipLine> lines;
    // Each customer's balance counted once, however many of his invoices are listed.
    double total = 0;
};

// The invoices first to last (of the invoices' own area when one is given) in number order, with
// the lines of those whose customer owes. Throws DbError.
BalanceSlip readBalanceSlip(Database& db, qint32 first, qint32 last, std::optional<qint32> area);

// The balance summary as text lines for the dot-matrix printer.
void writeBalanceSlip(TextWriter& writer, const BalanceSlip& slip, int feedLines);

// Keeps the rows of the recovery statement whose customer is now in the area.
void keepCustomerArea(ReportResult& result, qint32 area);

// `Command11` "Show Report": the recovery statement `PRS` of the range.
void showRecoveryStatement(DistributionPanel& panel);
// `Command12` "Balance Summary": the recovery slip of the range on the dot-matrix port.
void printBalanceSummary(DistributionPanel& panel);

} // namespace vz::distribution
