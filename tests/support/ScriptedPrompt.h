#pragma once

#include "platform/UiPrompt.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace vz::test {

// A UiPrompt that answers from a script. Every box shown is written to the transcript; a box that
// the script does not expect, or an expected box whose title or text differ, is recorded as an
// error that TestEnv turns into a test failure.
class ScriptedPrompt final : public UiPrompt {
public:
    enum class Kind { Message, Ask, Input, Colour, OpenFile, Folder };

    struct Shown {
        Kind kind;
        PromptIcon icon;
        QString title;
        QString text;
    };

    // Expectations; an empty title or text matches anything. `whileShown` runs while the box is
    // up, before it is answered.
    void expectMessage(const QString& title, const QString& text = {},
                       std::function<void()> whileShown = {});
    // `whileShown` runs while the question is up, before it is answered (another workstation
    // letting go of the database meanwhile, say).
    void expectAsk(const QString& title, PromptAnswer answer, const QString& text = {},
                   std::function<void()> whileShown = {});
    void expectInput(const QString& title, std::optional<QString> answer);
    void expectColour(std::optional<QColor> answer);
    void expectOpenFile(std::optional<QString> answer);
    void expectFolder(std::optional<QString> answer);

    // A wait for work the program cannot go on without (UiPrompt::waitWhile): not a box the
    // script answers, but kept apart with the answers that the work gave while it lasted.
    struct Waited {
        QString title;
        QList<PromptProgress> answers;
        // How long the wait has lasted so far (at its last answer), and in all once it is over:
        // the real box shows only when a wait lasts kWaitBoxAfterMs.
        qint64 lastedMs = 0;
    };
    const QList<Waited>& waits() const { return m_waits; }
    // Runs at every answer of a wait, in the wait's event loop (the test lets the work go on
    // from there).
    void whileWaiting(std::function<void(const PromptProgress&)> each)
    {
        m_whileWaiting = std::move(each);
    }

    // Boxes that the script does not expect are answered here instead of being problems (they
    // stay in the transcript), once this is set: for tests that run many roads and check what
    // the roads leave, not which boxes they show. A function not given answers as a person who
    // takes what the box offers: a question its default answer, an input box its text, a file
    // or folder dialog and a colour dialog by cancelling.
    struct Answers {
        std::function<PromptAnswer(const QString& title, const QString& text,
                                   PromptAnswer offered)>
            ask;
        std::function<std::optional<QString>(const QString& title, const QString& prompt,
                                             const QString& offered)>
            input;
        std::function<std::optional<QString>(Kind kind, const QString& title)> file;
    };
    void answerUnexpected(Answers answers)
    {
        m_unexpected = std::move(answers);
        m_answering = true;
    }

    const QList<Shown>& transcript() const { return m_transcript; }
    QStringList titles() const;
    // Unexpected or mismatched boxes, and expected boxes never shown.
    QStringList problems() const;
    void reset();

    void message(PromptIcon icon, const QString& title, const QString& text) override;
    PromptAnswer ask(PromptIcon icon, const QString& title, const QString& text,
                     PromptAnswer defaultAnswer) override;
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& defaultText, PromptEcho echo) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
    std::optional<QString> openFile(const QString& title, const QString& folder,
                                    const QString& filter) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& folder) override;
    void waitWhile(const QString& title,
                   const std::function<std::optional<PromptProgress>()>& waiting) override;

private:
    struct Expected {
        Kind kind;
        QString title;
        QString text;
        PromptAnswer answer = PromptAnswer::No;
        std::optional<QString> textAnswer;
        std::optional<QColor> colourAnswer;
        std::function<void()> whileShown;
    };
    const Expected* take(Kind kind, PromptIcon icon, const QString& title, const QString& text);

    QList<Expected> m_expected;
    Expected m_current;
    QList<Shown> m_transcript;
    QStringList m_problems;
    QList<Waited> m_waits;
    std::function<void(const PromptProgress&)> m_whileWaiting;
    Answers m_unexpected;
    bool m_answering = false;
};

} // namespace vz::test
