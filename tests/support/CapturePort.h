#pragma once

#include "platform/RawPort.h"

#include <QHash>

namespace vz::test {

// Keeps the bytes written to each port; a port can be made to refuse opening, or to open and
// then refuse every write.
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
    bool write(const QByteArray& bytes) override
    {
        if (m_current.isEmpty() || refusingWrites.contains(m_current))
            return false;
        m_bytes[m_current] += bytes;
        return true;
    }
    void close() override { m_current.clear(); }

    QByteArray bytes(const QString& port) const { return m_bytes.value(port); }

    QStringList opened;
    QStringList refused;
    QStringList refusingWrites;

private:
    QHash<QString, QByteArray> m_bytes;
    QString m_current;
};

} // namespace vz::test
