/*
 * Builds the customer and supplier ledgers of the generated database in memory, then writes each
 * one through BulkInsert inside a transaction of its own. For customers, ledgersByCustomer turns
 * the sales in ctx into rows and adds receipts, writeLedger sorts and balances them, and
 * entryNumbers groups the merged rows into entries. The sales, the customers and the heavy account
 * must therefore be in ctx before writeLedger runs. Every random figure comes from ctx.rng, so
 * adding, dropping or moving a draw changes all data drawn after it.
 */
#include "BulkInsert.h"
#include "GeneratorParts.h"

#include "data/Money.h"
#include "data/Transaction.h"

#include <algorithm>
#include <cmath>

namespace vz::bench::detail {

namespace {

// The order of the values counts: writeLedger sorts the rows of one account and day by it, so
// invoices come before receipts and receipts before adjustments.
enum class Kind { Invoice, Receipt, Adjustment };

// ledgersByCustomer leaves nbr and balance at 0, since both depend on the sorted order;
// writeLedger fills them in. invNo stays 0 for receipts and adjustments.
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
        // Customer accounts are numbered from 4 in the order of ctx.customers, so account 4 has
        // index 0. The same offset is used wherever an account indexes these vectors.
        ledgers[s.accNo - 4].push_back({s.day, s.accNo, 0, s.invNo, Kind::Invoice, s.total, 0});
        invoiced[s.accNo - 4] += s.total;
    }
    std::vector<int> receipts(ctx.customers.size(), 0);
    const int heavy = ctx.heavyAccount - 4;
    // With 10000 ledger rows, 4000 sales and a heavy account that has 300 invoices and needs 1000
    // rows, the heavy account gets 700 receipts and the others share 5300.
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
            // The factor runs from 0.5 to just under 1.5 and averages 1, so the receipts sum to
            // about 97% of the invoices. With 100000 invoiced over 10 receipts, typical is 9700
            // and the amounts lie between 4850 and 14550.
            const double amount = std::round(typical * (0.5 + rng.unit()));
            ledgers[c].push_back({rng.below(Context::kDays), qint32(c + 4), 0, 0, kind, amount, 0});
        }
    }
    return ledgers;
}

// Entry numbers in the order the rows were entered: an invoice's row is an entry of its own;
// the receipts and adjustments of one day are posted in batches of up to five accounts, as the
// receipts window saves them.
std::vector<qint32> entryNumbers(const std::vector<LedgerRow>& rows)
{
    constexpr int kBatchLines = 5;
    std::vector<qint32> entries(rows.size());
    qint32 entry = 0;
    // Days start at 0, so -1 makes the first receipt open a batch.
    int batchDay = -1;
    std::vector<qint32> batchAccounts;
    for (size_t i = 0; i < rows.size(); ++i) {
        const LedgerRow& row = rows[i];
        if (row.kind == Kind::Invoice) {
            entries[i] = ++entry;
            continue;
        }
        // The rows must come sorted by day, since only the latest batch is remembered. An account
        // may appear once in a batch: three receipts in a row on one day for accounts 4, 4 and 5
        // get entries 1, 2 and 2.
        const bool joins =
            row.day == batchDay && int(batchAccounts.size()) < kBatchLines &&
            std::find(batchAccounts.begin(), batchAccounts.end(), row.accNo) == batchAccounts.end();
        if (!joins) {
            ++entry;
            batchDay = row.day;
            batchAccounts.clear();
        }
        batchAccounts.push_back(row.accNo);
        entries[i] = entry;
    }
    return entries;
}

} // namespace

// Numbers and balances are worked out per account first, and only then are the accounts merged by
// day. The merge is a stable sort, so each account's rows keep their rising NBR and their running
// balance in the stored order.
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
            // Adjustments raise the balance as invoices do: an invoice of 1000, a receipt of 600
            // and an adjustment of 50 leave 1000, 400 and 450.
            balance = row.kind == Kind::Receipt ? balance - row.amount : balance + row.amount;
            row.balance = roundToCents(balance);
            all.push_back(row);
        }
        // The closing balance goes into ctx.customers here because the customer rows written below
        // take it from there. An account without rows keeps the balance it had.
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
    // entries runs parallel to all, so all must be in its final order by now.
    const std::vector<qint32> entries = entryNumbers(all);
    for (size_t i = 0; i < all.size(); ++i) {
        const LedgerRow& row = all[i];
        const bool invoice = row.kind == Kind::Invoice;
        const QString detail = invoice ? QStringLiteral("Invoice No. %1").arg(row.invNo)
                               : row.kind == Kind::Receipt ? QStringLiteral("Cash Received")
                                                           : QStringLiteral("Adjustment");
        // Credit holds what raises the balance and Debit what lowers it; an invoice's amount also
        // goes into CurrAmt. The salesman is drawn once per row, in stored order.
        ledger.add({Value(row.nbr), Value(row.accNo), Value(ctx.date(row.day)), Value(row.invNo),
                    Value(detail), Value(invoice ? row.amount : 0.0),
                    Value(row.kind == Kind::Receipt ? row.amount : 0.0),
                    Value(invoice || row.kind == Kind::Adjustment ? row.amount : 0.0),
                    Value(row.balance), Value(invoice ? 1 : 0), Value(entries[i]),
                    Value(ctx.rng.between(1, Context::kSalesmen))});
    }
    ledger.finish();

    BulkInsert customers(ctx.db, "customer",
                         {"AccNo", "Name", "Address", "City", "Terr", "PhNo", "Type", "BALANCE"});
    for (const Customer& c : ctx.customers)
        customers.add({Value(c.accNo), Value(c.name), Value::null(), Value(c.city), Value(c.area),
                       Value::null(), Value(QStringLiteral("Retail")), Value(c.balance)});
    customers.finish();
    // The ledger rows and the customer balances derived from them are committed together.
    tx.commit();
    ctx.log(QStringLiteral("  %1 ledger rows, %2 of them for account %3")
                .arg(ledger.rowsWritten())
                .arg(ledgers[ctx.heavyAccount - 4].size())
                .arg(ctx.heavyAccount));
}

