#include "closing/DataDeletion.h"

#include "closing/PeriodClosing.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/DefaultAdminPassword.h"
#include "data/GeneralRows.h"
#include "data/InfoStore.h"
#include "data/RewrittenTables.h"
#include "data/Transaction.h"

namespace vz::closing {

namespace {

// Empties the tables and adds them to `rewritten`.
void emptyTables(Database& db, QStringList& rewritten, std::initializer_list<const char*> tables)
{
    for (const char* table : tables) {
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        rewritten << QLatin1String(table);
    }
}

bool isEmpty(Database& db, const QString& table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).numberOr(0) == 0;
}

// The default administrator password, copied in its stored (hashed) form into row 57.
QString restoreDefaultAdminPassword(Database& db)
{
    InfoStore info(db);
    Value stored = info.read(InfoRow::DefaultAdminPassword);
    if (stored.isEmpty()) {
        seedDefaultAdminPassword(db);
        stored = info.read(InfoRow::DefaultAdminPassword);
    }
    const QString password = stored.textOr(QString());
    info.write(InfoRow::AdminPassword, Value(password));
    return password;
}

// One "Opening Balance" row per supplier, the code 0 row included, carrying its balance as a
// debit.
void rebuildSupplierOpening(Database& db, const QDate& today)
{
    db.exec(QStringLiteral("DELETE FROM PartyDet"));
    db.exec(QStringLiteral("INSERT INTO PartyDet (SNO, AccNo, Nbr, Detail, CurrAmt, Credit, Debit, "
                           "Bal, Loc, Entry) SELECT 1, AccNo, 0, 'Opening Balance', 0, 0, "
                           "COALESCE(AMT, 0), COALESCE(AMT, 0), 0, 0 FROM Topay"));
    // The date goes in on its own: a parameter in a select list has no type on PostgreSQL.
    db.exec(QStringLiteral("UPDATE PartyDet SET Dat = ?"), {Value(today)});
}

// One "Opening Balance" row per customer, the counter accounts and zero balances included,
// carrying its balance as a credit whatever its sign; then the suppliers the same way. The
// running-balance walks read these rows back as the balances stored in the masters.
void rebuildCustomerOpening(Database& db, const QDate& today)
{
    if (!RecordExists(db, QStringLiteral("Saleman"), QStringLiteral("SID"),
                      QStringLiteral("SID = 0")))
        db.exec(QStringLiteral("INSERT INTO Saleman (SID, Name, Address) VALUES (0, ?, ?)"),
                {Value("General"), Value("XYZ")});
    db.exec(QStringLiteral("DELETE FROM AccDet"));
    db.exec(QStringLiteral("INSERT INTO AccDet (NBR, Accno, Invno, Detail, CurrAmt, Debit, Credit, "
                           "Bal, Loc, Entry, InvBal, SID) SELECT 1, AccNo, 0, 'Opening Balance', "
                           "0, 0, COALESCE(BALANCE, 0), COALESCE(BALANCE, 0), 0, 0, 0, 0 "
                           "FROM customer"));
    db.exec(QStringLiteral("UPDATE AccDet SET Dat = ?"), {Value(today)});
    rebuildSupplierOpening(db, today);
}

} // namespace

