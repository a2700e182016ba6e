#pragma once

#include "data/Value.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vz {
class Database;
class OptionTicks;
class RawPort;
class TextPage;
struct AppSession;
} // namespace vz

namespace vz::printing {

// The queue `RemPrint` between the workstations that print nothing themselves and the one that
// prints for them. A row waits with `LC` 1; the printing workstation claims it (`LC` 2, its
// workstation key in `USR`) before it prints, so that two printing workstations never print one
// row twice.
namespace RemoteQueue {

constexpr int kWaiting = 1;
constexpr int kClaimed = 2;

// Adds a waiting row for the invoice, its `sno` the largest + 1.
void add(Database& db, qint32 invNo);

struct Claimed {
    Value id; // the row's identity after the claim
    qint32 number = 0;
};

// Claims the first waiting row (by `sno`, then by row, as `sno` may repeat) for the workstation
// `claimer`: one conditional update that only one workstation can win. Nothing when no row
// waits. `beforeCommit` runs just before the claim is committed (tests inject faults there).
// Throws DbError.
std::optional<Claimed> claimNext(Database& db, const QString& claimer,
                                 const std::function<void()>& beforeCommit = {});
// Puts a claimed row back to waiting.
void giveBack(Database& db, const Value& id);
void remove(Database& db, const Value& id);
// The start of the main window on the workstation `starting`: the rows that an earlier copy of
// it had claimed, and that copy is gone, wait again (a print it cut off is printed again rather
// than lost), and so do claimed rows that name no workstation. Waiting rows, and the rows that
// other workstations are printing, stay as they are.
void reclaimLeftByEarlierCopy(Database& db, const QString& starting);

} // namespace RemoteQueue

// The printing workstation's side of the queue: one waiting row per tick, printed with
// `PrintRemote` and removed. A row naming no saved invoice is reported once and removed; a port
// that does not open gives the row back and is reported once until a print goes through again.
// A tick runs on the window's thread and never waits for another workstation's lock: a claim, or
// a read of the job, that cannot be made at once waits for the next tick, and a printed row that
// cannot be removed yet (or given back) is put away at a later one, claimed meanwhile so that
// nobody prints it again.
class RemotePrintPoller {
public:
    RemotePrintPoller(AppSession& session, const OptionTicks& ticks, RawPort& port, TextPage& page)
        : m_session(session), m_ticks(ticks), m_port(port), m_page(page)
    {
    }

    // One tick of the main window's timer. A tick that comes while one still runs (its box open),
    // inside another transaction of the connection, or while the connection's writes wait for the
    // search of the file's pages does nothing.
    void tick();

    // Runs inside each claim before its commit; tests inject faults there.
    std::function<void()> beforeClaimCommit;

private:
    struct LeftRow {
        Value id;
        bool printed = false; // removed when true, given back otherwise
    };

    void printClaimed(const RemoteQueue::Claimed& row);
    // Removes a printed row or gives one back; a busy database keeps it for the next tick.
    void putAway(const Value& id, bool printed);
    void putAwayLeftRows();

    AppSession& m_session;
    const OptionTicks& m_ticks;
    RawPort& m_port;
    TextPage& m_page;
    bool m_running = false;
    bool m_deviceReported = false;
    std::vector<LeftRow> m_leftRows;
};

} // namespace vz::printing