// Supplier accounts run from 1 to ctx.size.suppliers. The closing balances are set by UPDATE, so
// the suppliers' Topay rows must already exist.
void writeSupplierLedger(Context& ctx)
{
    // Each supplier: purchase card postings, each followed now and then by payments, which go
    // out in batches of several suppliers on one day.
    Rng& rng = ctx.rng;
    struct Posting {
        int day;
        qint32 accNo;
        bool card;
        double amount;
    };
    std::vector<Posting> postings;
    // 1000 cards over 30 suppliers give 33 each; 10 cards over 20 suppliers would give 0, which is
    // raised to 2. The inner max keeps the division valid without suppliers.
    const int cardsPerSupplier = std::max(2, ctx.size.cards / std::max(1, ctx.size.suppliers));
    for (qint32 acc = 1; acc <= ctx.size.suppliers; ++acc) {
        for (int c = 0; c < cardsPerSupplier; ++c) {
            const int day = rng.below(Context::kDays);
            const double total = std::round(5000 + 95000 * rng.unit());
            postings.push_back({day, acc, true, total});
            if (rng.chance(0.8))
                postings.push_back({std::min(day + rng.between(1, 30), Context::kDays - 1), acc,
                                    false, std::round(total * (0.6 + 0.4 * rng.unit()))});
        }
    }
    // Cards come before payments within a day, so no card raises the entry number in the middle of
    // a payment batch. A payment moved back to the last day also still follows its card, and as it
    // is never larger than that card, no running balance falls below zero.
    std::stable_sort(postings.begin(), postings.end(), [](const Posting& a, const Posting& b) {
        return a.day != b.day ? a.day < b.day : a.card > b.card;
    });

    Transaction tx(ctx.db);
    BulkInsert ledger(ctx.db, "PartyDet",
                      {"SNO", "AccNo", "Dat", "Nbr", "Detail", "CurrAmt", "Debit", "Credit", "Bal",
                       "Loc", "Entry"});
    std::vector<double> balances(ctx.size.suppliers + 1, 0.0);
    std::vector<qint32> serials(ctx.size.suppliers + 1, 0);
    qint32 entry = 0;
    qint32 card = 0;
    int paymentDay = -1;
    int paymentLines = 0;
    for (const Posting& p : postings) {
        if (p.card) {
            // Each card is an entry of its own, while payments of one day share an entry five at a
            // time: seven payments make one entry of five lines and one of two.
            ++entry;
        } else if (p.day != paymentDay || paymentLines >= 5) {
            ++entry;
            paymentDay = p.day;
            paymentLines = 0;
        }
        paymentLines += p.card ? 0 : 1;
        balances[p.accNo] += p.card ? p.amount : -p.amount;
        // The braced values are evaluated from left to right, so ++card has run before the detail
        // text reads card and both show the same number. Here Debit raises the balance and Credit
        // lowers it, the reverse of AccDet.
        ledger.add(
            {Value(++serials[p.accNo]), Value(p.accNo), Value(ctx.date(p.day)),
             Value(p.card ? ++card : 0),
             Value(p.card ? QStringLiteral("Card # %1").arg(card) : QStringLiteral("Cash Paid")),
             Value(p.card ? p.amount : 0.0), Value(p.card ? p.amount : 0.0),
             Value(p.card ? 0.0 : p.amount), Value(std::round(balances[p.accNo])),
             Value(p.card ? 1 : 0), Value(entry)});
    }
    ledger.finish();
    for (qint32 acc = 1; acc <= ctx.size.suppliers; ++acc)
        ctx.db.exec(QStringLiteral("UPDATE Topay SET AMT = ? WHERE AccNo = ?"),
                    {Value(std::round(balances[acc])), Value(acc)});
    tx.commit();
    ctx.log(QStringLiteral("  %1 supplier ledger rows").arg(ledger.rowsWritten()));
}

} // namespace vz::bench::detail
