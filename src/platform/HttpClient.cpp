/*
 * Sends one request and holds the caller in a local event loop until the reply finishes or the
 * timer aborts it. Both endings come through the reply's finished signal, which quits the loop;
 * the outcome is then read from the timeout flag, the HTTP status and the reply's error, in that
 * order.
 */
#include "platform/HttpClient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace vz {

namespace {

// Reached only when no HTTP status came, so a 404 answer is not sorted here.
HttpFailure classify(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::NoError:
        return HttpFailure::None;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return HttpFailure::UnusableUrl;
    case QNetworkReply::HostNotFoundError:
        return HttpFailure::HostNotFound;
    case QNetworkReply::ConnectionRefusedError:
        return HttpFailure::ConnectionRefused;
    default:
        return HttpFailure::Other;
    }
}

} // namespace

HttpResult QtHttpClient::send(const HttpRequest& request)
{
    const QUrl& url = request.url;
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return {HttpFailure::UnusableUrl, QStringLiteral("The URL is invalid")};

    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest req(url);
    for (const auto& [name, value] : request.headers)
        req.setRawHeader(name, value);
    QNetworkReply* reply = manager.sendCustomRequest(req, request.method, request.body);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(m_timeoutMs);
    // A reply that has already finished has no signal left to quit the loop, so the wait is
    // skipped.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    HttpResult result;
    // Tested first: a reply cut off after its status arrived would otherwise count as answered.
    if (timedOut) {
        result = {HttpFailure::Other, QStringLiteral("The operation timed out")};
    } else if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        result = {}; // the server answered; a refusal in the answer is not looked at
    } else {
        result = {classify(reply->error()), reply->errorString()};
    }
    delete reply;
    return result;
}

} // namespace vz
