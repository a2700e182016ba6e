#pragma once

#include <QStringList>

class QWidget;

namespace vz::test {

// The keys a clerk presses on a window's buttons, checked on the shown window:
// - two buttons, ticks or options shown together that mark the same Alt letter (neither would
//   act by it), a frame shown over the window counting with the window's own controls;
// - a button that takes the focus and does nothing on Enter: each is focused in turn and Enter
//   pressed into it, with its signals blocked so that nothing it would start runs. A key the
//   window's logic takes for the button counts as acting on it.
// Each finding is one line "<control>: <what>". Call it on a window opened for the check only,
// last: the logic sees the focus and the keys.
QStringList checkButtonKeys(QWidget* window);

} // namespace vz::test
