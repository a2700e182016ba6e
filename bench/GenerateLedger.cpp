#include "BulkInsert.h"
#include "GeneratorParts.h"

#include "data/Money.h"
#include "data/Transaction.h"

#include <algorithm>
#include <cmath>

namespace vz::bench::detail {

namespace {

enum class Kind { Invoice, Receipt, Adjustment };

struct LedgerRow {
    int day = 0;
    qint32 accNo = 0;
    qint32 nbr = 0;
    qint32 invNo = 0;
    Kind kind = Kind::Invoice;
    double amount = 0;
    double balance = 0;
};

// Receipts for every sale invoice's ledger row: the busiest customer gets exactly the rows it
// lacks, every other receipt goes to an ordinary customer drawn at random.
std::vector<std::vector<LedgerRow>> ledgersByCustomer(Context& ctx)
{
    Rng& rng = ctx.rng;
    std::vector<std::vector<LedgerRow>> ledgers(ctx.customers.size());
    std::vector<double> invoiced(ctx.customers.size(), 0.0);
    for (const SaleInvoice& s : ctx.sales) {
        ledgers[s.accNo - 4].push_back({s.day, s.accNo, 0, s.invNo, Kind::Invoice, s.total, 0});
        invoiced[s.accNo - 4] += s.total;
    }
    std::vector<int> receipts(ctx.customers.size(), 0);
    const int heavy = ctx.heavyAccount - 4;
    receipts[heavy] = ctx.size.heavyCustomerRows - int(ledgers[heavy].size());
    const int others = ctx.size.ledgerRows - int(ctx.sales.size()) - receipts[heavy];
    for (int i = 0; i < others; ++i)
        ++receipts[ctx.pickOrdinaryCustomer().accNo - 4];

    for (size_t c = 0; c < ledgers.size(); ++c) {
        // Receipts come close to what was invoiced, so balances stay those of a live account.
        const double typical =
            receipts[c] > 0 && invoiced[c] > 0 ? invoiced[c] / receipts[c] * 0.97 : 5000.0;
        for (int r = 0; r < receipts[c]; ++r) {
            const Kind kind = rng.chance(0.02) ? Kind::Adjustment : Kind::Receipt;
            const double amount = std::round(typical * (0.5 + rng.unit()));
            ledgers[c].push_back({rng.below(Context::kDays), qint32(c + 4), 0, 0, kind, amount, 0});
        }
    }
    return ledgers;
}

} // namespace

void writeLedger(Context& ctx)
{
    std::vector<std::vector<LedgerRow>> ledgers = ledgersByCustomer(ctx);
    std::vector<LedgerRow> all;
    all.reserve(ctx.size.ledgerRows);
    for (std::vector<LedgerRow>& rows : ledgers) {
        std::stable_sort(rows.begin(), rows.end(), [](const LedgerRow& a, const LedgerRow& b) {
            return a.day != b.day ? a.day < b.day : int(a.kind) < int(b.kind);
        });
        // As the ledger walk keeps it: the balance carried unrounded, each row's stored to the
        // cent.
        double balance = 0;
        qint32 nbr = 0;
        for (LedgerRow& row : rows) {
            row.nbr = ++nbr;
            balance = row.kind == Kind::Receipt ? balance - row.amount : balance + row.amount;
            row.balance = roundToCents(balance);
            all.push_back(row);
        }
        if (!rows.empty())
            ctx.customers[rows.front().accNo - 4].balance = rows.back().balance;
    }
    // Rows are stored in the order they were entered: by day, accounts interleaved.
    std::stable_sort(all.begin(), all.end(),
                     [](const LedgerRow& a, const LedgerRow& b) { return a.day < b.day; });

    Transaction tx(ctx.db);
    BulkInsert ledger(ctx.db, "AccDet",
                      {"NBR", "Accno", "Dat", "Invno", "Detail", "CurrAmt", "Debit", "Credit",
                       "Bal", "Loc", "Entry", "SID"});
    qint32 entry = 0;
    for (const LedgerRow& row : all) {
        const bool invoice = row.kind == Kind::Invoice;
        const QString detail = invoice ? QStringLiteral("Invoice No. %1").arg(row.invNo)
                               : row.kind == Kind::Receipt ? QStringLiteral("Cash Received")
                                                           : QStringLiteral("Adjustment");
        ledger.add({Value(row.nbr), Value(row.accNo), Value(ctx.date(row.day)), Value(row.invNo),
                    Value(detail), Value(invoice ? row.amount : 0.0),
                    Value(row.kind == Kind::Receipt ? row.amount : 0.0),
                    Value(invoice || row.kind == Kind::Adjustment ? row.amount : 0.0),
                    Value(row.balance), Value(invoice ? 1 : 2), Value(++entry),
                    Value(ctx.rng.between(1, Context::kSalesmen))});
    }
    ledger.finish();

    BulkInsert customers(ctx.db, "customer",
                         {"AccNo", "Name", "Address", "City", "Terr", "PhNo", "Type", "BALANCE"});
    for (const Customer& c : ctx.customers)
        customers.add({Value(c.accNo), Value(c.name), Value::null(), Value(c.city), Value(c.area),
                       Value::null(), Value(QStringLiteral("Retail")), Value(c.balance)});
    customers.finish();
    tx.commit();
    ctx.log(QStringLiteral("  %1 ledger rows, %2 of them for account %3")
                .arg(ledger.rowsWritten())
                .arg(ledgers[ctx.heavyAccount - 4].size())
                .arg(ctx.heavyAccount));
}

} // namespace vz::bench::detail
