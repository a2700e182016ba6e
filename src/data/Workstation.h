#pragma once

#include <QCryptographicHash>
#include <QString>

namespace vz {

// The shortest work-table column that carries the key (LastInv.CompN, text(20)).
constexpr int kWorkstationKeyLength = 20;

// "[ " + computer name + " ]" while the name fits the CompN columns. A longer name keeps its
// first characters, then "~" and six hexadecimal digits of the SHA-1 of the whole name, so that
// names that differ only beyond the room still give different keys; "~" is not a character of a
// computer name, so such a key is never the key of a name that fits. The same name gives the same
// key on every run and machine: copies of the program on one machine are one workstation.
inline QString makeWorkstationKey(const QString& computerName)
{
    const int room = kWorkstationKeyLength - 4;
    if (computerName.size() <= room)
        return QStringLiteral("[ ") + computerName + QStringLiteral(" ]");
    constexpr int kDigestDigits = 6;
    const QString digest =
        QString::fromLatin1(
            QCryptographicHash::hash(computerName.toUtf8(), QCryptographicHash::Sha1).toHex())
            .left(kDigestDigits)
            .toUpper();
    return QStringLiteral("[ ") + computerName.left(room - 1 - kDigestDigits) + QLatin1Char('~') +
           digest + QStringLiteral(" ]");
}

// The key that versions before schema level 11 made: the name cut to the room, so that long
// names sharing their first characters shared one key.
inline QString cutWorkstationKey(const QString& computerName)
{
    return QStringLiteral("[ ") + computerName.left(kWorkstationKeyLength - 4) +
           QStringLiteral(" ]");
}

} // namespace vz
