#pragma once

class QWidget;

namespace vz::forms {

// Whether the control is a panel of a status bar.
bool isStatusPanel(const QWidget* control);

// Lays out the panels of every status bar of the window side by side again: a panel too narrow
// for its widest text (or its caption) is widened, the room taken from the blank panels down to
// a sliver each, and the bar widens by what they cannot give.
void fitStatusBars(QWidget* window);

} // namespace vz::forms
