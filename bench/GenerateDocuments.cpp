/*
 * Generates the master data, purchases and invoices of a benchmark database, keeping each item's
 * stock in memory while the documents move it. makeMasters comes first, as the purchases and
 * invoices draw on its items and customers; writePurchases and writeInvoices then pick items by
 * reference and adjust their units, bonus and batch figures. writeItems has to follow both,
 * because it stores what those movements left. writeMonthSummaries reads the dates of the invoices
 * already written, and the sales are also collected in ctx.sales.
 */
#include "BulkInsert.h"
#include "GeneratorParts.h"

#include "data/CashBook.h"
#include "data/Transaction.h"
#include "report/Formatter.h"

#include <QTime>
#include <algorithm>
#include <cmath>

namespace vz::bench::detail {

namespace {

// Halves go away from zero: 0.125 becomes 0.13.
double money(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// A line's profit as the invoice window works it out: the bonus is given away, so its cost
// counts against the line; rounded to cents, halves to even.
double lineProfit(double price, double qty, double bonus, double disc, double cost)
{
    // At price 100, 10 sold with 2 free, 10% off and cost 88, this is 900 less 1056, a loss of
    // 156.
    const double raw = (1 - disc / 100) * (price * qty) - cost * (qty + bonus);
    // In the default rounding mode 12.5 goes to 12, where money() would give 13, so the two can't
    // stand in for each other.
    return std::nearbyint(raw * 100) / 100;
}

// The draws use the lengths of these three lists as plain numbers, 12, 6 and 6, so adding or
// removing an entry means changing them too.
const char* const kWords[] = {"Amoxil",  "Panadol",  "Brufen", "Flagyl",  "Augmentin", "Calpol",
                              "Disprin", "Ventolin", "Zantac", "Voltral", "Ponstan",   "Surbex"};
const char* const kForms[] = {"Tab", "Cap", "Syp", "Inj", "Drops", "Cream"};
const char* const kCities[] = {"Lahore", "Multan", "Sahiwal", "Okara", "Kasur", "Pattoki"};

} // namespace

Item& Context::pickItem()
{
    // The square of a uniform draw favours the front of the demand order.
    const double u = rng.unit();
    // A draw of 0.5 among 1000 items gives rank 250, so half the picks fall on the first quarter.
    // The cap keeps the rank within the list should the product reach its size.
    const int rank = std::min(int(itemsByDemand.size()) - 1, int(u * u * itemsByDemand.size()));
    return items[itemsByDemand[rank]];
}

const Customer& Context::pickOrdinaryCustomer()
{
    // Draws again whenever the heavy account comes up. A lone customer is taken even if it is that
    // account, or the loop would not end; the list must not be empty.
    for (;;) {
        const Customer& c = customers[rng.below(int(customers.size()))];
        if (c.accNo != heavyAccount || customers.size() == 1)
            return c;
    }
}

// Draws a random count for each part, then moves single units until the counts add up to exactly
// total. parts must be at least 1.
std::vector<int> spreadCounts(Rng& rng, int parts, int total, int low, int high)
{
    // The bounds widen until total can be reached, without which the loop below might not end: 250
    // lines over 10 parts lift high from 19 to 25, and 5 lines over 10 parts lower low from 1 to
    // 0, leaving some parts empty.
    high = std::max(high, (total + parts - 1) / parts);
    low = std::min(low, total / parts);
    std::vector<int> counts(parts);
    qint64 sum = 0;
    for (int& c : counts) {
        c = rng.between(low, high);
        sum += c;
    }
    while (sum != total) {
        int& c = counts[rng.below(parts)];
        if (sum < total && c < high) {
            ++c;
            ++sum;
        } else if (sum > total && c > low) {
            --c;
            --sum;
        }
    }
    return counts;
}

// Companies, areas, salesmen and suppliers go to the database here, while items and customers are
// only kept in ctx: the item rows need the stock that later documents leave.
void makeMasters(Context& ctx)
{
    Database& db = ctx.db;
    const GeneratorSize& size = ctx.size;
    Rng& rng = ctx.rng;
    Transaction tx(db);

    BulkInsert companies(db, "company", {"SNO", "Name"});
    for (int i = 1; i <= size.companies; ++i)
        companies.add({Value(i), Value(QStringLiteral("Company %1").arg(i))});
    companies.finish();

    BulkInsert areas(db, "Terr", {"SNO", "Area"});
    for (int i = 1; i <= Context::kAreas; ++i)
        areas.add({Value(i), Value(QStringLiteral("Area %1").arg(i))});
    areas.finish();

    BulkInsert salesmen(db, "Saleman", {"SID", "Name", "Address"});
    for (int i = 1; i <= Context::kSalesmen; ++i)
        salesmen.add({Value(i), Value(QStringLiteral("Salesman %1").arg(i)), Value::null()});
    salesmen.finish();

    BulkInsert suppliers(db, "Topay", {"AccNo", "Name", "Address", "AMT"});
    for (int i = 1; i <= size.suppliers; ++i)
        suppliers.add({Value(i), Value(QStringLiteral("Supplier %1").arg(i)),
                       Value(QString::fromLatin1(kCities[i % 6])), Value(0.0)});
    suppliers.finish();

    for (int i = 0; i < size.items; ++i) {
        Item item;
        item.code = QString::number(100000 + i);
        // The closing index keeps names distinct when word, strength and form repeat.
        item.name = QStringLiteral("%1 %2mg %3 %4")
                        .arg(QString::fromLatin1(kWords[rng.below(12)]))
                        .arg(rng.between(1, 50) * 10)
                        .arg(QString::fromLatin1(kForms[rng.below(6)]))
                        .arg(i);
        item.company = rng.between(1, size.companies);
        item.tradePrice = money(rng.between(20, 3000) + rng.unit());
        // For a trade price of 100 the cost is 88 and the retail price 115, so a sale without
        // bonus still earns at the highest discount drawn, 10%.
        item.cost = money(item.tradePrice * 0.88);
        item.retail = money(item.tradePrice * 1.15);
        item.batch = QStringLiteral("B%1").arg(rng.between(1000, 9999));
        item.supplier = rng.between(1, size.suppliers);
        item.group = QStringLiteral("G%1").arg(item.company % 12);
        // Both start equal and later only units moves, so the opening plus the movements in the
        // tables gives the stored stock.
        item.openingUnits = item.units = rng.below(400);
        item.openingBonus = item.bonus = rng.chance(0.3) ? rng.below(40) : 0;
        item.pack = rng.chance(0.5) ? 10 : 1;
        ctx.items.push_back(std::move(item));
    }
    tx.commit();

    // Demand order: a shuffle, so that the best sellers are spread over the item codes.
    ctx.itemsByDemand.resize(ctx.items.size());
    for (int i = 0; i < int(ctx.items.size()); ++i)
        ctx.itemsByDemand[i] = i;
    // The partner is drawn from 0 to i inclusive, so an item may also stay in its place, as an
    // even shuffle needs.
    for (int i = int(ctx.items.size()) - 1; i > 0; --i)
        std::swap(ctx.itemsByDemand[i], ctx.itemsByDemand[rng.below(i + 1)]);

    for (int i = 0; i < size.customers; ++i) {
        Customer c;
        c.accNo = 4 + i; // 1 to 3 are the program's own accounts
        c.name = QStringLiteral("Customer %1").arg(c.accNo);
        c.city = QString::fromLatin1(kCities[rng.below(6)]);
        c.area = rng.between(1, Context::kAreas);
        ctx.customers.push_back(c);
    }
}

void writeItems(Context& ctx)
{
    Transaction tx(ctx.db);
    BulkInsert stock(ctx.db, "stock",
                     {"ItemCode", "ItemName", "Cmp",   "Grop",  "Tradeprice", "Perpr",   "STP",
                      "Retail",   "Disc",     "Stax",  "Stock", "Bonus",      "OpStock", "OpBonus",
                      "Batch",    "Supp",     "Track", "Pack",  "Bonp",       "cdisc"});
    for (const Item& item : ctx.items)
        stock.add({Value(item.code),
                   Value(item.name),
                   Value(item.company),
                   Value(item.group),
                   Value(item.tradePrice),
                   Value(item.cost),
                   Value(item.tradePrice),
                   Value(item.retail),
                   Value(0.0),
                   Value(0.0),
                   Value(item.units),
                   Value(item.bonus),
                   Value(item.openingUnits),
                   Value(item.openingBonus),
                   Value(item.batch),
                   Value(item.supplier),
                   Value::yesNo(false),
                   Value(item.pack),
                   Value(0.0),
                   Value(15.0)});
    stock.finish();

    // The item's batch holds its opening stock and bonus, as a closing that kept the batch rows
    // leaves them; a card's units go to it, an invoice line takes from it (or gives back to it)
    // and a return to the supplier leaves it as it is, as the saves do. The `Batch` row keeps
    // what the opening and the cards brought.
    BulkInsert expiry(ctx.db, "Expiry",
                      {"Itemcode", "Batch", "Qty", "BSno", "Cst", "STP", "Exp_Date", "Card"});
    BulkInsert batches(ctx.db, "Batch",
                       {"Itemcode", "Batch", "Qty", "BSno", "Expiry", "Cst", "STP", "ItemName"});
    const QDate openingExpiry = ctx.date(0).addYears(1);
    for (const Item& item : ctx.items) {
        const bool carded = item.lastCard > 0;
        // An opening of 100 with 5 bonus and cards of 130 bring 235; if invoices then moved -50,
        // Expiry holds 185 and Batch still 235.
        const qint64 brought = item.openingUnits + item.openingBonus + item.cardUnits;
        const Value cost(carded ? item.lastCost : item.cost);
        const Value salePrice(carded ? item.lastSalePrice : item.tradePrice);
        expiry.add({Value(item.code), Value(item.batch), Value(brought + item.batchMoves), Value(1),
                    cost, salePrice, Value(carded ? item.lastExpiry : openingExpiry),
                    carded ? Value(item.lastCard) : Value::null()});
        batches.add({Value(item.code), Value(item.batch), Value(brought), Value(2),
                     Value(openingExpiry), cost, salePrice, Value(item.name)});
    }
    expiry.finish();
    batches.finish();
    tx.commit();
}

void writeMonthSummaries(Database& db)
{
    const Value first = db.scalar(QStringLiteral("SELECT MIN(dat) AS dat FROM InvPar"));
    const Value last = db.scalar(QStringLiteral("SELECT MAX(dat) AS dat FROM InvPar"));
    // Without invoices neither is a date, and there is no month to sum up.
    if (!first.isDate() || !last.isDate())
        return;
    // Starts on the first of the month so that the last one isn't missed: stepping from 20
    // January, with the last invoice on 5 March, would reach 20 March and leave March out.
    for (QDate month(first.toDate().year(), first.toDate().month(), 1); month <= last.toDate();
         month = month.addMonths(1))
        UpdateMonthSummary(db, month, false);
}

void writeInvoices(Context& ctx)
{
    Database& db = ctx.db;
    const GeneratorSize& size = ctx.size;
    Rng& rng = ctx.rng;
    const int returns = std::max(1, size.invoices * 3 / 100);
    const int sales = size.invoices - returns;
    const int heavySales = std::min(size.heavyCustomerRows / 2, sales / 4);
    // With 970 sales and 200 of them for the heavy account, every 4th sale goes to it until the
    // 200 are used up at k = 796. The inner floor of 1 avoids a division by 0 when it gets none.
    const int heavyEvery = std::max(1, sales / std::max(1, heavySales));
    const std::vector<int> lineCounts = spreadCounts(rng, size.invoices, size.invoiceLines, 1, 19);

    Transaction tx(db);
    BulkInsert headers(db, "InvPar",
                       {"InvNo", "AccNo", "Name", "Address", "City", "Terr", "SID", "dat", "srl",
                        "InvTime", "BALANCE", "Rec"});
    BulkInsert lines(db, "Invoice",
                     {"InvNo", "nbr", "ItemCode", "ItemName", "Qty", "Bonus", "Ret", "BonRet",
                      "Tradeprice", "Disc", "Stax", "Net", "profit", "Per", "retail", "Batch",
                      "Cmp"});
    // The log of returned lines that a return's save keeps beside its invoice lines.
    BulkInsert returned(db, "\"return\"",
                        {"dat", "AccNo", "Name", "Qty", "Bonus", "ItemCode", "ItemName", "Amount"});
    int heavyGiven = 0;
    for (int k = 0; k < size.invoices; ++k) {
        const bool isReturn = k >= sales;
        const qint32 invNo = isReturn ? -(k - sales + 1) : k + 1;
        // Sales are spread evenly over the days, and the returns start again from day 0, so dates
        // rise within each of the two series.
        const int day =
            isReturn ? (k - sales) * Context::kDays / returns : k * Context::kDays / sales;
        const bool heavy = !isReturn && heavyGiven < heavySales && k % heavyEvery == 0;
        heavyGiven += heavy ? 1 : 0;
        const Customer& c = heavy ? ctx.customer(ctx.heavyAccount) : ctx.pickOrdinaryCustomer();

        double total = 0;
        for (int n = 1; n <= lineCounts[k]; ++n) {
            Item& item = ctx.pickItem();
            const int qty = isReturn ? 0 : rng.between(1, 24);
            const int bonus = !isReturn && rng.chance(0.2) ? std::max(1, qty / 5) : 0;
            const int ret = isReturn ? rng.between(1, 10) : 0;
            const int bonusRet = isReturn && rng.chance(0.1) ? 1 : 0;
            const double disc = rng.chance(0.3) ? rng.between(1, 10) : 0.0;
            // A return line holds what came back as positive figures, as a sale line holds
            // what went out; the invoice's negative number tells them apart.
            const int units = qty + ret;
            const int free = bonus + bonusRet;
            const double net = money(units * item.tradePrice * (1.0 - disc / 100.0));
            total += net;
            item.units += ret - qty;
            item.bonus += bonusRet - bonus;
            // The batch holds paid and free goods together: a sale of 10 with 2 free takes 12 from
            // it, a return of 3 with 1 free gives back 4.
            item.batchMoves += ret + bonusRet - qty - bonus;
            lines.add({Value(invNo), Value(n), Value(item.code), Value(item.name), Value(qty),
                       Value(bonus), Value(ret), Value(bonusRet), Value(item.tradePrice),
                       Value(disc), Value(0.0), Value(net),
                       Value(lineProfit(item.tradePrice, units, free, disc, item.cost)),
                       Value(item.cost), Value(item.retail), Value(item.batch),
                       Value(item.company)});
            if (isReturn)
                returned.add({Value(ctx.date(day)), Value(c.accNo), Value(c.name), Value(ret),
                              Value(bonusRet), Value(item.code), Value(item.name), Value(net)});
        }
        // Sums of cents drift in binary, so the total is rounded again before it is stored and
        // kept.
        total = money(total);
        const QTime time(8 + rng.below(12), rng.below(60));
        const bool paid = rng.chance(0.3);
        // A return keeps no time, and what it gave back as a negative receipt.
        headers.add(
            {Value(invNo), Value(c.accNo), Value(c.name), Value::null(), Value(c.city),
             Value(c.area), Value(rng.between(1, Context::kSalesmen)), Value(ctx.date(day)),
             Value(Formatter::formatDate(ctx.date(day), QStringLiteral("dd - mmmm - yyyy"))),
             isReturn ? Value::null() : Value(time), Value::null(),
             isReturn ? Value(-total)
             : paid   ? Value(total)
                      : Value(0.0)});
        // Returns stay out of this list, which therefore holds the sales in number and date order.
        if (!isReturn)
            ctx.sales.push_back({invNo, c.accNo, day, total});
    }
    headers.finish();
    lines.finish();
    returned.finish();
    tx.commit();
    ctx.log(QStringLiteral("  %1 invoices (%2 returns), %3 lines")
                .arg(headers.rowsWritten())
                .arg(returns)
                .arg(lines.rowsWritten()));
}

namespace {

// Purchase cards and purchase returns share their columns; each document is one supplier's.
qint64 writeCards(Context& ctx, const QString& table, int documents, int lineTotal)
{
    // The table's name decides the direction: stcard adds to the stock, any other table takes from
    // it.
    const bool bought = table == QLatin1String("stcard");
    Rng& rng = ctx.rng;
    const std::vector<int> lineCounts = spreadCounts(rng, documents, lineTotal, 1, 19);
    BulkInsert lines(ctx.db, table,
                     {"nbr",   "SNO", "dat",   "Party",    "Name", "ItemCode", "ItemName",
                      "TP",    "Per", "Stock", "Bonus",    "Disc", "STP",      "retail",
                      "Total", "Cmp", "Batch", "Exp_Date", "Stax", "cdisc"});
    for (int d = 0; d < documents; ++d) {
        const int day = d * Context::kDays / documents;
        const qint32 supplier = ctx.rng.between(1, ctx.size.suppliers);
        const QString supplierName = QStringLiteral("Supplier %1").arg(supplier);
        for (int n = 1; n <= lineCounts[d]; ++n) {
            Item& item = ctx.pickItem();
            // Whole dozens, so a bonus is exactly one free per twelve: 120 units bring 10.
            const int units = 12 * rng.between(1, 40);
            const int bonus = rng.chance(0.3) ? units / 12 : 0;
            const double disc = rng.chance(0.2) ? rng.between(1, 5) : 0.0;
            item.units += bought ? units : -units;
            item.bonus += bought ? bonus : -bonus;
            if (bought) {
                const QDate expiry = ctx.date(day).addYears(2);
                item.cardUnits += units + bonus;
                // Documents go in rising order, so each card overwrites the one before and the
                // latest purchase remains.
                item.lastCard = d + 1;
                // The free goods share the price paid: 120 units at 100 less 5%, with 10 free,
                // cost 11400 / 130, about 87.69 each.
                item.lastCost = (1 - disc / 100) * item.tradePrice * units / (units + bonus);
                item.lastSalePrice = item.tradePrice;
                item.lastExpiry = expiry;
            }
            lines.add({Value(d + 1),
                       Value(n),
                       Value(ctx.date(day)),
                       Value(supplier),
                       Value(supplierName),
                       Value(item.code),
                       Value(item.name),
                       Value(item.tradePrice),
                       Value(item.cost),
                       Value(units),
                       Value(bonus),
                       Value(disc),
                       Value(item.tradePrice),
                       Value(item.retail),
                       Value(money(units * item.cost * (1.0 - disc / 100.0))),
                       Value(item.company),
                       Value(item.batch),
                       Value(ctx.date(day).addYears(2)),
                       Value(0.0),
                       Value(0.0)});
        }
    }
    lines.finish();
    return lines.rowsWritten();
}

} // namespace

void writePurchases(Context& ctx)
{
    // One transaction spans both tables, so cards and purchase returns are committed together.
    Transaction tx(ctx.db);
    const qint64 cardLines =
        writeCards(ctx, QStringLiteral("stcard"), ctx.size.cards, ctx.size.cardLines);
    // Five lines to a document on average; the floor of 1 is needed because spreadCounts divides
    // by the number of documents.
    const int returnDocuments = std::max(1, ctx.size.stockReturnLines / 5);
    const qint64 returnLines =
        writeCards(ctx, QStringLiteral("StockReturn"), returnDocuments, ctx.size.stockReturnLines);
    tx.commit();
    ctx.log(QStringLiteral("  %1 purchase cards with %2 lines, %3 purchase return lines")
                .arg(ctx.size.cards)
                .arg(cardLines)
                .arg(returnLines));
}

} // namespace vz::bench::detail
