#pragma once

#include <QDate>
#include <QString>

#include <bitset>
#include <functional>

namespace vz {
class Database;
}

namespace vz::closing {

// The tick boxes of the data deletion, by the number of their control (`Check1` .. `Check16`).
namespace DeletionBox {
constexpr int Everything = 1;
constexpr int Companies = 2;
constexpr int SalesAndPurchases = 3;
constexpr int StockItems = 4;
constexpr int CustomerAccounts = 5;
constexpr int SupplierAccounts = 6;
constexpr int SaleTrack = 7;
constexpr int StockToZero = 8;
constexpr int Areas = 9;
constexpr int Customers = 10;
constexpr int Salesmen = 11;
constexpr int Suppliers = 12;
constexpr int ExpenseHeads = 13;
constexpr int Expenses = 14;
constexpr int Banks = 15;
constexpr int BankDetails = 16;
constexpr int Count = 16;
} // namespace DeletionBox

// What one run deletes: bit n stands for box n (bit 0 is unused). The caller has applied the
// boxes' dependencies already; this runs exactly what is set.
using DeletionChoice = std::bitset<DeletionBox::Count + 1>;

// Empties the chosen parts of the database in one transaction: documents, masters (keeping or
// recreating their code 0 "General" rows and the counter accounts 1 to 3), ledgers, books and
// bank data. Whatever is chosen, the administrator password goes back to the default kept in
// its settings row, the sale summary is emptied, and an empty month summary and an empty closing
// table get their starting rows. When sales and purchases go, the cards' payments go with them,
// the day's profit goes to 0, and every item's stock and bonus become its opening quantities, so
// that a recount afterwards changes nothing. When sales and purchases, stock items or companies
// go, every customer and supplier gets one "Opening Balance" ledger row dated `today` that
// carries the balance of its master row.
// `beforeCommit` runs last, inside the transaction. Returns the stored form of the administrator
// password now in effect. Throws DbError, and then nothing is changed.
QString deleteChosenData(Database& db, const DeletionChoice& choice, const QDate& today,
                         const std::function<void()>& beforeCommit = {});

} // namespace vz::closing
