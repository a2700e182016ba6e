/*
 * Exercises the database helpers that look up, count, number and sum values, fill a list and write
 * rows in bulk. Each test builds its own TestEnv, takes the Database from it, inserts the rows it
 * needs and checks what the helpers return or throw. Tables of cases come from the _data slots,
 * and the number and sum cases are spelled as short comma lists that become a scratch table. The
 * central distinction is between helpers that swallow a database error and give Empty or no
 * result, and those that raise DbError or ValueError.
 */
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/RowInserts.h"
#include "data/Transaction.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QTest>

using namespace vz;

namespace {

// "1.5,hqj,-,2" -> the values to insert, "-" standing for Null; "" -> no row.
QList<Value> valuesFrom(const QString& list)
{
    QList<Value> values;
    // Splitting an empty string would still give one empty item, and so one row, hence the early
    // return.
    if (list.isEmpty())
        return values;
    for (const QString& item : list.split(QLatin1Char(',')))
        values << (item == QLatin1String("-") ? Value::null() : Value(item));
    return values;
}

// A scratch table of one column n of the given type, holding the listed values.
void scratchColumn(Database& db, const QString& type, const QString& list)
{
    // The type is pasted into the text because SQL cannot bind a column type. The table name is
    // fixed, so this can run once per database.
    db.exec(QStringLiteral("create table t_scratch (n %1)").arg(type));
    for (const Value& v : valuesFrom(list)) {
        // A TEXT column gets the item as written, so "hqj" stays a word. For other types "1.5" is
        // bound as the number 1.5, and Null passes through untouched.
        const Value bound = v.isNull() || type == QLatin1String("TEXT") ? v : Value(v.toDouble());
        db.exec(QStringLiteral("insert into t_scratch (n) values (?)"), {bound});
    }
}

QString realType(const Database& db)
{
    return db.dialect().columnType(ColumnType::Real);
}

} // namespace

// Qt Test runs the private slots as tests. One with a _data twin runs once per row of it, and
// since the TestEnv is a local of the test, each row sets up its own data.
class DbHelpersTest : public QObject {
    Q_OBJECT
private slots:
    void getFieldValueKeepsEmptyAndNullApart()
    {
        test::TestEnv env;
        Database& db = env.db();
        db.exec("insert into info (nbr, Vallu4) values (?, ?)", {Value(9014), Value::null()});
        db.exec("insert into info (nbr, Vallu4) values (?, ?)", {Value(9001), Value("Main St")});

        QCOMPARE(GetFieldValue(db, "Info", "Vallu4", "NBR = ?", {Value(9001)}), Value("Main St"));
        // The row exists but its field is Null, which must differ from the Empty given below when
        // no row matches.
        QVERIFY(GetFieldValue(db, "Info", "Vallu4", "NBR = ?", {Value(9014)}).isNull());

        const Value none = GetFieldValue(db, "Info", "Vallu4", "NBR = ?", {Value(-5)});
        QVERIFY(none.isEmpty());
        QCOMPARE(none.toText(), QString());
        QCOMPARE(none.toDouble(), 0.0);
        // An unknown column is an SQL error, yet this helper reports it as Empty, just like a
        // missing row.
        QVERIFY(GetFieldValue(db, "Info", "NoSuchColumn", "NBR = ?", {Value(9001)}).isEmpty());
    }

    void swallowedErrorsGiveEmpty()
    {
        test::TestEnv env;
        Database& db = env.db();
        QVERIFY(CountRecords(db, "no_such_table", "1 = 1").isEmpty());
        QVERIFY(!OpenRecordset(db, "select * from no_such_table").has_value());

        // A count of nothing is a number, not Empty.
        const Value zero = CountRecords(db, "company", "SNO > ?", {Value(0)});
        // Empty also converts to 0 as a number, so checking the kind is what proves that a real
        // count came back.
        QCOMPARE(zero.kind(), Value::Kind::Integer);
        QCOMPARE(zero.toLong(), qint64(0));

        std::optional<QSqlQuery> rs = OpenRecordset(db, "select count(*) from company");
        // The && keeps next() from being reached on an empty optional. A count query yields one
        // row even for an empty table.
        QVERIFY(rs.has_value() && rs->next());
    }

