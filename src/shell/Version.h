#pragma once

#include <QString>

namespace vz {

// The program version as major.minor.revision.
QString versionText();

} // namespace vz
