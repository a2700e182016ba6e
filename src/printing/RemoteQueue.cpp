#include "printing/RemoteQueue.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/OptionTicks.h"
#include "data/Transaction.h"
#include "platform/RawPort.h"
#include "printing/PrintRemote.h"
#include "printing/TextPage.h"

#include <QScopeGuard>

namespace vz::printing {

namespace RemoteQueue {

void add(Database& db, qint32 invNo)
{
    const qint32 sno = NextNumber(db, QStringLiteral("RemPrint"), QStringLiteral("SNO"));
    db.exec(QStringLiteral("INSERT INTO RemPrint (sno, LC, NBR) VALUES (?, ?, ?)"),
            {Value(sno), Value(kWaiting), Value(invNo)});
}

std::optional<Claimed> claimNext(Database& db, const std::function<void()>& beforeCommit)
{
    const QString id = db.dialect().rowIdentity();
    Transaction transaction(db);
    QSqlQuery first = db.exec(QStringLiteral("SELECT %1, NBR FROM RemPrint WHERE LC = ? "
                                             "ORDER BY sno, %1 LIMIT 1")
                                  .arg(id),
                              {Value(kWaiting)});
    if (!first.next())
        return std::nullopt;
    const Value candidate = db.read(first, 0);
    Claimed claimed;
    claimed.number = qint32(db.read(first, 1).toDouble());
    first.finish();
    // Only the workstation whose update still finds the row waiting wins it. The identity is
    // read back, as an update gives a PostgreSQL row a new one.
    QSqlQuery won = db.exec(
        QStringLiteral("UPDATE RemPrint SET LC = ? WHERE %1 = ? AND LC = ? RETURNING %1").arg(id),
        {Value(kClaimed), candidate, Value(kWaiting)});
    if (!won.next())
        return std::nullopt;
    claimed.id = db.read(won, 0);
    won.finish();
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
    return claimed;
}

void giveBack(Database& db, const Value& id)
{
    db.exec(
        QStringLiteral("UPDATE RemPrint SET LC = ? WHERE %1 = ?").arg(db.dialect().rowIdentity()),
        {Value(kWaiting), id});
}

void remove(Database& db, const Value& id)
{
    db.exec(QStringLiteral("DELETE FROM RemPrint WHERE %1 = ?").arg(db.dialect().rowIdentity()),
            {id});
}

void removeUnmarked(Database& db)
{
    db.exec(QStringLiteral("DELETE FROM RemPrint WHERE USR IS NULL"));
}

} // namespace RemoteQueue

void RemotePrintPoller::tick()
{
    if (m_running)
        return;
    m_running = true;
    const auto done = qScopeGuard([this] { m_running = false; });
    std::optional<RemoteQueue::Claimed> row;
    try {
        row = RemoteQueue::claimNext(m_session.db(), beforeClaimCommit);
    } catch (const std::exception&) {
        // The claim was rolled back: the row still waits for the next tick.
        return;
    }
    if (row)
        printClaimed(*row);
}

void RemotePrintPoller::printClaimed(const RemoteQueue::Claimed& row)
{
    Database& db = m_session.db();
    UiPrompt& prompt = m_session.services.prompt;
    RemotePrintContext context{db,     m_ticks, m_session.globals,
                               m_port, m_page,  m_session.services.clock.now()};
    RemotePrintResult result;
    try {
        result = PrintRemote(context, row.number);
    } catch (const std::exception&) {
        // A failed read: the row waits again for the next tick.
        m_port.close();
        try {
            RemoteQueue::giveBack(db, row.id);
        } catch (const std::exception&) {
        }
        return;
    }
    try {
        switch (result) {
        case RemotePrintResult::Printed:
            m_deviceReported = false;
            RemoteQueue::remove(db, row.id);
            break;
        case RemotePrintResult::NoInvoice:
            // It would fail at every tick: removed once it has been reported.
            RemoteQueue::remove(db, row.id);
            prompt.message(PromptIcon::Critical, QStringLiteral("Print Error"),
                           QStringLiteral("Invoice No %1 is not saved and cannot be printed.")
                               .arg(row.number));
            break;
        case RemotePrintResult::PortRefused:
        case RemotePrintResult::NoPrinter:
            // The row prints once the printer is back; the user hears of it once.
            RemoteQueue::giveBack(db, row.id);
            if (!m_deviceReported) {
                m_deviceReported = true;
                prompt.message(PromptIcon::Critical, QStringLiteral("Print Error"),
                               result == RemotePrintResult::PortRefused
                                   ? QStringLiteral("The printer port cannot be opened.")
                                   : noPrinterText(&m_page, QStringLiteral("the invoice")));
            }
            break;
        }
    } catch (const std::exception&) {
    }
}

} // namespace vz::printing
