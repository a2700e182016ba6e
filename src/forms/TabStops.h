#pragma once

class QWidget;

namespace vz::forms {

// The control of the window that a clerk types into first: the first one in its tab order that
// takes the focus by Tab, past the tabs of a tab strip (the first control of the tab shown comes
// before them); the tabs when nothing else takes the focus; else the window itself.
QWidget* firstTabStop(QWidget* window);

// The control inside `holder` that Tab (`next`) or Shift+Tab reaches from `from` when the focus
// goes round among the holder's own controls; `from` itself when it is the only one, nullptr when
// the holder has none.
QWidget* nextTabStopWithin(QWidget* holder, QWidget* from, bool next);

} // namespace vz::forms
