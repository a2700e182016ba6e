/*
 * Stands in for the clock, the computer's name and the program's exit: a test sets the first two
 * and reads back the exit code asked for, while its own process keeps running.
 */
#pragma once

#include "platform/AppExit.h"
#include "platform/Clock.h"
#include "platform/SystemInfo.h"

#include <optional>

namespace vz::test {

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime now = QDateTime(QDate(2026, 3, 14), QTime(10, 30)))
        : m_now(std::move(now))
    {
    }
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& now) { m_now = now; }

private:
    QDateTime m_now;
};

class FakeSystemInfo final : public SystemInfo {
public:
    explicit FakeSystemInfo(QString name = QStringLiteral("COUNTER1")) : m_name(std::move(name)) {}
    QString computerName() const override { return m_name; }
    void setComputerName(const QString& name) { m_name = name; }

private:
    QString m_name;
};

class RecordingAppExit final : public AppExit {
public:
    // A later request replaces an earlier one. Code 0 still counts as requested, since the
    // optional is empty only before the first call.
    void requestExit(int code) override { m_code = code; }
    bool requested() const { return m_code.has_value(); }
    std::optional<int> code() const { return m_code; }

private:
    std::optional<int> m_code;
};

} // namespace vz::test
