/*
 * Compares the database that TestEnv creates with its description in the schema: each described
 * table must exist with its columns in the described order and of a matching type, and the views
 * must return their expected columns. Columns are read from an empty select instead of a catalog,
 * so one path serves SQLite and PostgreSQL. The backends differ in how they report dates and in
 * the case of names, and both differences are evened out before comparing.
 */
#include "data/Database.h"
#include "data/Schema.h"
#include "support/TestDatabases.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

using namespace vz;

namespace {

// The kind of value a driver reports for a column of the described type. SQLite keeps dates
// and times as text.
bool typeMatches(ColumnType type, QMetaType::Type reported, Backend backend)
{
    // The width of an integer can differ between drivers, so both widths pass. Yes/no and counter
    // columns are reported as integers too and share this test below.
    const bool integer = reported == QMetaType::Int || reported == QMetaType::LongLong;
    switch (type) {
    case ColumnType::Integer:
    case ColumnType::YesNo:
    case ColumnType::Counter:
        return integer;
    case ColumnType::Real:
        return reported == QMetaType::Double;
    case ColumnType::Text:
        return reported == QMetaType::QString;
    case ColumnType::Blob:
        return reported == QMetaType::QByteArray;
    case ColumnType::Date:
        return reported == (backend == Backend::Sqlite ? QMetaType::QString : QMetaType::QDate);
    case ColumnType::Time:
        return reported == (backend == Backend::Sqlite ? QMetaType::QString : QMetaType::QTime);
    }
    // Reached only by a value outside the listed types, which then counts as a mismatch.
    return false;
}

// The columns of a table or view as a statement over it returns them.
QSqlRecord columnsOf(Database& db, const QString& relation)
{
    // This one name is sent in double quotes, in lower case whatever case it was given in, since
    // PostgreSQL does not fold a quoted name. Other names go as they are.
    const bool word = relation.compare("return", Qt::CaseInsensitive) == 0;
    const QString name = word ? "\"return\"" : relation;
    // The condition is never true: no row comes back, yet the result still describes its columns.
    return db.exec("select * from " + name + " where 1 = 0").record();
}

QStringList fieldNames(const QSqlRecord& record)
{
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

} // namespace

class SchemaTest : public QObject {
    Q_OBJECT
private slots:
    void everyTableHasItsDescribedColumns()
    {
        test::TestEnv env;
        Database& db = env.db();
        // Guards the loop below, which would pass without checking anything if the list came back
        // empty.
        QVERIFY(schemaTables().size() > 50);
        for (const TableDef& table : schemaTables()) {
            QVERIFY2(db.tableExists(table.name), qPrintable(table.name));
            const QSqlRecord record = columnsOf(db, table.name);
            QStringList described;
            for (const ColumnDef& c : table.columns)
                described << c.name.toLower();
            // Joining the names compares the whole list at once, so a missing, extra or misplaced
            // column fails. Both sides are in lower case because PostgreSQL folds the names.
            QCOMPARE(fieldNames(record).join(",").toLower(), described.join(","));
            for (const ColumnDef& c : table.columns) {
                // The field gives its type as a QMetaType, whose id is turned into the enum that
                // typeMatches expects.
                const auto reported = QMetaType::Type(record.field(c.name).metaType().id());
                QVERIFY2(typeMatches(c.type, reported, db.backend()),
                         qPrintable(table.name + "." + c.name + ": " + QMetaType(reported).name()));
            }
        }
        // Dropped by an old upgrade; a new database never has them.
        QVERIFY(!db.tableExists("Assets"));
        QVERIFY(!db.tableExists("Liab"));
    }

    void viewsHaveTheirColumns_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("columns");
        QTest::newRow("QNetStock") << "QNetStock"
                                   << "Itemcode,NQTy,NBon";
        QTest::newRow("QPurch") << "QPurch"
                                << "itemcode,stock,bonus";
        QTest::newRow("QPRet") << "QPRet"
                               << "itemcode,stock,bonus";
        QTest::newRow("QSaleInv") << "QSaleInv"
                                  << "InvNo,ItemCode,ItemName,Qty,Bonus,Ret,BonRet,Batch,Net,"
                                     "Profit,TradePrice,Disc,Dat,Cmp,AID,AccNo,SID,Supp";
        QTest::newRow("QPurchDet") << "QPurchDet"
                                   << "NBR,Dat,ItemCode,ItemName,Stock,Bonus,TP,Per,Disc,Total,"
                                      "Cmp,Accno";
        QTest::newRow("QCashTran") << "QCashTran"
                                   << "LOC,Typ,Code,DAT,RefNo,Details0,AmtIn,AmtOut";
        QTest::newRow("QBNetStock") << "QBNetStock"
                                    << "Itemcode,Batch,N,OT";
        QTest::newRow("AreawiseSale") << "AreawiseSale"
                                      << "cmp,Terr,Area,itemcode,Itemname,STP,Sal,Ret,Tot,NetTot";
        QTest::newRow("Cash") << "Cash"
                              << "invno,amount";
    }
    void viewsHaveTheirColumns()
    {
        QFETCH(QString, view);
        QFETCH(QString, columns);
        test::TestEnv env;
        Database& db = env.db();
        QVERIFY(db.viewExists(view));
        // PostgreSQL folds unquoted names to lower case; SQLite keeps them as written.
        const QString expected = db.backend() == Backend::Sqlite ? columns : columns.toLower();
        QCOMPARE(fieldNames(columnsOf(db, view)).join(","), expected);
    }

    void datesAndTimesAreKnownByColumnName()
    {
        // The keys are lower-case column names without their table, so a name stands for one type
        // wherever it occurs.
        const QHash<QString, ColumnType> temporal = temporalColumnTypes();
        QCOMPARE(temporal.value("dat"), ColumnType::Date);
        QCOMPARE(temporal.value("exp_date"), ColumnType::Date);
        QCOMPARE(temporal.value("invtime"), ColumnType::Time);
        QVERIFY(!temporal.contains("itemcode"));
    }
};

VZ_TEST(SchemaTest)
#include "tst_schema.moc"
