#include "forms/EditableGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace vz {

EditableGrid::EditableGrid(QWidget* parent) : QTableWidget(parent)
{
    verticalHeader()->setVisible(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // The owner writes the change and loads the grid again, which must not happen while the
    // cell's editor is still handing its text over.
    connect(this, &QTableWidget::cellChanged, this, &EditableGrid::cellEdited,
            Qt::QueuedConnection);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_locked && refused)
            refused();
    });
}

void EditableGrid::setHeaders(const QStringList& headers)
{
    setColumnCount(int(headers.size()));
    setHorizontalHeaderLabels(headers);
}

void EditableGrid::load(std::vector<Row> rows)
{
    const QSignalBlocker quiet(this);
    m_rows = std::move(rows);
    clearContents();
    setRowCount(int(m_rows.size()) + (m_locked ? 0 : 1));
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            const bool stored = r < int(m_rows.size());
            setItem(r, c,
                    new QTableWidgetItem(stored ? m_rows[size_t(r)].cells.value(c) : QString()));
        }
}

void EditableGrid::setLocked(bool locked)
{
    m_locked = locked;
    setEditTriggers(locked ? QAbstractItemView::NoEditTriggers
                           : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    load(m_rows);
}

Value EditableGrid::rowId(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].id : Value();
}

QString EditableGrid::cellText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void EditableGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        if (m_locked) {
            if (refused)
                refused();
        } else if (currentRow() >= 0 && currentRow() < int(m_rows.size()) && deleteRequested) {
            deleteRequested(currentRow());
        }
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void EditableGrid::cellEdited(int row, int column)
{
    if (!edited || row < 0 || row >= rowCount())
        return;
    edited(row, column, cellText(row, column));
}

} // namespace vz
