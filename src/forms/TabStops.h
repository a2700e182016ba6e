#pragma once

class QWidget;

namespace vz::forms {

// The control of the window that a clerk types into first: the first one in its tab order that
// takes the focus by Tab, past the tabs of a tab strip (the first control of the tab shown comes
// before them); the tabs when nothing else takes the focus; else the window itself.
QWidget* firstTabStop(QWidget* window);

} // namespace vz::forms
