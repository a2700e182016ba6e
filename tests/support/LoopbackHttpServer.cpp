/*
 * Listens on the loopback address, gathers each socket's bytes until a whole request is there,
 * then records it and answers. serve() runs on every readyRead and parses again from the first
 * byte, because a request may arrive in several pieces. The bytes so far stay with their socket in
 * the dynamic property "buffer", so connections do not mix.
 */
#include "support/LoopbackHttpServer.h"

#include <QTcpSocket>

namespace vz::test {

QByteArray LoopbackHttpServer::Received::header(const QByteArray& name) const
{
    // The first match wins, in any case of the name; a missing header and an empty one both give
    // an empty value.
    for (const auto& [key, value] : headers) {
        if (key.toLower() == name.toLower())
            return value;
    }
    return {};
}

LoopbackHttpServer::LoopbackHttpServer()
{
    // Without a port number the system picks a free one, which port() reads back.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LoopbackHttpServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void LoopbackHttpServer::serve(QTcpSocket* socket)
{
    QByteArray data = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", data);
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    Received r;
    // Splitting at '\n' leaves a '\r' on each line, which trimmed() takes off.
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    r.method = requestLine.value(0);
    r.target = requestLine.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = lines[i].left(colon).trimmed();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        r.headers.append({name, value});
        if (name.toLower() == "content-length")
            length = value.toLongLong();
    }
    // The 4 is the blank line's "\r\n\r\n": with the head ending at 60 and a length of 10, 74
    // bytes must be there.
    if (data.size() < headEnd + 4 + length)
        return; // the body is still coming
    r.body = data.mid(headEnd + 4, length);
    m_received.append(r);
    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK");
    socket->disconnectFromHost();
}

quint16 LoopbackHttpServer::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // Read before close(), since a server that no longer listens reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

QList<QPair<QString, QString>> decodeForm(const QByteArray& encoded)
{
    QList<QPair<QString, QString>> result;
    for (const QByteArray& pair : encoded.split('&')) {
        // Pairs are cut before decoding, so an encoded '&' or '=' stays in its value. Only the
        // first '=' cuts: "a=b=c" gives "a" and "b=c".
        const qsizetype eq = pair.indexOf('=');
        const QByteArray key = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        result.append({QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                       QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return result;
}

} // namespace vz::test
