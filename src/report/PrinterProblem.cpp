/*
 * Turns the state of the printers into one message by taking the first case that holds: none
 * installed, none chosen, the chosen one not installed, and otherwise a printer that is there but
 * cannot be used.
 */
#include "report/PrinterProblem.h"

namespace vz {

namespace {

const QString kWhereToChoose =
    QStringLiteral("under Options > Printer > Printer Settings (Ctrl+P)");

} // namespace

QString printerProblemText(const QStringList& installed, const QString& chosen)
{
    // Comes first because the next two messages list the installed printers.
    if (installed.isEmpty())
        return QStringLiteral("No printer is installed on this computer. Install one in the "
                              "system's printer settings, then choose it ") +
               kWhereToChoose + QLatin1Char('.');
    if (chosen.isEmpty())
        return QStringLiteral("No printer is chosen. Choose one of the installed printers (") +
               installed.join(QStringLiteral(", ")) + QStringLiteral(") ") + kWhereToChoose +
               QLatin1Char('.');
    // The name must match exactly, case included. Both texts go in with one arg call, so a "%2" in
    // a printer's name stays as it is.
    if (!installed.contains(chosen))
        return QStringLiteral("The printer \"%1\" is not installed on this computer. Choose one "
                              "of the installed printers (%2) ")
                   .arg(chosen, installed.join(QStringLiteral(", "))) +
               kWhereToChoose + QLatin1Char('.');
    return QStringLiteral("The printer \"%1\" cannot be used. Check that it is switched on, "
                          "connected and ready, then print again, or choose another printer ")
               .arg(chosen) +
           kWhereToChoose + QLatin1Char('.');
}

} // namespace vz
