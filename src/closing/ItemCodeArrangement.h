#pragma once

#include "platform/UiPrompt.h"

#include <QString>

#include <functional>
#include <stdexcept>

namespace vz {
class Database;
}

namespace vz::closing {

// A renumbering refused before it changed anything: the box to show.
struct ItemCodesRefused : std::runtime_error {
    ItemCodesRefused(QString title, QString text)
        : std::runtime_error(text.toStdString()), title(std::move(title)), text(std::move(text))
    {
    }
    QString title;
    QString text;
};

// Gives the items of the item master the codes 1, 2, 3 ... in the order of their names (items of
// one name in the order of their old codes) and moves every row that names an item by its code
// along with it, through one map of old to new codes, table by table, in one transaction. An
// item without a code keeps none. Refused (ItemCodesRefused) when two items share a code, or when
// rows of an item no longer in the master lie under one of the new codes (they would join another
// item); a database error throws DbError. Either way nothing has changed. Returns the number of
// items coded. `beforeCommit` runs just before the commit (tests inject faults there).
qint64 arrangeItemCodes(Database& db, const std::function<void()>& beforeCommit = {});

} // namespace vz::closing
