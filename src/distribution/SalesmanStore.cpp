/*
 * Stores salesman rows and prepares the lines of one salesman's register. Both master writers and
 * the register writer open a transaction, run their statements, call the optional hook and commit
 * last, so an exception on the way leaves the stored rows as they were. The register goes by way
 * of PrintInv3: writeSalesmanRegister must have filled the rows of a workstation key before the
 * two query builders at the end, given the same key, have anything to read.
 */
#include "distribution/SalesmanStore.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/SaleSign.h"
#include "data/Transaction.h"

namespace vz::distribution {

void saveSalesman(Database& db, qint64 code, const QString& name, const QString& mobile,
                  const std::function<void()>& beforeCommit)
{
    // Opened before the existence check, so the choice between update and insert belongs to the
    // same unit as the write it leads to.
    Transaction transaction(db);
    const Params key{Value(code)};
    if (RecordExists(db, QStringLiteral("Saleman"), QStringLiteral("SID"),
                     QStringLiteral("SID = ?"), key))
        db.exec(QStringLiteral("UPDATE Saleman SET Name = ?, Address = ? WHERE SID = ?"),
                {Value(name.toUpper()), Value(mobile), Value(code)});
    else
        db.exec(QStringLiteral("INSERT INTO Saleman (SID, Name, Address) VALUES (?, ?, ?)"),
                {Value(code), Value(name.toUpper()), Value(mobile)});
    // The hook defaults to an empty std::function, and calling an empty one throws, hence the
    // test.
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
}

SalesmanDeletion deleteSalesman(Database& db, const Value& code,
                                const std::function<void()>& beforeCommit)
{
    Transaction transaction(db);
    // Leaving here without a commit loses nothing, as only a read has run so far.
    if (RecordExists(db, QStringLiteral("InvPar"), QStringLiteral("SID"), QStringLiteral("SID = ?"),
                     {code}))
        return SalesmanDeletion::HasInvoices;
    db.exec(QStringLiteral("DELETE FROM Saleman WHERE SID = ?"), {code});
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
    return SalesmanDeletion::Deleted;
}

void writeSalesmanRegister(Database& db, const QString& workstationKey,
                           const SalesmanRegisterFilter& filter,
                           const std::function<void()>& beforeCommit)
{
    QString conditions;
    // The placeholders are positional: the key fills the SELECT's first one and the salesman fills
    // InvPar.SID. Each filter below must append its text and its values together, in the same
    // order.
    Params params{Value(workstationKey), filter.salesman};
    if (filter.dates) {
        conditions += QStringLiteral(" AND InvPar.dat >= ? AND InvPar.dat <= ?");
        params << Value(filter.dates->first) << Value(filter.dates->second);
    }
    if (filter.invoices) {
        conditions += QStringLiteral(" AND InvPar.InvNo >= ? AND InvPar.InvNo <= ?");
        params << filter.invoices->first << filter.invoices->second;
    }
    if (filter.company) {
        conditions += QStringLiteral(" AND stock.Cmp = ?");
        params << Value(*filter.company);
    }
    if (filter.area) {
        conditions += QStringLiteral(" AND InvPar.Terr = ?");
        params << Value(*filter.area);
    }
    if (filter.groups) {
        conditions += QStringLiteral(" AND stock.Grop >= ? AND stock.Grop <= ?");
        params << Value(filter.groups->first) << Value(filter.groups->second);
    }
    Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM PrintInv3 WHERE CompN = ?"), {Value(workstationKey)});
    // A line with Qty 10, Ret 2, Bonus 3 and BonRet 1 gives Stock 8, Bonus 2 and TP 10, so TP
    // holds pieces here, not a price. The inner join drops lines whose item is not in stock.
    db.exec(QStringLiteral("INSERT INTO PrintInv3 (CompN, ItemCode, ItemName, Stock, Bonus, TP, "
                           "Net) SELECT ?, Invoice.ItemCode, Invoice.ItemName, Invoice.Qty - "
                           "Invoice.Ret, Invoice.Bonus - Invoice.BonRet, Invoice.Qty - "
                           "Invoice.Ret + Invoice.Bonus - Invoice.BonRet, ") +
                signedSaleFigure(db.dialect().roundToCents(QStringLiteral("Invoice.Net"))) +
                QStringLiteral(" FROM stock, InvPar, Invoice WHERE InvPar.InvNo = Invoice.InvNo "
                               "AND stock.ItemCode = Invoice.ItemCode AND InvPar.SID = ?") +
                conditions,
            params);
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
}

BoundQuery salesmanRegisterRows(const QString& workstationKey)
{
    // Grouping by name as well as code gives an item two rows when its invoice lines carry two
    // different names.
    return {QStringLiteral("SELECT ItemCode, ItemName, SUM(Stock) AS QS, SUM(Bonus) AS BS, "
                           "SUM(TP) AS Total, SUM(Net) AS Net FROM PrintInv3 WHERE CompN = ? "
                           "GROUP BY ItemCode, ItemName ORDER BY ItemCode, ItemName"),
            {Value(workstationKey)}};
}

BoundQuery salesmanRegisterTotal(const QString& workstationKey)
{
    // Returns Net line by line without a SUM; the adding is left to whoever runs the query.
    return {QStringLiteral("SELECT Net FROM PrintInv3 WHERE CompN = ?"), {Value(workstationKey)}};
}

} // namespace vz::distribution
