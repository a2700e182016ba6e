#pragma once

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace vz::test {

// What a clerk meets on an opened window that the program lays out by fixed places: a window
// smaller than its controls, a control out of sight, a caption cut by its control or running
// into its neighbour, two controls over each other, an amount box too narrow for the widest
// amount. Each finding is one line "<control>: <what>".
struct WindowCheckExceptions {
    // Controls that the window stacks and shows one at a time, or lays over others on purpose,
    // by name (an array by its name): no overlap is reported between two controls of such a
    // pair.
    QStringList overlapping;
    // Controls whose findings are allowed, by name (an array by its name), each with its reason
    // next to it where the table is written.
    QStringList ignored;
};

// The widest amount a box that holds an amount must show.
QString widestAmountText();

// Checks the shown window `window`; `visible` is the part of it that can be seen, in its own
// coordinates (a child window's part inside the main window's document area).
QStringList checkWindow(QWidget* window, const QRect& visible,
                        const WindowCheckExceptions& exceptions = {});

// The part of a window in the main window's document area that can be seen, or its own
// rectangle for a window of its own.
QRect visiblePart(QWidget* window);

} // namespace vz::test
