#include "printing/RemoteQueue.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/OptionTicks.h"
#include "data/Transaction.h"
#include "platform/RawPort.h"
#include "printing/PrintRemote.h"
#include "printing/TextPage.h"
#include "printing/TextPorts.h"

#include <QScopeGuard>

#include <utility>

namespace vz::printing {

namespace {

// What the user is told of a printer that did not print the row.
QString deviceFailureText(RemotePrintResult result, const QString& port, const TextPage* page)
{
    switch (result) {
    case RemotePrintResult::PortRefused:
        return QStringLiteral("The printer port cannot be opened.");
    case RemotePrintResult::PortFailed:
        return portRefusedPrintoutText(port);
    default:
        return noPrinterText(page, QStringLiteral("the invoice"));
    }
}

} // namespace

namespace RemoteQueue {

void add(Database& db, qint32 invNo)
{
    const qint32 sno = NextNumber(db, QStringLiteral("RemPrint"), QStringLiteral("SNO"));
    db.exec(QStringLiteral("INSERT INTO RemPrint (sno, LC, NBR) VALUES (?, ?, ?)"),
            {Value(sno), Value(kWaiting), Value(invNo)});
}

std::optional<Claimed> claimNext(Database& db, const QString& claimer,
                                 const std::function<void()>& beforeCommit)
{
    // Read first: an empty queue, the common case, takes no lock, so that a poll never stands in
    // line behind another workstation's save.
    if (db.scalar(QStringLiteral("SELECT sno FROM RemPrint WHERE LC = ? LIMIT 1"),
                  {Value(kWaiting)})
            .isEmpty())
        return std::nullopt;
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
        QStringLiteral("UPDATE RemPrint SET LC = ?, USR = ? WHERE %1 = ? AND LC = ? RETURNING %1")
            .arg(id),
        {Value(kClaimed), Value(claimer), candidate, Value(kWaiting)});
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
    db.exec(QStringLiteral("UPDATE RemPrint SET LC = ?, USR = NULL WHERE %1 = ?")
                .arg(db.dialect().rowIdentity()),
            {Value(kWaiting), id});
}

void remove(Database& db, const Value& id)
{
    db.exec(QStringLiteral("DELETE FROM RemPrint WHERE %1 = ?").arg(db.dialect().rowIdentity()),
            {id});
}

void reclaimLeftByEarlierCopy(Database& db, const QString& starting)
{
    db.exec(QStringLiteral("UPDATE RemPrint SET LC = ?, USR = NULL WHERE LC = ? AND "
                           "(USR = ? OR USR IS NULL)"),
            {Value(kWaiting), Value(kClaimed), Value(starting)});
}

} // namespace RemoteQueue

namespace {

// The poll never waits for another workstation's lock: a claim or a read it cannot make at once
// is left for the next tick. Putting a printed row away waits a moment longer (the other printing
// workstation's claim takes that long) and is otherwise done at a later tick.
constexpr int kPollWaitMs = 0;
constexpr int kPutAwayWaitMs = 100;

} // namespace

void RemotePrintPoller::tick()
{
    Database& db = m_session.db();
    // Nothing of another piece of work's transaction, and no write that would wait for the
    // search of the file's pages: the window's thread never waits for the poll.
    if (m_running || db.transactionDepth() > 0 || db.writesWaitForPageSearch())
        return;
    m_running = true;
    const auto done = qScopeGuard([this] { m_running = false; });
    std::optional<RemoteQueue::Claimed> row;
    try {
        putAwayLeftRows();
        const Database::ShortLockWait atOnce(db, kPollWaitMs);
        row = RemoteQueue::claimNext(db, m_session.globals.workstationKey, beforeClaimCommit);
    } catch (const std::exception&) {
        // The claim was rolled back, or another workstation held the lock: the row still waits
        // for the next tick.
        return;
    }
    if (row)
        printClaimed(*row);
}

void RemotePrintPoller::putAway(const Value& id, bool printed)
{
    Database& db = m_session.db();
    try {
        const Database::ShortLockWait moment(db, kPutAwayWaitMs);
        if (printed)
            RemoteQueue::remove(db, id);
        else
            RemoteQueue::giveBack(db, id);
    } catch (const std::exception& error) {
        // Only a busy database is tried again: a row that cannot be written for another reason
        // would fail at every tick.
        const auto* dbError = dynamic_cast<const DbError*>(&error);
        if (dbError && isBusy(*dbError, db.backend()))
            m_leftRows.push_back({id, printed});
    }
}

void RemotePrintPoller::putAwayLeftRows()
{
    const std::vector<LeftRow> left = std::exchange(m_leftRows, {});
    for (const LeftRow& row : left)
        putAway(row.id, row.printed);
}

void RemotePrintPoller::printClaimed(const RemoteQueue::Claimed& row)
{
    UiPrompt& prompt = m_session.services.prompt;
    RemotePrintContext context{m_session.db(), m_ticks, m_session.globals,
                               m_port,         m_page,  m_session.services.clock.now()};
    RemotePrintResult result;
    try {
        // The job's reads wait for no other workstation's lock either: a table that another
        // connection holds (a long save, a VACUUM FULL, an upgrade's ALTER) leaves the row
        // waiting for a later tick.
        const Database::ShortLockWait atOnce(m_session.db(), kPollWaitMs);
        result = PrintRemote(context, row.number);
    } catch (const std::exception&) {
        // A failed read: the row waits again for the next tick.
        m_port.close();
        putAway(row.id, false);
        return;
    }
    switch (result) {
    case RemotePrintResult::Printed:
        m_deviceReported = false;
        putAway(row.id, true);
        break;
    case RemotePrintResult::NoInvoice:
        // It would fail at every tick: removed once it has been reported.
        putAway(row.id, true);
        prompt.message(
            PromptIcon::Critical, QStringLiteral("Print Error"),
            QStringLiteral("Invoice No %1 is not saved and cannot be printed.").arg(row.number));
        break;
    case RemotePrintResult::PortRefused:
    case RemotePrintResult::PortFailed:
    case RemotePrintResult::NoPrinter:
        // The row prints once the printer is back; the user hears of it once.
        putAway(row.id, false);
        if (!m_deviceReported) {
            m_deviceReported = true;
            prompt.message(
                PromptIcon::Critical, QStringLiteral("Print Error"),
                deviceFailureText(result, dotMatrixPortName(m_session.globals), &m_page));
        }
        break;
    }
}

} // namespace vz::printing
