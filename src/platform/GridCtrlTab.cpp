/*
 * Lets a grid take Ctrl+Tab ahead of the application's other event filters. Each grid carries a
 * named child object holding its callback; one shared filter on the application climbs from the
 * widget that got the key to the nearest one with such a child and calls it. The filter is
 * installed only by putGridCtrlTabFirst, which has to run again whenever a later filter may have
 * gone in front.
 */
#include "platform/GridCtrlTab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vz {

namespace {

const QString kLeaver = QStringLiteral("GridCtrlTab");

// The grid's own way out, kept with the grid.
class Leaver final : public QObject {
public:
    Leaver(QWidget* grid, std::function<void(bool)> leave)
        : QObject(grid), leave(std::move(leave))
    {
        setObjectName(kLeaver);
    }
    std::function<void(bool)> leave;
};

class CtrlTabToGrid final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
            !(key->modifiers() & Qt::ControlModifier))
            return false;
        // The grid itself, or one of its cell editors.
        for (auto* widget = static_cast<QWidget*>(watched); widget && !widget->isWindow();
             widget = widget->parentWidget()) {
            // Leaver has no Q_OBJECT, so by type alone findChild would match any direct QObject
            // child; the name singles it out.
            if (auto* leaver = widget->findChild<Leaver*>(kLeaver, Qt::FindDirectChildrenOnly)) {
                leaver->leave(key->key() == Qt::Key_Tab &&
                              !(key->modifiers() & Qt::ShiftModifier));
                return true;
            }
        }
        return false;
    }
};

} // namespace

void takeGridCtrlTab(QWidget* grid, std::function<void(bool next)> leave)
{
    // The grid is the parent and deletes this object with itself.
    new Leaver(grid, std::move(leave));
}

void putGridCtrlTabFirst()
{
    static CtrlTabToGrid* filter = nullptr;
    if (!qApp)
        return;
    if (!filter)
        filter = new CtrlTabToGrid;
    // The filter installed last is asked first.
    qApp->removeEventFilter(filter);
    qApp->installEventFilter(filter);
}

} // namespace vz