QString deleteChosenData(Database& db, const DeletionChoice& choice, const QDate& today,
                         const std::function<void()>& beforeCommit)
{
    namespace Box = DeletionBox;
    QStringList rewritten;
    Transaction transaction(db);
    const QString adminPassword = restoreDefaultAdminPassword(db);

    if (choice[Box::SaleTrack])
        emptyTables(db, rewritten, {"SaleTrack"});
    if (choice[Box::SalesAndPurchases]) {
        // The work tables go for every workstation.
        emptyTables(db, rewritten,
                    {"Invoice", "InvPar", "Expiry", "stcard", "PrintInv", "\"return\"",
                     "StockReturn", "LastInv", "ChngStock", "CashinHand", "RemPrint", "YearRep",
                     "GRP", "NWLog", "closing", "Batch"});
        // The items keep the stock they hold: without their movements, a recount counts from
        // the opening quantities.
        carryStockIntoOpening(db);
        rewritten << QStringLiteral("stock");
        // What was paid with the cards and today's profit of the sales go with them; with the
        // documents kept they stay.
        emptyTables(db, rewritten, {"CashPaid"});
        InfoStore(db).write(InfoRow::DayProfit, Value("0"));
    }
    if (choice[Box::StockToZero]) {
        db.exec(QStringLiteral("UPDATE stock SET Stock = 0, Bonus = 0, OpStock = 0, OpBonus = 0"));
        rewritten << QStringLiteral("stock");
    }
    if (choice[Box::StockItems])
        emptyTables(db, rewritten, {"stock"});
    if (choice[Box::Companies]) {
        db.exec(QStringLiteral("DELETE FROM company WHERE SNO > 0"));
        ensureGeneralRow(db, GeneralMaster::Company);
    }
    // The ledgers are rebuilt once for the three choices: nothing between them touches the
    // masters' balances or the ledgers.
    if (choice[Box::SalesAndPurchases] || choice[Box::StockItems] || choice[Box::Companies]) {
        rebuildCustomerOpening(db, today);
        rewritten << QStringLiteral("AccDet") << QStringLiteral("PartyDet");
    }
    if (choice[Box::Salesmen]) {
        db.exec(QStringLiteral("DELETE FROM Saleman WHERE SID > 0"));
        ensureGeneralRow(db, GeneralMaster::Salesman);
    }
    if (choice[Box::CustomerAccounts]) {
        emptyTables(db, rewritten, {"AccDet"});
        db.exec(QStringLiteral("UPDATE customer SET BALANCE = 0"));
        rewritten << QStringLiteral("customer");
    }
    // The counter accounts 1 to 3 are never deleted.
    if (choice[Box::Customers]) {
        db.exec(QStringLiteral("DELETE FROM customer WHERE AccNo > 3"));
        rewritten << QStringLiteral("customer");
    }
    if (choice[Box::Areas]) {
        db.exec(QStringLiteral("UPDATE customer SET Terr = 0 WHERE AccNo < 4"));
        db.exec(QStringLiteral("DELETE FROM Terr WHERE SNO > 0"));
        ensureGeneralRow(db, GeneralMaster::Area);
    }
    if (choice[Box::SupplierAccounts]) {
        emptyTables(db, rewritten, {"PartyDet"});
        db.exec(QStringLiteral("UPDATE Topay SET AMT = 0"));
        rewritten << QStringLiteral("Topay");
        emptyTables(db, rewritten, {"PartyNet"});
    }
    if (choice[Box::Suppliers]) {
        db.exec(QStringLiteral("DELETE FROM Topay WHERE AccNo <> 0"));
        ensureGeneralRow(db, GeneralMaster::Supplier);
    }
    if (choice[Box::Expenses])
        emptyTables(db, rewritten, {"Expenses"});
    if (choice[Box::ExpenseHeads])
        emptyTables(db, rewritten, {"ExpHead"});
    if (choice[Box::BankDetails])
        emptyTables(db, rewritten, {"BStat"});
    if (choice[Box::Banks])
        emptyTables(db, rewritten, {"Bank"});

    emptyTables(db, rewritten, {"SaleSummary"});
    if (isEmpty(db, QStringLiteral("YearRep"))) {
        db.exec(QStringLiteral("INSERT INTO YearRep (Yr, mont, Sale, profit, csale, cprofit, Exp, "
                               "Liab, Assets) VALUES (?, ?, 0, 0, 0, 0, 0, 0, 0)"),
                {Value(today.year()), Value(today.month())});
    }
    // The open period starts today.
    if (isEmpty(db, QStringLiteral("closing")))
        db.exec(QStringLiteral("INSERT INTO closing (SNO, DatStart) VALUES (1, ?)"),
                {Value(today)});

    if (beforeCommit)
        beforeCommit();
    transaction.commit();
    rewritten.removeDuplicates();
    tidyRewrittenTables(db, rewritten);
    return adminPassword;
}

} // namespace vz::closing
