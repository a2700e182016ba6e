/*
 * Checks the three letter cases for item names, first on single strings and then on rows stored in
 * the four tables. Rows go in through addName and come back through namesOf, which writes Null as
 * "<null>" to keep it apart from an empty name. The last test takes one table away to show that a
 * rewrite which fails leaves the other tables as they were.
 */
#include "data/DbError.h"
#include "data/ItemNameCase.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;

// Lets QTest::addColumn and QFETCH carry the enum as a column type. It has to stand outside any
// namespace and before the first use.
Q_DECLARE_METATYPE(vz::ItemNameCase)

namespace {

// The four tables that hold item names, as SQL names.
const QStringList kTables = {"stock", "stcard", "Invoice", "\"return\""};

// Each name is stored under the same code P1, so a rewrite that updated rows by code alone would
// give them all one name and fail the comparison.
void addName(Database& db, const Value& name)
{
    for (const QString& table : kTables)
        test::insertRow(db, table, {{"ItemCode", Value("P1")}, {"ItemName", name}});
}

QStringList namesOf(Database& db, const QString& table)
{
    QStringList names;
    // A table name cannot be a bound parameter, so it is put into the text. That is why kTables
    // holds "return" with its quotes: unquoted it can clash with the SQL keyword.
    QSqlQuery q = db.exec(QStringLiteral("select ItemName from %1 order by ItemName").arg(table));
    while (q.next()) {
        const Value v = db.read(q, 0);
        names << (v.isNull() ? QStringLiteral("<null>") : v.toText());
    }
    return names;
}

} // namespace

class ItemNameCaseTest : public QObject {
    Q_OBJECT
private slots:
    void oneName_data()
    {
        QTest::addColumn<ItemNameCase>("style");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        const auto initial = ItemNameCase::InitialCapital;
        const auto proper = ItemNameCase::ProperCase;
        const auto all = ItemNameCase::AllCapital;
        QTest::newRow("initial: lower then upper word") << initial << "panadol EXTRA"
                                                        << "Panadol extra";
        // Only the very first character is raised. Here it is a digit, so the name ends up without
        // a capital: "500MG TAB" becomes "500mg tab".
        QTest::newRow("initial: digit first") << initial << "500MG TAB"
                                              << "500mg tab";
        QTest::newRow("initial: accented first") << initial << "élan GEL"
                                                 << "Élan gel";
        QTest::newRow("initial: empty") << initial << ""
                                        << "";
        // A letter is raised whenever the character before it is not a letter, so the M after 500
        // stays large and the G after it turns small. The apostrophe and the hyphen in the next
        // row start a new capital in the same way.
        QTest::newRow("proper: digits then letters") << proper << "PANADOL 500MG"
                                                     << "Panadol 500Mg";
        QTest::newRow("proper: apostrophe and hyphen") << proper << "o'neil CO-AMOX"
                                                       << "O'Neil Co-Amox";
        QTest::newRow("all") << all << "Panadol 500mg"
                             << "PANADOL 500MG";
    }

    void oneName()
    {
        QFETCH(ItemNameCase, style);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(applyItemNameCase(name, style), expected);
        // A name already in the case stays as it is, so a rewrite never changes it twice.
        QCOMPARE(applyItemNameCase(expected, style), expected);
    }

    void rewriteChangesEveryTable_data()
    {
        QTest::addColumn<ItemNameCase>("style");
        QTest::addColumn<QStringList>("expected"); // sorted; Null and empty names kept
        // "PANADOL 500MG" and "panadol 500mg" become the same text and are still listed twice:
        // five names go in and five come out, because rows are never merged.
        QTest::newRow("initial capital")
            << ItemNameCase::InitialCapital
            << QStringList{"<null>", "", "Aspirin", "Panadol 500mg", "Panadol 500mg"};
        QTest::newRow("proper case")
            << ItemNameCase::ProperCase
            << QStringList{"<null>", "", "Aspirin", "Panadol 500Mg", "Panadol 500Mg"};
        QTest::newRow("all capital")
            << ItemNameCase::AllCapital
            << QStringList{"<null>", "", "ASPIRIN", "PANADOL 500MG", "PANADOL 500MG"};
    }

    void rewriteChangesEveryTable()
    {
        QFETCH(ItemNameCase, style);
        QFETCH(QStringList, expected);
        test::TestEnv env;
        Database& db = env.db();
        for (const Value& name : {Value("PANADOL 500MG"), Value("panadol 500mg"), Value("aspirin"),
                                  Value(""), Value::null()})
            addName(db, name);

        rewriteStoredItemNames(db, style);

        for (const QString& table : kTables) {
            QStringList names = namesOf(db, table);
            names.sort(); // the backends order Null and empty texts differently
            QStringList want = expected;
            want.sort();
            QCOMPARE(names, want);
        }
    }

    void failureChangesNoTable()
    {
        test::TestEnv env;
        Database& db = env.db();
        addName(db, Value("PANADOL 500MG"));
        // Dropped only after addName, which writes to this table too. The rewrite then fails on
        // it, and whatever it had changed in other tables by that point must be rolled back.
        db.exec("drop table \"return\"");

        // Proper case would turn the stored name into "Panadol 500Mg", so a table left half done
        // would show up in the check below.
        QVERIFY_THROWS_EXCEPTION(DbError, rewriteStoredItemNames(db, ItemNameCase::ProperCase));

        for (const char* table : {"stock", "stcard", "Invoice"})
            QCOMPARE(namesOf(db, table), QStringList{"PANADOL 500MG"});
        QCOMPARE(db.transactionDepth(), 0);
    }
};

VZ_TEST(ItemNameCaseTest)
#include "tst_item_name_case.moc"
