#pragma once

#include <QString>

namespace vz::test {

// A stored password in the form Passwords::hash gives ("pbkdf2$<iterations>$<salt>$<hash>"),
// but derived over a thousand rounds instead of the program's hundred thousand. The check reads
// the rounds from the stored form, so a fixture's password is checked by the program's own code
// as a real one is, without the second of work per hash and per check that a busy machine makes
// of the full count. The empty password stays empty, as it does for Passwords::hash.
QString lightlyHashed(const QString& plain);

} // namespace vz::test
