#pragma once

#include "forms/BoxForm.h"

#include <QStyledItemDelegate>

#include <functional>

namespace vz {
class UiPrompt;
}

namespace vz::forms {

// The cell editors of an editable grid. A cell's editor takes the form its column declares by the
// one door every box of a window has (a BoxValidator), so keys, every paste road, a drop and
// undo meet it alike; a cell whose form takes no text opens no editor, and an editor whose cell
// closes while it is open turns read-only (guardClosedBox); a point typed into a whole cell is
// refused with a word; a text pasted or dropped is typed through the grid's key filter whole, or
// refused with a word. A text the form holds but the reader refuses (a third decimal) is handed to
// the grid's owner like any other, for its reader to refuse with a message.
class CellFormDelegate final : public QStyledItemDelegate {
public:
    // The property of an editor that holds its cell (a QPersistentModelIndex).
    static constexpr const char* kCell = "vzCell";

    explicit CellFormDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    // The form of a cell's text; free text when none is set. A cell whose form takes no text
    // opens no editor.
    void setForms(std::function<BoxForm(const QModelIndex& cell)> forms);
    // The form of a cell's text now (undeclared when no forms are set).
    BoxForm formOf(const QModelIndex& cell) const;
    // Every key typed into a cell goes through the filter first: it returns the character to
    // type, another in its place, or 0 to drop it.
    void setKeyFilter(std::function<int(const QModelIndex& cell, int ascii)> filter);
    // Where a refused paste or point is told; none tells nothing.
    void setRefusalPrompt(UiPrompt* prompt) { m_prompt = prompt; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int filteredKey(const QModelIndex& cell, int ascii) const;

    std::function<BoxForm(const QModelIndex&)> m_forms;
    std::function<int(const QModelIndex&, int)> m_filter;
    UiPrompt* m_prompt = nullptr;
};

} // namespace vz::forms
