#pragma once

#include "data/ProgressDisplay.h"
#include "platform/UiPrompt.h"

#include <QMutex>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vz {

class Database;
struct AppSession;

namespace forms {

// How far long work on a thread of its own has come: told by the work, read by the window's
// thread. It is a progress display too, for procedures that show their steps on one.
class WorkProgress final : public ProgressDisplay {
public:
    explicit WorkProgress(QString text) : m_text(std::move(text)) {}

    void setText(const QString& text);
    void setMaximum(int maximum) override;
    void setValue(int value) override;
    void setVisible(bool) override {}

    PromptProgress read() const;

private:
    mutable QMutex m_mutex;
    QString m_text;
    qint64 m_done = 0;
    qint64 m_total = 0;
};

// Messages that a procedure shows on its way, kept while it runs on a thread of its own and
// shown on the window's thread once it is done. It asks nothing: a question or a dialog there is
// a fault of the caller.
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

using LongWorkStep = std::function<void(Database& db, WorkProgress& progress)>;

// Runs `work` on a thread of its own, with a connection of its own to the session's data that
// lets its writes through the page search's gate as the program's own connection does, so that
// work whose time grows with the data never holds up the window's thread. Meanwhile the window's
// thread waits with the windows repainting and, when the wait lasts, a box `title` with the
// work's progress (`text` until the work says more); the user's keys and clicks and the windows'
// timers wait for the end, since what they would run could wait on the work's locks. Rethrows
// what the work threw.
void runAlongside(AppSession& session, const QString& title, const QString& text,
                  const LongWorkStep& work);

} // namespace forms
} // namespace vz
