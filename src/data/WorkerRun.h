#pragma once

#include "data/ProgressDisplay.h"
#include "platform/UiPrompt.h"

#include <QMutex>
#include <QString>

#include <functional>
#include <vector>

namespace vz {

struct AppSession;
class Database;
class WindowSteps;

// What a worker last said of how far it has come, read by the window's thread for its wait box.
// It is a progress display too, for procedures that show their steps on one.
class WorkerProgress final : public ProgressDisplay {
public:
    void tell(const QString& text, qint64 done = 0, qint64 total = 0);
    PromptProgress last() const;

    void setMaximum(int maximum) override;
    void setValue(int value) override;
    void setVisible(bool) override {}

private:
    mutable QMutex m_mutex;
    PromptProgress m_last;
};

// Messages that a procedure shows on its way, kept while it runs on a worker and shown on the
// window's thread once it is done. It asks nothing: a question or a dialog there is a fault of
// the caller (std::logic_error).
class KeptMessages final : public UiPrompt {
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

    // Shows the kept messages in their order on `prompt`.
    void showOn(UiPrompt& prompt);

private:
    struct Kept {
        PromptIcon icon;
        QString title;
        QString text;
    };
    QMutex m_mutex;
    std::vector<Kept> m_kept;
};

// Runs `work` on the thread kept beside the window's (KeptWorker) with the connection it keeps to
// the session's database (whose writes pass the page search's gate as the window's do, and which
// waits as long for another workstation's lock), while the window's thread waits with the windows
// repainting under a box titled `title` that shows what `work` tells of its progress. The user's
// keys and clicks and the windows' timers wait for the end: what the timers run could wait on the
// work's locks. Rethrows what `work` threw. The window's connection must hold no transaction: the
// work's would wait for it.
void runOnWorker(AppSession& session, const QString& title, const QString& firstWords,
                 const std::function<void(Database&, WorkerProgress&)>& work);
// runOnWorker for work that hands steps back to the window's thread (a preview, a box): each runs
// there between the turns of the wait, the work waiting for its end.
void runOnWorker(AppSession& session, const QString& title, const QString& firstWords,
                 const std::function<void(Database&, WorkerProgress&, WindowSteps&)>& work);

// runOnWorker for a document's save, whose commit waits until the disk (or the server's) holds
// it: a wait that a busy disk makes long, beside the window. As before the save's first statement
// on the window's own connection, the writes that the start keeps for it (HeldWrites) run first,
// and the search of the file's pages is awaited there (Database::awaitPageSearch, which raises
// the damage it found).
void saveOnWorker(AppSession& session, const QString& title, const QString& firstWords,
                  const std::function<void(Database&, WorkerProgress&)>& work);

} // namespace vz
