#pragma once

#include <QFile>
#include <QString>

#include <vector>

namespace vz::bench {

// One answer of the outside probe: when its question went out and when the answer came, in
// milliseconds on the monotonic clock (std::chrono::steady_clock here).
struct ProbeAnswer {
    double askedMs = 0.0;
    double answeredMs = 0.0;
    double waitedMs() const { return answeredMs - askedMs; }
};

// Reads the answers that window_ping_probe --log writes, as they come: each read takes the
// whole lines written since the last one.
class ProbeAnswerLog {
public:
    explicit ProbeAnswerLog(QString path) : m_file(std::move(path)) {}

    std::vector<ProbeAnswer> readNew()
    {
        std::vector<ProbeAnswer> answers;
        if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly))
            return answers;
        m_pending += m_file.readAll();
        qsizetype end = 0;
        for (qsizetype newline = m_pending.indexOf('\n'); newline >= 0;
             newline = m_pending.indexOf('\n', end)) {
            const QList<QByteArray> moments = m_pending.mid(end, newline - end).split(' ');
            end = newline + 1;
            if (moments.size() == 2)
                answers.push_back({moments[0].toDouble(), moments[1].toDouble()});
        }
        m_pending.remove(0, end);
        return answers;
    }

private:
    QFile m_file;
    QByteArray m_pending; // the start of a line not yet written whole
};

} // namespace vz::bench
