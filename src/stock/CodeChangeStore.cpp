#include "stock/CodeChangeStore.h"

#include "data/Database.h"
#include "data/ItemCodeColumns.h"
#include "data/StockRecount.h"
#include "data/Transaction.h"
#include "stock/ItemMasterStore.h"

namespace vz::stock {

namespace {

using CodeChangeColumn = TableColumn;

// The company code of the company's items, purchase lines, sale lines, purchase return lines
// and the unsaved purchase card lines of every workstation (a card recovered later saves its
// lines under the code they carry); the company row itself is written apart, with its new name.
// TempArSale, which the area sale report empties and refills at each run, keeps what it holds.
constexpr CodeChangeColumn kCompanyCodeChangeColumns[] = {
    {"stock", "Cmp"},     {"stcard", "Cmp"},     {"Invoice", "Cmp"},    {"StockReturn", "Cmp"},
    {"ChngStock", "Cmp"}, {"Chngstock2", "Cmp"}, {"Chngstock3", "Cmp"},
};

[[noreturn]] void refuseCodeChange(PromptIcon icon, const QString& title, const QString& text)
{
    throw CodeChangeRefused(icon, title, text);
}

// The names of the items with the code (one per item row).
QStringList itemNamesWithCode(Database& db, const QString& code)
{
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT ItemName FROM stock WHERE ItemCode = ?"), {Value(code)});
    QStringList names;
    while (q.next())
        names << db.read(q, 0).textOr(QString());
    return names;
}

void testItemCodesAgain(Database& db, const QString& oldCode, const QString& newCode)
{
    const QString title = QStringLiteral("Code Change");
    if (oldCode.isEmpty())
        refuseCodeChange(PromptIcon::Warning, title,
                         QStringLiteral("Enter the item code to change."));
    if (newCode.isEmpty())
        refuseCodeChange(PromptIcon::Warning, title, QStringLiteral("Enter the new item code."));
    if (newCode == oldCode)
        refuseCodeChange(PromptIcon::Warning, title,
                         QStringLiteral("The new item code is the same as the previous one."));

    const QStringList oldItems = itemNamesWithCode(db, oldCode);
    if (oldItems.isEmpty())
        refuseCodeChange(PromptIcon::Warning, QStringLiteral("Item Not Found"),
                         QStringLiteral("Item with code ") + oldCode +
                             QStringLiteral(" does not exist"));
    if (oldItems.size() > 1)
        refuseCodeChange(PromptIcon::Critical, QStringLiteral("More than one items"),
                         QString::number(oldItems.size()) +
                             QStringLiteral(" Items with the code : ") + oldCode +
                             QStringLiteral(" exist. Can not change"));

    const QStringList newItems = itemNamesWithCode(db, newCode);
    if (newItems.size() == 1)
        refuseCodeChange(PromptIcon::Critical, QStringLiteral("Item Code in Use"),
                         QStringLiteral("The Code is already in use for item with Name : ") +
                             newItems.first());
    if (newItems.size() > 1)
        refuseCodeChange(PromptIcon::Critical, QStringLiteral("More than one items"),
                         QString::number(newItems.size()) +
                             QStringLiteral(" Items with the code : ") + newCode +
                             QStringLiteral(" exist. Can not change"));

    // Rows that a deleted item left under the new code (its batches, an order line, a draft)
    // would join the renamed item and change its batches and figures.
    for (const CodeChangeColumn& target : kItemCodeColumns) {
        if (qstrcmp(target.table, "stock") == 0)
            continue;
        const QString table = QLatin1String(target.table);
        const Value found = db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                                          .arg(table, QLatin1String(target.column)),
                                      {Value(newCode)});
        if (!found.isEmpty())
            refuseCodeChange(PromptIcon::Critical, QStringLiteral("Item Code in Use"),
                             QStringLiteral("Rows of another item are still stored under the "
                                            "code : ") +
                                 newCode + QStringLiteral(" (") + QString(table).remove('"') +
                                 QStringLiteral("). Can not change"));
    }
}

void testCompanyCodesAgain(Database& db, qint32 oldCode, qint32 newCode)
{
    const qint64 oldCount = companiesWithCode(db, oldCode);
    if (oldCount == 0)
        refuseCodeChange(PromptIcon::Critical, QStringLiteral("Company not found"),
                         QStringLiteral("Company with code : ") + QString::number(oldCode) +
                             QStringLiteral(" does not exist"));
    if (oldCount > 1)
        refuseCodeChange(PromptIcon::Critical, QStringLiteral("More than one company"),
                         QString::number(oldCount) + QStringLiteral(" Companies with the code : ") +
                             QString::number(oldCode) + QStringLiteral(" exist. Can not change"));

    // An unchanged code finds its own company here and is refused as one in use.
    const qint64 newCount = companiesWithCode(db, newCode);
    if (newCount == 1)
        refuseCodeChange(PromptIcon::Critical, QStringLiteral("Company code exist"),
                         QStringLiteral("Company with code : ") + QString::number(newCode) +
                             QStringLiteral(" already exist. Can not change"));
    if (newCount > 1)
        refuseCodeChange(PromptIcon::Critical, QStringLiteral("More than one Company"),
                         QString::number(newCount) + QStringLiteral(" Companies with the code : ") +
                             QString::number(newCode) + QStringLiteral(" exist. Can not change"));
}

} // namespace

void changeItemCode(Database& db, const QString& oldCode, const QString& newCode,
                    const std::function<void()>& beforeCommit)
{
    const QString from = oldCode.trimmed();
    const QString to = newCode.trimmed();

    // Tested under the numbering lock that every document save holds, so no save can add a line
    // under the old code between the test and the commit.
    Transaction transaction(db);
    testItemCodesAgain(db, from, to);
    for (const CodeChangeColumn& target : kItemCodeColumns) {
        db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                    .arg(QLatin1String(target.table), QLatin1String(target.column)),
                {Value(to), Value(from)});
    }
    // The movements that make up the item's stock have all moved with it, so the recount finds
    // the same figures; it also puts right figures that were wrong before.
    RecountItemStock(db, to);
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
}

void changeCompanyCode(Database& db, qint32 oldCode, qint32 newCode, const QString& newName,
                       const std::function<void()>& beforeCommit)
{
    Transaction transaction(db);
    testCompanyCodesAgain(db, oldCode, newCode);
    db.exec(QStringLiteral("UPDATE company SET SNO = ?, Name = ? WHERE SNO = ?"),
            {Value(newCode), Value(newName), Value(oldCode)});
    for (const CodeChangeColumn& target : kCompanyCodeChangeColumns) {
        db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                    .arg(QLatin1String(target.table), QLatin1String(target.column)),
                {Value(newCode), Value(oldCode)});
    }
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
}

} // namespace vz::stock
