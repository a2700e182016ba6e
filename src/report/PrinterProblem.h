#pragma once

#include <QString>
#include <QStringList>

namespace vz {

// Why the program cannot print on `chosen` (its current printer, "" for none) when `installed`
// are the printers of this computer, and what the user can do about it: install a printer,
// choose one, or make the chosen one ready.
QString printerProblemText(const QStringList& installed, const QString& chosen);

} // namespace vz
