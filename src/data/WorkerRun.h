#pragma once

#include "platform/UiPrompt.h"

#include <QMutex>
#include <QString>

#include <functional>

namespace vz {

struct AppSession;
class Database;

// What a worker last said of how far it has come, read by the window's thread for its wait box.
class WorkerProgress {
public:
    void tell(const QString& text, qint64 done = 0, qint64 total = 0);
    PromptProgress last() const;

private:
    mutable QMutex m_mutex;
    PromptProgress m_last;
};

// Runs `work` on a thread of its own with a connection of its own to the session's database
// (whose writes pass the page search's gate as the window's do), while the window's thread waits
// with the windows alive under a box titled `title` that shows what `work` tells of its progress.
// Rethrows what `work` threw. The window's connection must hold no transaction: the work's would
// wait for it.
void runOnWorker(AppSession& session, const QString& title, const QString& firstWords,
                 const std::function<void(Database&, WorkerProgress&)>& work);

} // namespace vz
