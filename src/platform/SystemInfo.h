#pragma once

#include <QString>

namespace vz {

// Facts about this computer. The computer name makes the workstation key.
class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual QString computerName() const = 0;
};

class HostSystemInfo final : public SystemInfo {
public:
    QString computerName() const override;
};

} // namespace vz
