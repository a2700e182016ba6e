#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

namespace vz {

// The desktop's own programs and the program's own restart. Windows gave the program a
// calculator, the date-and-time panel and a few registry settings; here the calls start what the
// desktop offers and report whether anything was started.
class SystemShell {
public:
    virtual ~SystemShell() = default;
    // Starts the desktop's calculator with its top right corner at `topRight` (screen
    // coordinates) where the calculator takes a place; `ended` runs when it has closed.
    virtual bool startCalculator(QPoint topRight, std::function<void()> ended) = 0;
    virtual bool openDateTimeSettings() = 0;
    virtual bool openFolder(const QString& path) = 0;
    // Opens a file in the desktop's program for its kind (a workbook in the spreadsheet).
    virtual bool openFile(const QString& path) = 0;
    // Starts a new instance of this program; the caller then ends this one through AppExit.
    virtual bool restartSelf() = 0;
    // Registry and keyboard settings that have no counterpart on this platform: they do nothing.
    virtual void setNumLock(bool on) = 0;
    virtual void raiseDatabaseLockLimit() = 0;
};

class QtSystemShell final : public SystemShell {
public:
    // `searchPaths` replaces PATH when looking for the desktop's programs (empty: PATH).
    explicit QtSystemShell(QStringList searchPaths = {}) : m_searchPaths(std::move(searchPaths)) {}

    bool startCalculator(QPoint topRight, std::function<void()> ended) override;
    bool openDateTimeSettings() override;
    bool openFolder(const QString& path) override;
    bool openFile(const QString& path) override;
    bool restartSelf() override;
    void setNumLock(bool) override {}
    void raiseDatabaseLockLimit() override {}

private:
    // Starts the first program of the list that is installed, with its arguments.
    bool startFirstInstalled(const QList<QStringList>& commands) const;

    QStringList m_searchPaths;
};

} // namespace vz
