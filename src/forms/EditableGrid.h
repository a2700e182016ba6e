#pragma once

#include "data/Value.h"
#include "forms/BoxForm.h"
#include "platform/GridTabKeys.h"

#include <QTableWidget>
#include <functional>
#include <vector>

namespace vz {

class UiPrompt;

namespace forms {
class CellFormDelegate;
}

// A grid of a table's rows that the user edits in place, as a bound data grid does: a changed
// cell, a cell typed into the blank last row (a new row), and the Delete key on a row are handed
// to the owner. The owner writes a changed cell and puts the row back as stored with setRow, so
// that the user's place and an editor opened meanwhile (Tab to the next cell) stay as they are;
// where it cannot, it loads the grid again, which keeps the current cell and the selection on
// the same stored rows. While locked nothing can be edited; an attempt is handed to `refused`.
class EditableGrid : public GridTabKeys<QTableWidget> {
    Q_OBJECT
public:
    struct Row {
        Value id; // tells the stored row apart
        QStringList cells;
    };

    explicit EditableGrid(QWidget* parent = nullptr);

    void setHeaders(const QStringList& headers);
    // The form each column's cells take by every road (see CellFormDelegate); a column whose form
    // takes no text opens no editor. A refusal is told through `prompt`.
    void setColumnForms(std::function<forms::BoxForm(int column)> forms, UiPrompt* prompt);
    // The rows, then a blank row for a new one unless the grid is locked. The current cell and
    // the selected cells stay on their stored rows (found by id) wherever those rows now are; a
    // row that is gone leaves them at the same place, or on the last row when the grid shrank;
    // the blank row keeps them on the blank row. An open editor is opened again there.
    void load(std::vector<Row> rows);
    // The row `row` as stored now. The blank row becomes a stored row and a new blank row
    // follows it.
    void setRow(int row, Row stored);
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    // The stored row's id; Empty for the blank new row.
    Value rowId(int row) const;
    QString cellText(int row, int column) const;

    std::function<void(int row, int column, const QString& text)> edited;
    std::function<void(int row)> deleteRequested;
    std::function<void()> refused;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A place in the grid by the row it is on: a stored row's id, or the blank row.
    struct Place {
        int row = -1;
        Value id;
        bool blank = false;
    };
    // A committed cell, taken when it was committed.
    struct Edit {
        int loads = 0;
        Place place;
        int column = 0;
        QString text;
    };

    Place placeOf(int row) const;
    // Where the place is after a load: -1 when the grid has no row for it.
    int rowOf(const Place& place) const;
    void cellCommitted(int row, int column);
    void handOver(const Edit& edit);

    forms::CellFormDelegate* m_delegate = nullptr;
    std::vector<Row> m_rows;
    bool m_locked = false;
    int m_loads = 0; // counts the loads, so that an edit handed over late finds its row again
};

} // namespace vz
