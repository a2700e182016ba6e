/*
 * Sends raw bytes to whatever a port name stands for: the target given for it in ports.conf, or
 * else a .prn file under the data folder. open picks the target and the mode, write fails unless a
 * file is open, and close does nothing when none is.
 */
#include "platform/RawPort.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace vz {

QString FileRawPort::target(const QString& portName) const
{
    QFile settings(QDir(m_paths.stateRoot()).filePath(QStringLiteral("ports.conf")));
    if (settings.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&settings);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            const int equals = line.indexOf(QLatin1Char('='));
            // For port lpt1 the line "LPT1 = /dev/lp0" has its sign at 5 and gives /dev/lp0; the
            // first matching line wins.
            if (equals > 0 &&
                line.left(equals).trimmed().compare(portName, Qt::CaseInsensitive) == 0)
                return line.mid(equals + 1).trimmed();
        }
    }
    return QDir(m_paths.path(AppPaths::Path::DataFolder))
        .filePath(QStringLiteral("Ports/%1.prn").arg(portName.toUpper()));
}

bool FileRawPort::open(const QString& portName)
{
    // QFile must not be open when setFileName gives it a new name.
    close();
    const QString file = target(portName);
    const QFileInfo info(file);
    // A device is written as it is; a file is appended to.
    const bool device = info.exists() && !info.isFile();
    if (!device && !AppPaths::ensureFolder(info.absolutePath()))
        return false;
    m_file.setFileName(file);
    return m_file.open(device ? QIODevice::WriteOnly | QIODevice::Unbuffered
                              : QIODevice::WriteOnly | QIODevice::Append);
}

bool FileRawPort::write(const QByteArray& bytes)
{
    // Flushed at once: a file's refusal shows here, not unseen at the close.
    return m_file.isOpen() && m_file.write(bytes) == bytes.size() && m_file.flush();
}

void FileRawPort::close()
{
    if (m_file.isOpen())
        m_file.close();
}

} // namespace vz
