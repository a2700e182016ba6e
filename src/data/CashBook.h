#pragma once

#include <QDate>
#include <QString>

namespace vz {

class Database;
class Dialect;

// Recomputes the running balance of every cash-book row in SNO order, each stored to the cent;
// Null money columns become 0 first. One transaction. Throws DbError.
void RecalcCashBook(Database& db);

// Removes the cash-book rows that move no money (Inc and Out both 0). Throws DbError.
void RemoveEmptyCashRows(Database& db);

// Recomputes the running balance of every bank statement row: per bank, in nbr order from 0,
// plus the amount of a "Deposite" and minus any other, each stored to the paisa as a new entry's
// is. One set-based statement that writes only the balances that change. Throws DbError.
void RepostBankStatements(Database& db);

// Adds a cash row, or rewrites the first row of the same source document (source code other
// than 0 with the same number, reference and account), then recomputes the book. Source 0
// always adds a row. One transaction. Throws DbError.
void PostCashLine(Database& db, int source, qint32 number, const QString& detail, double moneyIn,
                  double moneyOut, const QDate& date, qint32 reference, qint32 accountNo);

// The assets side of the balance sheet, to the cent; every figure counts, also two equal ones.
// Errors leave it 0.
double assetsFigure(Database& db);

// The figures of the month row of YearRep for the month of `today`: sale and profit of the
// month's invoices, its expenses, the liabilities and the assets, each to the cent, and whether a
// closing has taken the month's expenses into its row (the row then keeps its own). A figure that
// cannot be read stays 0. Reads only.
struct MonthSummaryFigures {
    int year = 0;
    int month = 0;
    double sale = 0.0;
    double profit = 0.0;
    double expenses = 0.0;
    double liabilities = 0.0;
    double assets = 0.0;
    bool expensesClosed = false;
};
MonthSummaryFigures monthSummaryFigures(Database& db, const QDate& today);

// Rewrites the month row of YearRep for the month of `today` (sale, profit, expenses,
// liabilities and assets, each to the cent; the expenses not for a month up to the last closing,
// whose row keeps the expenses the closing moved out) and returns the month's profit. Does nothing
// and returns 0 while closed-period data is attached. A figure that cannot be read stays 0.
double UpdateMonthSummary(Database& db, const QDate& today, bool closingDataOpen);

// The month summary's statement of the sale and profit of each invoice dated in a range (the
// first day and the day after the last, each bound twice: for the headers' numbers and for the
// headers themselves), in date and number order: the form SQLite plans well.
QString MonthInvoiceSumsSql();

// The same statement in the form the database's engine plans well: on PostgreSQL the headers'
// numbers are handed to the lines' index as one array.
QString MonthInvoiceSumsSql(const Dialect& dialect);

} // namespace vz
