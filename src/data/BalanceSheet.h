#pragma once

#include <QString>
#include <vector>

namespace vz {

class Database;

// One line of the balance sheet. Amounts are positive on both sides, as the grids show them;
// a bank whose last balance is negative keeps its sign among the assets.
struct BalanceSheetRow {
    bool asset = true;
    qint64 code = 0;
    QString details;
    double amount = 0.0;
};

// The balance sheet in one query: each bank's last statement balance, the stock at cost, what
// customers above the counter accounts (1 to 3) owe us, what suppliers owe us, then what we owe
// customers and suppliers. Balances from -1 to 1 count on neither side. Every balance is the
// stored one; the stock value is the sum of cost times stock to the paisa. Assets first, each
// part ordered by its code. Throws DbError.
std::vector<BalanceSheetRow> balanceSheetRows(Database& db);

// The total of one side: the exact sum of its rows as listed, to the paisa, so that the total
// lines and the net stand under the rows they add up.
double balanceSheetTotal(const std::vector<BalanceSheetRow>& rows, bool assets);
// The net of the rows: their assets less their liabilities, to the paisa.
double balanceSheetNet(const std::vector<BalanceSheetRow>& rows);

} // namespace vz
