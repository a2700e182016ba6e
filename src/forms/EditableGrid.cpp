/*
 * Shows a copy of the stored rows and reports the user's changes through callbacks, writing no
 * data itself. A changed cell goes from cellCommitted through the event queue to handOver, which
 * finds its row again and calls the owner. load and setRow fill the cells with the grid's signals
 * blocked, so their texts do not come back as edits. An unlocked grid has one row more than
 * m_rows, the blank one, and much of the code tells that row by its number being m_rows.size().
 */
#include "forms/EditableGrid.h"

#include "forms/CellFormDelegate.h"
#include "platform/WholeValueColumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace vz {

EditableGrid::EditableGrid(QWidget* parent)
    : GridTabKeys(parent), m_delegate(new forms::CellFormDelegate(this))
{
    setItemDelegate(m_delegate);
    verticalHeader()->setVisible(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    connect(this, &QTableWidget::cellChanged, this, &EditableGrid::cellCommitted);
    // A locked grid has no edit triggers, so a double click opens no editor and the attempt is
    // reported here.
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_locked && refused)
            refused();
    });
    WholeValueColumns::watch(this);
}

void EditableGrid::setHeaders(const QStringList& headers)
{
    setColumnCount(int(headers.size()));
    setHorizontalHeaderLabels(headers);
}

void EditableGrid::setColumnForms(std::function<forms::BoxForm(int column)> forms, UiPrompt* prompt)
{
    m_delegate->setForms(
        [forms = std::move(forms)](const QModelIndex& cell) { return forms(cell.column()); });
    m_delegate->setRefusalPrompt(prompt);
}

void EditableGrid::load(std::vector<Row> rows)
{
    // The places must be taken before m_rows is replaced, because placeOf reads the ids of the old
    // rows.
    const Place current = placeOf(currentRow());
    const int currentCol = currentColumn();
    const bool editing = state() == QAbstractItemView::EditingState;
    const QWidget* focus = QApplication::focusWidget();
    const bool focused = focus && (focus == this || isAncestorOf(focus));
    std::vector<std::pair<Place, int>> selected;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        selected.emplace_back(placeOf(index.row()), index.column());

    const QSignalBlocker quiet(this);
    m_rows = std::move(rows);
    // Edits still queued now carry an older count, which makes handOver look their row up instead
    // of using its old number.
    ++m_loads;
    // Resets the view: the current cell, the selection and an open editor are gone until they
    // are put back below.
    clearContents();
    setRowCount(int(m_rows.size()) + (m_locked ? 0 : 1));
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            // With 3 stored rows in an unlocked grid, row 3 is the blank one and gets empty items.
            // A stored row with fewer cells than columns is filled up with empty texts.
            const bool stored = r < int(m_rows.size());
            setItem(r, c,
                    new QTableWidgetItem(stored ? m_rows[size_t(r)].cells.value(c) : QString()));
        }

    const int row = rowOf(current);
    // NoUpdate moves the current cell without selecting it; the selection is put back separately
    // below.
    if (row >= 0 && currentCol >= 0 && currentCol < columnCount())
        selectionModel()->setCurrentIndex(model()->index(row, currentCol),
                                          QItemSelectionModel::NoUpdate);
    QItemSelection restored;
    for (const auto& [place, column] : selected) {
        const int r = rowOf(place);
        if (r >= 0 && column < columnCount())
            restored.select(model()->index(r, column), model()->index(r, column));
    }
    selectionModel()->select(restored, QItemSelectionModel::ClearAndSelect);
    if (editing && !m_locked && currentItem())
        editItem(currentItem());
    else if (focused && !hasFocus())
        setFocus(); // a closed editor handed the focus on
}

void EditableGrid::setRow(int row, Row stored)
{
    // The one row past the stored ones that passes is the blank row, and a locked grid has none.
    if (row < 0 || row >= rowCount() || row > int(m_rows.size()))
        return;
    const QSignalBlocker quiet(this);
    // With 3 stored rows, setRow(3) stores a fourth and adds a new blank row 4. Rows are only
    // appended, so row numbers in queued edits stay right and m_loads is not raised.
    if (row == int(m_rows.size())) {
        m_rows.push_back(std::move(stored));
        const int blank = rowCount();
        insertRow(blank);
        for (int c = 0; c < columnCount(); ++c)
            setItem(blank, c, new QTableWidgetItem);
    } else {
        m_rows[size_t(row)] = std::move(stored);
    }
    for (int c = 0; c < columnCount(); ++c)
        if (QTableWidgetItem* cell = item(row, c))
            cell->setText(m_rows[size_t(row)].cells.value(c));
}

void EditableGrid::setLocked(bool locked)
{
    m_locked = locked;
    setEditTriggers(locked ? QAbstractItemView::NoEditTriggers
                           : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    // Adds or removes the blank row, so m_locked must be set before this.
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
    // Delete goes no further even where nothing is deleted, as on the blank row. It concerns the
    // current row, not the whole selection.
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        if (m_locked) {
            if (refused)
                refused();
        } else if (currentRow() >= 0 && currentRow() < int(m_rows.size()) && deleteRequested) {
            deleteRequested(currentRow());
        }
        return;
    }
    GridTabKeys::keyPressEvent(event);
}

EditableGrid::Place EditableGrid::placeOf(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return {row, rowId(row), row >= int(m_rows.size())};
}

int EditableGrid::rowOf(const Place& place) const
{
    if (place.row < 0)
        return -1;
    if (place.blank && !m_locked)
        return int(m_rows.size());
    if (!place.blank && !place.id.isEmpty())
        for (size_t r = 0; r < m_rows.size(); ++r)
            if (m_rows[r].id == place.id)
                return int(r);
    // A row whose id is gone falls back to its old number: row 7 becomes 4 in a grid of 5 rows,
    // and -1 in an empty one.
    return std::min(place.row, rowCount() - 1);
}

void EditableGrid::cellCommitted(int row, int column)
{
    // The owner writes the change, which must not happen while the cell's editor is still
    // handing its text over. What was typed, and into which row, is taken now: the grid may
    // be loaded again before the owner is told.
    const Edit edit{m_loads, placeOf(row), column, cellText(row, column)};
    if (edit.place.row < 0)
        return;
    // The lambda holds its own copy of the edit, and the queued call is dropped if the grid is
    // destroyed first.
    QMetaObject::invokeMethod(
        this, [this, edit] { handOver(edit); }, Qt::QueuedConnection);
}

void EditableGrid::handOver(const Edit& edit)
{
    int row = edit.place.row;
    // Unlike rowOf, this does not fall back to the old position, which would hand the text over
    // for a different stored row. A row edited at 2 and now at 5 is reported as 5.
    if (edit.loads != m_loads) {
        // Loaded since: the same stored row wherever it is now, or the blank row; nothing when
        // the row is gone.
        row = -1;
        if (edit.place.blank) {
            if (!m_locked)
                row = int(m_rows.size());
        } else {
            for (size_t r = 0; r < m_rows.size() && row < 0; ++r)
                if (m_rows[r].id == edit.place.id)
                    row = int(r);
        }
    }
    // The row is checked against the grid as it is now, and without an owner's callback the edit
    // is dropped.
    if (!edited || row < 0 || row >= rowCount())
        return;
    edited(row, edit.column, edit.text);
}

} // namespace vz
