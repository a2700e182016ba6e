#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

namespace vz {

enum class PromptIcon { None, Information, Question, Warning, Critical };
enum class PromptAnswer { Yes, No };
enum class PromptEcho { Normal, Password };

// How far a piece of work that the program waits for has come: what it waits for, and `done` of
// `total` (total 0: nothing counted).
struct PromptProgress {
    QString text;
    qint64 done = 0;
    qint64 total = 0;
    // The waiting side has work of its own to go on with meanwhile: it is asked again as soon as
    // the windows' events are served, not after the usual pause.
    bool askAgainAtOnce = false;
    // The windows' timers wait with the user's keys and clicks until the work is done: what they
    // run could wait on the work's locks.
    bool timersWait = false;
};

// A wait (UiPrompt::waitWhile) shorter than this shows no box: it would only flash. A longer one
// shows its box within the 200 ms a clerk waits for an answer to a key or a click.
inline constexpr int kWaitBoxAfterMs = 150;

// Every message box, question and input box of the program goes through this interface, so that
// windows stay testable: tests answer the boxes from a script and read the transcript.
class UiPrompt {
public:
    virtual ~UiPrompt() = default;
    virtual void message(PromptIcon icon, const QString& title, const QString& text) = 0;
    virtual PromptAnswer ask(PromptIcon icon, const QString& title, const QString& text,
                             PromptAnswer defaultAnswer) = 0;
    virtual std::optional<QString> input(const QString& title, const QString& prompt,
                                         const QString& defaultText,
                                         PromptEcho echo = PromptEcho::Normal) = 0;
    virtual std::optional<QColor> chooseColour(const QColor& initial) = 0;
    virtual std::optional<QString> openFile(const QString& title, const QString& folder,
                                            const QString& filter) = 0;
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& folder) = 0;

    // Waits, with the program's windows alive (they repaint, their timers run), for as long as
    // `waiting` answers how far the awaited work has come; a box with the answer comes up when
    // the wait lasts. Keys and clicks meanwhile are kept and reach their windows after the wait,
    // and so does the window manager's close of a window.
    // This one shows no box.
    virtual void waitWhile(const QString& title,
                           const std::function<std::optional<PromptProgress>()>& waiting);
    // The same wait without a box on any prompt: for waits that come often and are mostly over
    // before a box would show.
    static void waitWithoutBox(const std::function<std::optional<PromptProgress>()>& waiting)
    {
        runWaitLoop(waiting, {});
    }

protected:
    // The wait's event loop: `waiting` is asked now and then again every few milliseconds until it
    // answers nothing, and `shown` is told each answer.
    static void runWaitLoop(const std::function<std::optional<PromptProgress>()>& waiting,
                            const std::function<void(const PromptProgress&)>& shown);
};

// The width a window's frame needs to show `title` whole beside its icon and buttons (for an
// empty title, the program's name that the frame shows instead).
int titleBarWidth(const QString& title);

// The real boxes, drawn by Qt; each wide enough for its whole title.
class QtUiPrompt final : public UiPrompt {
public:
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
};

} // namespace vz
