#include "forms/MenuLetters.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>

namespace vz {

namespace {

// The key a caption marks with its ampersand, 0 when it marks none.
int markedKey(const QString& caption)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    return mnemonic.isEmpty() ? 0 : int(mnemonic[0].key());
}

bool isLetterOrDigit(int key)
{
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

// The shown entries of `actions` that mark `key`, in their order, usable or not.
QList<QAction*> markedWith(const QList<QAction*>& actions, int key)
{
    QList<QAction*> found;
    for (QAction* action : actions) {
        if (action->isVisible() && !action->isSeparator() && markedKey(action->text()) == key)
            found << action;
    }
    return found;
}

QList<QAction*> enabledOf(const QList<QAction*>& actions)
{
    QList<QAction*> enabled;
    for (QAction* action : actions) {
        if (action->isEnabled())
            enabled << action;
    }
    return enabled;
}

// Of the entries sharing a letter, the one after `current`, the first after the last, or the
// first where `current` is none of them; nullptr when none can be chosen.
QAction* nextOf(const QList<QAction*>& marked, QAction* current)
{
    const QList<QAction*> enabled = enabledOf(marked);
    if (enabled.isEmpty())
        return nullptr;
    return enabled.at((enabled.indexOf(current) + 1) % enabled.size());
}

} // namespace

MenuLetters::MenuLetters(QMenuBar* bar) : QObject(bar), m_bar(bar)
{
    setObjectName(QStringLiteral("MenuLetters"));
    bar->installEventFilter(this);
    for (QMenu* menu : bar->findChildren<QMenu*>())
        menu->installEventFilter(this);
}

QList<QAction*> MenuLetters::barMenusMarking(int key) const
{
    QList<QAction*> menus;
    for (QAction* action : markedWith(m_bar->actions(), key)) {
        if (action->menu())
            menus << action;
    }
    return menus;
}

bool MenuLetters::barKey(int key)
{
    const QList<QAction*> menus = barMenusMarking(key);
    if (menus.size() < 2)
        return false;
    // The one whose drop-down is open now (a menu the pointer only lights up is not open).
    QAction* open = nullptr;
    for (QAction* menu : std::as_const(menus)) {
        if (menu->menu()->isVisible())
            open = menu;
    }
    // A locked menu is passed over; with all of them locked the letter does nothing.
    if (QAction* next = nextOf(menus, open))
        openMenu(next);
    return true;
}

void MenuLetters::openMenu(QAction* menu)
{
    // The bar forgets the menu open now before it opens the next.
    for (QAction* other : m_bar->actions()) {
        if (other->menu() && other->menu()->isVisible())
            other->menu()->hide();
    }
    m_bar->setActiveAction(nullptr);
    m_bar->setActiveAction(menu);
    // As a letter opens a menu: its first entry selected, no submenu of it opened.
    if (menu->menu()->isVisible() && !menu->menu()->activeAction()) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(menu->menu(), &down);
    }
}

bool MenuLetters::menuKey(QMenu* menu, const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const int letter = key.key();
    if (!isLetterOrDigit(letter) ||
        (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier &&
         modifiers != Qt::AltModifier))
        return false;
    // Alt with a letter of the bar's menus goes on to the next of them; so does the letter alone
    // where no entry of the open menu marks it.
    if (modifiers == Qt::AltModifier && barKey(letter))
        return true;
    const int last = std::exchange(m_lastLetter[menu], letter);
    const QList<QAction*> entries = markedWith(menu->actions(), letter);
    if (entries.isEmpty())
        return modifiers == Qt::NoModifier && m_bar->actions().contains(menu->menuAction()) &&
               barKey(letter);
    if (entries.size() < 2)
        return false;
    if (QAction* next = nextOf(entries, last == letter ? menu->activeAction() : nullptr))
        menu->setActiveAction(next);
    return true;
}

bool MenuLetters::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Shortcut:
        if (watched == m_bar) {
            const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
            if (key.count() == 1 && key[0].keyboardModifiers() == Qt::AltModifier)
                return barKey(int(key[0].key()));
        }
        break;
    case QEvent::ShortcutOverride: {
        // Alt with a letter of the bar's menus, typed in an open menu, stays a key of the menu:
        // as a shortcut it would close the menu before the bar could tell which one was open.
        auto* key = static_cast<QKeyEvent*>(event);
        if (auto* menu = qobject_cast<QMenu*>(watched);
            menu && menu->isVisible() &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier &&
            barMenusMarking(key->key()).size() > 1) {
            key->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && menu->isVisible())
            return menuKey(menu, *static_cast<QKeyEvent*>(event));
        break;
    case QEvent::Show:
        if (auto* menu = qobject_cast<QMenu*>(watched))
            m_lastLetter.remove(menu);
        break;
    default:
        break;
    }
    return false;
}

} // namespace vz
