/*
 * Joins the three version numbers with dots, so 2, 5 and 1 give 2.5.1.
 */
#include "shell/Version.h"

namespace vz {

QString versionText()
{
    return QStringLiteral("%1.%2.%3")
        .arg(VZ_VERSION_MAJOR)
        .arg(VZ_VERSION_MINOR)
        .arg(VZ_VERSION_PATCH);
}

} // namespace vz
