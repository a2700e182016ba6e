#pragma once

#include "platform/GridCtrlTab.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>

#include <utility>

namespace vz {

// The Tab keys of a grid, which is one stop of its window's tab order and never a trap:
// - in a grid where no cell can be edited, Tab and Shift+Tab go on to the next or the previous
//   control of the window;
// - in a grid with cells to edit, they move from cell to cell, the open cell taking its text
//   with it, and go on to the next control from the last cell (to the previous one from the
//   first);
// - Ctrl+Tab and Ctrl+Shift+Tab always go on to the next or the previous control, an open cell
//   taking its text with it.
// A key the window takes for the grid itself (its logic sees the grid's keys first) stays the
// window's. `View` is a table view.
template <typename View> class GridTabKeys : public View {
public:
    explicit GridTabKeys(QWidget* parent = nullptr) : View(parent)
    {
        takeGridCtrlTab(this, [this](bool next) { leaveFromCell(next); });
    }
    using View::edit;

protected:
    bool focusNextPrevChild(bool next) override
    {
        if (movesInside(next))
            return View::focusNextPrevChild(next);
        return leave(next);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        putGridCtrlTabFirst();
        View::focusInEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (isTab(event) && (event->modifiers() & Qt::ControlModifier)) {
            leaveFromCell(forward(event));
            event->accept();
            return;
        }
        View::keyPressEvent(event);
    }

    bool edit(const QModelIndex& index, QAbstractItemView::EditTrigger trigger,
              QEvent* event) override
    {
        const bool opened = View::edit(index, trigger, event);
        // Watched after the cell's own handling is in place, so that its Tab is seen first.
        if (opened) {
            if (QWidget* editor = this->indexWidget(index); editor && editor != m_watched) {
                editor->installEventFilter(this);
                m_watched = editor;
            }
        }
        return opened;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_watched && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (isTab(key)) {
                const bool next = forward(key);
                if ((key->modifiers() & Qt::ControlModifier) || !movesInside(next)) {
                    leaveFromCell(next);
                    return true;
                }
            }
        }
        return View::eventFilter(watched, event);
    }

private:
    static bool isTab(const QKeyEvent* event)
    {
        return event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    }

    static bool forward(const QKeyEvent* event)
    {
        return event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
    }

    // Whether some cell of the grid can be edited: the grid opens cells, and a cell of its first
    // row opens.
    bool editable() const
    {
        const QAbstractItemModel* cells = this->model();
        if (!cells || this->editTriggers() == QAbstractItemView::NoEditTriggers ||
            cells->rowCount(this->rootIndex()) == 0)
            return false;
        for (int column = 0; column < cells->columnCount(this->rootIndex()); ++column) {
            if (cells->flags(cells->index(0, column, this->rootIndex())) & Qt::ItemIsEditable)
                return true;
        }
        return false;
    }

    // Whether Tab (or Shift+Tab) moves to another cell: in a grid with cells to edit, unless the
    // current cell is its last (its first) and the move would go round to the other end.
    bool movesInside(bool next)
    {
        if (!this->tabKeyNavigation() || !editable())
            return false;
        const QModelIndex current = this->currentIndex();
        if (!current.isValid())
            return true;
        const QModelIndex to = View::moveCursor(
            next ? QAbstractItemView::MoveNext : QAbstractItemView::MovePrevious, Qt::NoModifier);
        if (!to.isValid() || to == current)
            return false;
        const auto place = [this](const QModelIndex& cell) {
            return std::pair(this->verticalHeader()->visualIndex(cell.row()),
                             this->horizontalHeader()->visualIndex(cell.column()));
        };
        return next ? place(current) < place(to) : place(to) < place(current);
    }

    // The open cell takes its text, and the focus goes on.
    void leaveFromCell(bool next)
    {
        if (QWidget* editor = m_watched; editor && editor->isVisible()) {
            this->commitData(editor);
            this->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        leave(next);
    }

    // The focus goes on to the control after (before) the grid in its window's tab order.
    bool leave(bool next)
    {
        if (!this->hasFocus())
            this->setFocus(Qt::OtherFocusReason);
        return QWidget::focusNextPrevChild(next);
    }

    QPointer<QWidget> m_watched;
};

} // namespace vz
