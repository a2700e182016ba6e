/*
 * Builds the balance sheet from one compound query and adds up its sides. Each part of the query
 * carries a number that sets its place in the list, its side and how its amount is signed. The
 * totals and the net work only on the rows returned, so they need no database and agree with what
 * is listed.
 */
#include "data/BalanceSheet.h"

#include "data/Balances.h"
#include "data/Database.h"
#include "data/Money.h"

#include <cmath>

namespace vz {

namespace {

// The values match the part numbers written in the query, and their order matters: everything up
// to SupplierOwes is an asset.
enum Part { BankPart = 1, StockPart, CustomerOwes, SupplierOwes, CustomerOwed, SupplierOwed };

} // namespace

std::vector<BalanceSheetRow> balanceSheetRows(Database& db)
{
    // Customer and supplier balances have opposite signs: a positive BALANCE is owed to us, a
    // positive AMT is owed by us. HAVING keeps an empty stock table from yielding a row with a
    // Null sum.
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT 1 AS part, k.SNO AS code, 'Bank Balance  (' || k.Name || ') ' AS details, "
        "(SELECT b.Bal FROM BStat b WHERE b.BSNo = k.SNO ORDER BY b.nbr DESC LIMIT 1) AS amount "
        "FROM Bank k WHERE EXISTS (SELECT 1 FROM BStat x WHERE x.BSNo = k.SNO) "
        "UNION ALL SELECT 2, 0, 'Stock In Hand', SUM(Perpr * Stock) FROM stock "
        "HAVING COUNT(*) > 0 "
        "UNION ALL SELECT 3, AccNo, 'Amount Receivable from : ' || Name, BALANCE FROM customer "
        "WHERE AccNo > 3 AND BALANCE > 1 "
        "UNION ALL SELECT 4, AccNo, 'Amount Receivable from  :   ' || Name, AMT FROM Topay "
        "WHERE AMT < -1 "
        "UNION ALL SELECT 5, AccNo, 'Amount Payable to : ' || Name, BALANCE FROM customer "
        "WHERE AccNo > 3 AND BALANCE < -1 "
        "UNION ALL SELECT 6, AccNo, 'Amount Payable to : ' || Name, AMT FROM Topay WHERE AMT > 1 "
        "ORDER BY 1, 2"));
    std::vector<BalanceSheetRow> rows;
    while (q.next()) {
        const int part = int(db.read(q, 0).toLong());
        const double raw = db.read(q, 3).numberOr(0.0);
        BalanceSheetRow row;
        row.asset = part <= SupplierOwes;
        row.code = db.read(q, 1).numberOr(0);
        row.details = db.read(q, 2).textOr(QString());
        // A balance is listed as its account holds it and the stock value as its rows are
        // worth, paisa included, so that the totals add the rows as they are listed.
        switch (part) {
        case StockPart:
            // Adding 0.0 turns a negative zero into a plain one.
            row.amount = roundToCents(raw) + 0.0;
            break;
        case CustomerOwed:
        case SupplierOwes:
            // Both parts were selected below -1, so -250.5 is listed as 250.5.
            row.amount = std::abs(raw);
            break;
        default:
            row.amount = raw;
        }
        rows.push_back(row);
    }
    return rows;
}

double balanceSheetTotal(const std::vector<BalanceSheetRow>& rows, bool assets)
{
    double total = 0.0;
    for (const BalanceSheetRow& row : rows)
        if (row.asset == assets)
            total += row.amount;
    // Rounding once after the sum removes binary remainders such as that of 0.1 + 0.2.
    return roundToCents(total) + 0.0;
}

double balanceSheetNet(const std::vector<BalanceSheetRow>& rows)
{
    return roundToCents(balanceSheetTotal(rows, true) - balanceSheetTotal(rows, false)) + 0.0;
}

} // namespace vz
