/*
 * Seeds a fresh set of names for each data row, searches them with the dialect's own condition,
 * and compares the hits in order. The pattern is passed as a bound value, so its apostrophe needs
 * no quoting.
 */
#include "data/Database.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;

// Name searches that ignore the case of letters behave alike on both databases.
class DialectLikeTest : public QObject {
    Q_OBJECT
private slots:
    void likeIgnoringCase_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("found");
        // This order holds whether or not sorting heeds case: A precedes a, and 5 precedes e.
        QTest::newRow("any case") << "pana%" << QStringList{"PANADOL 500", "Panadol extra"};
        // The database receives 50\%%, a literal percent and then a wildcard; without the escape,
        // "500 mg" would match too.
        QTest::newRow("escaped percent") << "50\\%%" << QStringList{"50% off"};
        // An unescaped underscore matches any one character and would also find AXB.
        QTest::newRow("escaped underscore") << "a\\_b%" << QStringList{"A_B"};
        QTest::newRow("apostrophe") << "o'n%" << QStringList{"O'Neil"};
    }
    void likeIgnoringCase()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, found);
        test::TestEnv env;
        Database& db = env.db();
        for (const char* name : {"PANADOL 500", "Panadol extra", "Calpol", "50% off", "500 mg",
                                 "A_B", "AXB", "O'Neil"})
            test::insertRow(db, "company", {{"SNO", 1}, {"Name", name}});
        QCOMPARE(test::queryRows(db,
                                 "select Name from company where " +
                                     db.dialect().likeIgnoringCase("Name") + " order by Name",
                                 {Value(pattern)}),
                 found);
    }
};

VZ_TEST(DialectLikeTest)
#include "tst_dialect_like.moc"
