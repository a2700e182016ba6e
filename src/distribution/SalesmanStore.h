#pragma once

#include "data/BoundQuery.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace vz {
class Database;
}

namespace vz::distribution {

// Writes a salesman in one transaction: a code not stored yet adds a row, a stored one takes the
// new name (upper case) and mobile number. `beforeCommit` runs just before the commit. Throws on
// failure, leaving nothing written.
void saveSalesman(Database& db, qint64 code, const QString& name, const QString& mobile,
                  const std::function<void()>& beforeCommit = {});

enum class SalesmanDeletion { Deleted, HasInvoices };
// Deletes the salesman unless an invoice carries his code; the check and the delete run in one
// transaction, so an invoice saved meanwhile cannot lose its salesman. Throws on failure.
SalesmanDeletion deleteSalesman(Database& db, const Value& code,
                                const std::function<void()>& beforeCommit = {});

// What limits a salesman's register; each filter applies only when set.
struct SalesmanRegisterFilter {
    Value salesman;
    std::optional<std::pair<QDate, QDate>> dates;
    std::optional<std::pair<Value, Value>> invoices;
    std::optional<qint32> area;    // the invoice's area
    std::optional<qint32> company; // the item's company
    std::optional<std::pair<QString, QString>> groups;
};

// Writes the register's lines into this workstation's rows of `PrintInv3` (only those are
// replaced) in one transaction: per sale line the item, the sold quantity less returned, the
// bonus less returned bonus, their sum and the line amount in cents, which a return invoice's
// line (stored positive) takes off. Throws on failure.
void writeSalesmanRegister(Database& db, const QString& workstationKey,
                           const SalesmanRegisterFilter& filter,
                           const std::function<void()>& beforeCommit = {});

// The register as the report shows it: per item the sums of this workstation's lines.
BoundQuery salesmanRegisterRows(const QString& workstationKey);
// The total value of this workstation's lines.
BoundQuery salesmanRegisterTotal(const QString& workstationKey);

} // namespace vz::distribution
