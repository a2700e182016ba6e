/*
 * Reads expected bytes from the test program's resources and writes differing ones to disk for
 * comparison.
 */
#include "support/Golden.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace vz::test {

QByteArray goldenBytes(const QString& name)
{
    QFile file(QStringLiteral(":/golden/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString keepActual(const QString& name, const QByteArray& actual)
{
    // The application name keeps test programs from overwriting each other's files.
    const QString folder = QDir::temp().filePath(QStringLiteral("vazadaro-golden/") +
                                                 QCoreApplication::applicationName());
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".actual"));
    QFile file(path);
    // WriteOnly empties an existing file, so only the latest result remains.
    if (file.open(QIODevice::WriteOnly))
        file.write(actual);
    return path;
}

} // namespace vz::test
