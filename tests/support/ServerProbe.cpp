/*
 * Finds out whether a PostgreSQL server accepts a connection, without hanging on one that stays
 * silent. One try drives a non-blocking libpq connection by polling its socket against a clock and
 * ends as ready, failed or unanswered. The outer loop repeats only the unanswered kind, and turns
 * the result into an empty string or a one-line reason.
 */
#include "support/ServerProbe.h"

#include "data/LockWait.h"

#include <QElapsedTimer>
#include <QLocale>

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <memory>

namespace vz::test {

namespace {

enum class ProbeAnswer { Ready, Failed, NoAnswer };

// One connection to the server, waited for `waitMs` at most; `error` holds the first line of a
// failure.
ProbeAnswer tryOnce(const QByteArray& options, int waitMs, QString& error)
{
    QElapsedTimer waited;
    waited.start();
    const std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectStart(options.constData()),
                                                            PQfinish);
    if (!conn) {
        error = QStringLiteral("out of memory");
        return ProbeAnswer::Failed;
    }
    // libpq has a new connection treated as if its last poll had asked to write, so the first wait
    // is for a writable socket and only then comes PQconnectPoll.
    PostgresPollingStatusType state =
        PQstatus(conn.get()) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    for (;;) {
        if (state == PGRES_POLLING_OK)
            return ProbeAnswer::Ready;
        if (state == PGRES_POLLING_FAILED) {
            error = QString::fromLocal8Bit(PQerrorMessage(conn.get()))
                        .section(QLatin1Char('\n'), 0, 0)
                        .simplified();
            return ProbeAnswer::Failed;
        }
        // Taken anew each round, so all the steps of one handshake share a single `waitMs`.
        const qint64 left = waitMs - waited.elapsed();
        if (left <= 0)
            return ProbeAnswer::NoAnswer;
        // The socket is asked for again each round because libpq may change it while connecting.
        pollfd socket{PQsocket(conn.get()),
                      short(state == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        if (::poll(&socket, 1, int(left)) == 0)
            return ProbeAnswer::NoAnswer;
        state = PQconnectPoll(conn.get());
    }
}

} // namespace

ServerProbe testServerProbe(bool required)
{
    ServerProbe probe;
    if (required)
        probe.patienceMs = kLockWaitMs;
    return probe;
}

QString serverUnreachable(const ServerProbe& probe)
{
    const QByteArray options = probe.connectOptions.toLocal8Bit();
    QElapsedTimer waited;
    waited.start();
    int wait = probe.answerMs;
    for (int tries = 1;; ++tries) {
        QString error;
        switch (tryOnce(options, wait, error)) {
        case ProbeAnswer::Ready:
            return {};
        case ProbeAnswer::Failed:
            return error.isEmpty() ? QStringLiteral("no answer") : error;
        case ProbeAnswer::NoAnswer:
            break;
        }
        // A server that starts each connection's backend slowly answers a later try that waits
        // longer.
        const qint64 left = probe.patienceMs - waited.elapsed();
        // With a patience of 0 the first unanswered try already ends here.
        if (left <= 0)
            return QStringLiteral("timeout expired: no answer to %1 tries in %2 s")
                .arg(tries)
                .arg(QLocale::c().toString(waited.elapsed() / 1000.0, 'f', 1));
        // With a first wait of 2000 and a patience of 10000, the waits are 2000, 4000 and then
        // 4000, since only that much is left of the doubled 8000. Doubling in 64 bits keeps a
        // large wait from overflowing.
        wait = int(std::min<qint64>(2 * qint64(wait), left));
    }
}

} // namespace vz::test
