#pragma once

#include "OutsideProbe.h"
#include "ProbeAnswerLog.h"
#include "StallWatch.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace vz::bench {

// The longest stall of the window's thread in each command that a benchmark runs on it, inside
// the process (StallWatch: posted beats) and from outside it (window_ping_probe's answers, where
// the windows are on an X display). A command run within another one (the buttons of a modal
// window run while its opening is still under way) has its own figures, and the time it took is
// not the outer command's.
class CommandStalls {
public:
    struct Figures {
        QString label;
        double insideMs = 0.0;
        double outsideMs = -1.0; // -1: the probe did not run
        double tookMs = 0.0;     // from the command's start until its events were served
        QStringList boxes;       // the titles of the boxes it showed
    };

    // `receiver` lives on the window's thread; `answerLog` is a file the probe may write.
    CommandStalls(QObject* receiver, const QString& answerLog);
    ~CommandStalls();
    CommandStalls(const CommandStalls&) = delete;
    CommandStalls& operator=(const CommandStalls&) = delete;

    bool outsideMeasured() const { return m_probe->running(); }

    // A command begins: the events left by what ran before are served first, so that they count
    // there.
    void enter(const QString& label);
    // The command that began last has ended: the events it left are served, and the probe has
    // answered a question asked after its end, so that its last stall is in. Returns its figures,
    // `boxes` given by the caller.
    Figures leave(const QStringList& boxes);

private:
    struct Segment {
        double fromMs;
        double toMs;
    };
    struct Open {
        Figures figures;
        double startMs = 0.0;
        double resumedMs = 0.0; // when its current segment began
        std::vector<Segment> segments;
    };
    void pause(Open& command, double nowMs);
    void serveEventsUntilAnswered(double afterMs);

    StallWatch m_watch;
    std::unique_ptr<OutsideProbe> m_probe;
    ProbeAnswerLog m_log;
    std::vector<ProbeAnswer> m_answers; // of the commands still open
    std::vector<Open> m_open;           // the innermost last
};

// Milliseconds on the monotonic clock that window_ping_probe writes its answers on.
double monotonicMs();

} // namespace vz::bench
