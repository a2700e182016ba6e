#pragma once

namespace vz {
struct AppSession;
}

namespace vz::forms {

// Starts the desktop's calculator beside the menus of the active window, in the top right corner
// of its document area; when none starts, says "Calculater missing". A click into the window
// while the calculator is in front gives the window the keyboard back, and so does the
// calculator's end, to the control that had it.
void startCalculator(AppSession& session);

} // namespace vz::forms
