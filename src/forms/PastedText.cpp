#include "forms/PastedText.h"

#include "platform/UiPrompt.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QValidator>

#include <memory>

namespace vz::forms {

namespace {

// A copied line or cell ends with a line break; a box's text never holds one.
QString withoutLineEnd(QString text)
{
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

// Shown text is cut to its first few characters in the message.
QString shortened(const QString& text)
{
    constexpr int kShown = 40;
    return text.size() <= kShown ? text : text.left(kShown) + QStringLiteral("...");
}

// The Paste entry of a line edit's own menu. Qt names the entries only in later versions; before
// that the entry is known by its caption, the shortcut after a tab left off.
bool isPasteEntry(const QAction* action)
{
    if (action->objectName() == QLatin1String("edit-paste"))
        return true;
    return action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste");
}

} // namespace

std::optional<QString> typedForm(const QString& pasted, const CharacterFilter& filter)
{
    QString typed;
    const QString text = withoutLineEnd(pasted);
    typed.reserve(text.size());
    for (const QChar c : text) {
        const int ascii = c.unicode();
        if (ascii < 32 || ascii == 127)
            return std::nullopt;
        const int kept = filter(ascii);
        if (kept < 32)
            return std::nullopt;
        typed += QChar(kept);
    }
    return typed;
}

QString pasteRefusal(const QString& pasted)
{
    return QStringLiteral("The box takes only what can be typed in it: \"%1\" is not pasted.")
        .arg(shortened(withoutLineEnd(pasted)));
}

namespace {

// The box's text were `pasted` put in place of its selection, or at its cursor.
QString textWithPaste(const QLineEdit* box, const QString& pasted)
{
    QString text = box->text();
    if (box->hasSelectedText())
        return text.replace(box->selectionStart(), box->selectionLength(), pasted);
    return text.insert(box->cursorPosition(), pasted);
}

// The box's form (its validator) takes the text the paste would leave. Asked before a key of it
// is typed: a refused paste leaves the box and every key state of its window as they were.
bool formTakes(const QLineEdit* box, const QString& pasted)
{
    const QValidator* form = box->validator();
    if (!form)
        return true;
    QString text = textWithPaste(box, withoutLineEnd(pasted));
    int position = 0;
    return form->validate(text, position) != QValidator::Invalid;
}

} // namespace

void pasteTyped(QLineEdit* box, const QString& pasted, const CharacterFilter& filter,
                UiPrompt* prompt)
{
    const std::optional<QString> typed =
        formTakes(box, pasted) ? typedForm(pasted, filter) : std::nullopt;
    const qsizetype length =
        box->text().size() - box->selectedText().size() + (typed ? typed->size() : 0);
    if (typed && length <= box->maxLength()) {
        box->insert(*typed);
        return;
    }
    if (prompt)
        prompt->message(PromptIcon::Critical, QStringLiteral("Paste ?"), pasteRefusal(pasted));
}

PasteGuard::PasteGuard(QLineEdit* box, Paste paste) : QObject(box), m_paste(std::move(paste))
{
    box->installEventFilter(this);
}

void PasteGuard::guard(QLineEdit* box, Paste paste)
{
    new PasteGuard(box, std::move(paste));
}

void PasteGuard::pasteFrom(QLineEdit* box, const QString& pasted)
{
    if (!box->isReadOnly() && !pasted.isEmpty())
        m_paste(box, pasted);
}

bool PasteGuard::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            return false;
        pasteFrom(box, QGuiApplication::clipboard()->text());
        return true;
    case QEvent::MouseButtonRelease: {
        // Where the system keeps a selection, the middle button pastes it.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
            return false;
        pasteFrom(box, QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // A text moved within the box holds only what was typed there.
        if (!drop->mimeData()->hasText() || drop->source() == box)
            return false;
        // A read-only box takes no drop: the text stays where it was dragged from.
        if (box->isReadOnly()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        box->setCursorPosition(box->cursorPositionAt(drop->position().toPoint()));
        pasteFrom(box, drop->mimeData()->text());
        return true;
    }
    case QEvent::ContextMenu: {
        // The box's own menu, its Paste entry pasting through here.
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        for (QAction* action : menu->actions()) {
            if (!isPasteEntry(action))
                continue;
            action->disconnect();
            connect(action, &QAction::triggered, this,
                    [this, box] { pasteFrom(box, QGuiApplication::clipboard()->text()); });
        }
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    default:
        return false;
    }
}

} // namespace vz::forms
