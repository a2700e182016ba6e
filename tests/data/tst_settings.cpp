/*
 * Checks the settings rows of the info table and the workstation's one-line files. The tests fix
 * what a new database holds, how missing, null and numeric values come back through InfoStore, and
 * that creating the files leaves existing ones alone. Each test builds its own TestEnv and takes
 * the database or paths from it; an InfoStore is declared after the environment, so it is
 * destroyed first.
 */
#include "data/DefaultAdminPassword.h"
#include "data/InfoStore.h"
#include "data/Passwords.h"
#include "data/Schema.h"
#include "data/SupplierRebuildCode.h"
#include "data/WorkstationFiles.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTest>

using namespace vz;

// Qt Test runs each private slot as a test. Q_OBJECT in a .cpp file needs the .moc include at the
// end.
class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void newDatabaseHoldsEveryRowWithItsDefault()
    {
        test::TestEnv env;
        InfoStore info(env.db());
        // The defaults, the supplier rebuild code and the default administrator password, both
        // stored hashed.
        QCOMPARE(env.db().scalar("select count(*) from info").toLong(),
                 qint64(infoDefaults().size()) + 2);
        QVERIFY(Passwords::matches(info.read(InfoRow::DefaultAdminPassword).toText(), "tarno"));
        const QString code = info.read(InfoRow::SupplierRebuildCode).toText();
        // Checked apart from the match below, so a code stored as plain text fails here whatever
        // matches() accepts.
        QVERIFY(Passwords::isHashed(code));
        QVERIFY(Passwords::matches(code, "846"));
        for (const InfoDefault& row : infoDefaults()) {
            const Value v0 = info.read(row.nbr, InfoColumn::Vallu0);
            QVERIFY2(!v0.isEmpty(), qPrintable(QString("row %1 missing").arg(row.nbr)));
            // A default with a null vallu0 has no text to compare; its row must still exist.
            if (row.vallu0)
                QCOMPARE(v0.toText(), QString::fromUtf8(row.vallu0));
        }
        // A new database already carries the latest schema level, kept as digits in this row's
        // Vallu2.
        QCOMPARE(info.read(InfoRow::LoginPicturePath, InfoColumn::Vallu2).toText(),
                 QString::number(kLatestSchemaLevel));
        QCOMPARE(info.read(InfoRow::DayProfit, InfoColumn::Vallu2).toText(), QString("1"));
        QCOMPARE(info.read(InfoRow::InvoiceBackColor).toText(), QString("32768"));
    }

    void missingRowReadsEmptyAndShiftsNothing()
    {
        test::TestEnv env;
        InfoStore info(env.db());
        env.db().exec("delete from info where nbr = 34");
        QVERIFY(info.read(34).isEmpty());
        // One value per requested number, in the requested order: deleted row 34 leaves an empty
        // value at index 1, so row 35 stays at index 2.
        const QList<Value> run = info.readRows({10, 34, 35, 36});
        QCOMPARE(run.size(), 4);
        QCOMPARE(run.at(0).toText(), QString("10"));
        QVERIFY(run.at(1).isEmpty());
        QCOMPARE(run.at(2).toText(), QString("200")); // row 35 keeps its own value
        // A write to a missing row reports false and does not insert it, as the next read
        // confirms.
        QVERIFY(!info.write(34, Value("x")));
        QVERIFY(info.read(34).isEmpty());
    }

    void nullValueReadsNull()
    {
        test::TestEnv env;
        InfoStore info(env.db());
        QVERIFY(info.read(InfoRow::BusinessName, InfoColumn::Vallu2).isNull());
        QVERIFY(info.write(InfoRow::BusinessName, InfoColumn::Vallu2, Value::null()));
        QVERIFY(info.read(InfoRow::BusinessName, InfoColumn::Vallu2).isNull());
    }

    void numbersAreStoredAsTheirDigits()
    {
        test::TestEnv env;
        InfoStore info(env.db());
        QVERIFY(info.write(InfoRow::InvoicePrintStyle, Value(7)));
        // The integer 7 comes back as the text "7", so a reader has to convert it.
        const Value v = info.read(InfoRow::InvoicePrintStyle);
        QVERIFY(v.isText());
        QCOMPARE(v.toText(), QString("7"));
        // The quotes would break an SQL literal if pasted in unescaped.
        QVERIFY(info.write(InfoRow::BusinessName, Value("AL-NOOR 'TRADERS'")));
        QCOMPARE(info.read(InfoRow::BusinessName).toText(), QString("AL-NOOR 'TRADERS'"));
    }

    void workstationFilesGetTheirDefaultsOnce()
    {
        test::TestEnv env;
        const AppPaths& p = env.paths();
        QVERIFY(WorkstationFiles::createMissing(p));
        QCOMPARE(*WorkstationFiles::readLine(p.path(AppPaths::Path::PrintLocationFile)),
                 QString("0"));
        // QString() compares equal to an empty line, but the file itself must exist, since the
        // result is dereferenced.
        QCOMPARE(*WorkstationFiles::readLine(p.path(AppPaths::Path::LoginPasswordFile)), QString());
        QCOMPARE(*WorkstationFiles::readLine(p.path(AppPaths::Path::TextStyleFile)), QString("5"));
        QCOMPARE(*WorkstationFiles::readLine(p.path(AppPaths::Path::UnusedWrFile)), QString("0"));

        QVERIFY(WorkstationFiles::writeLine(p.path(AppPaths::Path::TextStyleFile), "3"));
        QVERIFY(WorkstationFiles::createMissing(p)); // an existing file is never changed
        QCOMPARE(*WorkstationFiles::readLine(p.path(AppPaths::Path::TextStyleFile)), QString("3"));
        // A missing file gives a result that tests false, distinct from an empty line.
        QVERIFY(!WorkstationFiles::readLine(p.path(AppPaths::Path::StateFolder) + "/none.sys"));
    }
};

VZ_TEST(SettingsTest)
#include "tst_settings.moc"
