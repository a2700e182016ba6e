#pragma once

#include "data/BoundQuery.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vz {
class Database;
}

namespace vz::accounts {

struct ExpenseEntry {
    qint32 number = 0; // the entry's own number once saved or loaded; 0 for a new entry
    QDate date;
    QString head; // the head's code, kept as text
    QString headName;
    QString details;
    double amount = 0.0;
};

// A line of the head box ("7      Fuel" or, after an edit, "7    Fuel") split into the code
// (its first three characters) and the name (what follows its fourth), each without the blanks
// around it.
QString headCode(const QString& line);
QString headName(const QString& line);

// Saves the entry in one transaction: an entry whose number is stored rewrites its own row; a
// new one takes the largest number + 1 inside the transaction, so two workstations never share
// one. `beforeCommit` runs just before the commit. Returns the entry's number. Throws on failure
// with nothing written.
qint32 saveExpense(Database& db, const ExpenseEntry& entry,
                   const std::function<void()>& beforeCommit = {});

// Deletes the entry; false when it is not stored. One transaction.
bool deleteExpense(Database& db, qint32 number, const std::function<void()>& beforeCommit = {});

// Whether an entry with this number is stored.
bool expenseStored(Database& db, qint32 number);
// The number a new entry is shown with before it is saved.
qint32 nextExpenseNumber(Database& db);

// The search's choices: entries dated from..to when `byDate`, and under the head whose code leads
// `headLine` when `byHead`.
struct ExpenseSearch {
    bool byDate = false;
    QDate from;
    QDate to;
    bool byHead = false;
    QString headLine;
};

// Conditions on Expenses: the list's (dated on or after `from`) and the search's.
BoundQuery expensesSince(const QDate& from);
BoundQuery expenseSearch(Database& db, const ExpenseSearch& search);
// The entries under a condition in number order: as the window's grids list them, and as the
// report `rptExp` binds them.
BoundQuery expenseGridRows(const BoundQuery& where);
BoundQuery expenseReportRows(const BoundQuery& where);
// The amounts under a condition added up, as text with two decimals.
QString expenseTotal(Database& db, const BoundQuery& where);

// An expense head as the heads' grid shows it.
struct ExpenseHeadRow {
    Value rowId;
    QString code;
    QString name;
};

// The heads in the order of their codes' numbers. The pick lists join code and name; the search's
// list shows each pair once.
std::vector<ExpenseHeadRow> expenseHeads(Database& db);
BoundQuery expenseHeadList(Database& db, bool eachPairOnce);
// The heads' grid edits. `column` 0 is the code, 1 the name. Both give the row as now stored,
// with its identity after the write; setExpenseHeadColumn gives nothing when no row has that
// identity any more.
std::optional<ExpenseHeadRow> setExpenseHeadColumn(Database& db, const Value& rowId, int column,
                                                   const QString& text);
// A code cell must hold a number of up to three digits that no other head has: an empty one, any
// other text or a code in use throws ValueError with the message to show, and nothing is written. A
// head begun by its name takes the next free code.
std::optional<ExpenseHeadRow> addExpenseHead(Database& db, int column, const QString& text);
// The code the next head takes: one past the largest, or the lowest unused once that passes 999.
QString nextExpenseHeadCode(Database& db);
// Removes the head row unless entries are filed under its code; false (nothing done) when they are.
bool deleteExpenseHead(Database& db, const Value& rowId, qint64 code);

} // namespace vz::accounts
