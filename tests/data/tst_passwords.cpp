/*
 * Checks how the admin and login passwords are hashed, verified and changed. The hashing functions
 * are tried alone first; the other tests each open their own TestEnv, where a password is held in
 * two places: the stored one (an info row for admin, a workstation file for login) and the
 * session's globals. A successful check of a password in clear must replace both by the same hash,
 * and a failed check must leave the stored text alone.
 */
#include "data/InfoStore.h"
#include "data/Passwords.h"
#include "data/WorkstationFiles.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;

class PasswordsTest : public QObject {
    Q_OBJECT
private slots:
    void hashesAreSaltedAndVerify()
    {
        const QString a = Passwords::hash("Shop's key");
        const QString b = Passwords::hash("Shop's key");
        QVERIFY(Passwords::isHashed(a));
        QVERIFY(a != b); // a fresh salt each time
        QVERIFY(!a.contains("Shop"));
        QVERIFY(Passwords::matches(a, "Shop's key"));
        QVERIFY(Passwords::matches(b, "Shop's key"));
        QVERIFY(!Passwords::matches(a, "shop's key"));
        QVERIFY(!Passwords::matches(a, ""));
        QCOMPARE(Passwords::hash(""), QString()); // no password
        QVERIFY(Passwords::matches("", ""));
        QVERIFY(!Passwords::matches("", "x"));
        // A damaged hash must come out as a plain mismatch, neither as an exception nor as a clear
        // password to compare.
        QVERIFY(!Passwords::matches("pbkdf2$broken", "x"));
    }

    void adminPasswordInClearIsAcceptedOnceThenHeldHashed()
    {
        test::TestEnv env;
        AppSession& s = env.session();
        InfoStore info(env.db());
        info.write(InfoRow::AdminPassword, Value("Shop"));
        s.globals.adminPassword = "Shop";

        QVERIFY(!checkAdminPassword(s, "shop")); // case-sensitive
        QCOMPARE(info.read(InfoRow::AdminPassword).toText(), QString("Shop"));
        QVERIFY(checkAdminPassword(s, "Shop"));
        const QString stored = info.read(InfoRow::AdminPassword).toText();
        QVERIFY(Passwords::isHashed(stored));
        // Both copies must hold the very same text: hashing twice would give two salts and so two
        // different strings.
        QCOMPARE(s.globals.adminPassword, stored);
        QVERIFY(checkAdminPassword(s, "Shop"));
        QVERIFY(!checkAdminPassword(s, "Shop "));

        QVERIFY(changeAdminPassword(s, "it's new"));
        QVERIFY(checkAdminPassword(s, "it's new"));
        QVERIFY(!checkAdminPassword(s, "Shop"));
        QVERIFY(changeAdminPassword(s, ""));
        QCOMPARE(info.read(InfoRow::AdminPassword).toText(), QString(""));
        QVERIFY(checkAdminPassword(s, ""));
    }

    void failedAdminChangeKeepsTheOldPassword()
    {
        test::TestEnv env;
        AppSession& s = env.session();
        QVERIFY(changeAdminPassword(s, "old"));
        // With its row gone the new password cannot be stored. The change must then report failure
        // and leave the session on the old password, or the next check would accept one that was
        // never saved.
        env.db().exec("delete from info where nbr = 57");
        QVERIFY(!changeAdminPassword(s, "new"));
        QVERIFY(checkAdminPassword(s, "old"));
        QVERIFY(!checkAdminPassword(s, "new"));
    }

    void loginPasswordIgnoresCaseAndIsRewrittenHashed()
    {
        test::TestEnv env;
        AppSession& s = env.session();
        const QString file = env.paths().path(AppPaths::Path::LoginPasswordFile);
        QVERIFY(WorkstationFiles::createMissing(env.paths()));
        QVERIFY(WorkstationFiles::writeLine(file, "SHOP"));
        s.globals.appPassword = "SHOP";

        // The wrong word is tried first, while the file still holds clear text, because the
        // successful check below rewrites it.
        QVERIFY(!checkLoginPassword(s, "shoe"));
        QCOMPARE(*WorkstationFiles::readLine(file), QString("SHOP"));
        QVERIFY(checkLoginPassword(s, "shop"));
        QVERIFY(Passwords::isHashed(*WorkstationFiles::readLine(file)));
        QCOMPARE(s.globals.appPassword, *WorkstationFiles::readLine(file));
        QVERIFY(checkLoginPassword(s, "ShOp"));

        QVERIFY(changeLoginPassword(s, "till2"));
        QVERIFY(checkLoginPassword(s, "TILL2"));
        QVERIFY(!checkLoginPassword(s, "shop"));
        QVERIFY(!WorkstationFiles::readLine(file)->contains("TILL2"));
    }
};

VZ_TEST(PasswordsTest)
#include "tst_passwords.moc"
