// Rounding to whole cents on integers must give exactly the doubles of the text route it replaced:
// the amount printed to 15 significant digits, then halves of a cent away from zero.

#include "data/Money.h"
#include "support/TestMain.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

using namespace vz;

namespace {

// The rounding as it was done through "%.14e" text, kept as the reference.
double textRoundedCents(double amount)
{
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e13)
        return QLocale::c().toDouble(centsText(amount));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(amount));
    qint64 digits = 0;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.')
            digits = digits * 10 + (*p - '0');
    }
    const int exponent = std::atoi(p + 1);
    const int dropped = 14 - (exponent + 2);
    qint64 cents = digits;
    if (dropped > 15) {
        cents = 0;
    } else if (dropped > 0) {
        qint64 unit = 1;
        for (int i = 0; i < dropped; ++i)
            unit *= 10;
        cents = digits / unit + ((digits % unit) * 2 >= unit ? 1 : 0);
    } else {
        for (int i = 0; i < -dropped; ++i)
            cents *= 10;
    }
    if (cents == 0)
        return 0.0;
    return (amount < 0 ? -double(cents) : double(cents)) / 100.0;
}

bool sameDouble(double a, double b)
{
    // Bit for bit: a negative zero must not stand in for a zero.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

QString spelled(double v)
{
    return QString::number(v, 'g', 17);
}

} // namespace

class CentsRoundingTest : public QObject {
    Q_OBJECT
private slots:
    void awkwardAmountsRoundAsTheirText_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("cents");
        QTest::newRow("half") << 0.125 << 0.13;
        QTest::newRow("negative half") << -0.125 << -0.13;
        QTest::newRow("1.005 stored below its half") << 1.005 << 1.01;
        QTest::newRow("2.675 stored below its half") << 2.675 << 2.68;
        QTest::newRow("negative 2.675") << -2.675 << -2.68;
        QTest::newRow("half a cent") << 0.005 << 0.01;
        QTest::newRow("just under half a cent") << 0.004999999 << 0.0;
        QTest::newRow("negative below half a cent") << -0.004 << 0.0;
        QTest::newRow("a thousandth") << 0.001 << 0.0;
        QTest::newRow("tiniest") << std::numeric_limits<double>::denorm_min() << 0.0;
        QTest::newRow("zero") << 0.0 << 0.0;
        QTest::newRow("negative zero") << -0.0 << 0.0;
        QTest::newRow("trillion and a half cent") << 1e12 + 0.005 << 1e12 + 0.01;
        QTest::newRow("negative trillion and a half cent") << -(1e12 + 0.005) << -(1e12 + 0.01);
        QTest::newRow("carry into a new digit") << 999.995 << 1000.0;
        QTest::newRow("fifteen nines") << 9.99999999999999 << 10.0;
        QTest::newRow("just below the text route") << 9999999999999.99 << 9999999999999.99;
        QTest::newRow("at the text route") << 1e13 + 0.5 << 1e13 + 0.5;
        QTest::newRow("sum of ten cents") << 99.99999999999986 << 100.0;
        QTest::newRow("binary noise above") << 2469140.0000000005 << 2469140.0;
    }
    void awkwardAmountsRoundAsTheirText()
    {
        QFETCH(double, amount);
        QFETCH(double, cents);
        const double rounded = roundToCents(amount);
        QVERIFY2(sameDouble(rounded, textRoundedCents(amount)),
                 qPrintable(spelled(amount) + " gave " + spelled(rounded) + ", the text " +
                            spelled(textRoundedCents(amount))));
        QVERIFY2(sameDouble(rounded, cents),
                 qPrintable(spelled(amount) + " gave " + spelled(rounded)));
    }

    // Amounts of every size, typed ones with exact halves, ones next to a half cent and raw bit
    // patterns all give the text route's double.
    void randomAmountsRoundAsTheirText()
    {
        QRandomGenerator random(20261214);
        const auto check = [](double v) {
            if (!sameDouble(roundToCents(v), textRoundedCents(v)))
                QFAIL(qPrintable(spelled(v) + " gave " + spelled(roundToCents(v)) + ", the text " +
                                 spelled(textRoundedCents(v))));
        };
        // Next to the powers of ten the number of digits before the point changes.
        for (int exponent = -4; exponent <= 13; ++exponent) {
            for (double edge : {std::pow(10.0, exponent), std::pow(10.0, exponent) - 0.005,
                                std::pow(10.0, exponent) - 0.01}) {
                double below = edge;
                double above = edge;
                for (int step = 0; step < 64; ++step) {
                    check(below);
                    check(above);
                    check(-below);
                    below = std::nextafter(below, 0.0);
                    above = std::nextafter(above, 1e300);
                }
            }
        }
        if (QTest::currentTestFailed())
            return;
        // A ledger's running sum of cent amounts lies a hair off whole cents; a quarter cent
        // off is where a short way of rounding could stop being the text's.
        double runningSum = 0.0;
        for (int i = 0; i < 300000; ++i) {
            runningSum += double(qint64(random.bounded(2000000)) - 1000000) / 100.0;
            check(runningSum);
            check(std::nextafter(runningSum, 0.0));
            const double quarter = (std::floor(runningSum * 100.0) + 0.25) / 100.0;
            check(quarter);
            check(std::nextafter(quarter, 0.0));
            check(std::nextafter(quarter, 2.0 * quarter));
            check((std::floor(runningSum * 100.0) + 0.75) / 100.0);
            const double magnitude = std::pow(10.0, random.bounded(-5, 14));
            const double amount = (random.generateDouble() - 0.5) * 2.0 * magnitude;
            check(amount);
            check(std::round(amount * 1000.0) / 1000.0);
            const double halfCent = (std::floor(amount * 100.0) + 0.5) / 100.0;
            check(halfCent);
            check(std::nextafter(halfCent, 0.0));
            check(std::nextafter(halfCent, 2.0 * halfCent));
            quint64 bits = random.generate64();
            double raw = 0.0;
            std::memcpy(&raw, &bits, sizeof raw);
            check(raw);
            if (QTest::currentTestFailed())
                return;
        }
    }
};

VZ_TEST(CentsRoundingTest)
#include "tst_cents_rounding.moc"
