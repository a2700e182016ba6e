#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QUrl>

namespace vz::test {

// A small HTTP server on 127.0.0.1 that answers every request with "200 OK" and keeps what it
// received. It answers from the event loop the client waits in, so nothing sleeps.
class LoopbackHttpServer : public QObject {
public:
    struct Received {
        QByteArray method;
        QByteArray target; // path and query as sent
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray header(const QByteArray& name) const;
    };

    LoopbackHttpServer();
    quint16 port() const { return m_server.serverPort(); }
    QString base() const; // "http://127.0.0.1:<port>"
    const QList<Received>& received() const { return m_received; }

    // A port on which nothing listens (connections are refused).
    static quint16 closedPort();

private:
    void serve(QTcpSocket* socket);

    QTcpServer m_server;
    QList<Received> m_received;
};

// The decoded values of a query or form body ("a=1&b=x%26y" -> {a: "1", b: "x&y"}).
QList<QPair<QString, QString>> decodeForm(const QByteArray& encoded);

} // namespace vz::test
