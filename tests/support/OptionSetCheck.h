#pragma once

#include <QStringList>

class QWidget;

namespace vz::test {

// The option buttons of a window that share a parent make one choice. Checks each such set of
// the shown window as a clerk meets it: its options form one exclusive group of exactly those;
// a click on an option leaves that one chosen in its set and no other, a second click keeps it
// chosen; an arrow key moves the focus to another option of the set, never out of it. Each
// finding is one line "<option>: <what>". The window's logic sees the clicks and keys: call it on
// a window opened for the check only.
QStringList checkOptionSets(QWidget* window);

} // namespace vz::test
