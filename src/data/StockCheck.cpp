#include "data/StockCheck.h"

#include "data/StockRecount.h"
#include "data/WriteGate.h"

#include <QThread>

namespace vz {

StockCheck::StockCheck(DatabaseTarget target, std::shared_ptr<WriteGate> gate, QObject* parent)
    : QObject(parent), m_target(std::move(target)), m_gate(std::move(gate))
{
}

StockCheck::~StockCheck()
{
    if (!m_thread)
        return;
    m_stopping = true;
    m_thread->wait();
}

void StockCheck::start()
{
    if (m_thread)
        return;
    m_thread.reset(QThread::create([this] { check(); }));
    m_thread->setObjectName(QStringLiteral("StockCheck"));
    m_thread->start(QThread::LowPriority);
}

void StockCheck::check()
{
    int recounted = 0;
    try {
        // Qt's connections belong to the thread that opens them: this one is opened, used and
        // closed here.
        auto db = Database::open(m_target);
        if (m_gate)
            db->passWritesThrough(m_gate);
        // The gate's answer is awaited before a write begins, not at its commit: a write lock
        // held through the page search would keep the clerk's saves waiting for it.
        const auto mayWrite = [this] {
            return !m_gate || m_gate->admitWrite();
        };
        recounted = recountWrongItems(
            *db, [this] { return m_stopping.load(); }, 500, mayWrite);
    } catch (const std::exception&) {
        // Passed over (a database error, a figure that is no number): the stored figures stay as
        // they were, the next start checks again. Nothing may leave the thread.
    }
    if (m_stopping)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, recounted] {
            m_recounted = recounted;
            m_finished = true;
            emit finished();
        },
        Qt::QueuedConnection);
}

} // namespace vz
