#pragma once

#include "platform/SystemShell.h"

#include <QStringList>

namespace vz::test {

// Records every call in order ("startCalculator", "openFolder /x", "setNumLock on", ...); the
// starting calls report `succeeds`.
class FakeSystemShell final : public SystemShell {
public:
    QStringList calls;
    bool succeeds = true;

    // Where the calculator was placed, and what runs when it is closed.
    QPoint calculatorPlace;
    std::function<void()> calculatorEnded;

    bool startCalculator(QPoint topRight, std::function<void()> ended) override
    {
        calculatorPlace = topRight;
        calculatorEnded = std::move(ended);
        return record(QStringLiteral("startCalculator"));
    }
    bool openDateTimeSettings() override { return record(QStringLiteral("openDateTimeSettings")); }
    bool openFolder(const QString& path) override
    {
        return record(QStringLiteral("openFolder ") + path);
    }
    bool openFile(const QString& path) override
    {
        return record(QStringLiteral("openFile ") + path);
    }
    bool restartSelf() override { return record(QStringLiteral("restartSelf")); }
    void setNumLock(bool on) override
    {
        record(on ? QStringLiteral("setNumLock on") : QStringLiteral("setNumLock off"));
    }
    void raiseDatabaseLockLimit() override { record(QStringLiteral("raiseDatabaseLockLimit")); }

private:
    bool record(const QString& call)
    {
        calls << call;
        return succeeds;
    }
};

} // namespace vz::test
