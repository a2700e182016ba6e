#pragma once

#include "data/BoundQuery.h"

#include <QDate>
#include <QString>
#include <functional>

namespace vz {
class Database;
} // namespace vz

namespace vz::distribution {

class DistributionPanel;

// Rebuilds this workstation's `SaleSummary` rows for the days `start` to `end`: one row per credit
// sale invoice of the period in number order (what was billed, received and left open, its profit)
// and then one per payment of a credit customer not invoiced in the period, numbered from the
// last invoice's number + 9901 (from 9901 without invoices). Each customer's first row carries his
// balance and his payments of the period with the overpayments of all his invoices; a payment row
// keeps its own payment. An invoice without its ledger row counts as unpaid. One transaction;
// `beforeCommit` runs just before the commit. False when the period has neither a credit invoice
// nor another customer's ledger row (the rows are then gone). Throws on failure and leaves the
// earlier rows.
bool buildSaleSummary(Database& db, const QString& workstationKey, const QDate& start,
                      const QDate& end, const std::function<void()>& beforeCommit = {});

// The figures under the list of the sale summary report: the column totals as the database sums
// them (empty without rows) and the summary of the period as "0.00" texts.
struct SaleSummaryFooter {
    QString totalBill, recovery, balance, discount, previousRecovery, profit, balanceTotal;
    QString totalSale, billsBalance, billsRecovery, previousRecoveryText, amountIncome, expenses,
        returnSale, netAmount;
};
SaleSummaryFooter readSaleSummaryFooter(Database& db, const QString& workstationKey,
                                        const QDate& start, const QDate& end);

// The rows as the report lists them, by invoice number.
BoundQuery saleSummaryRows(const QString& workstationKey);

// `Command4` "Refresh Sale Summary" and `Command5` "Report Sale Summary".
void refreshSaleSummary(DistributionPanel& panel);
void reportSaleSummary(DistributionPanel& panel);

} // namespace vz::distribution
