#pragma once

#include "platform/AppPaths.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vz {

// A text printer port ("LPT1", "LPT3") that takes bytes as they are. Opening a port that cannot
// be opened gives false, and then nothing is written; a write gives false when the port did not
// take every byte (a device that refuses data, a full disk).
class RawPort {
public:
    virtual ~RawPort() = default;
    virtual bool open(const QString& portName) = 0;
    virtual bool write(const QByteArray& bytes) = 0;
    virtual void close() = 0;
};

// Ports mapped per workstation by STATE/ports.conf, one "LPT1=/dev/usb/lp0" line per port. A
// port without a line goes to DATA/Data/Ports/<port>.prn, appended, so nothing printed is lost.
class FileRawPort final : public RawPort {
public:
    explicit FileRawPort(AppPaths paths) : m_paths(std::move(paths)) {}
    ~FileRawPort() override { close(); }

    // Where the port's bytes go on this workstation.
    QString target(const QString& portName) const;

    bool open(const QString& portName) override;
    bool write(const QByteArray& bytes) override;
    void close() override;

private:
    AppPaths m_paths;
    QFile m_file;
};

} // namespace vz
