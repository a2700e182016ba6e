#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>

namespace vz::test {

// The golden file ":/golden/<name>" compiled into the test program; empty when it is missing.
QByteArray goldenBytes(const QString& name);

// Keeps what a test made beside its differing golden file, for review: in this test program's
// own folder under the system's temporary folder, never over the golden file. Returns the path.
QString keepActual(const QString& name, const QByteArray& actual);

} // namespace vz::test

// Compares bytes a test made with its golden file; on a difference the bytes are kept for review
// (keepActual) and the test fails as QCOMPARE does.
#define VZ_COMPARE_GOLDEN(actual, name)                                                            \
    do {                                                                                           \
        const QByteArray vzGoldenActual = (actual);                                                \
        const QByteArray vzGoldenExpected = vz::test::goldenBytes(name);                           \
        if (vzGoldenActual != vzGoldenExpected)                                                    \
            qWarning("golden %s differs: kept as %s", qPrintable(QString(name)),                   \
                     qPrintable(vz::test::keepActual(name, vzGoldenActual)));                      \
        QCOMPARE(vzGoldenActual, vzGoldenExpected);                                                \
    } while (false)
