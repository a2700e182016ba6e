#include "platform/SystemInfo.h"

#include <QSysInfo>

namespace vz {

QString HostSystemInfo::computerName() const
{
    QString name = QSysInfo::machineHostName();
    // The short host name, as a Windows computer name would be.
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    return name.toUpper();
}

} // namespace vz
