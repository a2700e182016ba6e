#pragma once

#include <functional>

class QWidget;

namespace vz {

// Ctrl+Tab and Ctrl+Shift+Tab in a grid (or in its open cell) reach the grid before a document
// area takes them to go to its next child window: `leave` takes the focus on to the next (true)
// or the previous control. Call it once for each grid.
void takeGridCtrlTab(QWidget* grid, std::function<void(bool next)> leave);
// Called as a grid takes the focus, so that a document area made since does not come first.
void putGridCtrlTabFirst();

} // namespace vz
