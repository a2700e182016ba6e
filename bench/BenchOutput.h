#pragma once

#include "platform/UiPrompt.h"

#include <QString>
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

// Answers every box with No and counts them: a measured step that shows one is not the step meant
// to be measured.
class CountingPrompt final : public UiPrompt {
public:
    int boxes = 0;
    void message(PromptIcon, const QString&, const QString&) override { ++boxes; }
    PromptAnswer ask(PromptIcon, const QString&, const QString&, PromptAnswer) override
    {
        ++boxes;
        return PromptAnswer::No;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&,
                                 PromptEcho) override
    {
        ++boxes;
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
};

} // namespace vz::bench
