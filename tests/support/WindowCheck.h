#pragma once

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

namespace vz {
class Database;
}

namespace vz::test {

// What a clerk meets on an opened window that the program lays out by fixed places: a window
// smaller than its controls, a control out of sight, a caption cut by its control or running
// into its neighbour, two controls over each other, an amount box or a date picker too narrow
// for the widest amount or the longest date, a grid cutting a heading or a value that is no name
// (a number, a date, a code), or cutting its rows at their height, a box, a list box, a label or
// a status bar panel cutting the figure it shows, a box whose length cuts the widest figure its
// window names for it (a figure it reckons, a total), a heading standing off the column it heads or
// one caption heading several columns. Each finding is one line "<control>: <what>".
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

// Fills every grid of the window that has columns with the widest values its columns take, by
// the column's display format or else by its heading: an amount of twelve digits with its
// decimals, a six-digit number or code, the longest date, and a name of several words (a name
// may be cut). A grid of a statement is loaded with them through `db`. Every box, label, status
// bar panel and list box that shows a figure shows its widest: the one its window names, as many
// digits as a short box takes, the widest amount in an amount box. The window is left
// changed: call it on a window opened for the check only, and let the program settle after it.
void fillWidest(QWidget* window, Database& db);

// Checks the shown window `window` (a grid as it is filled now, a date picker for the longest
// date its display format shows); `visible` is the part of it that can be seen, in its own
// coordinates (a child window's part inside the main window's document area).
QStringList checkWindow(QWidget* window, const QRect& visible,
                        const WindowCheckExceptions& exceptions = {});

// The texts the window's boxes show as it opens, before fillWidest fills them.
using OpeningTexts = QHash<const QLineEdit*, QString>;
OpeningTexts openingTexts(QWidget* window);

// Every box and editable grid column of the window that holds a figure a clerk types declares the
// form its text takes (forms::BoxForm): an amount, a whole number, free text its window chose, or
// none while it takes no input. A box holds a figure when its window designs it for one (built to
// hold the widest amount, naming the widest figure it shows, a column of a document's rows under a
// caption that tells of an amount or a number) or when it shows a figure as its window opens
// (`opening`); a grid column by its display format or heading. A box of an item's code or of a date
// is left out, and so is a box read-only as the window opens. An undeclared box takes any text by
// a paste or a drop, where its window reads a figure. Each finding is one line "<control>: <what>",
// a control array named once by its first box.
QStringList checkDeclaredForms(QWidget* window, const OpeningTexts& opening);

// Whether a box, a list box or a label shows its whole text as it stands: a box's or a list
// box's text in the room beside its frame and arrow, a label's caption inside its margins.
bool showsWhole(const QWidget* control);

// The part of a window in the main window's document area that can be seen, or its own
// rectangle for a window of its own.
QRect visiblePart(QWidget* window);

// The part of a window in the main window's document area that the clerk can bring into sight by
// the area's scroll bars, in the window's own coordinates; its own rectangle for a window of its
// own.
QRect reachablePart(QWidget* window);

// Every enabled control of the shown window that a clerk can come to see (on every tab, in the
// frames shown later) lies inside the part of the window that scrolling brings into sight. Each
// finding is one line "<control>: <what>".
QStringList checkReachable(QWidget* window);

} // namespace vz::test
