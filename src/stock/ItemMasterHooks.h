#pragma once

#include "forms/WindowHooks.h"
#include "stock/CodeChangeStore.h"

#include <QString>

#include <functional>
#include <memory>

namespace vz {
class Database;
class RawPort;
} // namespace vz

namespace vz::stock {

// What the item master editor needs from outside beyond every window's hooks: the port its stock
// details print on, and the code changes it hands the store (tests pass doubles).
struct ItemMasterHooks : forms::WindowHooks {
    std::shared_ptr<RawPort> port;
    std::function<void(Database&, const QString& oldCode, const QString& newCode,
                       const std::function<void()>& beforeCommit)>
        changeItemCode = &stock::changeItemCode;
    std::function<void(Database&, qint32 oldCode, qint32 newCode, const QString& newName,
                       const std::function<void()>& beforeCommit)>
        changeCompanyCode = &stock::changeCompanyCode;
};

} // namespace vz::stock
