#pragma once

#include "data/Database.h"
#include "data/StartupCheck.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QThread;
struct sqlite3;

namespace vz {

class UiPrompt;
class WriteGate;

// Reads every page of an SQLite file (PRAGMA quick_check) in a thread of its own, on a connection
// of its own that cannot write, while the program goes on. Its gate answers when the search
// ends: open for a sound file, shut for a damaged one; connections that pass their writes through
// the gate write nothing until then, and nothing at all on a damaged file. A search that fails for
// another reason (the file could not be read) opens the gate: the start's own checks passed, and
// the program is not stopped on a guess. A search broken off because the program ends shuts it.
class PageCheck : public QObject {
    Q_OBJECT
public:
    explicit PageCheck(DatabaseTarget target, QObject* parent = nullptr);
    // A search still running is broken off and waited for.
    ~PageCheck() override;

    const std::shared_ptr<WriteGate>& gate() const { return m_gate; }
    // `work` runs in the search's thread once the file is open, before its pages are read (tests
    // hold the search there). Before start().
    void setBeforeReading(std::function<void()> work) { m_beforeReading = std::move(work); }
    void start();

    // How far the search has come: pages read of the file's pages (0 of 0 before it knows).
    struct Progress {
        qint64 read = 0;
        qint64 total = 0;
    };
    Progress progress() const;

    // What a write of the window's thread that comes before the answer calls
    // (Database::passWritesThrough): it waits through `prompt` with the windows alive and a box
    // that says how far the search is, until the answer has been acted on (a damaged file's box
    // comes first); the work it is given goes on meanwhile. Harmless once this search is gone.
    Database::WindowWait windowWait(UiPrompt& prompt);

    // Once finished() was emitted: what the search found (fault None for a sound file).
    bool isFinished() const { return m_finished; }
    const StartupProblem& found() const { return m_found; }

signals:
    // Emitted in this object's thread when the search has its answer; the gate has answered
    // before. The search's connection may still be closing: the destructor waits for it.
    void finished();

private:
    // Runs in the search's thread.
    void search();
    StartupProblem searchPages();
    // Answers the gate and tells this object's thread what was found; once.
    void answer(const StartupProblem& found);
    // The bytes of the file the search's connection has read so far, through the map or by read
    // calls: its file layer counts them.
    qint64 bytesReadBySearch() const;

    DatabaseTarget m_target;
    std::shared_ptr<WriteGate> m_gate;
    std::unique_ptr<QThread> m_thread;
    mutable std::mutex m_readerMutex;
    sqlite3* m_reader = nullptr;                      // the search's connection while it is open
    const std::atomic<qint64>* m_readCount = nullptr; // its count of bytes read, meanwhile
    std::function<void()> m_beforeReading;
    std::atomic<qint64> m_pages{0};
    std::atomic<qint64> m_pageSize{0};
    std::atomic<qint64> m_bytesBefore{0};
    mutable std::atomic<qint64> m_pagesRead{0};
    bool m_answered = false; // the search's thread's own
    bool m_stopping = false;
    bool m_finished = false;
    StartupProblem m_found;
};

} // namespace vz
