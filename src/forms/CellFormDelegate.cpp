#include "forms/CellFormDelegate.h"

#include "forms/PastedText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace vz::forms {

namespace {

QPersistentModelIndex cellOf(const QObject* editor)
{
    return editor->property(CellFormDelegate::kCell).value<QPersistentModelIndex>();
}

} // namespace

void CellFormDelegate::setForms(std::function<BoxForm(const QModelIndex& cell)> forms)
{
    m_forms = std::move(forms);
}

BoxForm CellFormDelegate::formOf(const QModelIndex& cell) const
{
    return m_forms ? m_forms(cell) : BoxForm();
}

void CellFormDelegate::setKeyFilter(std::function<int(const QModelIndex& cell, int ascii)> filter)
{
    m_filter = std::move(filter);
}

int CellFormDelegate::filteredKey(const QModelIndex& cell, int ascii) const
{
    return m_filter ? m_filter(cell, ascii) : ascii;
}

QWidget* CellFormDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    // A cell that takes no input opens no editor: nothing can be typed, pasted or dropped into it.
    if (m_forms && m_forms(index).takesNoText())
        return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (!editor)
        return editor;
    const QPersistentModelIndex cell(index);
    editor->setProperty(kCell, QVariant::fromValue(cell));
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || (!m_forms && !m_filter))
        return editor;
    // The form is asked at each change, as a box's is: the owner's answer may change with its
    // state. A cell gone with its rows takes free text until its editor closes.
    if (m_forms) {
        line->setValidator(new BoxValidator(
            line, [this, cell] { return cell.isValid() ? m_forms(cell) : BoxForm(); },
            BoxValidator::Holder::GridCell));
        // The owner's state may close the cell while its editor is open.
        guardClosedBox(line, [this, cell] { return cell.isValid() ? m_forms(cell) : BoxForm(); },
                       {});
    }
    PasteGuard::guard(line, [this, cell](QLineEdit* box, const QString& pasted) {
        pasteTyped(
            box, pasted, [this, cell](int ascii) { return filteredKey(cell, ascii); }, m_prompt);
    });
    return editor;
}

bool CellFormDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* line = qobject_cast<QLineEdit*>(watched);
    // The editor's own menu (its Paste entry among them) takes the focus while it is up, and a
    // box that tells of a refused paste takes the window's: the edit goes on under them, as a
    // box's text does, where Qt would close the editor and hand its text over.
    if (line && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
            QApplication::activePopupWidget())
            return false;
    }
    if (line && event->type() == QEvent::KeyPress) {
        // The view's filter comes before the editor's own: a cell closed meanwhile is read-only
        // before its key is looked at, and its key filter types nothing into it.
        keepClosed(line);
        if (line->isReadOnly())
            return QStyledItemDelegate::eventFilter(watched, event);
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        const int ascii = typed.size() == 1 ? typed.at(0).unicode() : 0;
        if (ascii >= 32 && ascii != 127) {
            if (refusedWholeNumberPoint(line, ascii, m_prompt))
                return true;
            if (m_filter) {
                const int answer = m_filter(cellOf(line), ascii);
                if (answer == 0)
                    return true;
                if (answer != ascii) {
                    line->insert(QString(QChar(answer)));
                    return true;
                }
            }
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

} // namespace vz::forms