    // PostgreSQL refuses further statements in a transaction once one has failed, so a helper that
    // swallows an error must also keep that failure from the caller's transaction. Three failing
    // lookups sit between two inserts, and both inserts must survive the commit.
    void swallowedErrorKeepsTheTransaction()
    {
        test::TestEnv env;
        Database& db = env.db();
        try {
            Transaction tx(db);
            db.exec("insert into company (SNO, Name) values (?, ?)", {Value(1), Value("A")});
            QVERIFY(GetFieldValue(db, "no_such_table", "x", "1 = 1").isEmpty());
            QVERIFY(CountRecords(db, "company", "NoSuchColumn = 1").isEmpty());
            QVERIFY(!OpenRecordset(db, "select nothing from nowhere").has_value());
            db.exec("insert into company (SNO, Name) values (?, ?)", {Value(2), Value("B")});
            tx.commit();
        } catch (const DbError& e) {
            QFAIL(qPrintable("the failed lookup spoilt the transaction: " + e.message()));
        }
        QCOMPARE(CountRecords(db, "company", "SNO > 0").toLong(), qint64(2));
    }

    // These helpers let DbError through for a missing column or table. A plain absence of matching
    // rows is no error and gives false.
    void raisingHelpersRaise()
    {
        test::TestEnv env;
        Database& db = env.db();
        QVERIFY_THROWS_EXCEPTION(DbError, RecordExists(db, "company", "NoSuchColumn", "1 = 1"));
        QVERIFY_THROWS_EXCEPTION(DbError, RecordExists(db, "no_such_table", "SNO", "1 = 1"));
        QVERIFY_THROWS_EXCEPTION(DbError, FieldExists(db, "no_such_table", "SNO"));
        QVERIFY(!RecordExists(db, "company", "SNO", "SNO = ?", {Value(1)}));
    }

