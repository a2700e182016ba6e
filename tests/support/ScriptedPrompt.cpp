/*
 * Plays the user's part for the program's prompts from a queue of expected boxes. The expect
 * functions append to that queue in the order the boxes must appear. A box that is shown goes
 * through take, which logs it, removes the front expectation and compares the two; a match
 * supplies the prepared answer, anything else a fallback. Mismatches are gathered as text and do
 * not stop the run, so problems() has to be read once the boxes have been shown. Waits bypass the
 * queue and are logged and timed on their own.
 */
#include "support/ScriptedPrompt.h"

#include <QElapsedTimer>

namespace vz::test {

namespace {

const char* kindName(ScriptedPrompt::Kind kind)
{
    switch (kind) {
    case ScriptedPrompt::Kind::Message:
        return "message";
    case ScriptedPrompt::Kind::Ask:
        return "question";
    case ScriptedPrompt::Kind::Input:
        return "input box";
    case ScriptedPrompt::Kind::Colour:
        return "colour dialog";
    case ScriptedPrompt::Kind::OpenFile:
        return "file dialog";
    case ScriptedPrompt::Kind::Folder:
        return "folder dialog";
    }
    return "box";
}

} // namespace

void ScriptedPrompt::expectMessage(const QString& title, const QString& text,
                                   std::function<void()> whileShown)
{
    // The No only fills the answer's place; message() never reads it.
    m_expected.append(
        {Kind::Message, title, text, PromptAnswer::No, {}, {}, std::move(whileShown)});
}

void ScriptedPrompt::expectAsk(const QString& title, PromptAnswer answer, const QString& text,
                               std::function<void()> whileShown)
{
    m_expected.append({Kind::Ask, title, text, answer, {}, {}, std::move(whileShown)});
}

void ScriptedPrompt::expectInput(const QString& title, std::optional<QString> answer)
{
    // The text stays empty, so the prompt inside the input box is not compared, only its title.
    m_expected.append({Kind::Input, title, {}, PromptAnswer::No, std::move(answer), {}, {}});
}

void ScriptedPrompt::expectColour(std::optional<QColor> answer)
{
    // A colour dialog reaches take without a title or text, so it is matched by kind alone.
    m_expected.append({Kind::Colour, {}, {}, PromptAnswer::No, {}, answer, {}});
}

void ScriptedPrompt::expectOpenFile(std::optional<QString> answer)
{
    // With no title stored, an open-file dialog of any title matches.
    m_expected.append({Kind::OpenFile, {}, {}, PromptAnswer::No, std::move(answer), {}, {}});
}

void ScriptedPrompt::expectFolder(std::optional<QString> answer)
{
    m_expected.append({Kind::Folder, {}, {}, PromptAnswer::No, std::move(answer), {}, {}});
}

QStringList ScriptedPrompt::titles() const
{
    QStringList result;
    for (const Shown& s : m_transcript)
        result << s.title;
    return result;
}

QStringList ScriptedPrompt::problems() const
{
    // Works on a copy, so asking twice does not double the entries; called midway, it also lists
    // expectations whose turn has not come yet.
    QStringList result = m_problems;
    for (const Expected& e : m_expected)
        result << QStringLiteral("expected %1 \"%2\" was never shown")
                      .arg(QLatin1String(kindName(e.kind)), e.title);
    return result;
}

void ScriptedPrompt::reset()
{
    m_expected.clear();
    m_transcript.clear();
    m_problems.clear();
    m_waits.clear();
    m_whileWaiting = {};
    m_unexpected = {};
    // Back to strict mode: an unscripted box counts as a problem again until answerUnexpected is
    // called anew.
    m_answering = false;
}

const ScriptedPrompt::Expected* ScriptedPrompt::take(Kind kind, PromptIcon icon,
                                                     const QString& title, const QString& text)
{
    // Logged before any check, so the transcript also holds unexpected and mismatched boxes.
    m_transcript.append({kind, icon, title, text});
    // The lenient mode applies only once the queue is empty; while expectations remain, a
    // different box is still a problem.
    if (m_expected.isEmpty() && m_answering)
        return nullptr;
    if (m_expected.isEmpty()) {
        m_problems << QStringLiteral("unexpected %1 \"%2\": %3")
                          .arg(QLatin1String(kindName(kind)), title, text);
        return nullptr;
    }
    // Removed before the comparison, so a wrong box uses up the expectation it met. With questions
    // A and B expected and only B shown, A is consumed as a mismatch and B is then reported as
    // never shown.
    const Expected next = m_expected.takeFirst();
    if (next.kind != kind || (!next.title.isEmpty() && next.title != title) ||
        (!next.text.isEmpty() && next.text != text)) {
        // One arg call fills the six places in a single pass, so a "%1" inside a title or text is
        // left as it is.
        m_problems << QStringLiteral("expected %1 \"%2\" (%3) but %4 \"%5\" (%6) was shown")
                          .arg(QLatin1String(kindName(next.kind)), next.title, next.text,
                               QLatin1String(kindName(kind)), title, text);
        return nullptr;
    }
    // Kept in a member because the caller reads it through the returned pointer after this
    // function ends; the next matching box overwrites it.
    m_current = next;
    return &m_current;
}

void ScriptedPrompt::message(PromptIcon icon, const QString& title, const QString& text)
{
    const Expected* e = take(Kind::Message, icon, title, text);
    if (e && e->whileShown)
        e->whileShown();
}

PromptAnswer ScriptedPrompt::ask(PromptIcon icon, const QString& title, const QString& text,
                                 PromptAnswer defaultAnswer)
{
    const Expected* e = take(Kind::Ask, icon, title, text);
    if (e && e->whileShown)
        e->whileShown();
    // Also reached after a mismatch in lenient mode: the problem is recorded and the handler still
    // answers.
    if (!e && m_answering && m_unexpected.ask)
        return m_unexpected.ask(title, text, defaultAnswer);
    return e ? e->answer : defaultAnswer;
}

std::optional<QString> ScriptedPrompt::input(const QString& title, const QString& prompt,
                                             const QString& defaultText, PromptEcho)
{
    const Expected* e = take(Kind::Input, PromptIcon::None, title, prompt);
    // Lenient mode accepts the offered text, whereas strict mode answers an unscripted input box
    // with nullopt, as if cancelled.
    if (!e && m_answering)
        return m_unexpected.input ? m_unexpected.input(title, prompt, defaultText)
                                  : std::optional<QString>(defaultText);
    return e ? e->textAnswer : std::nullopt;
}

std::optional<QColor> ScriptedPrompt::chooseColour(const QColor&)
{
    const Expected* e = take(Kind::Colour, PromptIcon::None, {}, {});
    return e ? e->colourAnswer : std::nullopt;
}

std::optional<QString> ScriptedPrompt::openFile(const QString& title, const QString&,
                                                const QString&)
{
    const Expected* e = take(Kind::OpenFile, PromptIcon::None, title, {});
    if (!e && m_answering && m_unexpected.file)
        return m_unexpected.file(Kind::OpenFile, title);
    return e ? e->textAnswer : std::nullopt;
}

std::optional<QString> ScriptedPrompt::chooseFolder(const QString& title, const QString& folder)
{
    // The folder the chooser starts in stands in the transcript as the box's text.
    const Expected* e = take(Kind::Folder, PromptIcon::None, title, folder);
    if (!e && m_answering && m_unexpected.file)
        return m_unexpected.file(Kind::Folder, title);
    return e ? e->textAnswer : std::nullopt;
}

void ScriptedPrompt::waitWhile(const QString& title,
                               const std::function<std::optional<PromptProgress>()>& waiting)
{
    m_waits.append({title, {}});
    // An index rather than a reference, since a wait started from the callback would append to the
    // list and could move its elements.
    const qsizetype index = m_waits.size() - 1;
    QElapsedTimer lasted;
    lasted.start();
    runWaitLoop(waiting, [this, index, &lasted](const PromptProgress& state) {
        // Stored before the callback runs, so a test looking at waits() from there already finds
        // this answer and its time.
        m_waits[index].answers.append(state);
        m_waits[index].lastedMs = lasted.elapsed();
        if (m_whileWaiting)
            m_whileWaiting(state);
    });
    // Measured again after the loop, to count the time since the last answer and to cover a wait
    // that gave none.
    m_waits[index].lastedMs = lasted.elapsed();
}

} // namespace vz::test
