#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace vz {

struct HttpRequest {
    QByteArray method = "POST";
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

// How a request failed, in the classes the callers tell apart.
enum class HttpFailure {
    None,              // the server answered (whatever it answered)
    UnusableUrl,       // no scheme, an unknown scheme or an invalid URL
    HostNotFound,      // the host name could not be resolved
    ConnectionRefused, // no connection to the server
    Other,             // anything else; the description says what
};

struct HttpResult {
    HttpFailure failure = HttpFailure::None;
    QString description;
    bool ok() const { return failure == HttpFailure::None; }
};

// One request at a time, waited for: the caller gets the outcome when the server has answered,
// the request failed or the time ran out. The reply itself is not read.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpResult send(const HttpRequest& request) = 0;
};

// Sends through QNetworkAccessManager without a proxy. While waiting it runs a local event loop
// without user input, so the windows keep painting but cannot be used.
class QtHttpClient final : public HttpClient {
public:
    explicit QtHttpClient(int timeoutMs = 30000) : m_timeoutMs(timeoutMs) {}
    HttpResult send(const HttpRequest& request) override;

private:
    int m_timeoutMs;
};

} // namespace vz
