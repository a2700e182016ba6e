#pragma once

#include <QDate>
#include <QString>
#include <functional>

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

} // namespace vz::accounts
