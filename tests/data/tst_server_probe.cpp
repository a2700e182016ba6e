// The test programs' probe of the PostgreSQL server: a slow server is waited for, a refused
// connection is absence at once.

#include "support/LoopbackHttpServer.h"
#include "support/ServerProbe.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace vz;
using namespace vz::test;

namespace {

// A PostgreSQL server on 127.0.0.1 that lets in any user, but answers each connection only
// `delayMs` after it came, as a busy machine's server starts each connection's backend late.
// It serves on a thread of its own, beside the probe that waits on the test's thread.
class LateServer {
public:
    explicit LateServer(int delayMs) : m_delay(delayMs)
    {
        m_listening = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(m_listening, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_listening, 8) != 0 ||
            ::getsockname(m_listening, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            qWarning("the late server does not listen");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~LateServer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listening);
    }
    LateServer(const LateServer&) = delete;
    LateServer& operator=(const LateServer&) = delete;

    QString options() const
    {
        return QStringLiteral("host=127.0.0.1 port=%1 dbname=postgres user=probe sslmode=disable "
                              "gssencmode=disable")
            .arg(m_port);
    }
    int connections() const { return m_connections; }
    int answered() const { return m_answered; }

private:
    using Clock = std::chrono::steady_clock;
    struct Client {
        int socket;
        Clock::time_point came;
        QByteArray received;
        bool answered = false;
    };

    void serve()
    {
        std::vector<Client> clients;
        while (!m_stop) {
            std::vector<pollfd> watched{{m_listening, POLLIN, 0}};
            for (const Client& client : clients)
                watched.push_back({client.socket, short(POLLIN | POLLRDHUP), 0});
            ::poll(watched.data(), watched.size(), 5);
            if (watched[0].revents & POLLIN) {
                clients.push_back({::accept(m_listening, nullptr, nullptr), Clock::now(), {}});
                ++m_connections;
            }
            for (size_t i = clients.size(); i-- > 0;) {
                Client& client = clients[i];
                const short events = i + 1 < watched.size() ? watched[i + 1].revents : 0;
                bool gone = events & (POLLRDHUP | POLLHUP | POLLERR);
                if (!gone && (events & POLLIN)) {
                    char bytes[512];
                    const ssize_t got = ::recv(client.socket, bytes, sizeof bytes, 0);
                    gone = got <= 0;
                    if (got > 0)
                        client.received.append(bytes, got);
                }
                if (!gone && !client.answered && startupReceived(client.received) &&
                    Clock::now() - client.came >= std::chrono::milliseconds(m_delay)) {
                    // Authentication done, ready for a query.
                    // Counted before it is sent: the probe may read the answer and the test ask
                    // for the count before this thread runs again.
                    static const char ready[] = {'R', 0, 0, 0, 8, 0, 0, 0, 0, 'Z', 0, 0, 0, 5, 'I'};
                    client.answered = true;
                    ++m_answered;
                    ::send(client.socket, ready, sizeof ready, MSG_NOSIGNAL);
                }
                if (gone) {
                    ::close(client.socket);
                    clients.erase(clients.begin() + qsizetype(i));
                }
            }
        }
        for (const Client& client : clients)
            ::close(client.socket);
    }
    // The startup message: its length (itself included) first, big-endian.
    static bool startupReceived(const QByteArray& bytes)
    {
        if (bytes.size() < 4)
            return false;
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
        return bytes.size() >= ((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
    }

    const int m_delay;
    int m_listening = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_answered{0};
    std::thread m_thread;
};

} // namespace

class ServerProbeTest : public QObject {
    Q_OBJECT
private slots:
    // Each try waits twice as long as the one before, so the try that waits longer than the
    // server takes is answered; without patience, or when the patience ends first, the server is
    // called absent after the waits.
    void slowServerIsWaitedFor_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("patienceMs");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<int>("tries"); // at least; exactly one without patience
        QTest::newRow("answered at the third try") << 250 << 5000 << true << 3;
        // The server's delay is far past the try's wait, so a test process held up by a busy
        // machine between its connect and its wait still finds no answer.
        QTest::newRow("no patience: one try") << 2000 << 0 << false << 1;
        QTest::newRow("patience over first") << 5000 << 250 << false << 2;
    }
    void slowServerIsWaitedFor()
    {
        QFETCH(int, delayMs);
        QFETCH(int, patienceMs);
        QFETCH(bool, reached);
        QFETCH(int, tries);
        LateServer server(delayMs);
        QElapsedTimer waited;
        waited.start();
        const QString reason = serverUnreachable({server.options(), 100, patienceMs});
        const qint64 elapsed = waited.elapsed();
        QCOMPARE(reason.isEmpty(), reached);
        // The server's thread counts a connection when it takes it from the queue, which on a
        // busy machine may come after the probe has given up on it.
        QTRY_VERIFY2_WITH_TIMEOUT(server.connections() >= tries,
                                  qPrintable(QString::number(server.connections())), 10000);
        if (patienceMs == 0)
            QCOMPARE(server.connections(), 1);
        if (reached) {
            QCOMPARE(server.answered(), 1);
            QVERIFY2(elapsed >= delayMs, qPrintable(QString::number(elapsed)));
        } else {
            QVERIFY2(reason.startsWith("timeout expired"), qPrintable(reason));
            QCOMPARE(server.answered(), 0);
            QVERIFY2(elapsed >= std::max(patienceMs, 100), qPrintable(QString::number(elapsed)));
        }
    }

    // Nothing listens on the port: absent at once, however long the patience.
    void refusedConnectionIsAbsenceAtOnce()
    {
        const quint16 port = LoopbackHttpServer::closedPort();
        QElapsedTimer waited;
        waited.start();
        const QString reason = serverUnreachable(
            {QStringLiteral("host=127.0.0.1 port=%1 dbname=postgres sslmode=disable").arg(port),
             2000, 60000});
        QVERIFY2(waited.elapsed() < 2000, qPrintable(QString::number(waited.elapsed())));
        QVERIFY2(reason.contains("127.0.0.1") && reason.contains(QString::number(port)),
                 qPrintable(reason));
    }
};

VZ_TEST(ServerProbeTest)
#include "tst_server_probe.moc"
