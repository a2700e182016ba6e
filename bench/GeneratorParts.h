#pragma once

// The steps of the data generator, shared by its source files only.

#include "DataGenerator.h"

#include <QDate>
#include <vector>

namespace vz::bench::detail {

// splitmix64: the same sequence with every compiler and library, which the distributions of
// <random> do not promise. The generated data must not change while the version stays.
class Rng {
public:
    explicit Rng(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        quint64 z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % quint64(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return unit() < p; }

private:
    quint64 m_state;
};

struct Item {
    QString code;
    QString name;
    qint32 company = 0;
    double tradePrice = 0; // sale price to shops
    double cost = 0;       // purchase price (Perpr)
    double retail = 0;
    QString batch;
    qint32 supplier = 0;
    QString group;
    qint32 pack = 1;
    // Opening figures, then the net stock and bonus after every movement written, as the saves
    // leave them in the item master.
    qint64 openingUnits = 0;
    qint64 openingBonus = 0;
    qint64 units = 0;
    qint64 bonus = 0;
    // The item's batch as the purchase cards leave its `Expiry` and `Batch` rows: the units
    // of every card, and the last card's figures (card 0: none in the period).
    qint64 cardUnits = 0;
    qint32 lastCard = 0;
    double lastCost = 0;
    double lastSalePrice = 0;
    QDate lastExpiry;
    // The units and bonus the invoice lines took from the batch (negative) or gave back.
    qint64 batchMoves = 0;
};

struct Customer {
    qint32 accNo = 0;
    QString name;
    QString city;
    qint32 area = 0;
    double balance = 0;
};

// A sale invoice as its ledger row needs it.
struct SaleInvoice {
    qint32 invNo = 0;
    qint32 accNo = 0;
    int day = 0;
    double total = 0;
};

// A cash-book row that mirrors a bank entry: the day, source code 7, no document, its text and
// the money in or out.
struct CashMirror {
    int day = 0;
    int loc = 7;
    qint32 invCard = 0;
    QString detail;
    double in = 0;
    double out = 0;
};

struct Context {
    Database& db;
    const GeneratorSize& size;
    const ProgressLog& log;
    Rng rng;
    qint32 heavyAccount = 0;
    std::vector<Item> items;
    std::vector<int> itemsByDemand; // item indexes, most sold first
    std::vector<Customer> customers;
    std::vector<SaleInvoice> sales;
    // Cash-book rows that mirror bank entries, kept by writeBanks for writeCashBook.
    std::vector<CashMirror> bankMirrors;

    static constexpr int kDays = 3 * 365;
    static constexpr int kAreas = 40;
    static constexpr int kSalesmen = 25;
    QDate date(int day) const { return QDate(2021, 1, 1).addDays(day); }
    // An item drawn with a skewed demand: a few items sell far more often than most.
    Item& pickItem();
    // Any customer but the busiest one, whose documents are counted out exactly.
    const Customer& pickOrdinaryCustomer();
    const Customer& customer(qint32 accNo) const { return customers.at(accNo - 4); }
};

// `total` spread over `parts` counts, each within [low, high], in random sizes.
std::vector<int> spreadCounts(Rng& rng, int parts, int total, int low, int high);

void makeMasters(Context& ctx);    // companies, areas, salesmen, suppliers; items, customers kept
void writeInvoices(Context& ctx);  // InvPar and Invoice
void writePurchases(Context& ctx); // stcard and StockReturn
void writeItems(Context& ctx);     // stock with the net figures of the movements; Expiry, Batch
void writeMonthSummaries(Database& db); // YearRep, one row per month of invoices
void writeLedger(Context& ctx);         // AccDet and the customers with their balances
void writeBanks(Context& ctx);          // Bank and BStat; the cash rows that mirror them are kept
void writeExpenses(Context& ctx);       // ExpHead and Expenses
void writeCashBook(Context& ctx);       // CashinHand with its running balance
void writeSupplierLedger(Context& ctx); // PartyDet and the suppliers' balances

} // namespace vz::bench::detail
