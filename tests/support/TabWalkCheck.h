#pragma once

#include <QStringList>

class QWidget;

namespace vz::test {

// Walks the shown window by Tab as a clerk does: from its first control, Tab pressed into the
// focused widget again and again. The walk must reach every enabled, shown control that takes
// the focus by Tab (an option set counts as one stop: Tab goes to its chosen option) and come
// back to the first control, never leaving the window on the way nor stopping in one control, and
// each control it comes to in sight (a window larger than the document area scrolls to it). A
// button or tick shown and enabled that does not take the focus by Tab is never reached.
// Each finding is one line "<control>: <what>". The window's logic sees the keys: call it on a
// window opened for the check only.
QStringList checkTabWalk(QWidget* window);

} // namespace vz::test
