#include "forms/ScrollingDocumentArea.h"

#include <QApplication>
#include <QMdiArea>
#include <QScrollBar>

namespace vz {

ScrollingDocumentArea::ScrollingDocumentArea(QMdiArea* area) : QObject(area), m_area(area)
{
    setObjectName(QStringLiteral("ScrollingDocumentArea"));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { bringIntoSight(now); });
}

void ScrollingDocumentArea::holdControls(QWidget* window)
{
    // The controls at their places as the window built them: a control the window lays out over
    // its whole size later (a picture, a frame filling it) is not among them yet.
    QRect extent;
    for (const QObject* child : window->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget && !widget->isWindow() && !widget->isHidden())
            extent |= widget->geometry();
    }
    if (extent.isEmpty())
        return;
    window->setMinimumSize(
        window->minimumSize().expandedTo(QSize(extent.right() + 1, extent.bottom() + 1)));
}

void ScrollingDocumentArea::bringIntoSight(QWidget* focus)
{
    QWidget* viewport = m_area->viewport();
    if (!focus || !viewport->isAncestorOf(focus))
        return;
    const QRect place(focus->mapTo(viewport, QPoint(0, 0)), focus->size());
    // How far the area scrolls to show the control; a control larger than the room shows its
    // start.
    const auto shift = [](int start, int end, int room) {
        int by = std::max(0, end - room + 1);
        if (start - by < 0)
            by = start;
        return by;
    };
    QScrollBar* across = m_area->horizontalScrollBar();
    QScrollBar* down = m_area->verticalScrollBar();
    across->setValue(across->value() + shift(place.left(), place.right(), viewport->width()));
    down->setValue(down->value() + shift(place.top(), place.bottom(), viewport->height()));
}

} // namespace vz
