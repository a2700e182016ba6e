#pragma once

#include "data/Database.h"

#include <functional>
#include <memory>

namespace vz::bench {

// Raised whenever the data written by the generator changes, so that files made by an older
// generator are made again instead of being measured (also when the schema's indexes change).
constexpr int kGeneratorVersion = 8; // 8: each item's batch holds its stock

// How much a large distributor keeps: the counts of the generated rows.
struct GeneratorSize {
    double scale = 1.0;
    int companies = 150;
    int items = 20000;
    int customers = 2000;
    int suppliers = 300;
    int invoices = 250000; // sale invoices and a few percent returns (negative numbers)
    int invoiceLines = 2500000;
    int cards = 50000; // purchase cards
    int cardLines = 500000;
    int stockReturnLines = 5000;
    int ledgerRows = 500000;      // customer ledger (AccDet)
    int heavyCustomerRows = 2000; // the ledger rows of the one busiest customer, at any scale
    int cashRows = 200000;        // cash book (CashinHand), bank mirrors included
    int expenseRows = 20000;
    int banks = 8;
    int bankRows = 30000; // bank statement entries (BStat)

    // Every count times the factor (a smaller file for a quick try), within sensible minimums.
    static GeneratorSize scaled(double factor);
};

// Facts about a generated database that a benchmark needs.
struct GeneratedFacts {
    GeneratorSize size;
    qint32 heavyAccount = 0; // the customer whose ledger holds heavyCustomerRows rows
};

using ProgressLog = std::function<void(const QString&)>;

// Opens the target and makes sure it holds the data of this generator version and size: a file
// or database made by the same version is reused as it is, one made by another version is made
// again, and a target that holds other data is refused (DbError), never overwritten.
std::unique_ptr<Database> openGenerated(const DatabaseTarget& target, const GeneratorSize& size,
                                        GeneratedFacts& facts, const ProgressLog& log);

} // namespace vz::bench
