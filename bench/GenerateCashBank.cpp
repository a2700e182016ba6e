/*
 * Fills the bank, expense and cash tables with random entries whose days are sorted before the
 * rows are written, so that row numbers and running balances follow the dates. writeBanks leaves
 * the cash side of its movements in ctx.bankMirrors and writeCashBook moves that list out, so the
 * banks must be written before the cash book. The writers draw from the one ctx.rng, so a draw
 * added or moved shifts what the later ones receive.
 */
#include "BulkInsert.h"
#include "GeneratorParts.h"

#include "data/Money.h"

#include <algorithm>
#include <cmath>

namespace vz::bench::detail {

namespace {

// Bank 3 reads "3  Bank 3": the single argument fills both places.
QString bankLine(int bank)
{
    return QStringLiteral("%1  Bank %1").arg(bank);
}

} // namespace

void writeBanks(Context& ctx)
{
    BulkInsert banks(ctx.db, QStringLiteral("Bank"), {"SNO", "Name", "AccNo"});
    for (int b = 1; b <= ctx.size.banks; ++b)
        banks.add({Value(b), Value(QStringLiteral("Bank %1").arg(b)),
                   Value(QStringLiteral("AC-%1").arg(b * 1111))});
    banks.finish();

    // Entries in date order, numbered across all banks; each bank's balance walks from 0.
    std::vector<std::pair<int, int>> entries; // day, bank
    for (int i = 0; i < ctx.size.bankRows; ++i)
        entries.push_back({ctx.rng.below(Context::kDays), 1 + ctx.rng.below(ctx.size.banks)});
    // Pairs compare by day and then by bank, so the entries of one day come in bank order.
    std::stable_sort(entries.begin(), entries.end());
    std::vector<double> balances(size_t(ctx.size.banks) + 1, 0.0);
    BulkInsert rows(ctx.db, QStringLiteral("BStat"),
                    {"nbr", "BSNo", "dat", "w_D", "Detail", "Amount", "Bal"});
    qint32 nbr = 0;
    for (const auto& [day, bank] : entries) {
        // A balance under 20000 forces a deposit. As a withdrawal is at most 40 times 500, or
        // 20000, no bank goes below 0.
        const bool deposit = balances[bank] < 20000 || ctx.rng.chance(0.55);
        const double amount = 500.0 * ctx.rng.between(1, 40);
        balances[bank] += deposit ? amount : -amount;
        // Braces evaluate left to right, so the number raised first is the one the entry's text
        // shows.
        rows.add({Value(++nbr), Value(bank), Value(ctx.date(day)),
                  Value(deposit ? "Deposite" : "Withdrawal"),
                  Value(QStringLiteral("Entry %1").arg(nbr)), Value(amount),
                  Value(balances[bank])});
        // Most movements are cash carried to or from the bank: the cash book mirrors them.
        if (ctx.rng.chance(0.7))
            ctx.bankMirrors.push_back({day, 7, 0,
                                       (deposit ? QStringLiteral("Cash deposited in ")
                                                : QStringLiteral("Cash withdrawal from ")) +
                                           bankLine(bank),
                                       deposit ? 0.0 : amount, deposit ? amount : 0.0});
    }
    rows.finish();
}

void writeExpenses(Context& ctx)
{
    static const char* const heads[] = {"Fuel",       "Utilities", "Rent", "Salaries",  "Repairs",
                                        "Stationery", "Transport", "Tea",  "Telephone", "Misc"};
    BulkInsert headRows(ctx.db, QStringLiteral("ExpHead"), {"EHead", "HName"});
    // Codes run 1, 12, 23 up to 100; the expense rows work theirs out by the same formula, so both
    // must change together.
    for (int h = 0; h < 10; ++h)
        headRows.add({Value(QString::number(h * 11 + 1)), Value(QLatin1String(heads[h]))});
    headRows.finish();
    std::vector<int> days;
    for (int i = 0; i < ctx.size.expenseRows; ++i)
        days.push_back(ctx.rng.below(Context::kDays));
    std::sort(days.begin(), days.end());
    BulkInsert rows(ctx.db, QStringLiteral("Expenses"),
                    {"SNO", "dat", "EHead", "HName", "Details", "Amount"});
    qint32 sno = 0;
    for (int day : days) {
        const int h = ctx.rng.below(10);
        rows.add({Value(++sno), Value(ctx.date(day)), Value(QString::number(h * 11 + 1)),
                  Value(QLatin1String(heads[h])), Value(QStringLiteral("Expense %1").arg(sno)),
                  Value(double(ctx.rng.between(50, 5000)))});
    }
    rows.finish();
}

void writeCashBook(Context& ctx)
{
    // Cash received on sale invoices, paid on purchase cards, the bank mirrors and a few
    // corrections, in date order; the running balance as the cash-book walk stores it.
    std::vector<CashMirror> rows = std::move(ctx.bankMirrors);
    // With 1000 rows wanted and 700 mirrors, 300 are made here; when the mirrors alone exceed the
    // wanted number, they all stay and none is added.
    const int own = std::max(0, ctx.size.cashRows - int(rows.size()));
    for (int i = 0; i < own; ++i) {
        const int day = ctx.rng.below(Context::kDays);
        const double amount = std::round(ctx.rng.between(200, 60000) * 1.0);
        // The second draw happens only when the first fails: about 60% sales, 38% purchases and 2%
        // corrections.
        if (ctx.rng.chance(0.6))
            rows.push_back({day, 1, qint32(i + 1), QStringLiteral("Cash Sale"), amount, 0});
        else if (ctx.rng.chance(0.95))
            rows.push_back({day, 3, qint32(i + 1), QStringLiteral("Cash Purchase"), 0, amount});
        else
            rows.push_back({day, 0, 0, QStringLiteral("Adjsutment of Balance"), amount, 0});
    }
    // Stable, so that within a day the mirrors keep their order and stand before the rows made
    // here.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CashMirror& a, const CashMirror& b) { return a.day < b.day; });
    BulkInsert insert(
        ctx.db, QStringLiteral("CashinHand"),
        {"SNO", "LOC", "Dat", "Inv_Card", "RefNo", "AccNo", "Detail", "Inc", "Out", "Bal"});
    double balance = 0;
    qint32 sno = 0;
    for (const CashMirror& r : rows) {
        // The sum is carried unrounded; only the stored figure is rounded to cents.
        balance += r.in - r.out;
        insert.add({Value(++sno), Value(r.loc), Value(ctx.date(r.day)), Value(r.invCard), Value(0),
                    Value(0), Value(r.detail), Value(r.in), Value(r.out),
                    Value(roundToCents(balance))});
    }
    insert.finish();
}

} // namespace vz::bench::detail
