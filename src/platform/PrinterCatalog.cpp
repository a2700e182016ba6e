/*
 * Lists the installed printers through Qt and sets the user's default by running lpoptions and
 * waiting for it to end.
 */
#include "platform/PrinterCatalog.h"

#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vz {

SystemPrinterCatalog::SystemPrinterCatalog() : m_current(QPrinterInfo::defaultPrinterName()) {}

QStringList SystemPrinterCatalog::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

bool SystemPrinterCatalog::makeUserDefault(const QString& name)
{
    const QString lpoptions = QStandardPaths::findExecutable(QStringLiteral("lpoptions"));
    if (lpoptions.isEmpty() || name.isEmpty() || !printerNames().contains(name))
        return false;
    QProcess process;
    // The name is one argument of its own: nothing in it reaches a shell.
    process.start(lpoptions, {QStringLiteral("-d"), name});
    // Also false when the program could not start. The waits hold the caller for about six seconds
    // at most: five here and one after the kill.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace vz
