#include "stock/CodeChangeStore.h"

#include "data/Database.h"

namespace vz::stock {

void changeItemCode(Database& db, const QString& oldCode, const QString& newCode,
                    const std::function<void()>& beforeCommit)
{
    Q_UNUSED(db);
    Q_UNUSED(oldCode);
    Q_UNUSED(newCode);
    Q_UNUSED(beforeCommit);
    throw std::logic_error("item code change not built yet");
}

void changeCompanyCode(Database& db, qint32 oldCode, qint32 newCode, const QString& newName,
                       const std::function<void()>& beforeCommit)
{
    Q_UNUSED(db);
    Q_UNUSED(oldCode);
    Q_UNUSED(newCode);
    Q_UNUSED(newName);
    Q_UNUSED(beforeCommit);
    throw std::logic_error("company code change not built yet");
}

} // namespace vz::stock
