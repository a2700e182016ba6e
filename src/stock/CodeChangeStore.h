#pragma once

#include "platform/UiPrompt.h"

#include <QString>

#include <functional>
#include <stdexcept>

namespace vz {
class Database;
}

namespace vz::stock {

// A code change the store refused before it changed anything: the box to show.
struct CodeChangeRefused : std::runtime_error {
    CodeChangeRefused(PromptIcon icon, QString title, QString text)
        : std::runtime_error(text.toStdString()), icon(icon), title(std::move(title)),
          text(std::move(text))
    {
    }
    PromptIcon icon;
    QString title;
    QString text;
};

// Moves an item from its old code to a new one in every table that holds item codes, the unsaved
// drafts of every workstation included (scratch tables that reports refill are not), in one
// transaction; the codes are tested again inside it. Throws CodeChangeRefused (a blank, unknown
// or repeated old code, a blank, unchanged or used new code) or DbError; either way nothing has
// changed. `beforeCommit` runs just before the commit (tests inject faults there).
void changeItemCode(Database& db, const QString& oldCode, const QString& newCode,
                    const std::function<void()>& beforeCommit = {});

// Gives a company a new code and name in one transaction: the company row, and the company code
// of its items, purchase lines, sale lines, purchase return lines and unsaved purchase card lines
// (every workstation's). The codes are tested again
// inside it (the old one must name one company, the new one none). Throws CodeChangeRefused or
// DbError; either way nothing has changed.
void changeCompanyCode(Database& db, qint32 oldCode, qint32 newCode, const QString& newName,
                       const std::function<void()>& beforeCommit = {});

} // namespace vz::stock
