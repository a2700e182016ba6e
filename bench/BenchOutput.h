#pragma once

#include "Timing.h"

#include "platform/UiPrompt.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace vz::bench {

// One line of a benchmark's report, written at once so a long run shows its progress.
inline void print(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// How a figure stands against its target.
inline QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("MISSED");
}

// The median, smallest and largest of a run's timings, with the verdict against a target.
inline QString timingLine(const std::vector<double>& times, double targetMs)
{
    const double middle = median(times);
    return QStringLiteral("median %1 ms, min %2 ms, max %3 ms  < %4 ms: %5")
        .arg(middle, 0, 'f', 1)
        .arg(*std::min_element(times.begin(), times.end()), 0, 'f', 1)
        .arg(*std::max_element(times.begin(), times.end()), 0, 'f', 1)
        .arg(targetMs, 0, 'f', 0)
        .arg(verdict(*std::max_element(times.begin(), times.end()) < targetMs));
}

// The longest stall of the window's thread as measured inside the process and from outside it
// (-1: the outside probe did not run), judged together against `targetMs`.
inline QString stallLine(double insideMs, double outsideMs, double targetMs)
{
    return QStringLiteral("longest stall of the window's thread %1 ms, from outside %2  <= %3 "
                          "ms: %4")
        .arg(insideMs, 0, 'f', 0)
        .arg(outsideMs < 0 ? QStringLiteral("not measured")
                           : QStringLiteral("%1 ms").arg(outsideMs, 0, 'f', 0))
        .arg(targetMs, 0, 'f', 0)
        .arg(verdict(std::max(insideMs, outsideMs) <= targetMs));
}

// The medians of a timed save against its target, and beside them the floor's (the same rows
// written plainly): two lines of the report, the second judged against `maxRatio` where one is
// given. Returns the save's median.
inline double printSaveAgainstFloor(const std::vector<double>& saveMs,
                                    const std::vector<double>& floorMs, double targetMs,
                                    const QString& floorCaption, double maxRatio = 0.0)
{
    const double saveMedian = median(saveMs);
    const double floorMedian = median(floorMs);
    print(QStringLiteral("  save, %1 runs: median %2 ms, min %3 ms, max %4 ms  < %5 ms: %6")
              .arg(saveMs.size())
              .arg(saveMedian, 0, 'f', 1)
              .arg(*std::min_element(saveMs.begin(), saveMs.end()), 0, 'f', 1)
              .arg(*std::max_element(saveMs.begin(), saveMs.end()), 0, 'f', 1)
              .arg(targetMs, 0, 'f', 0)
              .arg(verdict(saveMedian < targetMs)));
    const double ratio = floorMedian > 0 ? saveMedian / floorMedian : 0.0;
    const QString judged = maxRatio > 0 ? QStringLiteral("  <= %1 x: %2")
                                              .arg(maxRatio, 0, 'f', 1)
                                              .arg(verdict(ratio <= maxRatio))
                                        : QString();
    print(QStringLiteral("  floor (%1): median %2 ms; save / floor %3 x%4")
              .arg(floorCaption)
              .arg(floorMedian, 0, 'f', 1)
              .arg(ratio, 0, 'f', 1)
              .arg(judged));
    return saveMedian;
}

// "label  ratio x  <= target x: met", MISSED when the ratio is over the target.
inline QString judgedRatio(const QString& label, double ratio, double target, int width = 52)
{
    return QStringLiteral("  %1 %2 x  <= %3 x: %4")
        .arg(label, -width)
        .arg(ratio, 9, 'f', 2)
        .arg(target, 0, 'f', 1)
        .arg(ratio <= target ? QStringLiteral("met") : QStringLiteral("MISSED"));
}

// "label  ms ms  <= target ms: met", MISSED when the time is over the target.
inline QString judgedMilliseconds(const QString& label, double ms, double targetMs, int width = 52)
{
    return QStringLiteral("  %1 %2 ms  <= %3 ms: %4")
        .arg(label, -width)
        .arg(ms, 9, 'f', 1)
        .arg(targetMs, 0, 'f', 0)
        .arg(ms <= targetMs ? QStringLiteral("met") : QStringLiteral("MISSED"));
}

// Answers every box with No and counts them: a measured step that shows one is not the step meant
// to be measured. A benchmark that drives a window through its questions answers them as their
// defaults instead (`takesDefaults`), and counts them apart.
class CountingPrompt final : public UiPrompt {
public:
    int boxes = 0;
    QStringList titles; // of the boxes counted, in their order
    bool takesDefaults = false;
    int questions = 0; // answered as their default
    void message(PromptIcon, const QString& title, const QString&) override { count(title); }
    PromptAnswer ask(PromptIcon, const QString& title, const QString&,
                     PromptAnswer defaultAnswer) override
    {
        if (takesDefaults) {
            ++questions;
            return defaultAnswer;
        }
        count(title);
        return PromptAnswer::No;
    }
    std::optional<QString> input(const QString& title, const QString&, const QString&,
                                 PromptEcho) override
    {
        count(title);
        return std::nullopt;
    }
    std::optional<QColor> chooseColour(const QColor&) override { return std::nullopt; }
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> chooseFolder(const QString&, const QString&) override
    {
        return std::nullopt;
    }

private:
    void count(const QString& title)
    {
        ++boxes;
        titles << title;
    }
};

} // namespace vz::bench
