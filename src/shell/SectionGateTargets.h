#pragma once

#include <QString>

namespace vz {

struct ShellAccess;

// What the section password gate does once the administrator password was given: closes its
// list of child windows, then opens the target of the code (compared upper-cased), switches a
// protection off ("A" to "L") or shows the profit. An unknown code does nothing.
void openGateTarget(ShellAccess& shell, const QString& code, const QString& caption);

// The child windows the gate closes before it opens its target, in this order.
const QStringList& gateClosedWindows();

} // namespace vz
