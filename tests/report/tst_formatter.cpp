/*
 * Checks the program's formatter against results written out by hand, for numbers, dates and
 * values of mixed type. Each test reads one row of the table that its _data function fills, so a
 * new case is a new row. Numbers are tried with the default rounding and, in a table of their own,
 * with halves going to the even digit. The date rows share one fixed moment, and the last table
 * goes through the general entry point, where the type of the value decides how the format is
 * used.
 */
#include "report/Formatter.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;

class FormatterTest : public QObject {
    Q_OBJECT
private slots:
    // These rows hold for the default rounding, which takes halves away from zero.
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two places") << 12.5 << "0.00"
                                    << "12.50";
        // The nearest double to 2.675 is slightly less than it, so rounding the binary value
        // exactly would give 2.67.
        QTest::newRow("binary half rounds as read") << 2.675 << "0.00"
                                                    << "2.68";
        QTest::newRow("half away from zero") << 2.5 << "0"
                                             << "3";
        // Away from zero means down for a negative value: -2.5 goes to -3, not to -2.
        QTest::newRow("negative half") << -2.5 << "0"
                                       << "-3";
        QTest::newRow("grouping") << 1234567.891 << "#,##0.00"
                                  << "1,234,567.89";
        QTest::newRow("grouping small") << 12.0 << "#,##0.00"
                                        << "12.00";
        // Without a '0' before the point, a value below one shows no integer digit. The next row
        // makes sure that a real integer part still shows.
        QTest::newRow("no integer digit") << 0.5 << ".00"
                                          << ".50";
        QTest::newRow("integer before point") << 5.0 << ".00"
                                              << "5.00";
        QTest::newRow("padded") << 7.0 << "000"
                                << "007";
        // The carry runs through all the nines and adds an integer digit.
        QTest::newRow("carry") << 9.999 << "0.00"
                               << "10.00";
        // No minus may remain when all the digits shown are zeros.
        QTest::newRow("negative rounding to zero") << -0.001 << "0.00"
                                                   << "0.00";
        // Optional places vanish when they are zero, but the point written in the format stays.
        QTest::newRow("optional decimals") << 5.0 << "0.##"
                                           << "5.";
        QTest::newRow("large") << 123456789012.0 << "0"
                               << "123456789012";
        QTest::newRow("literal suffix") << 3.0 << "0\" Pcs\""
                                        << "3 Pcs";
        // The brackets take the place of the minus, so the result must not have both.
        QTest::newRow("negative section") << -4.0 << "0;(0)"
                                          << "(4)";
        QTest::newRow("zero section") << 0.0 << "0;(0);\"nil\""
                                      << "nil";
        // The sum is stored as 0.30000000000000004, and the general format must not show that
        // tail.
        QTest::newRow("general") << 0.1 + 0.2 << ""
                                 << "0.3";
        QTest::newRow("general millions with cents") << 1234567.89 << ""
                                                     << "1234567.89";
        // Twelve integer digits leave three decimals within fifteen significant digits, enough for
        // the cents.
        QTest::newRow("general twelve digits with cents") << 123456789012.99 << ""
                                                          << "123456789012.99";
        // 0.125 becomes 12.5 before rounding, so the half goes up to 13; rounding first would lose
        // the 12.
        QTest::newRow("percent") << 0.125 << "0%"
                                 << "13%";
        // The last zero belongs to the integer and must not be trimmed like a decimal's; without
        // it the figure would be ten times too small.
        QTest::newRow("general sixteen digits keep their zeros") << 1234567890123450.0 << ""
                                                                 << "1234567890123450";
        QTest::newRow("general fifteen digits") << 100000000000000.0 << "General Number"
                                                << "100000000000000";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(Formatter::formatNumber(value, format), expected);
    }

    // 2.5 and 3.5 both lie on a half and go to the even neighbour, one down and one up. 2.51 is
    // past the half and goes up although 2 is even.
    void halfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("down to even") << 2.5 << "2";
        QTest::newRow("up to even") << 3.5 << "4";
        QTest::newRow("above half") << 2.51 << "3";
        QTest::newRow("negative") << -2.5 << "-2";
    }
    void halfEven()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(Formatter::formatNumber(value, "0", Rounding::HalfEven), expected);
    }

    // Every row formats the moment set in dates(), a Tuesday. Letters count the same in either
    // case, so "MMM" and "mmm" both give "Mar".
    void dates_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dd-MMM-yyyy") << "dd-MMM-yyyy"
                                     << "05-Mar-2024";
        QTest::newRow("long month spaced") << "dd - mmmm - yyyy"
                                           << "05 - March - 2024";
        QTest::newRow("mmm-yy") << "mmm-yy"
                                << "Mar-24";
        QTest::newRow("MMM-yyyy") << "MMM-yyyy"
                                  << "Mar-2024";
        QTest::newRow("numeric") << "dd-mm-yyyy"
                                 << "05-03-2024";
        QTest::newRow("short day") << "d-MMM-yyyy"
                                   << "5-Mar-2024";
        // After an hour "mm" is the minute, 07. Read as the month it would give 03.
        QTest::newRow("minutes after hours") << "hh:mm"
                                             << "14:07";
        QTest::newRow("am/pm") << "h:nn AM/PM"
                               << "2:07 PM";
        // The quoted word contains an 'h', which outside quotes would be read as the hour.
        QTest::newRow("weekday and quotes") << "dddd \"the\" d"
                                            << "Tuesday the 5";
        QTest::newRow("short date") << "Short Date"
                                    << "05/03/2024";
        QTest::newRow("long date") << "Long Date"
                                   << "Tuesday, March 05, 2024";
    }
    void dates()
    {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // Day 5 and month 3 differ, so a swap would show. Both are below ten, which tests the
        // padding, and hour 14 tells the twelve-hour clock from the full one.
        const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
        QCOMPARE(Formatter::formatDate(when, format), expected);
    }

    void variants_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // Text that reads as a number is formatted like one, and its half goes up at the second
        // place.
        QTest::newRow("numeric text") << QVariant("12.345") << "0.00"
                                      << "12.35";
        // A number format leaves other text as it is.
        QTest::newRow("text no number") << QVariant("abc") << "0.00"
                                        << "abc";
        QTest::newRow("iso text as date") << QVariant("2024-03-05") << "dd-MMM-yyyy"
                                          << "05-Mar-2024";
        QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << "mmm-yy"
                              << "Mar-24";
        // A null value prints as nothing, not as "0.00".
        QTest::newRow("null") << QVariant() << "0.00"
                              << "";
        QTest::newRow("integer") << QVariant(qint64(42)) << "0.00"
                                 << "42.00";
    }
    void variants()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(Formatter::format(value, format), expected);
    }
};

VZ_TEST(FormatterTest)
#include "tst_formatter.moc"
