#pragma once

#include <QHash>
#include <QList>
#include <QObject>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;

namespace vz {

// The marked letters of a menu bar and of its menus act the same way whatever was opened before
// (left alone, the shortcuts of two menus sharing a letter take turns from one press to the next,
// so the same keys open one menu, then the other):
// - Alt with a letter that several menus of the bar mark opens the first of them, left to right,
//   with its first entry selected; the same key again while one of them is open (or the letter
//   alone, where no entry of the open menu marks it) opens the next, and after the last the
//   first. A locked menu is passed over.
// - In an open menu, a letter that several entries mark selects the first of them and acts on
//   none; the same letter again selects the next, and so round. Enter acts on the selected entry.
// A letter that one menu or one entry marks acts as it always does.
class MenuLetters final : public QObject {
public:
    // Watches `bar` and every menu it holds now, submenus too; the bar owns it.
    explicit MenuLetters(QMenuBar* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The bar's menus whose captions mark `key`, left to right.
    QList<QAction*> barMenusMarking(int key) const;
    // The bar's key: true when taken.
    bool barKey(int key);
    // A key typed in the open menu `menu`: true when taken.
    bool menuKey(QMenu* menu, const QKeyEvent& key);
    // Opens the bar's menu `menu` with its first usable entry selected, as its letter does.
    void openMenu(QAction* menu);

    QMenuBar* m_bar;
    // The letter last typed in each open menu since it opened.
    QHash<const QMenu*, int> m_lastLetter;
};

} // namespace vz
