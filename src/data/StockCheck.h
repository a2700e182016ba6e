#pragma once

#include "data/Database.h"

#include <QObject>
#include <atomic>
#include <memory>

class QThread;

namespace vz {

class WriteGate;

// The start's check of every item's stock figures (recountWrongItems) in a thread of its own, on
// a connection of its own, while the program goes on: the main window does not wait for it, and
// a clerk's save waits at most for the recount of one slice's wrong items. Its writes pass the
// given gate (the background page search's) when there is one. A check that fails is passed
// over, as the recount it stands in for passes its failures over: the next start checks again.
class StockCheck : public QObject {
    Q_OBJECT
public:
    explicit StockCheck(DatabaseTarget target, std::shared_ptr<WriteGate> gate = {},
                        QObject* parent = nullptr);
    // A check still running stops after its slice and is waited for.
    ~StockCheck() override;

    void start();

    // Once finished() was emitted: the items whose figures were put right.
    bool isFinished() const { return m_finished; }
    int itemsRecounted() const { return m_recounted; }

signals:
    // Emitted in this object's thread when the check has ended.
    void finished();

private:
    // Runs in the check's thread.
    void check();

    DatabaseTarget m_target;
    std::shared_ptr<WriteGate> m_gate;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stopping{false};
    bool m_finished = false;
    int m_recounted = 0;
};

} // namespace vz
