#include "forms/ChildWindowKeys.h"

#include "forms/ChildFrames.h"

#include "platform/WindowKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

namespace vz {

namespace {

// A control of a window that a marked letter reaches: a button, tick or option, a label with a
// box of its own, or a tab of a tab strip.
struct Marked {
    QWidget* widget;
    int tab = -1;
};

bool marks(const QString& caption, QKeyCombination key)
{
    return QKeySequence::mnemonic(caption) == QKeySequence(key);
}

// The shown controls of `window` whose caption marks the key, in the window's order.
QList<Marked> markedWith(QWidget* window, QKeyCombination key)
{
    QList<Marked> found;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (tabs->isTabVisible(tab) && marks(tabs->tabText(tab), key))
                    found << Marked{tabs, tab};
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (marks(button->text(), key))
                found << Marked{button};
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->buddy() && marks(label->text(), key))
                found << Marked{label};
        }
    }
    return found;
}

bool usable(const Marked& marked)
{
    if (!marked.widget->isEnabled())
        return false;
    if (marked.tab >= 0)
        return static_cast<QTabBar*>(marked.widget)->isTabEnabled(marked.tab);
    if (auto* label = qobject_cast<QLabel*>(marked.widget))
        return label->buddy()->isVisible() && label->buddy()->isEnabled();
    return true;
}

// The control that takes the focus for a marked letter shared by several controls.
QWidget* focusTarget(const Marked& marked)
{
    if (auto* label = qobject_cast<QLabel*>(marked.widget))
        return label->buddy();
    return marked.widget;
}

bool isMarkedLetter(QKeyCombination key)
{
    const int code = key.key();
    const bool letterOrDigit =
        (code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9);
    return letterOrDigit && (key.keyboardModifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

bool isEnterKey(QKeyCombination key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           key.keyboardModifiers() == Qt::NoModifier;
}

bool isCloseKey(QKeyCombination key)
{
    return key.key() == Qt::Key_F4 && key.keyboardModifiers() == Qt::ControlModifier;
}

QKeyCombination combinationOf(const QKeyEvent* key)
{
    return QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));
}

} // namespace

ChildWindowKeys::ChildWindowKeys(QWidget* window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("ChildWindowKeys"));
    window->installEventFilter(this);
}

bool ChildWindowKeys::takeFromShortcuts(QWidget* focus, QKeyCombination key)
{
    if (!focus || (focus != m_window && !m_window->isAncestorOf(focus)))
        return false;
    if (!isCloseKey(key) && !(isMarkedLetter(key) && !markedWith(m_window, key).isEmpty()))
        return false;
    m_taken = key;
    if (m_takenAt != focus) {
        if (m_takenAt && m_takenAt != m_window)
            m_takenAt->removeEventFilter(this);
        m_takenAt = focus;
    }
    // Before the window's own filters: the key acts here and goes no further.
    focus->installEventFilter(this);
    return true;
}

namespace {

// Of the controls that share a letter, the one button among tabs: the clerk presses the button by
// it, and reaches the tab by its strip.
QList<Marked> buttonBeforeTabs(const QList<Marked>& marked)
{
    QList<Marked> buttons;
    for (const Marked& each : marked) {
        if (each.tab >= 0)
            continue;
        if (!qobject_cast<QAbstractButton*>(each.widget))
            return marked;
        buttons << each;
    }
    return buttons.size() == 1 ? buttons : marked;
}

} // namespace

void ChildWindowKeys::act(QWidget* window, QKeyCombination key)
{
    const QList<Marked> marked = buttonBeforeTabs(markedWith(window, key));
    if (marked.size() == 1) {
        const Marked& only = marked.first();
        if (!usable(only))
            return;
        if (only.tab >= 0)
            static_cast<QTabBar*>(only.widget)->setCurrentIndex(only.tab);
        else if (auto* button = qobject_cast<QAbstractButton*>(only.widget))
            button->click();
        else
            focusTarget(only)->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    // The next of them after the one with the focus takes the focus.
    QList<QWidget*> targets;
    for (const Marked& each : marked) {
        if (usable(each) && focusTarget(each)->focusPolicy() != Qt::NoFocus &&
            !targets.contains(focusTarget(each)))
            targets << focusTarget(each);
    }
    if (targets.isEmpty())
        return;
    const qsizetype at = targets.indexOf(QApplication::focusWidget());
    targets.at((at + 1) % targets.size())->setFocus(Qt::ShortcutFocusReason);
}

bool ChildWindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Sent to the widget with the focus and passed up to the window when no widget took it.
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched != m_window || key->isAccepted())
            return false;
        if (!takeFromShortcuts(QApplication::focusWidget(), combinationOf(key)))
            return false;
        key->accept();
        return true;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_takenAt && combinationOf(key) == m_taken) {
            if (m_takenAt != m_window)
                m_takenAt->removeEventFilter(this);
            m_takenAt = nullptr;
            m_taken = {};
            if (isCloseKey(combinationOf(key)))
                frameOf(m_window)->close();
            else
                act(m_window, combinationOf(key));
            return true;
        }
        // Enter that the focused button let through presses it, as Space does: a button outside a
        // dialog takes only Space itself.
        if (watched == m_window && isEnterKey(combinationOf(key))) {
            auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
            if (button && button->isEnabled() && m_window->isAncestorOf(button)) {
                button->click();
                return true;
            }
            return false;
        }
        // An Escape that no control of the window took.
        if (watched == m_window && key->key() == Qt::Key_Escape &&
            key->modifiers() == Qt::NoModifier &&
            m_window->property(kClosedByEscapeProperty).toBool()) {
            frameOf(m_window)->close();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace vz
