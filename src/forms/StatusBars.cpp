/*
 * Lays out status bar panels again so that their texts fit. fitStatusBars finds the bars by their
 * property; for each, the wanted widths are measured first, the excess is then cut from the blank
 * panels, and only then are the panels placed from the left edge. What is still too wide goes to
 * widenInPlace.
 */
#include "forms/StatusBars.h"

#include "forms/FormWindow.h"
#include "forms/WholeBoxes.h"
#include "platform/Twips.h"

#include <QLabel>

#include <algorithm>

namespace vz::forms {

namespace {

// The least width a blank panel keeps.
constexpr int kBlankPanel = twipsToPixels(150);

struct PanelWidth {
    QLabel* panel;
    int width;
    int least; // what a blank panel can shrink to; the others keep their width
};

void fitStatusBar(QWidget* bar, const QWidget* window)
{
    QList<PanelWidth> panels;
    for (QObject* child : bar->children()) {
        auto* panel = qobject_cast<QLabel*>(child);
        if (!panel)
            continue;
        QString shown = widestText(panel);
        if (shown.isEmpty())
            shown = panel->text();
        const int width = panel->width() + roomMissing(panel, shown);
        const bool blank = shown.trimmed().isEmpty();
        panels << PanelWidth{panel, width, blank ? std::min(width, kBlankPanel) : width};
    }
    // Panels are placed in this order, and children() need not follow their places on the bar.
    std::sort(panels.begin(), panels.end(),
              [](const PanelWidth& a, const PanelWidth& b) { return a.panel->x() < b.panel->x(); });
    int over = -bar->width();
    int spare = 0;
    for (const PanelWidth& p : std::as_const(panels)) {
        over += p.width;
        spare += p.width - p.least;
    }
    // The blank panels give room in proportion to what each can give.
    const int taken = std::clamp(over, 0, spare);
    int left = taken;
    for (PanelWidth& p : panels) {
        if (taken == 0)
            break;
        // With 35 to take from blanks that can give 50 and 20, the cuts are 25 and 10. The
        // division rounds down, so some pixels may remain for the next loop; the break above keeps
        // spare from being 0 here.
        const int cut = std::min({left, p.width - p.least, (p.width - p.least) * taken / spare});
        p.width -= cut;
        left -= cut;
    }
    for (PanelWidth& p : panels) { // what the rounding left over
        const int cut = std::min(left, p.width - p.least);
        p.width -= cut;
        left -= cut;
    }
    int at = 0;
    for (const PanelWidth& p : std::as_const(panels)) {
        p.panel->setGeometry(at, p.panel->y(), p.width, p.panel->height());
        at += p.width;
    }
    if (at > bar->width())
        widenInPlace(bar, at - bar->width(), window);
}

} // namespace

bool isStatusPanel(const QWidget* control)
{
    const QWidget* bar = control->parentWidget();
    return bar && bar->property(kStatusBarProperty).toBool();
}

void fitStatusBars(QWidget* window)
{
    for (QWidget* bar : window->findChildren<QWidget*>()) {
        if (bar->property(kStatusBarProperty).toBool())
            fitStatusBar(bar, window);
    }
}

} // namespace vz::forms
