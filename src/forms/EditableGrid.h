#pragma once

#include "data/Value.h"

#include <QTableWidget>
#include <functional>
#include <vector>

namespace vz {

// A grid of a table's rows that the user edits in place, as a bound data grid does: a changed
// cell, a cell typed into the blank last row (a new row), and the Delete key on a row are handed
// to the owner, which writes them and loads the grid again. While locked nothing can be edited;
// an attempt is handed to `refused`.
class EditableGrid : public QTableWidget {
    Q_OBJECT
public:
    struct Row {
        Value id; // tells the stored row apart
        QStringList cells;
    };

    explicit EditableGrid(QWidget* parent = nullptr);

    void setHeaders(const QStringList& headers);
    // The rows, then a blank row for a new one unless the grid is locked.
    void load(std::vector<Row> rows);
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
    void cellEdited(int row, int column);

    std::vector<Row> m_rows;
    bool m_locked = false;
};

} // namespace vz