    void fieldExistsIgnoresCase_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("exists");
        QTest::newRow("as declared") << "Name" << true;
        QTest::newRow("upper case") << "NAME" << true;
        QTest::newRow("lower case") << "sno" << true;
        // The whole name has to match, whatever its case, and a column of another table does not
        // count.
        QTest::newRow("prefix only") << "Nam" << false;
        QTest::newRow("other table's") << "ItemCode" << false;
    }
    void fieldExistsIgnoresCase()
    {
        QFETCH(QString, column);
        QFETCH(bool, exists);
        test::TestEnv env;
        Database& db = env.db();
        db.exec("insert into company (SNO, Name) values (1, 'A')");
        QCOMPARE(FieldExists(db, "Company", column), exists);
    }

    void valuesGoInAndComeOutUnchanged_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("apostrophe") << "O'Neil's";
        QTest::newRow("leading zero") << "010";
        QTest::newRow("200 characters") << QString(200, QChar('n'));
    }
    void valuesGoInAndComeOutUnchanged()
    {
        QFETCH(QString, code);
        test::TestEnv env;
        Database& db = env.db();
        // "10" sits beside "010": a code must match exactly, never by its number.
        db.exec("insert into stock (ItemCode, ItemName) values (?, ?)", {Value(code), Value(code)});
        db.exec("insert into stock (ItemCode, ItemName) values ('10', 'ten')");

        QCOMPARE(GetFieldValue(db, "stock", "ItemName", "ItemCode = ?", {Value(code)}),
                 Value(code));
        QVERIFY(RecordExists(db, "stock", "ItemName", "ItemName = ?", {Value(code)}));
        // Compared as numbers, "010" and "10" would be equal and the count would be 2.
        QCOMPARE(CountRecords(db, "stock", "ItemCode = ?", {Value(code)}).toLong(), qint64(1));

        // A QComboBox is a widget, so this test needs a running QApplication.
        QComboBox box;
        FillList(db, "select ItemName from stock where ItemCode = ?", {Value(code)}, &box);
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.itemText(0), code);
    }

    void nextNumber_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<qint32>("next");
        QTest::newRow("no row") << "" << 1;
        // A negative largest value still counts: -1 + 1 = 0. Only a table with no value at all
        // starts at 1.
        QTest::newRow("largest -1") << "-1" << 0;
        QTest::newRow("1, 2, 7") << "1,7,2" << 8;
        QTest::newRow("some nulls") << "-,3,-,5" << 6;
        QTest::newRow("every value null") << "-,-" << 1;
        // The order matters: 1.5 + 1 = 2.5 rounds to 2, while rounding first would give 2 + 1 = 3.
        // Likewise 2.5 + 1 = 3.5 gives 4, not 3.
        QTest::newRow("one added before rounding") << "1.5" << 2; // 2.5 to even
        QTest::newRow("3.5 to even") << "2.5" << 4;
        QTest::newRow("largest 32-bit less one") << "2147483646" << 2147483647;
    }
    void nextNumber()
    {
        QFETCH(QString, values);
        QFETCH(qint32, next);
        test::TestEnv env;
        Database& db = env.db();
        // The column is Real so that fractions such as 1.5 reach NextNumber unrounded.
        scratchColumn(db, realType(db), values);
        QCOMPARE(NextNumber(db, "t_scratch", "n"), next);
    }

    void nextNumberFails_data()
    {
        QTest::addColumn<QString>("values");
        // 2147483647 + 1 no longer fits a qint32, and the helper must throw rather than wrap to a
        // negative number.
        QTest::newRow("beyond 32 bits") << "2147483647";
    }
    void nextNumberFails()
    {
        QFETCH(QString, values);
        test::TestEnv env;
        Database& db = env.db();
        scratchColumn(db, realType(db), values);
        QVERIFY_THROWS_EXCEPTION(ValueError, NextNumber(db, "t_scratch", "n"));
    }

    void nextNumberWhereTakesOnlyTheMatchingRows()
    {
        test::TestEnv env;
        Database& db = env.db();
        db.exec("insert into company (SNO, Name) values (4, 'A'), (9, 'B'), (6, 'A')");
        // Name A holds 4 and 6, so the next is 7; the 9 belongs to B and must not raise it. C has
        // no rows and starts at 1.
        QCOMPARE(NextNumberWhere(db, "company", "SNO", "Name = ?", {Value("A")}), 7);
        QCOMPARE(NextNumberWhereC(db, "company", "SNO", "Name = ?", {Value("B")}), 10);
        QCOMPARE(NextNumberWhere(db, "company", "SNO", "Name = ?", {Value("C")}), 1);
        // The error must surface here, since taking it for an empty table would hand out 1.
        QVERIFY_THROWS_EXCEPTION(DbError, NextNumber(db, "company", "NoSuchColumn"));
    }

    void ledgerNumbersCountPerAccount()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (!db.tableExists("AccDet"))
            db.exec("create table AccDet (nbr INTEGER, accno INTEGER)");
        if (!db.tableExists("PartyDet"))
            db.exec("create table PartyDet (sno INTEGER, accno INTEGER)");
        if (!db.tableExists("Cashinhand"))
            db.exec("create table Cashinhand (sno INTEGER)");
        // This has to run before the inserts, while Cashinhand is still empty.
        QCOMPARE(NextCashSerial(db), 1);

        db.exec("insert into AccDet (nbr, accno) values (1, 5), (2, 5), (9, 6)");
        db.exec("insert into PartyDet (sno, accno) values (3, 5), (12, 6)");
        db.exec("insert into Cashinhand (sno) values (41)");
        // Account 5 has 1 and 2, so 3 follows despite the 9 under account 6. Cash serials have no
        // account and run over the whole table.
        QCOMPARE(NextAccDetNumber(db, 5), 3);
        QCOMPARE(NextAccDetNumber(db, 7), 1);
        QCOMPARE(NextPartyDetSerial(db, 5), 4);
        QCOMPARE(NextPartyDetSerial(db, 6), 13);
        QCOMPARE(NextCashSerial(db), 42);
    }

    void sumColumn_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<double>("sum");
        QTest::addColumn<QString>("text");
        QTest::newRow("words and nulls count 0") << "1.5,hqj,-,2" << 3.5 << "3.50";
        QTest::newRow("single null") << "-" << 0.0 << "0.00";
        QTest::newRow("no row") << "" << 0.0 << "0.00";
        QTest::newRow("single numeric text") << "2.25" << 2.25 << "2.25";
        // A 32-bit float holds consecutive whole numbers only up to 16777216, so a sum kept in one
        // could not give 16777217.01.
        QTest::newRow("beyond a float's whole numbers")
            << "16777216,1.01" << 16777217.01 << "16777217.01";
        // The double nearest 1.005 lies slightly below it, so plain two-digit formatting would
        // print 1.00. The text must still be 1.01.
        QTest::newRow("half rounds away from zero") << "1.005" << 1.005 << "1.01";
        QTest::newRow("negative") << "-1,-1.5" << -2.5 << "-2.50";
    }
    void sumColumn()
    {
        QFETCH(QString, values);
        QFETCH(double, sum);
        QFETCH(QString, text);
        test::TestEnv env;
        Database& db = env.db();
        scratchColumn(db, "TEXT", values);
        const Value result = SumColumn(db, "select n from t_scratch");
        // The result is Real even with no rows or only a Null, never Empty or Null.
        QCOMPARE(result.kind(), Value::Kind::Real);
        QCOMPARE(result.toDouble(), sum);
        QCOMPARE(SumColumnText(db, "select n from t_scratch"), text);
    }

    void sumColumnFails()
    {
        test::TestEnv env;
        Database& db = env.db();
        // A word as the only value raises ValueError, although among several rows the same word
        // counts as 0.
        scratchColumn(db, "TEXT", "hqj");
        QVERIFY_THROWS_EXCEPTION(ValueError, SumColumn(db, "select n from t_scratch"));
        QVERIFY_THROWS_EXCEPTION(ValueError, SumColumnText(db, "select n from t_scratch"));
        QVERIFY_THROWS_EXCEPTION(DbError, SumColumn(db, "select n from no_such_table"));
    }

    // Rows written at once hold what rows written with bound values hold, value for value: on
    // PostgreSQL they go as one JSON text, and where that could store another value they go
    // bound all the same.
    void rowsAtOnceHoldWhatBoundRowsHold_data()
    {
        QTest::addColumn<Value>("whole"); // for the whole-number column
        QTest::addColumn<Value>("text");  // for the text column
        QTest::newRow("texts and numbers") << Value(7) << Value("plain");
        QTest::newRow("a fraction for a whole number") << Value(12.5) << Value("x");
        QTest::newRow("a number for a text") << Value(3) << Value(0.00001);
        QTest::newRow("a date") << Value(1) << Value(QDate(2024, 2, 29));
    }
    void rowsAtOnceHoldWhatBoundRowsHold()
    {
        QFETCH(Value, whole);
        QFETCH(Value, text);
        test::TestEnv env;
        Database& db = env.db();
        const Dialect& dialect = db.dialect();
        db.exec(QStringLiteral("create table t_rows (Way TEXT, Pos %1, Name TEXT, Whole %1, "
                               "Amount %2, Other TEXT)")
                    .arg(dialect.columnType(ColumnType::Integer),
                         dialect.columnType(ColumnType::Real)));
        // Quotes, backslashes, braces, non-ASCII letters and control characters test the escaping.
        // The empty text and the text NULL must both stay distinct from a real Null.
        const QStringList names = {
            "plain", "O'Brien \"2\" \\ {a,b}", "ĞÜŞ çöı", "tab\there\nline", "", "NULL"};
        // These include values that need all 17 digits, such as 0.1 + 0.2, very small and large
        // exponents, and a negative zero.
        const QList<double> amounts = {
            0.1 + 0.2, 1e-300, 123456789.123456789, -0.0, 1.0 / 3.0, 2.5e15, -42.0, 1e21};
        const int count = 250; // more than one bound statement takes
        // Builds row i identically for both ways of writing, apart from the Way mark. The special
        // cases fall at different steps: row 0 takes whole, row 1 takes text, row 3 has a Null
        // name and row 4 an Empty amount. The largest product, 249 * 1000003 = 249000747, still
        // fits an int.
        const auto rowOf = [&](const QString& way, size_t i) {
            const int n = int(i);
            return QList<Value>{Value(way),
                                Value(n),
                                n % 7 == 3 ? Value::null() : Value(names[n % names.size()]),
                                n % 5 == 0 ? whole : Value(n * 1000003),
                                n % 11 == 4 ? Value() : Value(amounts[n % amounts.size()]),
                                n % 9 == 1 ? text : Value(QString::number(n))};
        };
        const QStringList columns = {"Way", "Pos", "Name", "Whole", "Amount", "Other"};
        {
            Transaction tx(db);
            insertRows(db, "t_rows", columns, count, [&](size_t i) { return rowOf("bound", i); });
            insertRowsAtOnce(db, "t_rows", columns, count,
                             [&](size_t i) { return rowOf("at once", i); });
            tx.commit();
        }
        const auto rows = [&](const QString& way) {
            QStringList texts;
            // Ordering by Pos lines the two sets up row by row, as SQL promises no order without
            // it.
            QSqlQuery q = db.exec("select Name, Whole, Amount, Other from t_rows where Way = ? "
                                  "order by Pos",
                                  {Value(way)});
            while (q.next()) {
                QStringList row;
                for (int c = 0; c < 4; ++c) {
                    const QVariant v = q.value(c);
                    // Seventeen significant digits tell any two different doubles apart, so a lost
                    // last bit shows up. The <null> mark keeps Null apart from the empty text.
                    row << (v.isNull() ? QStringLiteral("<null>")
                            : v.typeId() == QMetaType::Double
                                ? QString::number(v.toDouble(), 'g', 17)
                                : v.toString());
                }
                texts << row.join(QLatin1Char('|'));
            }
            return texts;
        };
        const QStringList bound = rows("bound");
        // Checked first because two empty lists would also compare equal.
        QCOMPARE(bound.size(), count);
        QCOMPARE(rows("at once"), bound);
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the class.
VZ_TEST(DbHelpersTest)
#include "tst_db_helpers.moc"
