#pragma once

#include "forms/EditableGrid.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vz {
struct AppSession;
class Database;
} // namespace vz

namespace vz::accounts {

// A short master list (the banks, the expense heads) kept in its own grid, edited in place: a
// changed cell is written and its row put back as stored, a cell typed into the blank row adds a
// row, the Delete key removes a row nothing is filed under, and every write is refused while the
// archived data of a closed period is open.
class MasterListGrid {
public:
    struct Table {
        QStringList headers;
        // Every row as stored, in the grid's order.
        std::function<std::vector<EditableGrid::Row>(Database&)> rows;
        // Writes one typed cell into the stored row `id`, or into a new row when `id` is Empty.
        // The row as now stored; none when no row has that identity any more.
        std::function<std::optional<EditableGrid::Row>(Database&, const Value& id, int column,
                                                       const QString& text)>
            write;
        // Removes the row whose first cell reads `code`: false, and nothing done, while anything
        // is filed under it.
        std::function<bool(Database&, const Value& id, const QString& code)> remove;
        // When set, the first column holds the row's number, a whole number by every road, and
        // its refusals name it so; else it takes any text and `write` refuses what it cannot keep.
        QString codeCaption;
        QString failureTitle;   // the box of a write that failed
        QString deleteQuestion; // asked before a delete; none when empty
        QString keptText;       // why a row stays
    };

    MasterListGrid(AppSession& session, Table table);

    EditableGrid& grid() { return *m_grid; }
    // The rows again, locked while closed data is open.
    void load();
    // The grid's cell edit and Delete key. After a change the owner's `changed` runs: after
    // every edit, refused or not (the grid may have been loaded again), and after a delete.
    void edited(int row, int column, const QString& text);
    void deleteRequested(int row);

    std::function<void()> changed;

private:
    void afterChange();

    AppSession& m_session;
    Table m_table;
    std::unique_ptr<EditableGrid> m_grid;
};

} // namespace vz::accounts
