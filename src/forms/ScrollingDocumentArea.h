#pragma once

#include <QObject>

class QMdiArea;
class QWidget;

namespace vz {

// The document area of the main window scrolls when a window is larger than the room it has (a
// small screen, a large scale of the screen's text): the window keeps the size its controls need,
// the area shows scroll bars, and the control that takes the focus is scrolled into sight, so that
// the keyboard reaches every control. Where the room holds the window nothing changes.
class ScrollingDocumentArea final : public QObject {
public:
    // Makes `area` scroll; the area owns it.
    explicit ScrollingDocumentArea(QMdiArea* area);

    // A window about to be shown in the area never shrinks below the extent of its controls as
    // built: maximised in a smaller room it stands past the area's edges, which the area scrolls
    // to. Call before the window is first laid out in the area.
    static void holdControls(QWidget* window);

private:
    void bringIntoSight(QWidget* focus);

    QMdiArea* m_area;
};

} // namespace vz
