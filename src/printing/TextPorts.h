#pragma once

#include <QString>

namespace vz {

class RawPort;
class UiPrompt;
struct RunGlobals;

// The text printer port that `DotMatrixPort` names: "LPT1" when it is 1, otherwise "LPT3".
QString dotMatrixPortName(const RunGlobals& globals);

// Opens the port for a text printout; when it refuses, tells the clerk so under "Print Error" and
// gives false, and nothing is printed.
bool openTextPort(RawPort& port, const QString& name, UiPrompt& prompt);

} // namespace vz
