#pragma once

#include <QString>

namespace vz {

// The shortest work-table column that carries the key (LastInv.CompN, text(20)).
constexpr int kWorkstationKeyLength = 20;

// "[ " + computer name + " ]", the name cut so that the whole key fits the CompN columns.
inline QString makeWorkstationKey(const QString& computerName)
{
    const int room = kWorkstationKeyLength - 4;
    return QStringLiteral("[ ") + computerName.left(room) + QStringLiteral(" ]");
}

} // namespace vz
