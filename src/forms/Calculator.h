#pragma once

namespace vz {
struct AppSession;
}

namespace vz::forms {

// Starts the desktop's calculator; when none starts, says "Calculater missing".
void startCalculator(AppSession& session);

} // namespace vz::forms
