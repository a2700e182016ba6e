/*
 * Writes one small, connected set of shop records into a database, with dates counted from the day
 * the caller gives and figures written out by hand. Small lambdas fill the constant columns of the
 * larger tables, and the calls after them give what differs. No row is worked out from an earlier
 * one, so account numbers, item codes, batches, expiries and running balances have to be kept in
 * step by hand. The order runs from areas, companies and parties through stock, sales, purchases,
 * ledgers and cash to the period reports.
 */
#include "support/FilledShop.h"

#include "support/SampleRows.h"

namespace vz::test {

// The keys are fixed, so a second call on the same database would insert the same rows again;
// start from one that does not hold them.
void fillShop(Database& db, const QDate& today)
{
    // When `today` is the first of a month, this falls in the month before, and the earlier sale
    // and the earlier card move there with it.
    const QDate yesterday = today.addDays(-1);
    // addMonths stops at the end of a shorter month, so 31 March gives the last day of February
    // and the result never lands in the month of `today`. In January it gives December of the year
    // before, which is why month() below takes the year from its date.
    const QDate lastMonth = today.addMonths(-1);
    const Value null = Value::null();

    insertRow(db, "Terr", {{"SNO", 1}, {"Area", "Saddar"}});
    insertRow(db, "Terr", {{"SNO", 2}, {"Area", "Model Town"}});
    insertRow(db, "company", {{"SNO", 1}, {"Name", "Getz Pharma"}});
    insertRow(db, "company", {{"SNO", 2}, {"Name", "Abbott"}});
    insertRow(db, "Saleman", {{"SID", 1}, {"Name", "Aslam"}, {"Address", "Multan"}});

    // Address, phone and licence are passed as Value because some customers have null there. The
    // balance has to equal the last Bal in the customer's ledger rows: 1450.35 for customer 4 and
    // 300.45 for customer 5. Customer 6 has no ledger row and stands at 0.
    const auto customer = [&](int acc, const char* name, const Value& address, int terr,
                              const Value& phone, const Value& licence, const char* type,
                              double balance) {
        insertRow(db, "customer",
                  {{"AccNo", acc},
                   {"Name", name},
                   {"Address", address},
                   {"City", "Multan"},
                   {"Terr", terr},
                   {"PhNo", phone},
                   {"CellNo", "0300-1111111"},
                   {"CNIC", "3630212345671"},
                   {"LIC", licence},
                   {"Type", type},
                   {"BALANCE", balance}});
    };
    // Customer 4 is in area 1 now; its sale of today was stamped with area 2.
    customer(4, "Al-Shifa Medicos", "Main Bazar", 1, null, null, "W", 1450.35);
    customer(5, "Noor Clinic", null, 2, "111", "L-5", "R", 300.45);
    customer(6, "Rehman Medicos", "Mall Road", 2, "042-111", "L-6", "R", 0.0);

    // The amount owed has to equal the Bal of the supplier's last PartyDet row. It goes below zero
    // when the debits exceed the credits, as with supplier 8 at -120.4.
    const auto supplier = [&](int acc, const char* name, const Value& address, double owed) {
        insertRow(db, "Topay",
                  {{"AccNo", acc}, {"Name", name}, {"Address", address}, {"AMT", owed}});
    };
    supplier(7, "Star Line Traders", null, 5400.0);
    supplier(8, "Zahid Suppliers", null, -120.4);
    supplier(9, "Medi Traders", "Mall Road", 200.3);

    // One call gives an item its stock row and a single batch, which goes into both Batch and
    // Expiry. The same quantity is used in all three, so stock and batches agree. A second batch
    // for an item needs its own inserts, because another call would also add a second stock row.
    const auto item = [&](const char* code, const char* name, int cmp, const char* group, double tp,
                          double cost, double stp, int stock, int bonus, const char* batch,
                          const QDate& expiry, int supplier) {
        // Retail is the trade price plus 20 percent: 100.35 gives 120.42. MinQty is 20 for all
        // items, so A1 with 40 in stock lies above it, and A2 with 5 and C1 with 12 lie below.
        insertRow(db, "stock",
                  {{"ItemCode", code},   {"ItemName", name}, {"Cmp", cmp},
                   {"Grop", group},      {"Tradeprice", tp}, {"Perpr", cost},
                   {"GCost", cost},      {"STP", stp},       {"Retail", tp * 1.2},
                   {"Disc", 0.0},        {"cdisc", 10.0},    {"Stax", 1.0},
                   {"Bonp", 0.0},        {"Stock", stock},   {"Bonus", bonus},
                   {"OpStock", 0},       {"OpBonus", 0},     {"Batch", batch},
                   {"Exp_Date", expiry}, {"Supp", supplier}, {"Track", Value::yesNo(false)},
                   {"Pack", 10},         {"MinQty", 20}});
        insertRow(db, "Batch",
                  {{"Itemcode", code},
                   {"Batch", batch},
                   {"Qty", stock},
                   {"Expiry", expiry},
                   {"ItemName", name},
                   {"BSno", 1},
                   {"Cst", cost},
                   {"STP", stp}});
        insertRow(db, "Expiry",
                  {{"Itemcode", code},
                   {"Batch", batch},
                   {"Qty", stock},
                   {"Exp_Date", expiry},
                   {"Card", FilledShop::kCard},
                   {"BSno", 1},
                   {"Cst", cost},
                   {"STP", stp},
                   {"TP", tp}});
    };
    // The sale lines below repeat each item's batch and expiry, so a change here has to be made
    // there too.
    item("A1", "Panadol 500mg", 1, "A", 100.35, 80.37, 95.45, 40, 2, "B1", today.addMonths(2), 7);
    item("A2", "Brufen Syrup", 1, "B", 80.45, 64.21, 76.4, 5, 0, "B2", today.addMonths(14), 7);
    item("C1", "Surbex Z", 2, "A", 30.15, 24.13, 28.45, 12, 0, "X1", today.addMonths(8), 9);

    // The sales: a header and its lines.
    const auto header = [&](int invNo, int acc, const char* name, const Value& address,
                            const QDate& day, int terr, double balance, double received) {
        // Name, address and area are given to the header directly, not read from the customer's
        // row, so a sale can keep values that the customer no longer has.
        insertRow(db, "InvPar",
                  {{"InvNo", invNo},
                   {"AccNo", acc},
                   {"Name", name},
                   {"Address", address},
                   {"City", "Multan"},
                   {"Terr", terr},
                   {"SID", 1},
                   {"dat", day},
                   {"srl", "S1"},
                   {"InvTime", QTime(10, 15)},
                   {"BALANCE", balance},
                   {"Rec", received}});
    };
    const auto line = [&](int invNo, int nbr, const char* code, const char* name, int cmp, int qty,
                          int bonus, int ret, double price, double disc, double net, double profit,
                          const char* batch, const QDate& expiry) {
        // Net is passed in ready-made and has to equal (Qty - Ret) * Tradeprice less Disc percent;
        // Stax does not enter into it. Per and retail follow the line's own price at 80 and 120
        // percent.
        insertRow(db, "Invoice",
                  {{"InvNo", invNo},
                   {"nbr", nbr},
                   {"ItemCode", code},
                   {"ItemName", name},
                   {"Qty", qty},
                   {"Bonus", bonus},
                   {"Ret", ret},
                   {"BonRet", 0},
                   {"Tradeprice", price},
                   {"Disc", disc},
                   {"Disc1", 0.0},
                   {"Stax", 1.0},
                   {"Net", net},
                   {"profit", profit},
                   {"Per", price * 0.8},
                   {"retail", price * 1.2},
                   {"Batch", batch},
                   {"Expiry", expiry},
                   {"Cmp", cmp}});
    };
    // Every amount carries paisa and each sale's lines add up to paisa that its whole total drops:
    // the sales of today are kept at 940 (lines of 940.40) and 50 (50.40).
    header(FilledShop::kSale, 4, "Al-Shifa Medicos", "Main Bazar", today, 2, 940.0, 500.0);
    line(FilledShop::kSale, 1, "C1", "Surbex Z", 2, 4, 0, 0, 30.15, 0.0, 120.6, 24.08, "X1",
         today.addMonths(8));
    // Two of the ten are returned: 8 * 100.35 = 802.80, less 5 percent is 762.66. The bonus piece
    // adds nothing to the amount.
    line(FilledShop::kSale, 2, "A1", "Panadol 500mg", 1, 10, 1, 2, 100.35, 5.0, 762.66, 120.35,
         "B1", today.addMonths(2));
    // The same item and batch as the sale's first line at a lower price, so grouping by item has
    // two prices to deal with. 2 * 28.57 = 57.14, and 120.60 + 762.66 + 57.14 = 940.40.
    line(FilledShop::kSale, 3, "C1", "Surbex Z", 2, 2, 0, 0, 28.57, 0.0, 57.14, 11.87, "X1",
         today.addMonths(8));
    header(FilledShop::kOtherSale, 6, "Rehman Medicos", "Mall Road", today, 2, 0.0, 0.0);
    line(FilledShop::kOtherSale, 1, "A2", "Brufen Syrup", 1, 1, 0, 0, 50.4, 0.0, 50.4, 10.35, "B2",
         today.addMonths(14));
    header(FilledShop::kEarlierSale, 5, "Noor Clinic", null, yesterday, 2, 0.0, 0.0);
    // 3 * 80.45 = 241.35, which the ledger row of this sale keeps as 241.
    line(FilledShop::kEarlierSale, 1, "A2", "Brufen Syrup", 1, 3, 0, 0, 80.45, 0.0, 241.35, 48.72,
         "B2", today.addMonths(14));
    // A return uses the same two tables as a sale, told apart here by its negative number. It
    // carries the customer's present area 1, while the sale of the same day carries area 2.
    header(FilledShop::kSaleReturn, 4, "Al-Shifa Medicos", "Main Bazar", today, 1, 0.0, 0.0);
    // Nothing is sold and one piece comes back, so the same sum gives (0 - 1) * 100.35 = -100.35.
    line(FilledShop::kSaleReturn, 1, "A1", "Panadol 500mg", 1, 0, 0, 1, 100.35, 0.0, -100.35,
         -20.15, "B1", today.addMonths(2));
    // The amount is two pieces at the SaleTrack price below: 2 * 100.0 less 5 percent is 190.0.
    insertRow(db, "return",
              {{"dat", today},
               {"AccNo", 4},
               {"Name", "Al-Shifa Medicos"},
               {"Qty", 2},
               {"Bonus", 0},
               {"ItemCode", "A1"},
               {"ItemName", "Panadol 500mg"},
               {"Amount", 190.0},
               {"Batch", "B1"}});
    // The date goes in as ISO text such as "2026-03-14", not as a date value like the other dates
    // here.
    insertRow(db, "SaleTrack",
              {{"AccNo", 4},
               {"ItemCode", "A1"},
               {"TP", 100.0},
               {"Disc", 5.0},
               {"dat", today.toString(Qt::ISODate)},
               {"Batch", "B1"}});

    // The customers' ledger.
    const auto ledger = [&](int nbr, int acc, const QDate& day, int invNo, const char* detail,
                            double amount, double debit, double credit, double balance) {
        // A customer's balance grows with Debit and falls with Credit. InvBal is worked out as
        // their difference, and Entry repeats NBR, which starts again at 1 for each customer.
        insertRow(db, "AccDet",
                  {{"NBR", nbr},
                   {"Accno", acc},
                   {"Dat", day},
                   {"Invno", invNo},
                   {"Detail", detail},
                   {"CurrAmt", amount},
                   {"Debit", debit},
                   {"Credit", credit},
                   {"Bal", balance},
                   {"Loc", 1},
                   {"Entry", nbr},
                   {"InvBal", debit - credit},
                   {"SID", 1}});
    };
    ledger(1, 4, lastMonth, 0, "Opening Balance", 950.35, 950.35, 0.0, 950.35);
    // 950.35 + 940.0 - 440.0 = 1450.35, the balance in the customer's row. The 440.0 comes back as
    // cash received in CashinHand.
    ledger(2, 4, today, FilledShop::kSale, "Invoice", 940.0, 940.0, 440.0, 1450.35);
    ledger(1, 5, yesterday, FilledShop::kEarlierSale, "Invoice", 241.0, 300.45, 0.0, 300.45);

    // The purchases: a card of today with a line saved without an expiry, an earlier card and a
    // purchase return.
    const auto cardLine = [&](const char* table, int nbr, int sno, const QDate& day, int party,
                              const char* supplierName, const char* code, const char* name, int cmp,
                              int qty, int bonus, double tp, double total, const char* batch,
                              const Value& expiry) {
        // Purchases and purchase returns share these columns. Total is passed in and has to equal
        // quantity times TP less the fixed 2 percent of Disc, rounded to paisa; bonus pieces are
        // not charged.
        Row row = {
            {"nbr", nbr},           {"SNO", sno},       {"dat", day},       {"Party", party},
            {"Name", supplierName}, {"ItemCode", code}, {"ItemName", name}, {"TP", tp},
            {"Per", tp * 0.8},      {"Stock", qty},     {"Bonus", bonus},   {"Disc", 2.0},
            {"cdisc", 10.0},        {"Stax", 1.0},      {"STP", tp * 0.95}, {"retail", tp * 1.2},
            {"Total", total},       {"Cmp", cmp},       {"Batch", batch},   {"Exp_Date", expiry}};
        // Only purchase cards get these two columns: the cost at 80 percent of TP and the quantity
        // once more. QLatin1String compares the text, where two plain char pointers would compare
        // addresses.
        if (QLatin1String(table) == QLatin1String("stcard"))
            row << QPair<QString, Value>{"fcst", tp * 0.8} << QPair<QString, Value>{"fst", qty};
        insertRow(db, table, row);
    };
    // 20 * 100.35 = 2007.00, less 2 percent is 1966.86.
    cardLine("stcard", FilledShop::kCard, 1, today, 7, "Star Line Traders", "A1", "Panadol 500mg",
             1, 20, 2, 100.35, 1966.86, "B1", today.addMonths(2));
    // 5 * 80.45 = 402.25, less 2 percent is 394.205, kept as 394.21. With the first line the card
    // comes to 2361.07, the amount in the supplier's ledger.
    cardLine("stcard", FilledShop::kCard, 2, today, 7, "Star Line Traders", "A2", "Brufen Syrup", 1,
             5, 0, 80.45, 394.21, "B2", null);
    cardLine("stcard", FilledShop::kEarlierCard, 1, yesterday, 9, "Medi Traders", "C1", "Surbex Z",
             2, 12, 0, 30.15, 354.56, "X1", today.addMonths(8));
    cardLine("StockReturn", FilledShop::kCardReturn, 1, today, 8, "Zahid Suppliers", "C1",
             "Surbex Z", 2, 1, 0, 30.15, 29.55, "X1", null);
    // The same 500.45 has to appear as the debit in supplier 7's ledger and as the outgoing amount
    // in the cash rows.
    insertRow(db, "CashPaid",
              {{"cardno", FilledShop::kCard},
               {"Dat", today},
               {"AccNo", 7},
               {"Name", "Star Line Traders"},
               {"Amount", 500.45}});

    // The suppliers' ledger.
    const auto partyRow = [&](int sno, int acc, const QDate& day, int card, const char* detail,
                              double amount, double debit, double credit, double balance) {
        // The signs run opposite to the customers' ledger: Credit raises what the shop owes and
        // Debit lowers it. SNO starts again at 1 for each supplier.
        insertRow(db, "PartyDet",
                  {{"SNO", sno},
                   {"AccNo", acc},
                   {"Dat", day},
                   {"Nbr", card},
                   {"Detail", detail},
                   {"CurrAmt", amount},
                   {"Debit", debit},
                   {"Credit", credit},
                   {"Bal", balance},
                   {"Loc", 3},
                   {"Entry", sno}});
    };
    partyRow(1, 7, lastMonth, 0, "Opening Balance", 3539.38, 0.0, 3539.38, 3539.38);
    // 3539.38 + 2361.07 - 500.45 = 5400.0, which is also the supplier's AMT and the Amount in
    // PartyNet, whose Op is the opening 3539.38.
    partyRow(2, 7, today, FilledShop::kCard, "Purchase", 2361.07, 500.45, 2361.07, 5400.0);
    partyRow(1, 9, yesterday, FilledShop::kEarlierCard, "Purchase", 354.56, 154.26, 354.56, 200.3);
    partyRow(1, 8, today, FilledShop::kCardReturn, "Purchase Return", 29.55, 120.4, 0.0, -120.4);
    insertRow(db, "PartyNet", {{"AccNo", 7}, {"Dat", today}, {"Amount", 5400.0}, {"Op", 3539.38}});

    // Cash, bank and expenses.
    const auto cash = [&](int sno, int loc, const QDate& day, int doc, const char* detail,
                          double in, double out, double balance, int acc) {
        // Bal runs over all rows in SNO order, so changing one amount means changing each balance
        // after it. LOC is 1 for the sale and 3 for the card, the same values as Loc in the two
        // ledgers.
        insertRow(db, "CashinHand",
                  {{"SNO", sno},
                   {"LOC", loc},
                   {"Dat", day},
                   {"Inv_Card", doc},
                   {"Detail", detail},
                   {"Inc", in},
                   {"Out", out},
                   {"Bal", balance},
                   {"RefNo", 0},
                   {"AccNo", acc}});
    };
    cash(1, 0, lastMonth, 0, "Opening Cash", 10000.35, 0.0, 10000.35, 0);
    cash(2, 1, today, FilledShop::kSale, "Cash received", 440.0, 0.0, 10440.35, 4);
    cash(3, 3, today, FilledShop::kCard, "Cash paid", 0.0, 500.45, 9939.9, 7);
    // 9939.90 - 2000.45 = 7939.45. Document and account are 0, so only the detail text names the
    // bank, by the SNO and Name of the Bank row; BStat holds the same amount as its deposit.
    cash(4, 7, today, 0, "Cash deposited in 1 Meezan Bank", 0.0, 2000.45, 7939.45, 0);
    insertRow(db, "Bank", {{"SNO", 1}, {"Name", "Meezan Bank"}, {"AccNo", "0101-22"}});
    insertRow(db, "BStat",
              {{"nbr", 1},
               {"BSNo", 1},
               {"dat", today},
               {"w_D", "Deposite"},
               {"Detail", "Cash deposited"},
               {"Amount", 2000.45},
               {"Bal", 2000.45}});
    insertRow(db, "ExpHead", {{"EHead", "Rent"}, {"HName", "Shop Rent"}});
    insertRow(db, "Expenses",
              {{"SNO", 1},
               {"dat", today},
               {"EHead", "Rent"},
               {"HName", "Shop Rent"},
               {"Details", "March"},
               {"Amount", 1500.45}});
    // This amount equals the expenses in last month's YearRep row. The 1500.45 of `today` is not
    // in the running month's row, which stays at 0.
    insertRow(db, "Exp", {{"dat", lastMonth}, {"Amount", 900.35}, {"Detail", "Closed expenses"}});

    // The year report's months: last month's, and the running month's row as the day's first
    // steps leave it (all figures 0).
    const auto month = [&](const QDate& day, double sale, double profit, double expenses) {
        // Liab and Assets are the same fixed figures in every row; only the sale, profit and
        // expenses come from the call.
        insertRow(db, "YearRep",
                  {{"Yr", day.year()},
                   {"mont", day.month()},
                   {"Sale", sale},
                   {"profit", profit},
                   {"csale", 0.0},
                   {"cprofit", 0.0},
                   {"Exp", expenses},
                   {"Liab", 5200.0},
                   {"Assets", 20000.0}});
    };
    month(lastMonth, 8000.45, 1200.45, 900.35);
    month(today, 0.0, 0.0, 0.0);
    // Taking a date's own day number off it gives the last day of the month before. For 14 March
    // 2026, lastMonth is 14 February and the period ends on 31 January, so it does not overlap the
    // month rows above.
    insertRow(db, "closing",
              {{"SNO", 1},
               {"DatStart", today.addYears(-1)},
               {"DatEnd", lastMonth.addDays(-lastMonth.day())},
               {"Days", 300},
               {"Sale", 90000.0},
               {"Profit", 12000.0},
               {"Address", "Closing 1"},
               {"Stock", 30000.0},
               {"Customer", 2000.0},
               {"Company", 4000.0},
               {"Exp", 5000.0},
               {"Liab", 4000.0},
               {"Invoices", 120},
               {"Assets", 40000.0}});

    // A purchase order list not yet printed.
    insertRow(db, "PerOrder",
              {{"ItemCode", "A2"}, {"ItemName", "Brufen Syrup"}, {"Qty", 10}, {"Per", 0.0}});
    // A1 goes in after A2, so the order of insertion is not the order of the item codes.
    insertRow(db, "PerOrder",
              {{"ItemCode", "A1"}, {"ItemName", "Panadol 500mg"}, {"Qty", 25}, {"Per", 0.0}});
}

} // namespace vz::test
