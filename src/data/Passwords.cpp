/*
 * Turns typed passwords into salted hashes and checks them, for an administrator password kept in
 * the database and a login password kept in a workstation file. Checks compare with the copy in
 * the session's globals, not with storage, so the two write helpers update that copy only after
 * the save has succeeded. A value stored in clear is replaced by its hash when a check matches it.
 * The login pair upper-cases the text before hashing or comparing; the administrator pair takes it
 * as typed.
 */
#include "data/Passwords.h"

#include "data/AppSession.h"
#include "data/InfoStore.h"
#include "data/WorkstationFiles.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace vz {

namespace {

const QString kPrefix = QStringLiteral("pbkdf2$");
// Written into each stored value and read back by matches(), so a new count leaves older hashes
// usable.
constexpr int kIterations = 100000;
constexpr int kSaltBytes = 16;
// Not part of the stored text: sameBytes() refuses a different length, so changing this would make
// the hashes already stored fail.
constexpr int kKeyBytes = 32;

QByteArray derive(const QString& plain, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, plain.toUtf8(), salt,
                                              iterations, kKeyBytes);
}

// Compares without stopping at the first difference, so the time taken says nothing about how
// much of the hash was right.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

bool writeAdminPassword(AppSession& session, const QString& stored)
{
    try {
        // No password is kept as an empty text, not as Null.
        const Value value = stored.isEmpty() ? Value("") : Value(stored);
        if (!InfoStore(session.db()).write(InfoRow::AdminPassword, value))
            return false;
    } catch (const std::exception&) {
        return false;
    }
    // Reached only once the row is written, so after a failure the session still checks against
    // the old password.
    session.globals.adminPassword = stored;
    return true;
}

bool writeLoginPassword(AppSession& session, const QString& stored)
{
    const QString file = session.services.paths.path(AppPaths::Path::LoginPasswordFile);
    if (!AppPaths::ensureFolder(session.services.paths.path(AppPaths::Path::StateFolder)) ||
        !WorkstationFiles::writeLine(file, stored))
        return false;
    session.globals.appPassword = stored;
    return true;
}

} // namespace

namespace Passwords {

QString hash(const QString& plain)
{
    if (plain.isEmpty())
        return {};
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return kPrefix + QString::number(kIterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(derive(plain, salt, kIterations).toBase64());
}

bool isHashed(const QString& stored)
{
    return stored.startsWith(kPrefix);
}

bool matches(const QString& stored, const QString& typed)
{
    if (!isHashed(stored))
        return stored == typed;
    // Base64 has no '$', so the iterations, salt and hash split into exactly three parts; any
    // other number of parts is no match.
    const QStringList parts = stored.mid(kPrefix.size()).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return false;
    bool ok = false;
    const int iterations = parts.at(0).toInt(&ok);
    if (!ok || iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(1).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(2).toLatin1());
    return sameBytes(derive(typed, salt, iterations), expected);
}

QString unmatchable()
{
    QByteArray secret(32, Qt::Uninitialized);
    // fillRange counts in 32-bit words: 32 bytes make 8 of them.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(secret.data()),
                                          secret.size() / int(sizeof(quint32)));
    return hash(QString::fromLatin1(secret.toBase64()));
}

} // namespace Passwords

bool checkAdminPassword(AppSession& session, const QString& typed)
{
    const QString stored = session.globals.adminPassword;
    if (!Passwords::matches(stored, typed))
        return false;
    if (!stored.isEmpty() && !Passwords::isHashed(stored))
        writeAdminPassword(session, Passwords::hash(typed)); // a failure leaves the clear value
    return true;
}

bool changeAdminPassword(AppSession& session, const QString& newPassword)
{
    return writeAdminPassword(session, Passwords::hash(newPassword));
}

bool checkLoginPassword(AppSession& session, const QString& typed)
{
    const QString stored = session.globals.appPassword;
    // A hash cannot be compared without regard to case, so the text is upper-cased here just as
    // changeLoginPassword() does before hashing.
    const QString upper = typed.toUpper();
    if (!Passwords::matches(stored, upper))
        return false;
    // The outcome of the rewrite is ignored: the password did match, and a failed write leaves the
    // clear value for the next check.
    if (!stored.isEmpty() && !Passwords::isHashed(stored))
        writeLoginPassword(session, Passwords::hash(upper));
    return true;
}

bool changeLoginPassword(AppSession& session, const QString& newPassword)
{
    return writeLoginPassword(session, Passwords::hash(newPassword.toUpper()));
}

} // namespace vz
