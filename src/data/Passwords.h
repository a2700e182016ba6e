#pragma once

#include <QString>

namespace vz {

struct AppSession;

// Passwords are kept as salted PBKDF2 hashes: "pbkdf2$<iterations>$<salt>$<hash>" (base64).
// An empty stored value means "no password". A value without the prefix is a password stored in
// clear by an older version: it is still accepted, and rewritten hashed on its first use.
namespace Passwords {

// The stored form of a password; the empty password stays empty.
QString hash(const QString& plain);
bool isHashed(const QString& stored);
// Whether the typed text is the password stored (exact comparison).
bool matches(const QString& stored, const QString& typed);
// A stored form that no typed text matches: the hash of a random secret that is kept nowhere.
QString unmatchable();

} // namespace Passwords

// The administrator password (settings row 57), compared case-sensitively. Every section that
// asks for it goes through here. A clear value that matches is rewritten hashed.
bool checkAdminPassword(AppSession& session, const QString& typed);
// Stores a new administrator password; false (and the old one kept) when it cannot be saved.
bool changeAdminPassword(AppSession& session, const QString& newPassword);

// The login password of this workstation (PWD.sys): the typed text counts upper-cased. A clear
// value that matches is rewritten hashed.
bool checkLoginPassword(AppSession& session, const QString& typed);
// Stores a new login password (upper-cased); false (and the old one kept) when the file cannot
// be written.
bool changeLoginPassword(AppSession& session, const QString& newPassword);

} // namespace vz
