#pragma once

#include "report/ReportEngine.h"

#include <QObject>

namespace vz {
class ProgressDisplay;
} // namespace vz

namespace vz::forms {

// Shows a report's build on a progress display (the main window's bar), in rows of all its rows
// where they are known beforehand and else in pages, and lets the user stop it with Escape. While
// the report builds the program's windows take no other keys or clicks, and its timers wait: what
// they would run could reach the connection the rows are read from. The display is brought up to
// date, and the keys read, at every report of progress the engine makes.
class ReportBuildProgress final : public QObject, public ReportProgress {
public:
    explicit ReportBuildProgress(ProgressDisplay& display);

    void started(int rows) override;
    void advanced(int done) override;
    void finished() override;
    void pageLaidOut(const RenderedReport& report) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showEvents();

    ProgressDisplay& m_display;
    bool m_counted = false;
    bool m_stopped = false;
    bool m_building = false;
};

} // namespace vz::forms
