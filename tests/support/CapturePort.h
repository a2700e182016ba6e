#pragma once

#include "platform/RawPort.h"

#include <QHash>

namespace vz::test {

// Keeps the bytes written to each port; a port can be made to refuse opening.
class CapturePort final : public RawPort {
public:
    bool open(const QString& portName) override
    {
        if (refused.contains(portName))
            return false;
        m_current = portName;
        opened << portName;
        return true;
    }
    void write(const QByteArray& bytes) override
    {
        if (!m_current.isEmpty())
            m_bytes[m_current] += bytes;
    }
    void close() override { m_current.clear(); }

    QByteArray bytes(const QString& port) const { return m_bytes.value(port); }

    QStringList opened;
    QStringList refused;

private:
    QHash<QString, QByteArray> m_bytes;
    QString m_current;
};

} // namespace vz::test
