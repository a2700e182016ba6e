#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace vz {
class Database;
} // namespace vz

namespace vz::accounts {

// A supplier that the rebuild from the company list would drop although the books still name it:
// no company has its code, and it has a ledger row or a balance.
struct SupplierWithoutCompany {
    qint32 code = 0;
    QString name;
    double balance = 0; // `Topay.AMT`, what it is owed
};

// Those suppliers, in code order.
std::vector<SupplierWithoutCompany> suppliersWithoutCompany(Database& db);

// The question that names them before the rebuild: Yes drops them, No keeps them.
QString dropSuppliersQuestion(const std::vector<SupplierWithoutCompany>& suppliers);

// What the rebuild left: the suppliers made from the companies, and those kept whole.
struct SupplierRebuildResult {
    int rebuilt = 0;
    int kept = 0;
};

// Rebuilds the supplier table from the company list in one transaction: one supplier per company
// with its code and name, the address "Unknown" and the balance its ledger gives; every other
// supplier goes, except one without a company that has a ledger row or a balance and whose code
// is not in `mayDrop`: that row is kept whole. The suppliers are read again under the
// transaction's lock, so one that came since the question and was not named is kept. Throws and
// leaves nothing on failure; `beforeCommit` runs just before the commit.
SupplierRebuildResult rebuildSuppliersFromCompanies(Database& db, const QList<qint32>& mayDrop,
                                                    const std::function<void()>& beforeCommit = {});

} // namespace vz::accounts
