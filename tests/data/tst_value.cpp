/*
 * Checks how a Value holds and converts its content, whether empty, Null, number, text or date,
 * and that a conversion without meaning throws ValueError. Three of the tests run once per row of
 * a table, which the method of the same name ending in _data fills first, so a new case is a new
 * row there. The tests share no state and can run in any order.
 */
#include "data/Value.h"
#include "support/TestMain.h"

#include <QTest>

using vz::Value;

class ValueTest : public QObject {
    Q_OBJECT
private slots:
    void emptyAndNullStayApart()
    {
        // A default Value is empty and still converts, to 0 and to an empty string, while Null
        // refuses both conversions. Code that may meet Null has to use textOr or test isNull
        // first.
        const Value empty;
        const Value null = Value::null();
        QVERIFY(empty.isEmpty() && !empty.isNull());
        QVERIFY(null.isNull() && !null.isEmpty());
        QCOMPARE(empty.toDouble(), 0.0);
        QCOMPARE(empty.toText(), QString());
        QVERIFY_THROWS_EXCEPTION(vz::ValueError, null.toDouble());
        QVERIFY_THROWS_EXCEPTION(vz::ValueError, null.toText());
        QCOMPARE(null.textOr("x"), QString("x"));
        QVERIFY(!(empty == null));
    }

    void numbersFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<double>("number");
        QTest::newRow("integer") << "42" << true << 42.0;
        QTest::newRow("decimal with blanks") << " 1.5 " << true << 1.5;
        QTest::newRow("negative") << "-3.25" << true << -3.25;
        // Read as decimal, not octal, so the value is 10 and not 8.
        QTest::newRow("leading zero keeps value") << "010" << true << 10.0;
        QTest::newRow("word") << "hqj" << false << 0.0;
        QTest::newRow("empty text") << "" << false << 0.0;
    }
    void numbersFromText()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(double, number);
        const Value v(text);
        QCOMPARE(v.readsAsNumber(), numeric);
        if (numeric)
            QCOMPARE(v.toDouble(), number);
        else
            QVERIFY_THROWS_EXCEPTION(vz::ValueError, v.toDouble());
        QCOMPARE(v.toText(), text); // a text keeps its exact spelling ("010" stays "010")
    }

    // A half goes to the nearest even whole number: 2.5 gives 2 where rounding up would give 3,
    // and 3.5 gives 4.
    void wholeNumbersRoundHalvesToEven_data()
    {
        QTest::addColumn<double>("in");
        QTest::addColumn<qint64>("out");
        QTest::newRow("2.5") << 2.5 << qint64(2);
        QTest::newRow("3.5") << 3.5 << qint64(4);
        QTest::newRow("-1.5") << -1.5 << qint64(-2);
        QTest::newRow("7.4") << 7.4 << qint64(7);
    }
    void wholeNumbersRoundHalvesToEven()
    {
        QFETCH(double, in);
        QFETCH(qint64, out);
        QCOMPARE(Value(in).toLong(), out);
    }

    // QString::number with its defaults would turn 1234567.5 into 1.23457e+06 and 0.000001 into
    // 1e-06, so these rows need a conversion that keeps the digits and writes no exponent.
    void plainDecimalText_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 3.0 << "3";
        QTest::newRow("one decimal") << 1234567.5 << "1234567.5";
        QTest::newRow("tenth") << 0.1 << "0.1";
        QTest::newRow("cents of a large amount") << 9999999.99 << "9999999.99";
        QTest::newRow("twelve digits with cents") << 123456789012.34 << "123456789012.34";
        QTest::newRow("negative cents") << -0.05 << "-0.05";
        QTest::newRow("small, no exponent") << 0.000001 << "0.000001";
    }
    void plainDecimalText()
    {
        QFETCH(double, number);
        QFETCH(QString, text);
        QCOMPARE(Value(number).toText(), text);
        QCOMPARE(text.toDouble(), number); // reads back as the same number
        QCOMPARE(Value(qint64(-7)).toText(), QString("-7"));
    }

    void datesKeepTheirKind()
    {
        const Value d(QDate(2026, 12, 13));
        QVERIFY(d.isDate());
        QCOMPARE(d.toDate(), QDate(2026, 12, 13));
        QVERIFY_THROWS_EXCEPTION(vz::ValueError, d.toDouble());
        QCOMPARE(Value::fromVariant(QVariant(QDate(2026, 1, 2))).kind(), Value::Kind::Date);
        // An invalid QVariant becomes Null, not the empty Value.
        QCOMPARE(Value::fromVariant(QVariant()).kind(), Value::Kind::Null);
    }
};

VZ_TEST(ValueTest)
#include "tst_value.moc"
