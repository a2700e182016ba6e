#pragma once

#include <QDate>
#include <QDateTime>

namespace vz {

// Today and now. Day keys, the first start of a day and the evening rule all depend on it, so
// tests pin it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace vz
