/*
 * Derives a 32-byte PBKDF2 key with SHA-256 under a fixed salt, so the same plain text gives the
 * same stored string each time.
 */
#include "support/LightPasswords.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>

namespace vz::test {

QString lightlyHashed(const QString& plain)
{
    if (plain.isEmpty())
        return {};
    constexpr int kRounds = 1000;
    const QByteArray salt = QByteArrayLiteral("light-test-salt!");
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                                              plain.toUtf8(), salt, kRounds, 32);
    // Base64 has no '$' in its alphabet, so the separators stay unambiguous.
    return QStringLiteral("pbkdf2$%1$%2$%3")
        .arg(kRounds)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

} // namespace vz::test
