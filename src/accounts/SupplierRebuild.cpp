/*
 * Rebuilds the supplier table from the company list without silently losing suppliers that the
 * books still use. The caller first lists the suppliers without a company, shows the question
 * built from them, and passes the codes agreed to as `mayDrop`. The rebuild then repeats the
 * listing inside its transaction and keeps whatever was not agreed to. Deleting, inserting and
 * recalculating the balances all happen before the single commit.
 */
#include "accounts/SupplierRebuild.h"

#include "data/Balances.h"
#include "data/Database.h"
#include "data/RowInserts.h"
#include "data/Transaction.h"
#include "report/Formatter.h"

#include <QSet>
#include <QStringList>

#include <utility>

namespace vz::accounts {

namespace {

// The most suppliers the question names one by one; the rest are counted.
constexpr int kNamedInQuestion = 20;

QString amountText(double amount)
{
    return Formatter::formatNumber(amount, QStringLiteral("#,##0.00"));
}

} // namespace

std::vector<SupplierWithoutCompany> suppliersWithoutCompany(Database& db)
{
    // A NULL balance counts as zero. A supplier with no company, a zero balance and no PartyDet
    // row is not listed, so the rebuild removes it without asking.
    std::vector<SupplierWithoutCompany> found;
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT t.AccNo, t.Name, COALESCE(t.AMT, 0) FROM Topay t WHERE t.AccNo IS NOT NULL AND "
        "NOT EXISTS (SELECT 1 FROM company c WHERE c.SNO = t.AccNo) AND (COALESCE(t.AMT, 0) <> 0 "
        "OR EXISTS (SELECT 1 FROM PartyDet d WHERE d.AccNo = t.AccNo)) ORDER BY t.AccNo"));
    while (q.next())
        found.push_back({qint32(db.read(q, 0).numberOr(0)), db.read(q, 1).textOr(QString()),
                         db.read(q, 2).numberOr(0)});
    return found;
}

QString dropSuppliersQuestion(const std::vector<SupplierWithoutCompany>& suppliers)
{
    QStringList lines;
    lines << QStringLiteral("No company has the code of these %1 suppliers, which have a ledger "
                            "or a balance. The rebuild from the company list drops them:")
                 .arg(suppliers.size())
          << QString();
    double owed = 0;
    for (size_t k = 0; k < suppliers.size(); ++k) {
        const SupplierWithoutCompany& supplier = suppliers[k];
        // The sum runs over all suppliers, also those not named: with 23 of them, 20 get a line,
        // "and 3 more" follows, and the balance covers 23.
        owed += supplier.balance;
        // Name and amount go into one arg() call, so a name that itself contains a marker such as
        // %3 is not filled in with the amount.
        if (k < size_t(kNamedInQuestion))
            lines << QStringLiteral("%1  %2  %3")
                         .arg(supplier.code)
                         .arg(supplier.name, amountText(supplier.balance));
    }
    if (suppliers.size() > size_t(kNamedInQuestion))
        lines << QStringLiteral("and %1 more").arg(suppliers.size() - size_t(kNamedInQuestion));
    lines << QString() << QStringLiteral("Balance of them all: %1").arg(amountText(owed))
          << QString()
          << QStringLiteral("Do you want to drop them? No keeps them as they are and rebuilds the "
                            "rest.");
    return lines.join(QLatin1Char('\n'));
}

SupplierRebuildResult rebuildSuppliersFromCompanies(Database& db, const QList<qint32>& mayDrop,
                                                    const std::function<void()>& beforeCommit)
{
    SupplierRebuildResult result;
    Transaction transaction(db);
    const QSet<qint32> droppable(mayDrop.begin(), mayDrop.end());
    QList<Value> kept;
    // With 7, 9 and 12 listed and 7 and 9 in `mayDrop`, only 12 is kept. An empty `mayDrop` keeps
    // all that are listed.
    for (const SupplierWithoutCompany& supplier : suppliersWithoutCompany(db)) {
        if (!droppable.contains(supplier.code))
            kept << Value(supplier.code);
    }
    result.kept = int(kept.size());
    // With nothing kept there would be an empty IN list, which standard SQL does not allow, so
    // this case has its own statement.
    if (kept.isEmpty()) {
        db.exec(QStringLiteral("DELETE FROM Topay"));
    } else {
        QStringList marks;
        for (qsizetype k = 0; k < kept.size(); ++k)
            marks << QStringLiteral("?");
        // Rows without a code need their own test: NULL NOT IN (...) is not true in SQL, and they
        // would stay.
        db.exec(QStringLiteral("DELETE FROM Topay WHERE AccNo IS NULL OR AccNo NOT IN (%1)")
                    .arg(marks.join(QStringLiteral(", "))),
                kept);
    }
    // Read to the end before writing: a driver may drop an open result on the next statement.
    std::vector<std::pair<qint32, Value>> companies;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT SNO, Name FROM company ORDER BY SNO"));
        while (q.next())
            companies.emplace_back(qint32(db.read(q, 0).numberOr(0)), db.read(q, 1));
    }
    // The zero balance only holds the place until the recalculation below. No company has a kept
    // supplier's code, so kept rows are neither doubled here nor recalculated.
    insertRows(db, QStringLiteral("Topay"),
               {QStringLiteral("AccNo"), QStringLiteral("Name"), QStringLiteral("Address"),
                QStringLiteral("AMT")},
               companies.size(), [&companies](size_t i) {
                   return QList<Value>{Value(companies[i].first), companies[i].second,
                                       Value(QStringLiteral("Unknown")), Value(0.0)};
               });
    QList<qint32> rebuilt;
    for (const auto& company : companies)
        rebuilt << company.first;
    // The ledgers keep their supplier codes: each new supplier owes what its ledger says.
    RecalcSupplierBalances(db, rebuilt);
    result.rebuilt = int(rebuilt.size());
    // If this callback throws, the commit is never reached.
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
    return result;
}

} // namespace vz::accounts
