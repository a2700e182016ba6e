#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>

#include <memory>
#include <signal.h>

namespace vz::bench {

// The window thread's stalls measured from outside the process: window_ping_probe, built beside
// the benchmarks, asks a shown window of the process every few milliseconds for an answer that
// only that thread gives, and reports the latest answer. It runs where the windows are on an X
// display (QT_QPA_PLATFORM=xcb with DISPLAY set, for example under `xvfb-run -a`); elsewhere
// nothing is started and the figure is -1.
class OutsideProbe {
public:
    // Whether this run's windows are on an X display that the probe can ask.
    static bool wanted()
    {
        return qgetenv("QT_QPA_PLATFORM") == "xcb" && !qEnvironmentVariableIsEmpty("DISPLAY") &&
               QFileInfo::exists(probePath());
    }

    // Starts asking the windows of process `pid` (this process when 0). For this process a small
    // window of its own is shown, so that there is always one to ask, served by the same thread
    // as every other window. With `answerLog`, the probe writes every answer to that file as it
    // comes (ProbeAnswerLog reads it).
    explicit OutsideProbe(qint64 pid = 0, const QString& answerLog = {})
    {
        if (!wanted())
            return;
        if (pid == 0) {
            pid = QCoreApplication::applicationPid();
            m_target = std::make_unique<QWidget>();
            m_target->setWindowTitle(QStringLiteral("outside probe's target"));
            m_target->resize(40, 20);
            m_target->show();
            QCoreApplication::processEvents();
        }
        m_probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments = {QStringLiteral("--pid"), QString::number(pid)};
        if (!answerLog.isEmpty())
            arguments << QStringLiteral("--log") << answerLog;
        m_probe.start(probePath(), arguments);
        m_started = m_probe.waitForStarted();
    }
    ~OutsideProbe() { (void)stop(); }
    bool running() const { return m_started; }
    OutsideProbe(const OutsideProbe&) = delete;
    OutsideProbe& operator=(const OutsideProbe&) = delete;

    // Ends the probe (it ends by itself once the process it asks has gone) and returns the latest
    // answer in milliseconds; -1 when no probe ran or none of its questions was answered.
    double stop()
    {
        if (m_started) {
            m_started = false;
            if (m_probe.state() != QProcess::NotRunning) {
                ::kill(pid_t(m_probe.processId()), SIGTERM);
                m_probe.waitForFinished(5000);
            }
            const QRegularExpressionMatch figures =
                QRegularExpression(QStringLiteral("answered (\\d+), longest answer (\\d+) ms"))
                    .match(QString::fromLatin1(m_probe.readAllStandardOutput()));
            if (figures.hasMatch() && figures.captured(1).toInt() > 0)
                m_longestMs = figures.captured(2).toDouble();
        }
        m_target.reset();
        return m_longestMs;
    }

private:
    static QString probePath()
    {
        return QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral("window_ping_probe"));
    }

    QProcess m_probe;
    std::unique_ptr<QWidget> m_target;
    bool m_started = false;
    double m_longestMs = -1.0;
};

} // namespace vz::bench
